#include "app/live_input/source_address.h"

#include <charconv>
#include <optional>

namespace app {
namespace {

constexpr std::string_view kOption = "--input";

options::UsageError Refuse(const std::string& message) {
    return {std::string(kOption), std::string(kOption) + ": " + message};
}

// A whole decimal number within [low, high], digits only.
std::optional<int> ReadWhole(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '+' ||
        text.front() == '-' || value < low || value > high)
        return std::nullopt;
    return value;
}

struct Authority {
    std::string user;
    std::string host;
    std::optional<int> port;
};

// "[USER@]HOST[:PORT]"; `scheme` names the address in messages.
options::Parsed<Authority> ReadAuthority(std::string_view text, std::string_view scheme,
                                         bool userAllowed) {
    Authority authority;
    if (const auto at = text.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = text.substr(0, at);
        if (!userAllowed) return Refuse(std::string(scheme) + ": takes no user name");
        if (user.find(':') != std::string_view::npos)
            return Refuse(
                "a password in the address would be visible to every user of the machine; "
                "give it with --password-file FILE or the environment variable "
                "LIFTVIEW_MQTT_PASSWORD");
        if (user.empty()) return Refuse(std::string(scheme) + ": empty user name before '@'");
        authority.user = std::string(user);
        text.remove_prefix(at + 1);
    }
    std::string_view portText;
    bool hasPort = false;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            return Refuse(std::string(scheme) + ": an IPv6 address needs its closing ']'");
        authority.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return Refuse(std::string(scheme) + ": unexpected text after the host");
            portText = rest.substr(1);
            hasPort = true;
        }
    } else {
        const auto colon = text.find(':');
        authority.host = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = text.substr(colon + 1);
            hasPort = true;
        }
    }
    if (authority.host.empty()) return Refuse(std::string(scheme) + ": needs a host");
    if (hasPort) {
        authority.port = ReadWhole(portText, 1, 65535);
        if (!authority.port)
            return Refuse(std::string(scheme) + ": the port must be a number from 1 to 65535, not '" +
                          std::string(portText) + "'");
    }
    return authority;
}

options::Parsed<SourceAddress> ReadMqtt(std::string_view rest, bool tls) {
    const std::string_view scheme = tls ? "mqtts" : "mqtt";
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos || slash + 1 == rest.size())
        return Refuse(std::string(scheme) + ": needs a topic after the host, as in " +
                      std::string(scheme) + "://HOST/crane/7/hook");
    const auto authority = ReadAuthority(rest.substr(0, slash), scheme, true);
    if (!authority) return authority.error();
    MqttAddress address;
    address.tls = tls;
    address.user = authority->user;
    address.host = authority->host;
    address.port = authority->port.value_or(tls ? 8883 : 1883);
    address.topic = std::string(rest.substr(slash + 1));
    return SourceAddress(address);
}

options::Parsed<SourceAddress> ReadModbus(std::string_view rest) {
    const auto slash = rest.find('/');
    const auto authority =
        ReadAuthority(rest.substr(0, slash), "modbus-tcp", false);
    if (!authority) return authority.error();
    const std::string_view path =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    const auto second = path.find('/');
    const std::optional<int> unit =
        second == std::string_view::npos ? std::nullopt : ReadWhole(path.substr(0, second), 0, 255);
    const std::optional<int> reg = second == std::string_view::npos
                                       ? std::nullopt
                                       : ReadWhole(path.substr(second + 1), 0, 65535);
    if (!unit || !reg)
        return Refuse(
            "modbus-tcp: needs /UNIT/ADDRESS after the host, a unit from 0 to 255 and a "
            "register from 0 to 65535, as in modbus-tcp://HOST/1/100");
    ModbusAddress address;
    address.host = authority->host;
    address.port = authority->port.value_or(502);
    address.unit = *unit;
    address.address = *reg;
    return SourceAddress(address);
}

std::string HostText(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

options::Parsed<SourceAddress> ReadSourceAddress(std::string_view input) {
    if (input.starts_with("mqtt://")) return ReadMqtt(input.substr(7), false);
    if (input.starts_with("mqtts://")) return ReadMqtt(input.substr(8), true);
    if (input.starts_with("modbus-tcp://")) return ReadModbus(input.substr(13));
    const auto scheme = input.find("://");
    if (scheme != std::string_view::npos && scheme > 0 &&
        input.substr(0, scheme).find('/') == std::string_view::npos)
        return Refuse("unknown kind of address '" + std::string(input.substr(0, scheme)) +
                      "://' (mqtt, mqtts and modbus-tcp are known)");
    return SourceAddress(PathAddress{std::string(input)});
}

std::string DescribeAddress(const SourceAddress& address) {
    if (const auto* mqtt = std::get_if<MqttAddress>(&address))
        return std::string(mqtt->tls ? "mqtts://" : "mqtt://") + HostText(mqtt->host) + ":" +
               std::to_string(mqtt->port) + "/" + mqtt->topic;
    if (const auto* modbus = std::get_if<ModbusAddress>(&address))
        return "modbus-tcp://" + HostText(modbus->host) + ":" + std::to_string(modbus->port) +
               "/" + std::to_string(modbus->unit) + "/" + std::to_string(modbus->address);
    return std::get<PathAddress>(address).path;
}

}  // namespace app
