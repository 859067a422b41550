#include "app/station/station_sources.h"

#include "app/live_input/mqtt_source.h"
#include "app/live_input/reading_feed.h"

namespace app {

std::vector<std::vector<std::size_t>> SourceGroups(
    const std::vector<const NetworkInput*>& inputs) {
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!inputs[i]) continue;
        const auto* mqtt = std::get_if<MqttInput>(inputs[i]);
        std::vector<std::size_t>* shared = nullptr;
        if (mqtt)
            for (auto& group : groups) {
                const auto* first = std::get_if<MqttInput>(inputs[group.front()]);
                if (first && SameBrokerSession(*first, *mqtt)) shared = &group;
            }
        if (shared)
            shared->push_back(i);
        else
            groups.push_back({i});
    }
    return groups;
}

std::vector<std::unique_ptr<NetworkSource>> MakeStationSources(
    const std::vector<const NetworkInput*>& inputs, const std::vector<ReadingFeed*>& feeds) {
    std::vector<std::unique_ptr<NetworkSource>> sources;
    for (const auto& group : SourceGroups(inputs)) {
        if (group.size() == 1) {
            sources.push_back(MakeNetworkSource(*inputs[group.front()], *feeds[group.front()]));
            continue;
        }
        std::vector<MqttSource::Subscription> subscriptions;
        for (std::size_t i : group)
            subscriptions.push_back({std::get<MqttInput>(*inputs[i]), feeds[i]});
        sources.push_back(std::make_unique<MqttSource>(subscriptions));
    }
    return sources;
}

}  // namespace app
