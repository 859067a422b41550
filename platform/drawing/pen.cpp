/*
 * Builds a flat-capped, mitred QPen from an ARGB colour and a width, and switches it between solid
 * and dashed.
 */
#include "platform/drawing/pen.h"

#include "platform/drawing/brushes.h"

namespace platform {

Pen::Pen(ARGB color, float width) {
    if (TakeCreationFailure(ObjectKind::Pen)) {
        Record(Status::OutOfMemory);
        return;
    }
    // Written as a negation so that NaN is rejected too; zero passes.
    if (!(width >= 0)) {
        Record(Status::InvalidParameter);
        return;
    }
    pen_ = QPen(QColorFromArgb(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    valid_ = true;
}

Status Pen::SetDashStyle(DashStyle style) {
    if (!valid_) return Record(Status::InvalidParameter);
    // Dashes four pen widths long, gaps of two.
    pen_.setStyle(style == DashStyle::Dash ? Qt::DashLine : Qt::SolidLine);
    return Status::Ok;
}

}  // namespace platform
