/*
 * Follows one metric of one Sparkplug device through the MQTT messages of its edge node, and turns
 * them into events: a height, a lost source, bad input or a message. Topics gives the filters to
 * subscribe to, and Take is then fed each message in the order of arrival. Take checks the topic,
 * decodes the payload, follows the node's births, deaths and sequence numbers, and only then looks
 * at the device and its metric. The state kept between calls says whether node and device are
 * alive, which number is due, and which alias and datatype the last birth gave the metric.
 */
#include "app/live_input/sparkplug_follower.h"

#include "app/live_input/sparkplug_payload.h"

namespace app {
namespace {

constexpr std::string_view kNamespace = "spBv1.0";

// "spBv1.0/GROUP/TYPE/NODE[/DEVICE]" split at its slashes.
std::vector<std::string_view> Levels(std::string_view topic) {
    // The pieces are views into the topic, so they are valid only as long as its text is. There is
    // at least one, and "a//b" has an empty one in the middle.
    std::vector<std::string_view> levels;
    for (;;) {
        const auto slash = topic.find('/');
        levels.push_back(topic.substr(0, slash));
        if (slash == std::string_view::npos) return levels;
        topic.remove_prefix(slash + 1);
    }
}

std::optional<std::uint64_t> BdSeqOf(const SparkplugPayload& payload) {
    for (const SparkplugMetric& metric : payload.metrics)
        if (metric.name == "bdSeq" && metric.integer) return *metric.integer;
    return std::nullopt;
}

SparkplugEvent Lost(FaultKind kind, std::string reason) {
    SparkplugEvent event;
    event.kind = SparkplugEvent::Kind::Lost;
    event.fault = {kind};
    event.text = std::move(reason);
    return event;
}

SparkplugEvent Said(SparkplugEvent::Kind kind, std::string text) {
    SparkplugEvent event;
    event.kind = kind;
    event.text = std::move(text);
    return event;
}

}  // namespace

SparkplugFollower::SparkplugFollower(std::string group, std::string node, std::string device,
                                     std::string metric)
    : group_(std::move(group)),
      node_(std::move(node)),
      device_(std::move(device)),
      metric_(std::move(metric)) {}

std::vector<std::string> SparkplugFollower::Topics() const {
    // The '+' stands for the message type. The second filter takes in every device of the node,
    // since they share one run of sequence numbers and leaving some out would look like lost
    // messages.
    const std::string prefix = std::string(kNamespace) + "/" + group_ + "/+/" + node_;
    return {prefix, prefix + "/+"};
}

std::vector<SparkplugEvent> SparkplugFollower::Take(std::string_view topic,
                                                    std::string_view bytes) {
    const auto levels = Levels(topic);
    // The size is tested first, which makes the indexes after it valid. Foreign topics give no
    // event.
    if (levels.size() < 4 || levels.size() > 5 || levels[0] != kNamespace ||
        levels[1] != group_ || levels[3] != node_)
        return {};
    const std::string_view type = levels[2];
    const bool forDevice = levels.size() == 5;
    // Messages of other devices are not dropped yet: their sequence numbers must be counted below.
    const bool ours = forDevice && levels[4] == device_;
    // Commands and state are for the node, not from it.
    if (type == "NCMD" || type == "DCMD" || type == "STATE") return {};
    const auto payload = DecodeSparkplugPayload(bytes);
    if (!payload)
        return {Said(SparkplugEvent::Kind::BadInput,
                     std::string(topic) + ": not a Sparkplug B payload")};

    std::vector<SparkplugEvent> events;
    if (type == "NBIRTH") {
        nodeLife_ = Life::Alive;
        bdSeq_ = BdSeqOf(*payload);
        // A birth without a seq counts as 0, so 1 is due next. The numbers run from 0 to 255 and
        // start again.
        nextSeq_ = (payload->seq.value_or(0) + 1) % 256;
        seqBroken_ = false;
        // The devices are born again after their node, with their aliases.
        deviceLife_ = Life::Unknown;
        alias_.reset();
        return events;
    }
    if (type == "NDEATH") {
        // NDEATH is the broker's will: it carries no seq, and its bdSeq tells whose it is.
        const auto bdSeq = BdSeqOf(*payload);
        // A will can arrive late: after a birth with bdSeq 4, an NDEATH with 3 must not take the
        // new session offline. If either number is unknown, the death is believed.
        if (bdSeq && bdSeq_ && *bdSeq != *bdSeq_) {
            events.push_back(Said(SparkplugEvent::Kind::Message,
                                  "an NDEATH of an earlier session of the edge node " + node_ +
                                      " (bdSeq " + std::to_string(*bdSeq) + ", its birth has " +
                                      std::to_string(*bdSeq_) + ") is ignored"));
            return events;
        }
        nodeLife_ = Life::Dead;
        nextSeq_.reset();
        events.push_back(Lost(FaultKind::NodeOffline, "the edge node " + node_ + " is offline"));
        return events;
    }
    // Every other message of the node takes the next number.
    if (payload->seq && nodeLife_ != Life::Dead && !seqBroken_) {
        // When following starts in the middle of a session nothing is due yet, and the first
        // number seen sets the count. With 7 due, a 9 breaks the sequence.
        if (nextSeq_ && *payload->seq != *nextSeq_) {
            // Stays set until the next NBIRTH, so the loss is reported once and later values are
            // held back.
            seqBroken_ = true;
            events.push_back(Lost(FaultKind::SequenceBroken,
                                  "messages of the edge node " + node_ +
                                      " went missing (seq " + std::to_string(*payload->seq) +
                                      " where " + std::to_string(*nextSeq_) +
                                      " was due); its values wait for its next birth"));
            return events;
        }
        nextSeq_ = (*payload->seq + 1) % 256;
    }
    if (!ours || seqBroken_ || nodeLife_ == Life::Dead) return events;

    if (type == "DDEATH") {
        deviceLife_ = Life::Dead;
        events.push_back(Lost(FaultKind::DeviceOffline, "the device " + device_ + " is offline"));
        return events;
    }
    const bool birth = type == "DBIRTH";
    if (!birth && type != "DDATA") return events;
    if (birth) {
        deviceLife_ = Life::Alive;
        // Forgets the old alias even if this birth leaves the metric out, as the number may now
        // belong to another one.
        alias_.reset();
    } else if (deviceLife_ == Life::Dead) {
        return events;  // data of a dead device: a message left over from before its death
    }
    for (const SparkplugMetric& metric : payload->metrics) {
        const bool named = metric.name == metric_;
        // Data may carry the alias in place of the name. In a birth the name is required, because
        // that is where the alias is learned.
        const bool aliased = !birth && metric.name.empty() && alias_ && metric.alias == alias_;
        if (!named && !aliased) continue;
        if (birth) {
            alias_ = metric.alias;
            // Kept for data messages that leave the datatype out; one that a message does carry
            // takes precedence below.
            datatype_ = metric.datatype.value_or(0);
        }
        const std::uint32_t datatype = metric.datatype.value_or(datatype_);
        const auto number = MetricNumber(metric, datatype);
        if (!number) {
            events.push_back(Said(SparkplugEvent::Kind::BadInput,
                                  std::string(topic) + ": the metric " + metric_ +
                                      (metric.isNull ? " is null" : " holds no number")));
            continue;
        }
        SparkplugEvent height;
        height.kind = SparkplugEvent::Kind::Height;
        height.height = *number;
        // The metric's own time goes before the payload's, both in milliseconds since 1970. With
        // neither, measuredAt is left as it was.
        if (const auto at = metric.timestamp ? metric.timestamp : payload->timestamp)
            height.measuredAt = std::chrono::system_clock::time_point(
                std::chrono::milliseconds(std::int64_t(*at)));
        events.push_back(height);
    }
    return events;
}

}  // namespace app
