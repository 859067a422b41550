// What assistive technology learns about a gauge window: an indicator whose name is the
// caption and whose value is the last shown value with its unit ("20 m").
#pragma once

class CGaugeWnd;

// Registers, once per process, the accessibility factory that describes gauge windows.
// UI thread.
void InstallGaugeAccessibility();
