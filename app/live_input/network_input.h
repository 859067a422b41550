// A source of heights on the network, as the command line describes it, and the one way the
// program starts and stops such a source.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/live_input/canopen_frames.h"
#include "app/live_input/j1939_frames.h"
#include "app/live_input/register_value.h"
#include "app/live_input/source_address.h"

namespace app {

class ReadingFeed;

struct MqttInput {
    MqttAddress address;
    std::optional<std::string> jsonField;          // the payload is JSON; the height's path
    std::optional<std::string> jsonTime;           // and the path of when it was measured
    std::optional<std::string> availabilityTopic;  // "online" / "offline" from the publisher
    std::optional<std::string> caFile;             // mqtts: the CA file instead of the system's
    std::optional<std::string> passwordFile;       // read at start, never given on the line
    std::optional<std::string> password;           // from the file or the environment
};

enum class RegisterKind { Holding, Input };

struct ModbusInput {
    ModbusAddress address;
    RegisterKind kind = RegisterKind::Holding;
    RegisterScaling scaling;
    std::chrono::milliseconds poll{200};
    std::chrono::milliseconds timeout{1000};  // how long a request may go unanswered
};

// A DS-406 encoder's position from a transmit PDO, with the node's heartbeat watched.
struct CanOpenInput {
    CanOpenAddress address;
    PdoField field;  // its COB-ID: TPDO 1 of the node unless --pdo or --cob-id says otherwise
    // Lost when no heartbeat comes for this long; zero: the node sends none, not watched.
    std::chrono::milliseconds heartbeatTimeout{1500};
};

struct J1939Input {
    J1939Address address;
    SpnField spn;
};

// A Sparkplug B metric: the broker's connection as MQTT has it (user, password, CA file).
struct SparkplugInput {
    MqttInput mqtt;  // its address's topic unused
    std::string group;
    std::string node;
    std::string device;
    std::string metric;
};

using NetworkInput =
    std::variant<MqttInput, ModbusInput, CanOpenInput, J1939Input, SparkplugInput>;

// A running source: it posts to its feed from Start until Stop.
class NetworkSource {
public:
    virtual ~NetworkSource() = default;
    virtual void Start() = 0;
    // Returns at once; nothing reaches the feed afterwards.
    virtual void Stop() = 0;
};

// The source for `input`, posting to `feed`, which must outlive it. Made and used on the
// feed's thread.
std::unique_ptr<NetworkSource> MakeNetworkSource(const NetworkInput& input, ReadingFeed& feed);

}  // namespace app
