/*
 * Builds brushes from packed ARGB colours. The gradient serves its settings in two ways: ColorAt()
 * computes a single colour arithmetically, and QtBrush() builds a Qt gradient on demand and keeps
 * it. Setters only store values and clear brushBuilt_, so the next QtBrush() call rebuilds. A
 * change to blending or wrapping has to be made in both paths, or they will disagree.
 */
#include "platform/drawing/brushes.h"

#include <QLinearGradient>
#include <algorithm>
#include <cmath>

namespace platform {

// QColor takes alpha last, although it is the top byte here: 0x40102030 becomes QColor(16, 32, 48,
// 64).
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

HatchBrush::HatchBrush(ARGB foreColor) {
    if (TakeCreationFailure(ObjectKind::Brush)) {
        Record(Status::OutOfMemory);
        return;
    }
    brush_ = QBrush(QColorFromArgb(foreColor), Qt::BDiagPattern);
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
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode) {
    if (!valid_) return Record(Status::InvalidParameter);
    wrap_ = mode;
    brushBuilt_ = false;
    return Status::Ok;
}

Status LinearGradientBrush::SetBlend(const float* factors, const float* positions, int count) {
    if (!valid_ || !factors || !positions || count < 2) return Record(Status::InvalidParameter);
    // ColorAt() relies on these ends: with the last stop at 1, a fraction folded into 0..1 finds
    // its segment.
    if (positions[0] != 0.0f || positions[count - 1] != 1.0f) return Record(Status::InvalidParameter);
    factors_.assign(factors, factors + count);
    positions_.assign(positions, positions + count);
    brushBuilt_ = false;
    return Status::Ok;
}

QRgb LinearGradientBrush::ColorAt(float fraction) const {
    double f = fraction;
    switch (wrap_) {
        case WrapMode::Clamp: f = std::clamp(f, 0.0, 1.0); break;
        // Keeps the fractional part, also below zero: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        // Exactly 1 becomes 0, the start of the next tile.
        case WrapMode::Tile: f -= std::floor(f); break;
        default: {  // mirrored tiles
            // The pattern repeats every 2, with the second half running backwards: 1.25 becomes
            // 0.75, and -0.25 becomes 1.75 and then 0.25.
            const double period = f - 2 * std::floor(f / 2);
            f = period > 1 ? 2 - period : period;
            break;
        }
    }
    double factor = factors_.back();
    for (std::size_t i = 0; i + 1 < positions_.size(); ++i) {
        // With positions 0, 0.5, 1 and factors 0, 1, 0, f = 0.75 falls in the second segment,
        // where t is 0.5 and the factor 0.5.
        if (f <= positions_[i + 1]) {
            const double span = positions_[i + 1] - positions_[i];
            // Two stops may share a position; the test avoids dividing by zero.
            const double t = span > 0 ? (f - positions_[i]) / span : 0;
            factor = factors_[i] + t * (factors_[i + 1] - factors_[i]);
            break;
        }
    }
    auto mix = [factor, this](int shift) {
        const int a = int((color1_ >> shift) & 0xFF);
        const int b = int((color2_ >> shift) & 0xFF);
        // From 255 to 0 at factor 0.25 this gives 191.25, rounded to 191.
        return int(std::lround(a + (b - a) * factor));
    };
    return qRgba(mix(16), mix(8), mix(0), mix(24));
}

const QBrush& LinearGradientBrush::QtBrush() const {
    // An invalid gradient returns the default brush_ and never builds one.
    if (brushBuilt_ || !valid_) return brush_;
    const bool horizontal = mode_ == LinearGradientMode::Horizontal;
    QLinearGradient gradient(QPointF(rect_.X, rect_.Y),
                             horizontal ? QPointF(rect_.X + rect_.Width, rect_.Y)
                                        : QPointF(rect_.X, rect_.Y + rect_.Height));
    const QColor a = QColorFromArgb(color1_);
    const QColor b = QColorFromArgb(color2_);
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
    brushBuilt_ = true;
    return brush_;
}

}  // namespace platform
