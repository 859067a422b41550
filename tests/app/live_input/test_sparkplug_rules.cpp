// Sparkplug B as plain functions: a metric's number by its type, and what a run of an edge
// node's messages means for one metric (payloads built here with protobuf-c from the same
// message definition the program reads them by).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/live_input/sparkplug_b.pb-c.h"
#include "app/live_input/sparkplug_follower.h"
#include "app/live_input/sparkplug_payload.h"

namespace {

using Kind = app::SparkplugEvent::Kind;

// The integer field holds raw unsigned bits, so the result depends on the datatype given beside
// it. A narrow type keeps its low bits and a signed one reads them as two's complement: 0xFFFFFF85
// as Int8 keeps 0x85, 133 - 256 = -123, while 0x1FF as UInt8 keeps 255.
TEST(SparkplugPayload, AMetricsNumberFollowsItsType) {
    struct Case {
        std::optional<std::uint64_t> integer;
        std::optional<double> real;
        std::uint32_t datatype;
        std::optional<double> number;
    };
    using T = app::SparkplugType;
    // An empty last column means that no height may be made of the metric: NaN, a Boolean, a
    // DateTime, a metric without a value, or an integer of unknown type.
    const Case cases[] = {
        {0xFF, {}, std::uint32_t(T::Int8), -1},
        {0xFFFFFF85, {}, std::uint32_t(T::Int8), -123},  // sign-extended on the wire
        {0x8000, {}, std::uint32_t(T::Int16), -32768},
        {0xFFFFFFFF, {}, std::uint32_t(T::Int32), -1},
        {0xFFFFFFFF, {}, std::uint32_t(T::UInt32), 4294967295.0},
        {0x1FF, {}, std::uint32_t(T::UInt8), 255},
        {0xFFFFFFFFFFFFFFFE, {}, std::uint32_t(T::Int64), -2},
        {37500, {}, std::uint32_t(T::UInt64), 37500},
        {{}, 12.5, std::uint32_t(T::Float), 12.5},
        {{}, 37.25, std::uint32_t(T::Double), 37.25},
        {{}, NAN, std::uint32_t(T::Double), {}},
        {1, {}, std::uint32_t(T::Boolean), {}},
        {1700000000000, {}, std::uint32_t(T::DateTime), {}},
        {{}, {}, std::uint32_t(T::Double), {}},
        // A type never given: a double says what it is, an integer's sign would be a guess.
        {{}, 2.5, 0, 2.5},
        {5, {}, 0, {}},
    };
    for (const Case& c : cases) {
        app::SparkplugMetric metric;
        metric.integer = c.integer;
        metric.real = c.real;
        EXPECT_EQ(app::MetricNumber(metric, c.datatype), c.number) << c.datatype;
    }
    // The null flag wins over a value that is present, here 3 with a valid type.
    app::SparkplugMetric null;
    null.real = 3;
    null.isNull = true;
    EXPECT_FALSE(app::MetricNumber(null, std::uint32_t(T::Double)));
    EXPECT_FALSE(app::DecodeSparkplugPayload("\xff\xff\xff not protobuf"));
}

// One message of the edge node "crane7" of group "site".
struct Message {
    // Goes into the topic as it stands; Encode also looks at it, to give a datatype to DBIRTH
    // alone.
    std::string type;  // NBIRTH, DBIRTH, DDATA, DDEATH, NDEATH
    std::string device;
    std::optional<std::uint64_t> seq;
    // When set, it travels as a metric of its own named bdSeq, ahead of the value's metric.
    std::optional<std::uint64_t> bdSeq;
    std::string metric;  // name, or empty for alias only
    std::optional<std::uint64_t> alias;
    // Without a value Encode writes no metric for the name or alias, as in the DDEATH below.
    std::optional<double> value;  // a Double
    std::optional<std::uint64_t> timestamp;
};

// An empty device leaves out the last level, which makes it a message of the node itself:
// spBv1.0/site/NBIRTH/crane7 against spBv1.0/site/DDATA/crane7/hoist.
std::string Topic(const Message& m) {
    return "spBv1.0/site/" + m.type + "/crane7" + (m.device.empty() ? "" : "/" + m.device);
}

// The payload only points at the local metrics and strings, so it has to be packed before they go
// out of scope.
std::string Encode(const Message& m) {
    Liftview__Sparkplug__Payload payload = LIFTVIEW__SPARKPLUG__PAYLOAD__INIT;
    Liftview__Sparkplug__Payload__Metric metrics[2] = {LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__INIT,
                                                       LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__INIT};
    Liftview__Sparkplug__Payload__Metric* list[2] = {&metrics[0], &metrics[1]};
    payload.metrics = list;
    // protobuf-c writes an optional scalar only when its has_ flag is set, so a missing seq is
    // really absent and not a 0.
    payload.has_seq = m.seq.has_value();
    payload.seq = m.seq.value_or(0);
    std::string bdSeqName = "bdSeq";
    std::string name = m.metric;
    if (m.bdSeq) {
        // n_metrics starts at 0 and counts the slots filled so far, so the value's metric takes
        // slot 0 or 1 depending on whether bdSeq came first.
        auto& metric = metrics[payload.n_metrics++];
        metric.name = bdSeqName.data();
        metric.has_datatype = true;
        metric.datatype = 4;
        metric.value_case = LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__VALUE_LONG_VALUE;
        metric.long_value = *m.bdSeq;
    }
    if (m.value) {
        auto& metric = metrics[payload.n_metrics++];
        if (!name.empty()) metric.name = name.data();
        metric.has_alias = m.alias.has_value();
        metric.alias = m.alias.value_or(0);
        metric.has_timestamp = m.timestamp.has_value();
        metric.timestamp = m.timestamp.value_or(0);
        // Data messages go without a datatype, so the follower has to manage with what a birth
        // told it or with the kind of value it finds.
        if (m.type == "DBIRTH") {
            metric.has_datatype = true;
            metric.datatype = 10;
        }
        metric.value_case = LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__VALUE_DOUBLE_VALUE;
        metric.double_value = *m.value;
    }
    // The pack call does not check the buffer's length, so the size must come from this same
    // payload, unchanged in between.
    std::string bytes(liftview__sparkplug__payload__get_packed_size(&payload), '\0');
    liftview__sparkplug__payload__pack(&payload, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// What the follower makes of each message in turn: "h:VALUE", "lost:WORDS", "bad", "msg".
std::vector<std::string> Follow(const std::vector<Message>& messages) {
    // A new follower for each call: a longer run is replayed from its first message, with no state
    // left from an earlier call.
    app::SparkplugFollower follower("site", "crane7", "hoist", "Hook/Height");
    std::vector<std::string> seen;
    for (const Message& m : messages)
        for (const app::SparkplugEvent& event : follower.Take(Topic(m), Encode(m))) {
            switch (event.kind) {
                case Kind::Height: {
                    char text[32];
                    // %g drops trailing zeros, so 12.5 gives "h:12.5" and 20 gives "h:20".
                    std::snprintf(text, sizeof text, "h:%g", event.height);
                    seen.push_back(text);
                    break;
                }
                case Kind::Lost:
                    seen.push_back("lost:" + app::FaultWords(event.fault).toStdString());
                    break;
                case Kind::BadInput: seen.push_back("bad"); break;
                case Kind::Message: seen.push_back("msg"); break;
            }
        }
    return seen;
}

// Sequence numbers run across the whole node: the trolley's 2 has to count, or the hoist's 3 would
// look like a gap. NDEATH carries none and is matched by bdSeq: 2 leaves session 3 alive and 22
// still arrives, 3 ends it.
TEST(SparkplugFollower, ASessionFromBirthToDeath) {
    const std::vector<Message> run = {
        {"NBIRTH", "", 0, 3, "", {}, {}, {}},
        {"DBIRTH", "hoist", 1, {}, "Hook/Height", 7, 12.5, {}},
        {"DBIRTH", "trolley", 2, {}, "Hook/Height", 7, 99, {}},  // another device
        {"DDATA", "hoist", 3, {}, "Hook/Height", {}, 20, {}},    // by name
        {"DDATA", "hoist", 4, {}, "", 7, 21, {}},                // by alias
        {"DDATA", "hoist", 5, {}, "", 8, 66, {}},                // another metric's alias
        {"DDATA", "hoist", 6, {}, "Hook/Load", {}, 66, {}},      // another metric's name
        {"NDEATH", "", {}, 2, "", {}, {}, {}},                   // an earlier session's will
        {"DDATA", "hoist", 7, {}, "", 7, 22, {}},
        {"NDEATH", "", {}, 3, "", {}, {}, {}},
        {"DDATA", "hoist", 8, {}, "", 7, 23, {}},  // nothing from a dead node
        {"NBIRTH", "", 0, 4, "", {}, {}, {}},
        {"DBIRTH", "hoist", 1, {}, "Hook/Height", 9, 30, {}},
        {"DDATA", "hoist", 2, {}, "", 7, 31, {}},  // the old alias means nothing now
        {"DDATA", "hoist", 3, {}, "", 9, 32, {}},
        {"DDEATH", "hoist", 4, {}, "", {}, {}, {}},
        {"DDATA", "hoist", 5, {}, "", 9, 33, {}},  // nothing from a dead device
        {"DBIRTH", "hoist", 6, {}, "Hook/Height", 9, 34, {}},
    };
    // Ignored messages leave no entry, so 18 messages give 10. The 5 sent after DDEATH shows
    // nothing, yet the birth with 6 follows without a gap.
    const std::vector<std::string> expected = {"h:12.5", "h:20",  "h:21",  "msg",
                                               "h:22",   "lost:节点离线", "h:30", "h:32",
                                               "lost:设备离线", "h:34"};
    EXPECT_EQ(Follow(run), expected);
}

TEST(SparkplugFollower, SequenceNumbersWrapAndAGapWaitsForTheNextBirth) {
    std::vector<Message> run = {{"NBIRTH", "", 0, 0, "", {}, {}, {}},
                                {"DBIRTH", "hoist", 1, {}, "Hook/Height", 7, 1, {}}};
    // Round past 255 to 0 without a gap.
    for (std::uint64_t seq = 2; seq < 260; ++seq)
        run.push_back({"DDATA", "hoist", seq % 256, {}, "", 7, double(seq), {}});
    // The birth's height and the 258 for seq 2 to 259 make 259. The last goes out as 259 % 256 =
    // 3, so 4 would be next.
    const auto wrapped = Follow(run);
    EXPECT_EQ(wrapped.size(), 259u);
    EXPECT_EQ(wrapped.back(), "h:259");

    run.push_back({"DDATA", "hoist", 5, {}, "", 7, 500, {}});  // 4 went missing
    run.push_back({"DDATA", "hoist", 6, {}, "", 7, 501, {}});
    run.push_back({"NBIRTH", "", 0, 1, "", {}, {}, {}});
    run.push_back({"DBIRTH", "hoist", 1, {}, "Hook/Height", 7, 502, {}});
    // Entries 0 to 258 are the heights from before. The gap adds one loss at 259, the 501 after it
    // adds nothing although 6 follows 5, and the new birth's height lands at 260.
    const auto gap = Follow(run);
    ASSERT_EQ(gap.size(), 261u);
    EXPECT_EQ(gap[259], "lost:序号中断");
    EXPECT_EQ(gap[260], "h:502");
}

// With no birth seen, the first sequence number may be anything, here 17, and the missing type
// does not matter because the value is a double.
TEST(SparkplugFollower, ALateJoinerReadsByNameAndTheMetricsTimeDatesIt) {
    app::SparkplugFollower follower("site", "crane7", "hoist", "Hook/Height");
    const Message data = {"DDATA", "hoist", 17, {}, "Hook/Height", {}, 40, 1700000000000};
    const auto events = follower.Take(Topic(data), Encode(data));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Height);
    ASSERT_TRUE(events[0].measuredAt);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(
                  events[0].measuredAt->time_since_epoch())
                  .count(),
              1700000000000);
    // Another group's or node's messages, and a payload that is none.
    EXPECT_TRUE(follower.Take("spBv1.0/other/DDATA/crane7/hoist", Encode(data)).empty());
    // The bytes are the same valid ones as above, so only the topic can be the reason for silence.
    EXPECT_TRUE(follower.Take("spBv1.0/site/DDATA/crane8/hoist", Encode(data)).empty());
    // An undecodable payload is reported as bad input, and is not taken for a loss.
    const auto bad = follower.Take("spBv1.0/site/DDATA/crane7/hoist", "\xff\xff");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].kind, Kind::BadInput);
    // Two filters are needed because + stands for exactly one level: node messages have four
    // levels, device messages five.
    EXPECT_EQ(follower.Topics(),
              (std::vector<std::string>{"spBv1.0/site/+/crane7", "spBv1.0/site/+/crane7/+"}));
}

}  // namespace
