// What a hoist needs before its station's window opens: its input opened (a file or pipe),
// its MQTT password read, its CA file usable. The same checks as the one-gauge program's;
// here each fault is told at the hoist's key in the site file.
#pragma once

#include <variant>

#include "app/station/hoist_view.h"
#include "app/station/site_file.h"

namespace app {

// `passwordVariable` is the value of LIFTVIEW_MQTT_PASSWORD (null when unset);
// `standardInputClosed` whether the program was started with its standard input closed.
std::variant<HoistRun, SiteError> PrepareHoist(const HoistConfig& hoist,
                                               const char* passwordVariable,
                                               bool standardInputClosed);

}  // namespace app
