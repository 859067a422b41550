// The recorder's decisions as plain functions: what a change writes, the chain's encoding,
// clock jumps, retention's cut, heights once a second, times, options and the tool's CSV.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/alarms/alarm_report.h"
#include "app/recorder/per_second.h"
#include "app/recorder/record_events.h"
#include "app/recorder/record_options.h"
#include "app/recorder/record_time.h"
#include "app/recorder/retention.h"
#include "app/recorder/replay_clock.h"
#include "app/recorder/shown_at.h"
#include "app/program_options.h"
#include "tools/log/log_args.h"
#include "tools/log/log_report.h"
#include "tools/render/render_from_log.h"

namespace {

using recorder::EventRow;
using recorder::HeightRow;

TEST(RecordRules, AHeightIsWrittenOnlyWhenItChanges) {
    struct Case {
        std::optional<double> last;
        double now;
        bool written;
    };
    const Case cases[] = {{std::nullopt, 12.5, true}, {12.5, 12.5, false}, {12.5, 12.6, true},
                          {0.0, -0.0, false},         {-3, 3, true}};
    for (const Case& c : cases) {
        const auto row = app::HeightChange(c.last, c.now, 1000, "ft");
        EXPECT_EQ(row.has_value(), c.written) << c.now;
        if (row) {
            EXPECT_EQ(*row, (HeightRow{1000, c.now, "ft"}));
        }
    }
}

TEST(RecordRules, EachAlarmChangeIsOneEventWithTheOperatorsWord) {
    using S = app::AlarmState;
    struct Case {
        S before, after;
        const char* word;
    };
    const Case cases[] = {
        {S::Gone, S::ActiveUnacknowledged, "raised"},
        {S::ActiveUnacknowledged, S::ActiveAcknowledged, "acknowledged"},
        {S::ActiveUnacknowledged, S::ClearedUnacknowledged, "cleared"},
        {S::ClearedUnacknowledged, S::Gone, "acknowledged"},
        {S::ActiveAcknowledged, S::Gone, "cleared"},
        {S::ClearedUnacknowledged, S::ActiveUnacknowledged, "raised"},
    };
    for (const Case& c : cases) {
        app::AlarmSet before;
        app::AlarmSet after;
        before.states[std::size_t(app::AlarmKind::Limit)] = c.before;
        after.states[std::size_t(app::AlarmKind::Limit)] = c.after;
        const auto events = app::AlarmEvents(before, after, 5, 36.5, "m");
        ASSERT_EQ(events.size(), 1u) << c.word;
        EXPECT_EQ(events[0], (EventRow{5, "alarm", "limit", c.word,
                                       app::AlarmStateName(c.before), "", 36.5, "m"}));
    }
    // Nothing changed: nothing written; silenced: its own event, after the alarms.
    app::AlarmSet raised;
    raised.states[std::size_t(app::AlarmKind::Warning)] = S::ActiveUnacknowledged;
    EXPECT_TRUE(app::AlarmEvents(raised, raised, 5, std::nullopt, "m").empty());
    app::AlarmSet silenced = raised;
    silenced.silenced = true;
    silenced.states[std::size_t(app::AlarmKind::Sensor)] = S::ActiveUnacknowledged;
    const auto events = app::AlarmEvents(raised, silenced, 5, std::nullopt, "m");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].subject, "sensor");
    EXPECT_EQ(events[1].subject, "sound");
    EXPECT_EQ(events[1].value, "silenced");
}

TEST(RecordRules, SettingsAreWrittenAtStartAndWhenTheyChangeWithTheOldValue) {
    const app::RecordedSettings start = {{"max", "40"}, {"unit", "m"}};
    const auto first = app::SettingEvents({}, start, 7);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], (EventRow{7, "setting", "max", "40", "", "", std::nullopt, ""}));
    const auto changed = app::SettingEvents(start, {{"max", "60"}, {"unit", "m"}}, 8);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (EventRow{8, "setting", "max", "60", "40", "", std::nullopt, ""}));
}

TEST(RecordRules, AClockJumpIsMoreThanTwoSecondsEitherWay) {
    struct Case {
        std::int64_t before, now;
        std::optional<std::int64_t> jump;
    };
    const Case cases[] = {{1000, 1000, std::nullopt}, {1000, 3000, std::nullopt},
                          {1000, 3001, 2001},         {1000, -1000, std::nullopt},
                          {1000, -1002, -2002},   {0, 3600000, 3600000}};
    for (const Case& c : cases) EXPECT_EQ(recorder::ClockJump(c.before, c.now), c.jump) << c.now;
}

TEST(RecordRules, RetentionCutsByAgeAndBySize) {
    constexpr std::int64_t kDay = 86400000;
    struct Case {
        recorder::RetentionRule rule;
        recorder::RecordingExtent extent;
        std::optional<std::int64_t> cut;
    };
    const Case cases[] = {
        // Young and small: everything stays.
        {{60, 1000}, {61 * kDay, 2 * kDay, 61 * kDay, 500}, std::nullopt},
        // Older than 60 days: cut at now minus 60 days.
        {{60, 1000}, {100 * kDay, 10 * kDay, 100 * kDay, 500}, 40 * kDay},
        // Over the cap: what stays is 0.9 · cap / size of the covered time.
        {{60, 1000}, {10 * kDay, 0, 10 * kDay, 2000}, 10 * kDay - std::int64_t(10 * kDay * 0.45)},
        // Both: the later cut wins.
        {{1, 1000}, {10 * kDay, 0, 10 * kDay, 1100}, 9 * kDay},
    };
    for (const Case& c : cases) EXPECT_EQ(recorder::RetentionCut(c.rule, c.extent), c.cut);
}

TEST(RecordRules, HeightsOnceASecondStandUntilTheNextChangeOrTheRunsEnd) {
    const std::vector<HeightRow> changes = {{500, 1, "m"}, {2300, 2, "m"}, {2400, 3, "m"},
                                            {7000, 4, "m"}};
    struct Case {
        std::vector<std::int64_t> boundaries;
        std::int64_t from, to;
        std::vector<std::pair<std::int64_t, double>> rows;
    };
    const Case cases[] = {
        {{}, 0, 4000, {{1000, 1}, {2000, 1}, {3000, 3}, {4000, 3}}},
        // From inside a second: the next whole one, with the change before it in force.
        {{}, 2500, 3000, {{3000, 3}}},
        // A stop at 3500 ends the height; the next run's change brings it back.
        {{3500, 6000}, 0, 8000, {{1000, 1}, {2000, 1}, {3000, 3}, {7000, 4}, {8000, 4}}},
        // A start at the change's very millisecond comes first.
        {{7000}, 6500, 7000, {{7000, 4}}},
        // Before any change: nothing.
        {{}, 0, 400, {}},
    };
    for (const Case& c : cases) {
        const auto rows = recorder::PerSecond(changes, c.boundaries, c.from, c.to);
        std::vector<std::pair<std::int64_t, double>> got;
        for (const auto& r : rows) got.emplace_back(r.timeMs, r.height);
        EXPECT_EQ(got, c.rows) << c.from << ".." << c.to;
    }
}

TEST(RecordRules, ARowsHashChangesWithEachFieldAndWithThePreviousHash) {
    const EventRow base{1700000000123, "state", "reading", "lost", "live", "连接中断", 12.5, "m"};
    const QByteArray baseHash = recorder::ChainHash({}, recorder::RowBytes(3, base));
    EXPECT_EQ(baseHash.size(), recorder::kChainHashBytes);
    std::vector<EventRow> changed(8, base);
    changed[0].timeMs += 1;
    changed[1].kind = "zone";
    changed[2].subject = "readin";
    changed[3].value = "stale";
    changed[4].previous = "";
    changed[5].detail = "x";
    changed[6].height.reset();
    changed[7].unit = "ft";
    for (const EventRow& row : changed)
        EXPECT_NE(recorder::ChainHash({}, recorder::RowBytes(3, row)), baseHash);
    EXPECT_NE(recorder::ChainHash({}, recorder::RowBytes(4, base)), baseHash);
    EXPECT_NE(recorder::ChainHash(baseHash, recorder::RowBytes(3, base)), baseHash);
    // Fields cannot trade bytes: "ab"+"c" and "a"+"bc" differ.
    EventRow left = base;
    EventRow right = base;
    left.subject = "ab";
    left.value = "c";
    right.subject = "a";
    right.value = "bc";
    EXPECT_NE(recorder::RowBytes(1, left), recorder::RowBytes(1, right));
}

TEST(RecordRules, TimesReadAndWrittenAsIso8601) {
    using recorder::TimeZoneChoice;
    EXPECT_EQ(recorder::IsoTime(1797588445109, TimeZoneChoice::Utc), "2026-12-18T10:07:25.109Z");
    struct Case {
        const char* text;
        std::optional<std::int64_t> ms;
    };
    const Case cases[] = {{"2026-12-18T10:07:25.109Z", 1797588445109},
                          {"2026-12-18T10:07:25Z", 1797588445000},
                          {"2026-12-18T18:07:25.109+08:00", 1797588445109},
                          {"2026-12-18T10:07:25.109", 1797588445109},  // read as UTC here
                          {"2026-12-18", 1797552000000},
                          {"yesterday", std::nullopt},
                          {"2026-13-01T00:00:00Z", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(recorder::ParseIsoTime(c.text, TimeZoneChoice::Utc), c.ms) << c.text;
    // Local time carries its offset, so it reads back to the same instant.
    const std::string local = recorder::IsoTime(1797588445109, TimeZoneChoice::Local);
    EXPECT_EQ(recorder::ParseIsoTime(local, TimeZoneChoice::Utc), 1797588445109) << local;
}

TEST(RecordRules, RecordOptions) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int days;
        std::int64_t maxBytes;
    };
    const Case cases[] = {
        {{}, true, 0, 0},
        {{"--record", "r.db"}, true, 60, 2048LL << 20},
        {{"--record", "r.db", "--record-days", "7", "--record-max-mb", "40"}, true, 7, 40LL << 20},
        {{"--record-days", "7"}, false, 0, 0},
        {{"--record", "r.db", "--record-days", "0"}, false, 0, 0},
        {{"--record", "r.db", "--record-days", "1.5"}, false, 0, 0},
        {{"--record", ""}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto scanned = options::ScanOptions(c.args, app::kRecordOptionSpecs);
        ASSERT_TRUE(scanned);
        const auto read = app::ReadRecordOptions(*scanned);
        ASSERT_EQ(bool(read), c.ok) << (c.args.empty() ? "" : c.args.back());
        if (!read || !*read) continue;
        EXPECT_EQ((*read)->path, "r.db");
        EXPECT_EQ((*read)->retention.days, c.days);
        EXPECT_EQ((*read)->retention.maxBytes, c.maxBytes);
    }
}

TEST(RecordRules, LogToolArguments) {
    using Args = std::vector<std::string>;
    const auto ok = logtool::ReadLogArgs(Args{"export", "r.db", "--from", "2026-12-18T10:00:00Z",
                                              "--to", "2026-12-18T11:00:00Z", "--heights",
                                              "-o", "out.csv", "--utc"});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->command, logtool::LogArgs::Command::Export);
    EXPECT_EQ(ok->toMs - ok->fromMs, 3600000);
    EXPECT_EQ(ok->tables, logtool::LogArgs::Tables::Heights);
    EXPECT_EQ(ok->output, "out.csv");
    const Args wrong[] = {
        {},
        {"mend", "r.db"},
        {"verify"},
        {"verify", "r.db", "--utc"},
        {"summary", "r.db", "--events"},
        {"export", "r.db", "--from", "2026-12-18"},
        {"export", "r.db", "--from", "2026-12-18", "--to", "2026-12-17"},
        {"export", "r.db", "--from", "x", "--to", "2026-12-17"},
        {"export", "r.db", "--from", "2026-12-18", "--to", "2026-12-19", "--events", "--heights"},
    };
    for (const Args& args : wrong) EXPECT_FALSE(logtool::ReadLogArgs(args)) << args.size();
    EXPECT_EQ(logtool::ReadLogArgs(Args{"verify", "--help"})->command,
              logtool::LogArgs::Command::Help);
}

TEST(RecordRules, CsvFieldsFollowRfc4180) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},         {"a,b", "\"a,b\""},     {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"", ""},         {"高度", "高度"}};
    for (const auto& [text, field] : cases) EXPECT_EQ(logtool::CsvField(text), field);
    const std::string fields[] = {"a", "b,c"};
    EXPECT_EQ(logtool::CsvLine(fields), "a,\"b,c\"\r\n");
}

TEST(RecordRules, SummaryCountsAndFindsTheLongestLostPeriod) {
    auto event = [](std::int64_t t, const char* kind, const char* subject, const char* value) {
        return recorder::EventRecord{0, EventRow{t, kind, subject, value, "", "", {}, ""}};
    };
    const std::vector<recorder::EventRecord> events = {
        event(0, "start", "liftview", "1"),      event(0, "setting", "max", "40"),
        event(100, "state", "reading", "lost"),  event(300, "state", "reading", "live"),
        event(400, "alarm", "limit", "raised"),  event(500, "state", "reading", "lost"),
        event(900, "stop", "liftview", ""),      event(1000, "start", "liftview", "1"),
        event(1100, "state", "reading", "lost"), event(1150, "alarm", "sensor", "raised")};
    const auto summary = logtool::Summarise(events, 3, 0, 1200);
    EXPECT_EQ(summary.longestLostMs, 400);  // 500 until the stop at 900
    EXPECT_EQ(summary.longestLostFromMs, 500);
    EXPECT_EQ(summary.eventCounts.at("state lost"), 3);
    EXPECT_EQ(summary.eventCounts.at("start"), 2);
    EXPECT_EQ(summary.eventCounts.at("setting"), 1);
    EXPECT_EQ(summary.alarmsRaised.at("limit"), 1);
    EXPECT_EQ(summary.alarmsRaised.at("sensor"), 1);
}

TEST(RecordRules, TheNoticeTellsAFullDiskFromAnUnwritableFile) {
    EXPECT_TRUE(app::RecordingNotice({}).isEmpty());
    EXPECT_TRUE(app::RecordingNotice({true, true, "disk full"}).contains(QStringLiteral("磁盘已满")));
    EXPECT_TRUE(app::RecordingNotice({true, false, "locked"}).contains(QStringLiteral("无法写入")));
}

}  // namespace

namespace {

TEST(RecordRules, WhatTheDisplayShowedAtAMoment) {
    auto event = [](std::int64_t t, const char* kind, const char* subject, const char* value,
                    const char* previous = "", const char* detail = "") {
        return recorder::EventRecord{0, EventRow{t, kind, subject, value, previous, detail, {}, "m"}};
    };
    const std::vector<recorder::EventRecord> events = {
        event(0, "start", "liftview", "1"),
        event(0, "setting", "max", "40"),
        event(0, "setting", "upper-limit", "35"),
        event(0, "state", "reading", "waiting"),
        event(100, "state", "reading", "live", "waiting"),
        event(200, "alarm", "limit", "raised", "gone"),
        event(300, "alarm", "sound", "silenced"),
        event(400, "state", "reading", "lost", "live", "连接中断"),
        event(500, "alarm", "limit", "acknowledged", "active-unacknowledged"),
        event(600, "alarm", "limit", "cleared", "active-acknowledged"),
        event(700, "stop", "liftview", ""),
        event(800, "start", "liftview", "1"),
    };
    const std::vector<HeightRow> heights = {{100, 12, "m"}, {200, 36, "m"}};
    struct Case {
        std::int64_t at;
        bool running;
        std::optional<double> height;
        const char* state;
        const char* reason;
        std::map<std::string, std::string> alarms;
        bool silenced;
    };
    const Case cases[] = {
        {50, true, std::nullopt, "waiting", "", {}, false},
        {150, true, 12, "live", "", {}, false},
        {250, true, 36, "live", "", {{"limit", "active"}}, false},
        {350, true, 36, "live", "", {{"limit", "active"}}, true},
        {450, true, 36, "lost", "连接中断", {{"limit", "active"}}, true},
        {550, true, 36, "lost", "连接中断", {{"limit", "acknowledged"}}, true},
        {650, true, 36, "lost", "连接中断", {}, true},
        {750, false, 36, "lost", "连接中断", {}, true},
        // A new run begins afresh: nothing shown yet, no settings until they are written.
        {850, true, std::nullopt, "waiting", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const recorder::ShownAt shown = recorder::ShowAt(events, heights, c.at);
        EXPECT_EQ(shown.running, c.running);
        EXPECT_EQ(shown.height, c.height);
        EXPECT_EQ(shown.state, c.state);
        EXPECT_EQ(shown.reason, c.reason);
        EXPECT_EQ(shown.alarms, c.alarms);
        EXPECT_EQ(shown.silenced, c.silenced);
    }
    EXPECT_EQ(recorder::ShowAt(events, heights, 150).settings.at("upper-limit"), "35");
    EXPECT_TRUE(recorder::ShowAt(events, heights, 850).settings.empty());
}

TEST(RecordRules, TheRenderToolDrawsTheGaugeAsTheRecordingSaysItStood) {
    recorder::ShownAt shown;
    shown.settings = {{"min", "-5"}, {"max", "40"}, {"unit", "ft"}, {"caption", "Main"},
                      {"upper-warning", "30"}, {"upper-limit", "35"}};
    shown.height = 12.5;
    shown.heightMs = 1000;
    struct Case {
        const char* state;
        ReadingState drawn;
        int age;
        const char* reason;
    };
    const Case cases[] = {{"live", ReadingState::Live, 0, ""},
                          {"stale", ReadingState::Stale, 4, ""},
                          {"lost", ReadingState::Lost, 0, "无应答"},
                          {"waiting", ReadingState::Waiting, 0, ""}};
    for (const Case& c : cases) {
        shown.state = c.state;
        shown.reason = c.reason;
        RenderRequest request;
        ASSERT_FALSE(FillFromShown(request, shown, 5500));
        EXPECT_EQ(request.state, c.drawn);
        EXPECT_EQ(request.ageSeconds, c.age);
        EXPECT_EQ(request.reason, c.reason);
        EXPECT_EQ(request.value, 12.5);
        EXPECT_EQ(request.model.minValue, -5);
        EXPECT_EQ(request.model.unit, "ft");
        EXPECT_EQ(request.model.caption, "Main");
        EXPECT_EQ(request.limits.upperLimit, 35);
        EXPECT_FALSE(request.limits.lowerLimit);
    }
    RenderRequest request;
    EXPECT_TRUE(FillFromShown(request, recorder::ShownAt{}, 0));
}

}  // namespace

namespace {

TEST(RecordRules, TheReplaysClockPausesSeeksAndChangesSpeedWithinTheRecording) {
    // A recording from 1,000,000 to 1,600,000 (ten minutes), replayed from 1,100,000 at 10x.
    recorder::ReplayClock clock(1000000, 1600000, 1100000, 10, 0);
    EXPECT_EQ(clock.Position(0), 1100000);
    EXPECT_EQ(clock.Position(1000), 1110000);
    EXPECT_EQ(clock.WaitUntil(1120000, 1000), 1000);
    EXPECT_EQ(clock.WaitUntil(1105000, 1000), -1);  // passed
    clock.TogglePause(1000);
    EXPECT_EQ(clock.Position(5000), 1110000);
    EXPECT_EQ(clock.WaitUntil(1120000, 5000), -1);  // paused: nothing is due
    clock.Seek(-60000, 5000);
    EXPECT_EQ(clock.Position(9000), 1050000);
    clock.Seek(-60000, 9000);  // not before the start
    EXPECT_EQ(clock.Position(9000), 1000000);
    clock.TogglePause(9000);
    clock.SetSpeed(100, 9000);
    EXPECT_EQ(clock.Position(10000), 1100000);
    EXPECT_EQ(clock.Position(20000), 1600000);  // stops at the end
    clock.ToStart(20000);
    EXPECT_EQ(clock.Position(20000), 1000000);
    clock.SetSpeed(1, 20000);
    clock.Seek(10000, 20000);
    EXPECT_EQ(clock.Position(21000), 1011000);
}

TEST(RecordRules, ReplayOptions) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int speed;
    };
    const Case cases[] = {
        {{"--replay", "r.db"}, true, 1},
        {{"--replay", "r.db", "--from", "2026-12-18T10:00:00Z", "--speed", "100"}, true, 100},
        {{"--replay", "r.db", "--speed", "5"}, false, 0},
        {{"--replay", "r.db", "--from", "noon"}, false, 0},
        {{"--speed", "10"}, false, 0},
        {{"--replay", "r.db", "--record", "s.db"}, false, 0},
        {{"--replay", "r.db", "--input", "-"}, false, 0},
    };
    for (const Case& c : cases) {
        const auto read = app::ReadProgramOptions(c.args);
        ASSERT_EQ(bool(read), c.ok) << c.args.back();
        if (!read) continue;
        ASSERT_TRUE(read->replay);
        EXPECT_EQ(read->replay->path, "r.db");
        EXPECT_EQ(read->replay->speed, c.speed);
    }
    EXPECT_EQ(app::ReadProgramOptions(std::vector<std::string>{"--replay", "r.db", "--from",
                                                               "2026-12-18T10:00:00Z"})
                  ->replay->fromMs,
              1797588000000);
}

}  // namespace

namespace {

TEST(RecordRules, TheCursorGivesWhatAFreshLookGivesForwardAndBack) {
    std::vector<recorder::EventRecord> events;
    std::vector<HeightRow> heights;
    for (int i = 0; i < 50; ++i) {
        events.push_back({i + 1, EventRow{i * 100, "state", "reading", i % 3 ? "live" : "lost",
                                          "", "r" + std::to_string(i), {}, "m"}});
        heights.push_back({i * 100 + 50, double(i), "m"});
    }
    recorder::ShowCursor cursor;
    for (const std::int64_t at : {0, 120, 130, 999, 4990, 2000, 2050, 100, 6000}) {
        const recorder::ShownAt fresh = recorder::ShowAt(events, heights, at);
        const recorder::ShownAt& moved = cursor.MoveTo(events, heights, at);
        EXPECT_EQ(moved.height, fresh.height) << at;
        EXPECT_EQ(moved.state, fresh.state) << at;
        EXPECT_EQ(moved.reason, fresh.reason) << at;
    }
}

}  // namespace
