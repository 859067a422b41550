// What a Sparkplug B edge node's messages mean for one metric of one of its devices, as a
// plain state machine: each message (topic and payload) in, what the gauge is to hear out.
//   - NBIRTH: the node's session starts (its bdSeq and seq 0); its devices are born again
//     after it;
//   - DBIRTH: the device's metrics with their names, aliases and types: the metric's value,
//     and the alias and type later data will use;
//   - DDATA: the metric by name or by the alias of its birth: the next value, dated by the
//     metric's timestamp (else the payload's), so that an old value shows its age;
//   - DDEATH: the device is offline (设备离线); NDEATH whose bdSeq is the birth's: the node
//     is offline (节点离线). A death with another bdSeq is a late will of an earlier session:
//     told and ignored;
//   - the node's messages number themselves (seq, 0..255 then round again): a gap means
//     messages went missing (a birth or death among them, perhaps), so the values are not
//     trusted (序号中断) until the node is born again.
// Messages of other nodes and devices, and metrics of other names, are ignored. A late
// joiner (no birth seen) takes values by name until a birth teaches it the alias.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/live_input/feed_fault.h"

namespace app {

struct SparkplugEvent {
    enum class Kind { Height, Lost, BadInput, Message };
    Kind kind = Kind::Message;
    double height = 0;
    std::optional<std::chrono::system_clock::time_point> measuredAt;
    FeedFault fault;
    std::string text;  // the reason of a loss, a bad input or a message
};

class SparkplugFollower {
public:
    SparkplugFollower(std::string group, std::string node, std::string device,
                      std::string metric);

    // The topics to subscribe to: every message of the edge node and its devices.
    std::vector<std::string> Topics() const;

    std::vector<SparkplugEvent> Take(std::string_view topic, std::string_view payload);

private:
    enum class Life { Unknown, Alive, Dead };

    const std::string group_;
    const std::string node_;
    const std::string device_;
    const std::string metric_;
    Life nodeLife_ = Life::Unknown;
    Life deviceLife_ = Life::Unknown;
    std::optional<std::uint64_t> bdSeq_;    // of the node's current birth
    std::optional<std::uint64_t> nextSeq_;  // the seq due next from the node
    bool seqBroken_ = false;
    std::optional<std::uint64_t> alias_;  // the metric's, from the device's birth
    std::uint32_t datatype_ = 0;          // likewise
};

}  // namespace app
