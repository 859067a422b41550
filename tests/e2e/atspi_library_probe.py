#!/usr/bin/python3
"""What a screen reader finds of the library's gauge in a host program, through AT-SPI: one
progress bar (the public widget itself, no inner twin) named by the caption, whose value
interface says the slider's height within the range, whose description says the height with
its unit, the state and the zone in words, and which takes no Tab stop by default.

Arguments: APPLICATION_NAME CAPTION VALUE MINIMUM MAXIMUM DESCRIPTION. Prints what it found;
exits 1 on the first thing that is not as it should be."""
import sys
import time

import pyatspi

app_name, caption, value, minimum, maximum, description = sys.argv[1:7]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_bars(seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == app_name:
                bars = pyatspi.findAllDescendants(
                    app, lambda o: o.getRole() == pyatspi.ROLE_PROGRESS_BAR)
                if bars:
                    return bars
        time.sleep(0.2)
    fail("no progress bar of %r on the accessibility bus" % app_name)


bars = find_bars()
if len(bars) != 1:
    fail("%d progress bars, not one: %r" % (len(bars), [b.name for b in bars]))
gauge = bars[0]
print("name %r" % gauge.name)
if gauge.name != caption:
    fail("the gauge is named %r, not by its caption %r" % (gauge.name, caption))

# The hook eases toward the slider's height: wait until the reading rests there.
deadline = time.time() + 30
current = None
while time.time() < deadline:
    current = gauge.queryValue().currentValue
    if current == float(value) and gauge.description == description:
        break
    time.sleep(0.1)
values = gauge.queryValue()
print("value %r in [%r, %r], description %r" %
      (values.currentValue, values.minimumValue, values.maximumValue, gauge.description))
if values.currentValue != float(value):
    fail("the value is %r, not %s" % (values.currentValue, value))
if (values.minimumValue, values.maximumValue) != (float(minimum), float(maximum)):
    fail("the range is %r to %r, not %s to %s" %
         (values.minimumValue, values.maximumValue, minimum, maximum))
if gauge.description != description:
    fail("the description is %r, not %r" % (gauge.description, description))
if gauge.childCount != 0:
    fail("the gauge shows %d accessible children; it is one object" % gauge.childCount)
if gauge.getState().contains(pyatspi.STATE_FOCUSABLE):
    fail("the gauge takes a Tab stop although the host asked for none")
print("PASS")
