#!/usr/bin/python3
"""What a screen reader meets in the running program, through AT-SPI: the gauge with its
value, the two links with their press action, and value-change events paced for a reader.

Arguments: WEB_TARGET MAIL_TARGET WEB_TEXT MAIL_TEXT. Prints what it found; exits 1 on the
first thing that is not as it should be."""
import sys
import time

import pyatspi
from gi.repository import GLib

web_target, mail_target, web_text, mail_text = sys.argv[1:5]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_app(seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and (app.name or "").lower() == "liftview":
                return app
        time.sleep(0.2)
    fail("the program is not on the accessibility bus")


app = find_app()
gauges = pyatspi.findAllDescendants(app, lambda o: o.getRole() == pyatspi.ROLE_PROGRESS_BAR)
if len(gauges) != 1:
    fail("found %d progress indicators, not one gauge" % len(gauges))
gauge = gauges[0]
# The intro shows no value; the gauge's first frame follows it.
deadline = time.time() + 15
while not gauge.description and time.time() < deadline:
    time.sleep(0.1)
print("gauge: role %r, name %r, description %r" % (gauge.getRoleName(), gauge.name, gauge.description))
if gauge.name != "高度":
    fail("the gauge is named %r" % gauge.name)
value = gauge.queryValue()
print("gauge value: minimum %g, maximum %g, current %g" % (value.minimumValue, value.maximumValue, value.currentValue))
if (value.minimumValue, value.maximumValue) != (0, 100):
    fail("the gauge's range is %g..%g" % (value.minimumValue, value.maximumValue))

# The hook moves: the current value changes, and its description follows it with the unit,
# the state and the zone (the demo's reading is always live, and has no limits).
first = value.currentValue
deadline = time.time() + 15
while value.currentValue == first and time.time() < deadline:
    time.sleep(0.1)
if value.currentValue == first:
    fail("the gauge's value stayed %g" % first)
description = gauge.description
print("gauge moved to %g, description %r" % (value.currentValue, description))
if not description.endswith(" m，实时，正常"):
    fail("the gauge's description %r is not the value with its unit, live and normal" % description)

# Value changes while the hook moves: paced, never one per step.
events = []
pyatspi.Registry.registerEventListener(
    lambda e: events.append((time.monotonic(), e.type, e.source_name, e.source.queryValue().currentValue)),
    "object:property-change:accessible-value")
listen_s = 4.0
GLib.timeout_add(int(listen_s * 1000), lambda: pyatspi.Registry.stop())
pyatspi.Registry.start()
gaps = [b[0] - a[0] for a, b in zip(events, events[1:])]
print("value-change events in %.0f s: %d, shortest gap %.3f s" %
      (listen_s, len(events), min(gaps) if gaps else 0))
print(["%.3f %s %g" % (t - events[0][0], kind, v) for t, kind, _, v in events])
if not events:
    fail("no value-change event while the hook moved")
if len(events) > 4 * listen_s + 1:
    fail("%d value-change events in %.0f s" % (len(events), listen_s))

links = pyatspi.findAllDescendants(app, lambda o: o.getRole() == pyatspi.ROLE_LINK)
named = {link.name: link for link in links}
print("links: %r" % sorted(named))
if sorted(named) != sorted([web_text, mail_text]):
    fail("the links are %r" % sorted(named))
for text in (web_text, mail_text):
    link = named[text]
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print("link %r: description %r, actions %r" % (text, link.description, names))
    if link.description != text:
        fail("link %r is described as %r" % (text, link.description))
    if not names or names[0].lower() not in ("press", "click"):
        fail("link %r offers no press action: %r" % (text, names))
named[web_text].queryAction().doAction(0)
print("pressed the web link")
