#!/usr/bin/env python3
"""The alarm's way from a height line to the operator, measured on the real program.

usage: alarm_latency.py FIFO RECORDING WINDOW_ID BANNER_GEOMETRY ROUNDS

The program reads FIFO (this script writes it) with --upper-limit 36; RECORDING is a raw
s16le mono 8000 Hz recording of the sound server's monitor, growing (parec). Each round
writes a height beyond the limit, then a normal one and F2 (acknowledge) to go back. For
each crossing it prints the milliseconds from the line written until the banner's pixels
change on the X server (read back with XGetImage every 2 ms, a tenth of a millisecond
each; ImageMagick's import took about 100 ms a picture, more than the figure it was to
measure) and until the first sounding 10 ms arrive in the recording (polled every 2 ms;
parec's latency is in the figure). Both are upper bounds."""
import ctypes
import math
import os
import re
import struct
import subprocess
import sys
import time

fifo, recording, window, geometry, rounds = sys.argv[1:6]
RATE = 8000
LOUD = 1000


class XImage(ctypes.Structure):
    """The head of Xlib's XImage, as far as the pixels."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the X display")
width, height, left, top = map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", geometry).groups())
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


def banner_pixels():
    image = xlib.XGetImage(display, int(window), left, top, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("cannot read the banner's pixels from window %s" % window)
    pixels = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
    xlib.XDestroyImage(image)
    return pixels


def loud_since(offset):
    """Byte offset of the first loud 10 ms window at or after `offset`, or None."""
    with open(recording, "rb") as f:
        f.seek(offset)
        data = f.read()
    window = RATE // 100 * 2
    for start in range(0, len(data) - window + 1, window):
        chunk = struct.unpack("<%dh" % (window // 2), data[start:start + window])
        if math.sqrt(sum(s * s for s in chunk) / len(chunk)) >= LOUD:
            return offset + start
    return None


def quiet():
    time.sleep(1.5)


writer = os.open(fifo, os.O_WRONLY)
os.write(writer, b"20\n")
quiet()
banner_ms, sound_ms = [], []
for _ in range(int(rounds)):
    before = banner_pixels()
    offset = os.path.getsize(recording) & ~1
    t0 = time.monotonic()
    os.write(writer, b"37\n")
    seen_banner = seen_sound = None
    while (seen_banner is None or seen_sound is None) and time.monotonic() - t0 < 5:
        if seen_sound is None and loud_since(offset) is not None:
            seen_sound = time.monotonic()
        if seen_banner is None and banner_pixels() != before:
            seen_banner = time.monotonic()
        time.sleep(0.002)
    banner_ms.append(None if seen_banner is None else (seen_banner - t0) * 1000)
    sound_ms.append(None if seen_sound is None else (seen_sound - t0) * 1000)
    os.write(writer, b"20\n")
    time.sleep(0.3)
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "F2"], check=False)
    quiet()


def describe(values):
    got = sorted(v for v in values if v is not None)
    if not got:
        return "never seen"
    return "median %.0f ms, max %.0f ms (%d of %d seen)" % (
        got[len(got) // 2], got[-1], len(got), len(values))


print("line to banner frame on the X server: " + describe(banner_ms))
print("line to first sound at the sound server: " + describe(sound_ms))
