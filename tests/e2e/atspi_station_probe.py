#!/usr/bin/python3
"""Where a station's gauges are, as assistive technology finds them: one line per gauge,
"NAME W H X Y" (its accessible name, the hoist's name, and its extents on the screen), left
to right. Argument: how many gauges to wait for. Exits 1 when they do not all appear."""
import sys
import time

import pyatspi

wanted = int(sys.argv[1])
deadline = time.time() + 30
gauges = []
while time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower() == "liftview":
            gauges = pyatspi.findAllDescendants(
                app, lambda o: o.getRole() == pyatspi.ROLE_PROGRESS_BAR)
    if len(gauges) >= wanted:
        break
    time.sleep(0.2)
if len(gauges) < wanted:
    print("FAIL: %d gauges on the accessibility bus, not %d" % (len(gauges), wanted),
          file=sys.stderr)
    sys.exit(1)
rows = []
for gauge in gauges:
    box = gauge.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    rows.append((box.x, gauge.name, box.width, box.height, box.y))
for x, name, w, h, y in sorted(rows):
    print("%s %d %d %d %d" % (name, w, h, x, y))
