#include "app/init_graphics.h"

#include "platform/drawing/graphics_startup.h"

namespace app {

InitGraphics theGraphics;

void InitGraphics::StartLayer() { platform::StartGraphics(); }

void InitGraphics::StopLayer() { platform::ShutdownGraphics(); }

void InitGraphics::Start() {
    if (!started_) {
        started_ = true;
        start_();
    }
    ++count_;
}

void InitGraphics::Stop() {
    --count_;
    if (started_ && count_ == 0) {
        stop_();
        started_ = false;
    }
}

}  // namespace app
