// What assistive technology learns about a link label: a link named by its text, described
// by its tooltip, whose press action opens it as a click does.
#pragma once

// Registers, once per process, the accessibility factory that describes link labels.
// UI thread.
void InstallLinkAccessibility();
