# Starts the program with the given arguments, waits for its window and for it to settle,
# presses Escape through the X server's test extension on a connection opened beforehand,
# and prints the milliseconds from sending the key press to the program's exit as the kernel
# reports it to its parent, then its exit code:
#   python3 bench/escape_to_exit.py SETTLE_SECONDS PROGRAM [ARGS...]
# LIFTVIEW_BENCH_WRAPPER, when set, is a command (words split at spaces) the program is started
# under.
# Run on the X server in DISPLAY. Starting xdotool, connecting and looking up the key are all
# done before the clock starts, so what is measured is the program's own part.
import ctypes
import os
import subprocess
import sys
import time

settle, program, args = float(sys.argv[1]), sys.argv[2], sys.argv[3:]

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
escape = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"Escape"))

wrapper = os.environ.get("LIFTVIEW_BENCH_WRAPPER")
child = subprocess.Popen([*(wrapper.split() if wrapper else []), program, *args],
                         stderr=subprocess.DEVNULL)
window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                         "--name", "^钩子$"], capture_output=True, text=True).stdout.split()
if not window:
    child.kill()
    sys.exit("the program's window did not appear")
subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
time.sleep(settle)

# The clock starts before the press is sent: a parent scheduled late after the send would
# otherwise start it after the program has already reacted.
pressed = time.monotonic_ns()
xtst.XTestFakeKeyEvent(display, escape, 1, 0)
x11.XSync(display, 0)
xtst.XTestFakeKeyEvent(display, escape, 0, 0)
x11.XSync(display, 0)
_, status = os.waitpid(child.pid, 0)
ended = time.monotonic_ns()
print(f"{(ended - pressed) / 1e6:.1f} {os.waitstatus_to_exitcode(status)}")
