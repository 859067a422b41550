// Where a static control's window goes when it is fitted to its text.
#pragma once

#include "platform/windows/window_style.h"

namespace hyperlink {

// The static control style bits the link label reads.
inline constexpr int SS_CENTER = int(platform::kSsCenter);
inline constexpr int SS_RIGHT = int(platform::kSsRight);
inline constexpr int SS_NOTIFY = int(platform::kSsNotify);
inline constexpr int SS_CENTERIMAGE = int(platform::kSsCenterImage);

// Edges in the parent's client coordinates; right and bottom are exclusive.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const EdgeRect&) const = default;
};

// The window rectangle after fitting `window` to a needed size (text extent plus borders).
// Vertically: centred on the old rectangle under SS_CENTERIMAGE, else the top edge stays.
// Horizontally, by single bits in this order: SS_CENTER centres, SS_RIGHT keeps the right
// edge, otherwise the left edge stays. Centring moves both edges by half the difference,
// truncated toward zero, so an odd difference leaves the window one unit off the need.
EdgeRect FitWindowRect(const EdgeRect& window, int neededWidth, int neededHeight, int style);

}  // namespace hyperlink
