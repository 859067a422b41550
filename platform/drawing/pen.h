// A pen, its width in world units: solid unless given a dash style.
#pragma once

#include <QPen>

#include "platform/drawing/graphics_status.h"
#include "platform/drawing/graphics_types.h"

namespace platform {

class Pen : public StatusKeeper {
public:
    Pen(ARGB color, float width);
    bool IsValid() const { return valid_; }
    const QPen& QtPen() const { return pen_; }
    Status SetDashStyle(DashStyle style);

private:
    QPen pen_;
    bool valid_ = false;
};

}  // namespace platform
