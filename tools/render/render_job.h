// Renders one requested frame and writes it out.
#pragma once

#include <string>

#include "tools/render/render_args.h"

struct RenderOutcome {
    int exitCode = 0;     // 0 written, 1 the frame or the file could not be made
    std::string message;  // why not, when exitCode is 1
};

// Needs a QGuiApplication and started graphics. Either the whole image reaches its target
// or the target is left as it was and no file is left behind.
RenderOutcome RunRenderJob(const RenderRequest& request);
