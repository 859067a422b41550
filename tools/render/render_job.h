// Renders one requested frame and writes it as PNG.
#pragma once

#include <string>

#include "tools/render/render_args.h"

struct RenderOutcome {
    int exitCode = 0;     // 0 written, 1 the frame or the file could not be made
    std::string message;  // why not, when exitCode is 1
};

// Needs a QGuiApplication and started graphics. Writes no file unless the whole frame
// was made.
RenderOutcome RunRenderJob(const RenderRequest& request);
