/*
 * Builds Qt brushes from packed ARGB colours. A solid brush is final once constructed, while the
 * gradient keeps its rectangle, colours, wrap mode and blend stops as members and derives brush_
 * from them. Its constructor and both setters end in Rebuild(), so brush_ matches the settings
 * after each successful call. A constructor that fails records a status and returns before valid_
 * is set, which makes the gradient's setters refuse as well.
 */
#include "platform/brushes.h"

#include <QLinearGradient>

namespace platform {

// Alpha is the top byte here but the last argument of QColor: 0x80FF4000 becomes QColor(255, 64,
// 0, 128).
QColor QColorFromArgb(ARGB argb) {
    return QColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF),
                  int(argb >> 24));
}

SolidBrush::SolidBrush(ARGB color) {
    if (TakeCreationFailure(ObjectKind::Brush)) {
        Record(Status::OutOfMemory);
        return;
    }
    brush_ = QBrush(QColorFromArgb(color));
    valid_ = true;
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, ARGB color1, ARGB color2,
                                         LinearGradientMode mode)
    : rect_(rect), color1_(color1), color2_(color2), mode_(mode) {
    if (TakeCreationFailure(ObjectKind::Brush)) {
        Record(Status::OutOfMemory);
        return;
    }
    if (rect.Width <= 0 || rect.Height <= 0) {
        Record(Status::InvalidParameter);
        return;
    }
    valid_ = true;
    Rebuild();
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode) {
    if (!valid_) return Record(Status::InvalidParameter);
    wrap_ = mode;
    Rebuild();
    return Status::Ok;
}

Status LinearGradientBrush::SetBlend(const float* factors, const float* positions, int count) {
    if (!valid_ || !factors || !positions || count < 2) return Record(Status::InvalidParameter);
    // The end stops must be exactly 0 and 1. Checking before the assignments leaves the previous
    // blend and brush untouched when a call is refused.
    if (positions[0] != 0.0f || positions[count - 1] != 1.0f) return Record(Status::InvalidParameter);
    factors_.assign(factors, factors + count);
    positions_.assign(positions, positions + count);
    Rebuild();
    return Status::Ok;
}

void LinearGradientBrush::Rebuild() {
    const bool horizontal = mode_ == LinearGradientMode::Horizontal;
    QLinearGradient gradient(QPointF(rect_.X, rect_.Y),
                             horizontal ? QPointF(rect_.X + rect_.Width, rect_.Y)
                                        : QPointF(rect_.X, rect_.Y + rect_.Height));
    const QColor a = QColorFromArgb(color1_);
    const QColor b = QColorFromArgb(color2_);
    // Each factor is the second colour's share: red 0 mixed towards 255 at factor 0.25 gives about
    // 64.
    for (std::size_t i = 0; i < factors_.size(); ++i) {
        const float f = factors_[i];
        const QColor mixed = QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f,
                                              a.greenF() + (b.greenF() - a.greenF()) * f,
                                              a.blueF() + (b.blueF() - a.blueF()) * f,
                                              a.alphaF() + (b.alphaF() - a.alphaF()) * f);
        gradient.setColorAt(positions_[i], mixed);
    }
    switch (wrap_) {
        case WrapMode::Tile: gradient.setSpread(QGradient::RepeatSpread); break;
        case WrapMode::Clamp: gradient.setSpread(QGradient::PadSpread); break;
        default: gradient.setSpread(QGradient::ReflectSpread); break;
    }
    brush_ = QBrush(gradient);
}

}  // namespace platform
