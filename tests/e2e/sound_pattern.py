#!/usr/bin/env python3
"""What a recording of the alarm sounds holds at its end.

usage: sound_pattern.py RECORDING SECONDS

RECORDING is raw signed 16-bit little-endian mono at 8000 Hz, still growing; the last
SECONDS of it are cut into 50 ms windows, each loud or quiet, and the pattern printed:
"silence" (every window quiet), "tone" (every window loud), "beep" (loud and quiet windows
taking turns, each run at most a third of a second, at least two of each), or "mixed".
"""
import math
import os
import struct
import sys

RATE = 8000
WINDOW = RATE // 20  # 50 ms
LOUD = 1000          # RMS of a sounding window; the alarm plays at 0.4 of full scale


def windows(path, seconds):
    size = os.path.getsize(path)
    want = int(seconds * RATE) * 2
    if size < want:
        return None
    with open(path, "rb") as recording:
        recording.seek(size - want - (size % 2))
        data = recording.read(want)
    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    for start in range(0, len(samples) - WINDOW + 1, WINDOW):
        chunk = samples[start:start + WINDOW]
        yield math.sqrt(sum(s * s for s in chunk) / len(chunk)) >= LOUD


def pattern(loud):
    if not any(loud):
        return "silence"
    if all(loud):
        return "tone"
    runs = []
    for window in loud:
        if runs and runs[-1][0] == window:
            runs[-1][1] += 1
        else:
            runs.append([window, 1])
    inner = runs[1:-1]  # the first and last runs are cut by the recording's window
    loud_runs = [n for w, n in inner if w]
    quiet_runs = [n for w, n in inner if not w]
    if len(loud_runs) >= 2 and len(quiet_runs) >= 2 and max(n for _, n in inner) <= 7:
        return "beep"
    return "mixed"


def main():
    loud = windows(sys.argv[1], float(sys.argv[2]))
    print("short" if loud is None else pattern(list(loud)))


if __name__ == "__main__":
    main()
