// The gauge of a render request as a recording says it stood: the settings in force then
// give the range, unit, caption and limits; the height, state (with a stale reading's age
// and a lost one's reason) come from what was shown.
#pragma once

#include <optional>
#include <string>

#include "app/recorder/shown_at.h"
#include "tools/render/render_args.h"

// Fills `request` from `shown` at `atMs`; an error when the recording has no run there.
std::optional<std::string> FillFromShown(RenderRequest& request,
                                         const recorder::ShownAt& shown, std::int64_t atMs);

// Reads the recording of `request.fromLog` and fills the request from it.
std::optional<std::string> FillFromLog(RenderRequest& request);
