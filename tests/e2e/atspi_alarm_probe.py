#!/usr/bin/python3
"""What a screen reader hears of the alarm banner, through AT-SPI: the banner is a label
whose name is its text, one name-change event per change of the alarms and none for the
flash; the acknowledge button is pressed through its action, as a reader's user would.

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


def find(role, name_starts, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == "liftview":
                found = pyatspi.findAllDescendants(
                    app, lambda o: o.getRole() == role and (o.name or "").startswith(name_starts))
                if found:
                    return found[0]
        time.sleep(0.2)
    fail("nothing named %r on the accessibility bus" % name_starts)


banner = find(pyatspi.ROLE_LABEL, "无报警")
button = find(pyatspi.ROLE_PUSH_BUTTON, "确认")
print("banner %r, button %r" % (banner.name, button.name))
events = []
pyatspi.Registry.registerEventListener(
    lambda e: events.append(banner.name) if e.source == banner else None,
    "object:property-change:accessible-name")


def press_acknowledge():
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not names:
        fail("the acknowledge button offers no action")
    action.doAction(0)


writer = os.open(fifo, os.O_WRONLY)
# Each step: what to do, what the banner's name must come to, and how many name events
# there must be once it has, after a while in which an unacknowledged banner flashes
# several times.
steps = [
    (lambda: os.write(writer, b"33\n"), lambda n: n.startswith("警告报警，未确认"), 1),
    (press_acknowledge, lambda n: n == "警告报警，已确认", 2),
    (lambda: os.write(writer, b"37\n"), lambda n: n.startswith("超限报警，未确认"), 3),
    (lambda: os.write(writer, b"20\n"), lambda n: n.startswith("超限报警，已恢复，未确认"), 4),
    (press_acknowledge, lambda n: n == "无报警", 5),
]
STEP_SECONDS = 20
SETTLE_SECONDS = 1.5  # two flashes and more
state = {"step": 0, "deadline": 0.0, "done": False, "settle": None}


def advance():
    index = state["step"]
    act, done, expected_events = steps[index]
    if not state["done"]:
        act()
        state["done"] = True
        state["deadline"] = time.monotonic() + STEP_SECONDS
    name = banner.name
    if state["settle"] is None:
        if done(name):
            state["settle"] = time.monotonic() + SETTLE_SECONDS
            print("banner %r" % name)
        elif time.monotonic() > state["deadline"]:
            fail("the banner stayed %r" % name)
        return True
    if time.monotonic() < state["settle"]:
        return True
    print("%d name events so far" % len(events))
    if len(events) != expected_events:
        fail("%d name events, not %d: %r" % (len(events), expected_events, events))
    state.update(step=index + 1, done=False, settle=None)
    if state["step"] == len(steps):
        pyatspi.Registry.stop()
        return False
    return True


GLib.timeout_add(100, advance)
pyatspi.Registry.start()
print("PASS")
