// The intro a gauge window plays before it shows the gauge: the maker's web host name and
// under it a large countdown digit, centred in the frame.
#pragma once

#include <QString>

#include "gauge/drawing/bitmap_slot.h"
#include "platform/drawing/graphics_types.h"

struct IntroGeometry {
    float centreX = 0;
    float centreY = 0;
    float s = 0;         // half the smaller side of the frame
    int baseSize = 0;    // C
    int addressSize = 0; // D: cell height of the host name
    int digitSize = 0;   // cell height of the digit
    float textX = 0;
    float addressY = 0;
    float digitY = 0;
};

IntroGeometry ComputeIntroGeometry(float width, float height);

// Empties `slot`, gives it a new surface of width x height and draws one intro frame on it:
// the background colour, the web host name and the digit formatted with "%d". When no
// surface can be made the slot stays empty and nothing is drawn. A text whose size comes
// out as 0 (frames with a smaller side of 11 pixels or less) is skipped.
void DrawIntroFrame(BitmapSlot& slot, platform::ARGB backgroundColor, int width, int height,
                    int digit, double devicePixelRatio = 1.0);

// How an intro looks: its colours and the line above the digit. The program's intro is the
// maker's web host name in grey on the button face; a gauge inside another program shows
// that program's text (none by default) in its own colours.
struct IntroLook {
    platform::ARGB background = 0;
    platform::ARGB textColor = 0xFF3C3C3C;
    platform::ARGB digitColor = 0xFF5A5A5A;
    QString text;

    bool operator==(const IntroLook&) const = default;
};
IntroLook ProgramIntroLook(platform::ARGB backgroundColor);
void DrawIntroFrame(BitmapSlot& slot, const IntroLook& look, int width, int height, int digit,
                    double devicePixelRatio = 1.0);
