// A solid pen, its width in world units.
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

private:
    QPen pen_;
    bool valid_ = false;
};

}  // namespace platform
