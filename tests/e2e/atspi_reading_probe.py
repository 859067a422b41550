#!/usr/bin/python3
"""What a screen reader hears of the reading's state and zone, through AT-SPI: the gauge's
description names both in words, and each change of either is one description-change
event, never one a second for a stale reading's age.

Argument: the named pipe the program reads (this probe is its writer). Prints what it
found; exits 1 on the first thing that is not as it should be."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

fifo = sys.argv[1]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_gauge(seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == "liftview":
                gauges = pyatspi.findAllDescendants(
                    app, lambda o: o.getRole() == pyatspi.ROLE_PROGRESS_BAR)
                if gauges:
                    return gauges[0]
        time.sleep(0.2)
    fail("no gauge on the accessibility bus")


gauge = find_gauge()
# Before the first line, once the intro is over: waiting, in words.
deadline = time.time() + 20
while gauge.description != "等待数据" and time.time() < deadline:
    time.sleep(0.1)
print("description %r before the first line" % gauge.description)
if gauge.description != "等待数据":
    fail("the gauge does not say it is waiting")
events = []
pyatspi.Registry.registerEventListener(
    lambda e: events.append((time.monotonic(), gauge.description)),
    "object:property-change:accessible-description")

writer = os.open(fifo, os.O_WRONLY)
# Each step: a line to write (None: close the pipe; "": nothing), what the description
# must come to, and how many description events there must be once it has. A reader keeps
# the description that the last event brought, so the value in it is the one shown when
# the state or zone changed (the hook may still have been on its way).
steps = [
    ("20\n", lambda d: d.endswith(" m，实时，正常"), 1),
    # The zone changes with the line, long before the hook reaches 60.
    ("60\n", lambda d: d.endswith(" m，实时，超限"), 2),
    ("", lambda d: d.startswith("60 m，过时 ") and d.endswith(" 秒，超限"), 3),
    # A writer that closes is no end of the pipe: the next writer goes on. The reading
    # stays stale and nothing is announced.
    (None, lambda d: d.startswith("60 m，过时 ") and d.endswith(" 秒，超限"), 3),
]
# Seconds of a stale reading after each step: its age grows, no event comes for it.
QUIET_SECONDS = 3.5
state = {"step": 0, "deadline": 0.0, "written": False, "settle": None}
STEP_SECONDS = 20
# After a step's description has come: time for any further event to arrive (a stale
# reading gets longer, to show that its growing age sends none) before they are counted.
SETTLE_SECONDS = 0.5


def advance():
    index = state["step"]
    line, done, expected_events = steps[index]
    if not state["written"]:
        if line is None:
            os.close(writer)
        elif line:
            os.write(writer, line.encode())
        state["written"] = True
        state["deadline"] = time.monotonic() + STEP_SECONDS
    description = gauge.description
    if state["settle"] is None:
        if done(description):
            stale = description.startswith("60 m，过时 ")
            state["settle"] = time.monotonic() + (QUIET_SECONDS if stale else SETTLE_SECONDS)
            print("description %r" % description)
        elif time.monotonic() > state["deadline"]:
            fail("the description stayed %r" % description)
        return True
    if time.monotonic() < state["settle"]:
        return True  # the main loop meanwhile delivers the events
    print("%d description events so far" % len(events))
    if len(events) != expected_events:
        fail("%d description events, not %d: %r" %
             (len(events), expected_events, [e[1] for e in events]))
    state.update(step=index + 1, written=False, settle=None)
    if state["step"] == len(steps):
        pyatspi.Registry.stop()
        return False
    return True


GLib.timeout_add(100, advance)
pyatspi.Registry.start()
print("PASS")
