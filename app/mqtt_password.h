// Where an MQTT password comes from: the first line of --password-file, or else the
// environment variable LIFTVIEW_MQTT_PASSWORD. Never from the command line, where every user
// of the machine could read it.
#pragma once

#include <optional>
#include <string>

#include "app/live_input/network_input.h"

namespace app {

inline constexpr const char* kMqttPasswordVariable = "LIFTVIEW_MQTT_PASSWORD";

// Sets input.password when the address has a user; `environmentValue` is the variable's value
// (null when unset). An error message when the file cannot be read or holds nothing.
std::optional<std::string> FillMqttPassword(MqttInput& input, const char* environmentValue);

}  // namespace app
