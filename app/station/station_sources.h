// The network sources of a station's hoists. Hoists whose MQTT topics live on one broker
// (same address, user, password, TLS and CA file) share one connection; every other source
// (a Modbus register, a broker of its own) runs alone. Made and used on the UI thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/live_input/network_input.h"

namespace app {

class ReadingFeed;

// The hoists (by index into `inputs`) that share each source, in the order of their first
// hoist; hoists without a network input are in none.
std::vector<std::vector<std::size_t>> SourceGroups(
    const std::vector<const NetworkInput*>& inputs);

// One source per group of SourceGroups, each posting to its hoists' feeds (`feeds[i]` for
// `inputs[i]`, which must outlive the sources).
std::vector<std::unique_ptr<NetworkSource>> MakeStationSources(
    const std::vector<const NetworkInput*>& inputs, const std::vector<ReadingFeed*>& feeds);

}  // namespace app
