// The link label's text colours and the choice among them.
#pragma once

#include "platform/drawing/graphics_types.h"

namespace hyperlink {

using platform::COLORREF;

inline constexpr COLORREF kNormalLinkColor = platform::MakeColorRef(0, 0, 238);
inline constexpr COLORREF kVisitedLinkColor = platform::MakeColorRef(85, 26, 139);
inline constexpr COLORREF kHoverLinkColor = platform::MakeColorRef(255, 0, 0);

// Hovering wins over visited; visited wins over normal.
constexpr COLORREF ChooseLinkColor(bool hovering, bool visited, COLORREF normal,
                                   COLORREF visitedColor, COLORREF hover) {
    return hovering ? hover : visited ? visitedColor : normal;
}

}  // namespace hyperlink
