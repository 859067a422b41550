#include "gauge/drawing/intro_frame.h"

#include <algorithm>

#include "gauge/drawing/draw_text_at.h"
#include "gauge/drawing/gfont.h"
#include "gauge/drawing/text_format.h"
#include "platform/drawing/brushes.h"
#include "platform/desktop/maker_identity.h"

using namespace platform;

namespace {

// Realises `font`, draws the text centred at `at`, releases the font. A size of 0 (frames
// too small to hold the text) draws nothing.
void DrawCentred(Graphics& graphics, GFont& font, const PointF& at, const QString& text) {
    if (font.size <= 0) return;
    RealizeFont(graphics, font);
    DrawTextAt(font, at, 0, reinterpret_cast<const char16_t*>(text.utf16()), graphics);
    ReleaseFont(font);
}

}  // namespace

IntroGeometry ComputeIntroGeometry(float width, float height) {
    IntroGeometry g;
    const Position full(0, 0, width, height);
    g.centreX = full.X + full.Width / 2;
    g.centreY = full.Y + full.Height / 2;
    const float m = std::min(width, height) / 2;
    const Position square(g.centreX - m, g.centreY - m, 2 * m, 2 * m);
    g.s = std::min(square.Width, square.Height) / 2;
    g.baseSize = int(0.35 * g.s);
    g.addressSize = int(0.7 * g.baseSize);
    g.digitSize = int(1.6 * g.baseSize);
    g.textX = square.X + square.Width / 2;
    float y = square.Y + square.Height / 2;
    y = float(y - 0.6 * g.s);
    y = y + float(g.baseSize / 2);
    y = float(y + 0.15 * g.s);
    g.addressY = y;
    y = y + float(g.addressSize / 2);
    y = float(y + 0.4 * g.s);
    g.digitY = y;
    return g;
}

IntroLook ProgramIntroLook(ARGB backgroundColor) {
    IntroLook look;
    look.background = backgroundColor;
    look.text = WebHostName();
    return look;
}

void DrawIntroFrame(BitmapSlot& slot, ARGB backgroundColor, int width, int height, int digit,
                    double devicePixelRatio) {
    DrawIntroFrame(slot, ProgramIntroLook(backgroundColor), width, height, digit,
                   devicePixelRatio);
}

void DrawIntroFrame(BitmapSlot& slot, const IntroLook& look, int width, int height, int digit,
                    double devicePixelRatio) {
    ReleaseSlot(slot);
    if (!CreateSurface(slot, width, height, devicePixelRatio)) return;
    auto graphics = OpenSurfaceGraphics(slot);
    if (!graphics) return;

    {
        // Every pixel of the surface, also a last column or row that is only partly inside
        // the drawing size at a fractional ratio.
        const QRect cover = slot.image()->CoveringRect();
        SolidBrush background(look.background);
        graphics->FillRectangle(&background, 0, 0, cover.width(), cover.height());
    }
    const IntroGeometry g = ComputeIntroGeometry(float(width), float(height));

    GFont address;
    address.face = QStringLiteral("Tahoma");
    address.colour = look.textColor;
    address.size = g.addressSize;
    address.weight = 400;
    if (!look.text.isEmpty()) DrawCentred(*graphics, address, {g.textX, g.addressY}, look.text);

    GFont countdown;
    countdown.face = QStringLiteral("Tahoma");
    countdown.colour = look.digitColor;
    countdown.size = g.digitSize;
    countdown.weight = 700;
    DrawCentred(*graphics, countdown, {g.textX, g.digitY}, FormatInteger(digit));
}
