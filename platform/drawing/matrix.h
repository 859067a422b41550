// An affine 2D transform (m11 m12 / m21 m22 / dx dy, row vectors). Prepend applies an
// operation before what the matrix holds, Append after it.
#pragma once

#include <QTransform>

#include "platform/drawing/graphics_status.h"
#include "platform/drawing/graphics_types.h"

namespace platform {

class Matrix : public StatusKeeper {
public:
    Matrix();  // identity
    explicit Matrix(const QTransform& transform);
    // A clone (fails like any creation, leaving an invalid matrix).
    Matrix(const Matrix& other);
    Matrix& operator=(const Matrix&) = delete;

    bool IsValid() const { return valid_; }
    Status Translate(float dx, float dy, MatrixOrder order = MatrixOrder::Prepend);
    // Positive angles (degrees) turn clockwise on the screen, where y grows downwards.
    Status Rotate(float angle, MatrixOrder order = MatrixOrder::Prepend);
    // Rotation about `center`: translate by -center, rotate, translate back.
    Status RotateAt(float angle, const PointF& center, MatrixOrder order = MatrixOrder::Prepend);
    bool Equals(const Matrix& other) const { return transform_ == other.transform_; }

    const QTransform& QtTransform() const { return transform_; }
    void SetQtTransform(const QTransform& t) { transform_ = t; }

private:
    Status Apply(const QTransform& op, MatrixOrder order);
    QTransform transform_;
    bool valid_ = false;
};

}  // namespace platform
