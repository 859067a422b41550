/*
 * Builds up an affine transform from translations and rotations, each turned into a QTransform and
 * combined by Apply in the requested order. An invalid matrix refuses these operations and records
 * the failure.
 */
#include "platform/drawing/matrix.h"

namespace platform {

Matrix::Matrix() {
    if (TakeCreationFailure(ObjectKind::Matrix)) {
        Record(Status::OutOfMemory);
        return;
    }
    valid_ = true;
}

Matrix::Matrix(const QTransform& transform) : Matrix() {
    if (valid_) transform_ = transform;
}

// The status starts fresh, so earlier failures of the source are not carried over.
Matrix::Matrix(const Matrix& other) : StatusKeeper() {
    if (TakeCreationFailure(ObjectKind::Matrix) || !other.valid_) {
        Record(other.valid_ ? Status::OutOfMemory : Status::InvalidParameter);
        return;
    }
    transform_ = other.transform_;
    valid_ = true;
}

Status Matrix::Apply(const QTransform& op, MatrixOrder order) {
    if (!valid_) return Record(Status::InvalidParameter);
    // QTransform composes left to right: `a * b` applies a first, then b.
    transform_ = order == MatrixOrder::Append ? transform_ * op : op * transform_;
    return Status::Ok;
}

Status Matrix::Translate(float dx, float dy, MatrixOrder order) {
    return Apply(QTransform::fromTranslate(dx, dy), order);
}

Status Matrix::Rotate(float angle, MatrixOrder order) {
    QTransform r;
    r.rotate(angle);
    return Apply(r, order);
}

Status Matrix::RotateAt(float angle, const PointF& center, MatrixOrder order) {
    QTransform r;
    r.rotate(angle);
    // About centre (10, 0), a turn of 90 degrees takes (12, 0) to (2, 0), then (0, 2), then (10,
    // 2).
    const QTransform about =
        QTransform::fromTranslate(-center.X, -center.Y) * r * QTransform::fromTranslate(center.X, center.Y);
    return Apply(about, order);
}

}  // namespace platform
