/*
 * Turns the text given to --input into one of the address structs in SourceAddress, and such a
 * struct back into text for messages. ReadSourceAddress picks a reader by the scheme and hands it
 * what follows "://"; text that fits no scheme is either refused as a mistyped address or kept as
 * a path. The readers cut their text at slashes and leave the pieces to shared helpers for host
 * and port, numbers, topics and CAN interfaces. The first piece that fails ends the reading, and
 * its UsageError is passed up as it is. Nothing is kept between calls.
 */
#include "app/live_input/source_address.h"

#include <QByteArray>
#include <QString>
#include <charconv>
#include <optional>
#include <utility>

namespace app {
namespace {

constexpr std::string_view kOption = "--input";

// Puts the option's name both in the error's own field and in front of the message, so callers
// write just the part after "--input: ".
options::UsageError RefuseAddress(const std::string& message) {
    return {std::string(kOption), std::string(kOption) + ": " + message};
}

// A whole decimal number within [low, high], digits only.
std::optional<int> ReadWhole(std::string_view text, int low, int high) {
    // Seven characters are enough for the largest bound in use, 4000000, and keep the value well
    // inside an int. Leading zeros count too: "0000502" is read as 502, one more zero is refused.
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so comparing `end` with the end of
    // the text refuses "12x". It does accept a minus sign, and "-0" would pass a range that starts
    // at 0, hence the look at the first character.
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '+' ||
        text.front() == '-' || value < low || value > high)
        return std::nullopt;
    return value;
}

// Changes ASCII letters and leaves other bytes alone, so the result does not depend on the locale.
std::string Lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

struct Authority {
    std::string user;
    std::string host;
    // Empty when the address names no port; each reader then fills in the default of its own
    // scheme.
    std::optional<int> port;
};

// "[USER@]HOST[:PORT]"; `scheme` names the address in messages.
options::Parsed<Authority> ReadAuthority(std::string_view text, std::string_view scheme,
                                         bool userAllowed) {
    Authority authority;
    // The last '@' ends the user name, so "a@b@host" gives the user "a@b" and the host "host".
    if (const auto at = text.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = text.substr(0, at);
        if (!userAllowed) return RefuseAddress(std::string(scheme) + ": takes no user name");
        // Checked before the empty name, so ":secret@host" is also refused as a password. The
        // message does not repeat the text, which would put the password into the output.
        if (user.find(':') != std::string_view::npos)
            return RefuseAddress(
                "a password in the address would be visible to every user of the machine; "
                "give it with --password-file FILE or the environment variable "
                "LIFTVIEW_MQTT_PASSWORD");
        if (user.empty()) return RefuseAddress(std::string(scheme) + ": empty user name before '@'");
        authority.user = std::string(user);
        // From here on the text is just HOST[:PORT], as the bracket and colon checks below expect.
        text.remove_prefix(at + 1);
    }
    std::string_view portText;
    // Kept apart from portText so that "host:" is refused for its empty port instead of quietly
    // getting the default one.
    bool hasPort = false;
    // An IPv6 address has colons of its own, so the brackets decide where it ends: "[::1]:1884"
    // gives the host "::1" and the port 1884. The brackets are not stored; HostText puts them
    // back.
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            return RefuseAddress(std::string(scheme) + ": an IPv6 address needs its closing ']'");
        authority.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return RefuseAddress(std::string(scheme) + ": unexpected text after the host");
            portText = rest.substr(1);
            hasPort = true;
        }
    } else {
        // Without brackets the first colon starts the port. A bare "fe80::1" therefore becomes the
        // host "fe80" with the port text ":1", and is refused for its port.
        const auto colon = text.find(':');
        authority.host = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = text.substr(colon + 1);
            hasPort = true;
        }
    }
    // Catches "", ":1883", "user@" and "[]" alike.
    if (authority.host.empty()) return RefuseAddress(std::string(scheme) + ": needs a host");
    if (hasPort) {
        authority.port = ReadWhole(portText, 1, 65535);
        if (!authority.port)
            return RefuseAddress(std::string(scheme) + ": the port must be a number from 1 to 65535, not '" +
                          std::string(portText) + "'");
    }
    return authority;
}

// Returns -1 for a character that is no hex digit, which ReadTopic tells apart from the digit 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The topic as the broker knows it: %XX decoded (a URL's way of writing a blank or any other
// byte), then checked as a topic filter that names one topic.
options::Parsed<std::string> ReadTopic(std::string_view text, std::string_view scheme) {
    std::string topic;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            topic += text[i];
            continue;
        }
        // Both digits must lie within the text: for "%2" at the end, i + 2 equals the size, so
        // both become -1 and the topic is refused without reading past the end.
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return RefuseAddress(std::string(scheme) +
                          ": a '%' in the topic starts a byte written as two hex digits (%20 is "
                          "a blank, %25 a '%')");
        // "%C3" gives 12 * 16 + 3 = 195, one byte of what may be a longer UTF-8 sequence; that is
        // why UTF-8 is checked after the whole topic is decoded.
        topic += char(high * 16 + low);
        // Skips the two digits, and the loop steps over the '%'. Decoded bytes are not looked at
        // again, so "%2541" becomes "%41" and not "A".
        i += 2;
    }
    if (topic.find('\0') != std::string::npos)
        return RefuseAddress(std::string(scheme) + ": the topic holds a NUL byte (%00)");
    // MQTT writes a string's length in two bytes, which makes 65535 the longest topic. The decoded
    // bytes count, not the characters of the address.
    if (topic.size() > 65535)
        return RefuseAddress(std::string(scheme) + ": the topic is longer than 65535 bytes");
    // Bytes that are not UTF-8 come back from Qt's decoding as replacement characters.
    const QByteArray bytes(topic.data(), qsizetype(topic.size()));
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        return RefuseAddress(std::string(scheme) + ": the topic is not valid UTF-8");
    // The way out for a usable topic. What follows ends in a refusal either way and just finds out
    // which message fits. A wildcard written as %23 or %2B is decoded by now and is caught too.
    if (topic.find_first_of("+#") == std::string::npos) return topic;
    // A wildcard stands only as a whole level, and '#' only as the last one.
    bool validFilter = true;
    std::size_t start = 0;
    // Walks the levels between slashes. "a/+/b" and "a/#" are valid filters; "a+/b" has a wildcard
    // inside a level and "#/a" has '#' before the last one. After a trailing slash, start equals
    // the size and the last level is empty.
    for (;;) {
        const std::size_t end = topic.find('/', start);
        const std::string_view level =
            std::string_view(topic).substr(start, end == std::string::npos ? end : end - start);
        if (level.find_first_of("+#") != std::string_view::npos &&
            !(level == "+" || (level == "#" && end == std::string::npos)))
            validFilter = false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!validFilter)
        return RefuseAddress(std::string(scheme) + ": '" + topic +
                      "' is not a valid topic filter: + and # stand only as a whole level, "
                      "and # only as the last");
    // Reached by well-formed filters such as "crane/+/hook", which are refused as well because one
    // source must stand for one topic.
    return RefuseAddress(std::string(scheme) + ": the topic '" + topic +
                  "' has a wildcard (+ or #): it would mix the heights of every topic it "
                  "matches on one gauge; name one topic (one crane's hook)");
}

options::Parsed<SourceAddress> ReadMqttAddress(std::string_view rest, bool tls) {
    const std::string_view scheme = tls ? "mqtts" : "mqtt";
    // The first slash ends the host part, and later ones belong to the topic: "HOST/crane/7/hook"
    // has the topic "crane/7/hook".
    const auto slash = rest.find('/');
    // Covers both "HOST" and "HOST/". It runs before ReadAuthority, so a missing topic is reported
    // ahead of a bad host or port.
    if (slash == std::string_view::npos || slash + 1 == rest.size())
        return RefuseAddress(std::string(scheme) + ": needs a topic after the host, as in " +
                      std::string(scheme) + "://HOST/crane/7/hook");
    const auto authority = ReadAuthority(rest.substr(0, slash), scheme, true);
    if (!authority) return authority.error();
    MqttAddress address;
    address.tls = tls;
    address.user = authority->user;
    address.host = authority->host;
    // The default port depends on TLS, so it is chosen here and not left to the struct's 1883.
    address.port = authority->port.value_or(tls ? 8883 : 1883);
    const auto topic = ReadTopic(rest.substr(slash + 1), scheme);
    if (!topic) return topic.error();
    address.topic = *topic;
    return SourceAddress(address);
}

options::Parsed<SourceAddress> ReadModbusAddress(std::string_view rest) {
    const auto slash = rest.find('/');
    // Without a slash, substr(0, npos) passes the whole text, so a bad host is reported before the
    // missing unit and register.
    const auto authority =
        ReadAuthority(rest.substr(0, slash), "modbus-tcp", false);
    if (!authority) return authority.error();
    const std::string_view path =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // With no second slash, unit and register both stay empty and share the refusal below. A third
    // level is refused as well: for "1/100/5" the register text is "100/5", which is no whole
    // number.
    const auto second = path.find('/');
    const std::optional<int> unit =
        second == std::string_view::npos ? std::nullopt : ReadWhole(path.substr(0, second), 0, 255);
    const std::optional<int> reg = second == std::string_view::npos
                                       ? std::nullopt
                                       : ReadWhole(path.substr(second + 1), 0, 65535);
    if (!unit || !reg)
        return RefuseAddress(
            "modbus-tcp: needs /UNIT/ADDRESS after the host, a unit from 0 to 255 and a "
            "register from 0 to 65535, as in modbus-tcp://HOST/1/100");
    ModbusAddress address;
    // serial stays empty, and that is how DescribeAddress tells a TCP address from a serial one.
    address.host = authority->host;
    address.port = authority->port.value_or(502);
    address.unit = *unit;
    address.address = *reg;
    return SourceAddress(address);
}

constexpr std::string_view kRtuForm = "modbus-rtu://DEVICE/UNIT/ADDRESS[?baud=B&parity=P&data=D&stop=S]";

// "baud=19200&parity=even&data=8&stop=1", each at most once, any of them.
options::Parsed<SerialLine> ReadSerialSettings(std::string_view query, SerialLine line) {
    // One flag for each key, at the index set in its branch: baud 0, parity 1, data 2, stop 3. A
    // new key needs its own index and a larger array.
    bool seen[4] = {};
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Drops the pair from the query before it is read, so the loop moves on in every case.
        // "baud=9600&" leaves an empty rest and is accepted; "&&" gives an empty pair, which is
        // refused as an unknown setting.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const auto equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        // A key without '=' gets an empty value, which each known key refuses.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        const std::string given = "'" + std::string(pair) + "'";
        // Does not reach seen[] as -1: the known keys set it, and an unknown key returns first.
        int index = -1;
        if (key == "baud") {
            index = 0;
            const auto baud = ReadWhole(value, 50, 4000000);
            if (!baud)
                return RefuseAddress("modbus-rtu: baud must be a number from 50 to 4000000, not " +
                                     given);
            line.baud = *baud;
        } else if (key == "parity") {
            index = 1;
            const std::string lower = Lowered(value);
            if (lower == "none" || lower == "n")
                line.parity = Parity::None;
            else if (lower == "even" || lower == "e")
                line.parity = Parity::Even;
            else if (lower == "odd" || lower == "o")
                line.parity = Parity::Odd;
            else
                return RefuseAddress("modbus-rtu: parity must be none, even or odd, not " + given);
        } else if (key == "data") {
            index = 2;
            const auto bits = ReadWhole(value, 7, 8);
            if (!bits) return RefuseAddress("modbus-rtu: data must be 7 or 8 bits, not " + given);
            line.dataBits = *bits;
        } else if (key == "stop") {
            index = 3;
            const auto bits = ReadWhole(value, 1, 2);
            if (!bits) return RefuseAddress("modbus-rtu: stop must be 1 or 2 bits, not " + given);
            line.stopBits = *bits;
        } else {
            return RefuseAddress("modbus-rtu: unknown setting " + given +
                                 " (baud, parity, data and stop are known)");
        }
        // Checked after the value is read, so a second "baud=x" is refused for its value, not for
        // the repetition. The second value has already overwritten the first, but `line` is a copy
        // that the refusal drops.
        if (seen[index])
            return RefuseAddress("modbus-rtu: " + std::string(key) + " is given twice");
        seen[index] = true;
    }
    return line;
}

// "/dev/ttyUSB0/1/100?baud=9600": the device is everything before the last two levels.
options::Parsed<SourceAddress> ReadModbusRtuAddress(std::string_view rest) {
    // The settings are cut off first, so that a slash among them is not counted as a level of the
    // path.
    const auto question = rest.find('?');
    const std::string_view path = rest.substr(0, question);
    const auto last = path.rfind('/');
    // The path is read from its end because the device has slashes itself. In
    // "/dev/ttyUSB0/1/100", last is 14 and second is 12, which leaves "1" between them and
    // "/dev/ttyUSB0" in front. With last at 0, last - 1 would wrap round to npos and the search
    // would find the same slash again, so that case is sorted out first.
    const auto second = last == std::string_view::npos || last == 0
                            ? std::string_view::npos
                            : path.rfind('/', last - 1);
    const std::optional<int> unit =
        second == std::string_view::npos
            ? std::nullopt
            : ReadWhole(path.substr(second + 1, last - second - 1), 0, 255);
    const std::optional<int> reg = second == std::string_view::npos
                                       ? std::nullopt
                                       : ReadWhole(path.substr(last + 1), 0, 65535);
    if (!unit || !reg)
        return RefuseAddress(
            "modbus-rtu: needs /UNIT/ADDRESS after the device, a unit from 0 to 255 and a "
            "register from 0 to 65535, as in modbus-rtu:///dev/ttyUSB0/1/100");
    // second is a real position here, since a missing one leaves unit empty and has been refused
    // above.
    const std::string_view device = path.substr(0, second);
    if (device.size() < 2 || device.front() != '/')
        return RefuseAddress(
            "modbus-rtu: the serial device is an absolute path, as in "
            "modbus-rtu:///dev/ttyUSB0/1/100");
    // ReadWhole lets 0 through so that it gets this message of its own. ReadModbusAddress accepts
    // unit 0 over TCP.
    if (*unit == 0)
        return RefuseAddress(
            "modbus-rtu: unit 0 is the serial line's broadcast, which no device answers; give "
            "the device's own unit (1 to 247)");
    // Starts with the struct's default framing; the settings replace just what they name.
    SerialLine line;
    line.device = std::string(device);
    if (question != std::string_view::npos) {
        const auto read = ReadSerialSettings(rest.substr(question + 1), line);
        if (!read) return read.error();
        line = *read;
    }
    ModbusAddress address;
    // Setting serial makes this an RTU address; host stays empty and port keeps a default that
    // means nothing here.
    address.serial = line;
    address.unit = *unit;
    address.address = *reg;
    return SourceAddress(address);
}

// "[PLUGIN:]INTERFACE": a plugin's name is letters and digits only.
options::Parsed<CanBus> ReadCanBus(std::string_view text, std::string_view scheme,
                                   std::string_view form) {
    CanBus bus;
    const auto colon = text.find(':');
    const std::string_view plugin = text.substr(0, colon);
    const bool named = colon != std::string_view::npos && !plugin.empty() &&
                       plugin.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") ==
                           std::string_view::npos &&
                       !text.substr(colon + 1).starts_with("//");
    if (named) {
        bus.plugin = std::string(plugin);
        text.remove_prefix(colon + 1);
    }
    // Also refuses "socketcan:", which names a plugin and no interface.
    if (text.empty())
        return RefuseAddress(std::string(scheme) + ": needs a CAN interface, as in " +
                             std::string(form));
    bus.interface = std::string(text);
    return bus;
}

// A number written in decimal or as 0x hex.
std::optional<long> ReadNumberOrHex(std::string_view text, long low, long high) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Refuses a bare "0x" and keeps front() below valid. Eight hex digits can exceed a 32-bit
    // long; from_chars then reports an error, and where long is wider the upper bound refuses the
    // value.
    if (text.empty() || text.size() > 8) return std::nullopt;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The sign is checked after the prefix is gone, so "0x-0" is refused too. "0xFEF1" and "65265"
    // give the same number.
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
        text.front() == '+' || value < low || value > high)
        return std::nullopt;
    return value;
}

constexpr std::string_view kCanOpenForm = "canopen://[PLUGIN:]INTERFACE/NODE";
constexpr std::string_view kJ1939Form = "j1939://[PLUGIN:]INTERFACE/PGN/SOURCE";

options::Parsed<SourceAddress> ReadCanOpenAddress(std::string_view rest) {
    const auto slash = rest.rfind('/');
    const std::optional<int> node =
        slash == std::string_view::npos ? std::nullopt : ReadWhole(rest.substr(slash + 1), 1, 127);
    if (!node)
        return RefuseAddress("canopen: needs /NODE after the interface, a node id from 1 to 127, "
                             "as in canopen://can0/5");
    const auto bus = ReadCanBus(rest.substr(0, slash), "canopen", kCanOpenForm);
    if (!bus) return bus.error();
    return SourceAddress(CanOpenAddress{*bus, *node});
}

options::Parsed<SourceAddress> ReadJ1939Address(std::string_view rest) {
    const auto last = rest.rfind('/');
    // Finds the last two levels as ReadModbusRtuAddress does, with the same guard against last - 1
    // wrapping. "can0/65265/0" has its slashes at 4 and 10, which gives the group 65265 and the
    // sender 0.
    const auto second = last == std::string_view::npos || last == 0
                            ? std::string_view::npos
                            : rest.rfind('/', last - 1);
    const std::optional<long> pgn =
        second == std::string_view::npos
            ? std::nullopt
            : ReadNumberOrHex(rest.substr(second + 1, last - second - 1), 0, 0x3FFFF);
    const std::optional<long> source = second == std::string_view::npos
                                           ? std::nullopt
                                           : ReadNumberOrHex(rest.substr(last + 1), 0, 253);
    if (!pgn || !source)
        return RefuseAddress(
            "j1939: needs /PGN/SOURCE after the interface, a parameter group from 0 to 0x3FFFF "
            "and a sender's address from 0 to 253, as in j1939://can0/65265/0");
    const auto bus = ReadCanBus(rest.substr(0, second), "j1939", kJ1939Form);
    if (!bus) return bus.error();
    // The ranges checked above make both narrowing casts exact.
    return SourceAddress(J1939Address{*bus, std::uint32_t(*pgn), int(*source)});
}

options::Parsed<SourceAddress> ReadSparkplugAddress(std::string_view rest, bool tls) {
    const std::string_view scheme = tls ? "spbs" : "spb";
    const auto slash = rest.find('/');
    const auto authority = ReadAuthority(rest.substr(0, slash), scheme, true);
    if (!authority) return authority.error();
    SparkplugAddress address;
    address.broker.tls = tls;
    address.broker.user = authority->user;
    address.broker.host = authority->host;
    address.broker.port = authority->port.value_or(tls ? 8883 : 1883);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // In the order of the levels in the address; the loop fills one name from each.
    std::string* parts[] = {&address.group, &address.node, &address.device};
    for (std::string* part : parts) {
        const auto end = path.find('/');
        // An empty level or one with no slash after it clears the path, so one refusal below
        // serves every missing part. "site/crane7/hoist" stops at its third level, because no
        // metric follows.
        if (end == std::string_view::npos || end == 0) {
            path = {};
            break;
        }
        // Decoding comes after the split, so a %2F inside a name does not start a new level.
        // ReadTopic also keeps wildcards out of the names, which SparkplugFollower::Topics puts
        // into its filters.
        const auto decoded = ReadTopic(path.substr(0, end), scheme);
        if (!decoded) return decoded.error();
        *part = *decoded;
        path.remove_prefix(end + 1);
    }
    if (path.empty())
        return RefuseAddress(std::string(scheme) +
                             ": needs /GROUP/EDGE_NODE/DEVICE/METRIC after the host, as in " +
                             std::string(scheme) + "://HOST/site/crane7/hoist/Hook/Height");
    // What is left after three levels is the metric, slashes included:
    // "site/crane7/hoist/Hook/Height" gives "Hook/Height".
    const auto metric = ReadTopic(path, scheme);
    if (!metric) return metric.error();
    address.metric = *metric;
    return SourceAddress(address);
}

// A colon in the host means an IPv6 address. Without the brackets its end could not be told from
// the port that DescribeAddress appends.
std::string HostText(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// How each kind of address is written, for the refusal of a near miss.
constexpr std::pair<std::string_view, std::string_view> kAddressForms[] = {
    {"mqtt", "mqtt://[USER@]HOST[:PORT]/TOPIC"},
    {"mqtts", "mqtts://[USER@]HOST[:PORT]/TOPIC"},
    {"modbus-tcp", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
    {"modbus", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
    {"modbustcp", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
    {"modbus+tcp", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
    {"tcp", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
    {"modbus-rtu", kRtuForm},
    {"canopen", kCanOpenForm},
    {"spb", "spb://[USER@]HOST[:PORT]/GROUP/EDGE_NODE/DEVICE/METRIC"},
    {"spbs", "spbs://[USER@]HOST[:PORT]/GROUP/EDGE_NODE/DEVICE/METRIC"},
    {"j1939", kJ1939Form},
    {"modbusrtu", kRtuForm},
    {"modbus+rtu", kRtuForm},
    {"rtu", kRtuForm},
};

}  // namespace

options::Parsed<SourceAddress> ReadSourceAddress(std::string_view input) {
    // Schemes are case-insensitive, as in every URL.
    const auto colon = input.find(':');
    // Without a colon this is the whole input in lower case; the uses below check for the colon
    // first.
    const std::string scheme = Lowered(input.substr(0, colon));
    if (colon != std::string_view::npos && input.substr(colon).starts_with("://")) {
        // Taken from the input and not from the lowered text, since topics, device paths and
        // metric names depend on case.
        const std::string_view rest = input.substr(colon + 3);
        if (scheme == "mqtt") return ReadMqttAddress(rest, false);
        if (scheme == "mqtts") return ReadMqttAddress(rest, true);
        if (scheme == "modbus-tcp") return ReadModbusAddress(rest);
        if (scheme == "modbus-rtu") return ReadModbusRtuAddress(rest);
        if (scheme == "canopen") return ReadCanOpenAddress(rest);
        if (scheme == "j1939") return ReadJ1939Address(rest);
        if (scheme == "spb") return ReadSparkplugAddress(rest, false);
        if (scheme == "spbs") return ReadSparkplugAddress(rest, true);
    }
    // "mqtt:/host/x", "MQTT:host/x", "modbus://...": meant as an address, never a file name.
    if (colon != std::string_view::npos)
        for (const auto& [name, form] : kAddressForms)
            if (scheme == name) {
                // Appended piece by piece: g++ 12 at -O3 misreads a literal + a temporary
                // string as an overlapping copy (-Wrestrict).
                std::string why = "'";
                // The advice works because "./mqtt:x" has the scheme "./mqtt", which matches no
                // entry of the table, and so ends up as a path.
                why.append(input).append("' is not an address: write ").append(form);
                why.append(" (a file of that name: ./").append(input).append(")");
                return RefuseAddress(why);
            }
    const auto separator = input.find("://");
    if (separator != std::string_view::npos && separator > 0 &&
        input.substr(0, separator).find('/') == std::string_view::npos)
        return RefuseAddress("unknown kind of address '" + std::string(input.substr(0, separator)) +
                      "://' (mqtt, mqtts, modbus-tcp, modbus-rtu, canopen, j1939, spb and spbs are known)");
    // Whatever is left is a path, taken unchanged and without a look at the file system.
    return SourceAddress(PathAddress{std::string(input)});
}

// Tries the alternatives one after another. Ports, plugins and serial settings are written out
// even where the user left them to the defaults, and topics and names appear decoded.
std::string DescribeAddress(const SourceAddress& address) {
    if (const auto* mqtt = std::get_if<MqttAddress>(&address))
        return std::string(mqtt->tls ? "mqtts://" : "mqtt://") +
               (mqtt->user.empty() ? "" : mqtt->user + "@") + HostText(mqtt->host) + ":" +
               std::to_string(mqtt->port) + "/" + mqtt->topic;
    if (const auto* spb = std::get_if<SparkplugAddress>(&address))
        return std::string(spb->broker.tls ? "spbs://" : "spb://") +
               (spb->broker.user.empty() ? "" : spb->broker.user + "@") +
               HostText(spb->broker.host) + ":" + std::to_string(spb->broker.port) + "/" +
               spb->group + "/" + spb->node + "/" + spb->device + "/" + spb->metric;
    if (const auto* canopen = std::get_if<CanOpenAddress>(&address))
        return "canopen://" + canopen->bus.plugin + ":" + canopen->bus.interface + "/" +
               std::to_string(canopen->node);
    if (const auto* j1939 = std::get_if<J1939Address>(&address))
        return "j1939://" + j1939->bus.plugin + ":" + j1939->bus.interface + "/" +
               std::to_string(j1939->pgn) + "/" + std::to_string(j1939->source);
    // Must come before the TCP case: both are a ModbusAddress, and an RTU one would be printed
    // there with an empty host.
    if (const auto* modbus = std::get_if<ModbusAddress>(&address); modbus && modbus->serial) {
        const SerialLine& line = *modbus->serial;
        const char* parity = line.parity == Parity::None   ? "none"
                             : line.parity == Parity::Even ? "even"
                                                           : "odd";
        return "modbus-rtu://" + line.device + "/" + std::to_string(modbus->unit) + "/" +
               std::to_string(modbus->address) + "?baud=" + std::to_string(line.baud) +
               "&parity=" + parity + "&data=" + std::to_string(line.dataBits) +
               "&stop=" + std::to_string(line.stopBits);
    }
    if (const auto* modbus = std::get_if<ModbusAddress>(&address))
        return "modbus-tcp://" + HostText(modbus->host) + ":" + std::to_string(modbus->port) +
               "/" + std::to_string(modbus->unit) + "/" + std::to_string(modbus->address);
    // std::get throws if the address holds another type, so a new alternative in SourceAddress
    // needs its own branch above.
    return std::get<PathAddress>(address).path;
}

}  // namespace app
