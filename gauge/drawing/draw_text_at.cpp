#include "gauge/drawing/draw_text_at.h"

#include "platform/drawing/matrix.h"
#include "platform/drawing/string_format.h"

using namespace platform;

void DrawTextAt(const GFont& font, const PointF& point, double angle, const char16_t* text,
                Graphics& graphics) {
    if (!text) return;
    const TextRenderingHint savedHint = graphics.GetTextRenderingHint();
    graphics.SetTextRenderingHint(TextRenderingHint::AntiAlias);
    const QString copy = QString::fromUtf16(text);

    StringFormat format(StringFormat::GenericTypographic());
    format.SetAlignment(StringAlignment::Center);
    format.SetLineAlignment(StringAlignment::Center);
    const RectF at(point.X, point.Y, 0, 0);

    if (angle > -kNoRotationBound && angle < kNoRotationBound) {
        graphics.DrawString(copy, font.realisedFont(), at, &format, font.realisedBrush());
    } else {
        Matrix saved;
        graphics.GetWorldTransform(&saved);
        Matrix turned(saved);
        // Only draw with a transform that was fully built, and only put back one we read.
        if (saved.IsValid() && turned.IsValid() &&
            turned.RotateAt(float(angle), point, MatrixOrder::Append) == Status::Ok &&
            graphics.SetWorldTransform(&turned) == Status::Ok) {
            graphics.DrawString(copy, font.realisedFont(), at, &format, font.realisedBrush());
            graphics.SetWorldTransform(&saved);
        }
    }
    graphics.SetTextRenderingHint(savedHint);
}
