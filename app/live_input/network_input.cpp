#include "app/live_input/network_input.h"

#include "app/live_input/can_source.h"
#include "app/live_input/modbus_source.h"
#include "app/live_input/mqtt_source.h"
#include "app/live_input/sparkplug_source.h"

namespace app {

std::unique_ptr<NetworkSource> MakeNetworkSource(const NetworkInput& input, ReadingFeed& feed) {
    if (const auto* mqtt = std::get_if<MqttInput>(&input))
        return std::make_unique<MqttSource>(*mqtt, feed);
    if (const auto* sparkplug = std::get_if<SparkplugInput>(&input))
        return std::make_unique<SparkplugSource>(*sparkplug, feed);
    if (const auto* canopen = std::get_if<CanOpenInput>(&input))
        return std::make_unique<CanSource>(*canopen, feed);
    if (const auto* j1939 = std::get_if<J1939Input>(&input))
        return std::make_unique<CanSource>(*j1939, feed);
    return std::make_unique<ModbusSource>(std::get<ModbusInput>(input), feed);
}

}  // namespace app
