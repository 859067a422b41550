// The alarm rules as plain functions: thresholds with hysteresis from both sides, the four
// states of an alarm under conditions, acknowledge and silence, and whole sequences of
// readings (latching, worsening after silence, a sensor lost at start and back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/alarms/alarm_tracker.h"

namespace {

using app::AlarmKind;
using app::AlarmSet;
using app::AlarmSound;
using app::AlarmState;

// One letter per state: '-' gone, 'A' active unacknowledged, 'a' active acknowledged,
// 'C' cleared unacknowledged; an alarm set as warning, sensor, limit, then "s" if silenced.
char Letter(AlarmState state) {
    // The switch has no default, so compilers that check enum switches can point out a state added
    // later. The '?' after it matches none of the expected texts.
    switch (state) {
        case AlarmState::Gone:
            return '-';
        case AlarmState::ActiveUnacknowledged:
            return 'A';
        case AlarmState::ActiveAcknowledged:
            return 'a';
        case AlarmState::ClearedUnacknowledged:
            return 'C';
    }
    return '?';
}

// The reverse of Letter. Every other character, '-' included, reads as gone, so a mistyped letter
// in a table quietly means no alarm.
AlarmState StateOf(char letter) {
    switch (letter) {
        case 'A':
            return AlarmState::ActiveUnacknowledged;
        case 'a':
            return AlarmState::ActiveAcknowledged;
        case 'C':
            return AlarmState::ClearedUnacknowledged;
        default:
            return AlarmState::Gone;
    }
}

// The order is that of the states array: a warning and a limit both active and unacknowledged,
// with the sound silenced, give "A-As".
std::string Text(const AlarmSet& alarms) {
    std::string text;
    for (AlarmState state : alarms.states) text += Letter(state);
    if (alarms.silenced) text += 's';
    return text;
}

// The reverse of Text. The string needs a letter for each kind, since at() throws on a shorter
// one; the 's' counts only directly after them, as in "C--s".
AlarmSet Set(const std::string& text) {
    AlarmSet alarms;
    for (std::size_t i = 0; i < app::kAlarmKinds; ++i) alarms.states[i] = StateOf(text.at(i));
    alarms.silenced = text.size() > app::kAlarmKinds && text[app::kAlarmKinds] == 's';
    return alarms;
}

// Names the sounds so that a failed comparison prints a word rather than a number.
const char* SoundName(AlarmSound sound) {
    switch (sound) {
        case AlarmSound::None:
            return "none";
        case AlarmSound::Intermittent:
            return "beep";
        case AlarmSound::Continuous:
            return "tone";
    }
    return "?";
}

// --- thresholds ---

TEST(ThresholdHolds, EachThresholdIsReachedAtItsValueAndLeftOnlyPastTheHysteresis) {
    // These are lower limit 2, lower warning 5, upper warning 32 and upper limit 36.
    const GaugeLimits limits{2, 5, 32, 36};
    struct Step {
        double height;
        const char* held;  // lower limit, lower warning, upper warning, upper limit: 1 held
    };
    struct Case {
        const char* name;
        double hysteresis;
        std::vector<Step> steps;
    };
    // A threshold is taken at its own value and let go only beyond value and hysteresis together.
    // With a hysteresis of 1 the upper warning at 32 still holds at 31 and lets go at 30.99, after
    // which 31.5 does not bring it back. The lower side mirrors this: the warning at 5 holds up to
    // 6 and is gone at 6.01.
    const Case cases[] = {
        {"upper, no hysteresis: the gauge's own zone",
         0,
         {{31.9, "0000"}, {32, "0010"}, {31.99, "0000"}, {36, "0011"}, {35.99, "0010"}}},
        {"upper warning from below, then back down",
         1,
         {{31.5, "0000"},
          {32, "0010"},
          {31.5, "0010"},
          {31, "0010"},
          {30.99, "0000"},
          {31.5, "0000"}}},
        {"upper limit from below, then back down",
         1,
         {{36, "0011"},
          {35.2, "0011"},
          {35, "0011"},
          {34.9, "0010"},
          {35.5, "0010"},
          {36, "0011"}}},
        {"lower warning from above, then back up",
         1,
         {{5.5, "0000"}, {5, "0100"}, {5.9, "0100"}, {6, "0100"}, {6.01, "0000"}, {5.5, "0000"}}},
        {"lower limit from above, then back up",
         1,
         {{2, "1100"}, {2.8, "1100"}, {3, "1100"}, {3.1, "0100"}, {2.5, "0100"}, {1, "1100"}}},
        {"a jump right across keeps nothing held", 1, {{40, "0011"}, {0, "1100"}, {20, "0000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What was held before decides the result between the two edges, so the holds are fed back
        // in at each step. That is why 31.5 gives "0000" on the way up and "0010" on the way down.
        // Each case starts with nothing held.
        app::ThresholdHolds holds;
        for (const Step& step : c.steps) {
            holds = app::HoldThresholds(limits, c.hysteresis, holds, step.height);
            const std::string held = {holds.lowerLimit ? '1' : '0', holds.lowerWarning ? '1' : '0',
                                      holds.upperWarning ? '1' : '0', holds.upperLimit ? '1' : '0'};
            EXPECT_EQ(held, step.held) << "at " << step.height;
        }
    }
}

TEST(ThresholdHolds, AgreeWithTheGaugesZoneWithoutHysteresisAndHoldNothingUnset) {
    // The unset thresholds differ from case to case; with none set at all, every height must come
    // out as normal.
    const GaugeLimits cases[] = {{},
                                 {2, 5, 32, 36},
                                 {std::nullopt, std::nullopt, 32, std::nullopt},
                                 {2, std::nullopt, std::nullopt, 36}};
    for (const GaugeLimits& limits : cases) {
        app::ThresholdHolds holds;
        // The final 20 follows 100, so a hold that outlived its height would show up even with no
        // hysteresis.
        for (double height : {-10.0, 2.0, 3.0, 5.0, 20.0, 32.0, 35.0, 36.0, 100.0, 20.0}) {
            holds = app::HoldThresholds(limits, 0, holds, height);
            // The limit is asked first because a height beyond the limit holds the warning as
            // well: 36 holds both and must count as limit.
            const ReadingZone zone = holds.AnyLimit()     ? ReadingZone::Limit
                                     : holds.AnyWarning() ? ReadingZone::Warning
                                                          : ReadingZone::Normal;
            EXPECT_EQ(zone, ZoneOf(limits, height)) << "at " << height;
        }
    }
}

// --- one alarm set ---

TEST(AlarmSet, ConditionsRaiseLatchAndLetGo) {
    // The conditions stand in the same order as the letters: warning, sensor, limit.
    struct Case {
        const char* before;
        app::AlarmConditions now;
        const char* after;
    };
    // Silence ends as soon as an alarm becomes active and unacknowledged anew, whether it was gone
    // or latched. An alarm that merely goes on does not end it, and neither does one that passes:
    // "-a-s" with no condition left becomes "---s", so the flag can outlive the alarms it was set
    // for.
    const Case cases[] = {
        {"---", {true, false, false}, "A--"},
        {"---", {false, true, true}, "-AA"},
        {"A--", {true, false, false}, "A--"},  // stays as it is
        {"A--", {}, "C--"},                    // latched until acknowledged
        {"a--", {}, "---"},                    // seen and passed: gone
        {"a--", {true, false, false}, "a--"},
        {"C--", {true, false, false}, "A--"},  // back before anyone saw it pass
        {"C--", {}, "C--"},
        {"A--s", {true, false, true}, "A-A"},    // worse: a limit rises and is heard
        {"a--s", {true, false, false}, "a--s"},  // nothing new: stays silent
        {"C--s", {true, false, false}, "A--"},   // a latched alarm back is heard again
        {"-a-s", {}, "---s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(Text(app::FollowConditions(Set(c.before), c.now)), c.after);
    }
}

TEST(AlarmSet, AcknowledgeAndSilenceInEveryState) {
    struct Case {
        const char* before;
        const char* acknowledged;
        const char* silenced;
    };
    // Acknowledging works on each alarm by itself: active becomes acknowledged, cleared becomes
    // gone, and the rest stay. So "ACa" turns into "a-a". The silenced flag is left as it was, as
    // "C-As" to "--as" shows, and silencing in turn changes none of the states.
    const Case cases[] = {
        {"---", "---", "---s"},   {"A--", "a--", "A--s"}, {"a--", "a--", "a--s"},
        {"C--", "---", "C--s"},  // acknowledging a cleared alarm lets it go
        {"ACa", "a-a", "ACas"},  // never clears an active one
        {"C-As", "--as", "C-As"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(Text(app::Acknowledge(Set(c.before))), c.acknowledged);
        EXPECT_EQ(Text(app::Silence(Set(c.before))), c.silenced);
    }
}

TEST(AlarmSet, TheBannerNamesTheNewsAndTheSoundIsThatOfTheHighestUnacknowledged) {
    struct Case {
        const char* alarms;
        // highest ranks every alarm that is not gone, limit above sensor above warning. shown
        // prefers those still unacknowledged and falls back to the highest when there are none.
        // Both are empty when no alarm stands.
        std::optional<AlarmKind> highest;
        std::optional<AlarmKind> shown;
        bool unacknowledged;
        const char* sound;
    };
    const auto W = AlarmKind::Warning, S = AlarmKind::Sensor, L = AlarmKind::Limit;
    // In "A-a" the limit is the highest, yet the banner shows the warning, because only the
    // warning still needs someone. The sound follows the active unacknowledged alarms alone, so a
    // latched one such as "C--" is shown without being heard.
    const Case cases[] = {
        {"---", std::nullopt, std::nullopt, false, "none"},
        {"A--", W, W, true, "beep"},
        {"a--", W, W, false, "none"},
        {"C--", W, W, true, "none"},  // seen, not heard
        {"-A-", S, S, true, "tone"},  // a lost sensor sounds as a limit
        {"A-A", L, L, true, "tone"},
        {"A-a", L, W, true, "beep"},  // the limit acknowledged, the warning not
        {"A-As", L, L, true, "none"},
        {"-Aa", L, S, true, "tone"},  // lost while a limit stands acknowledged
        {"-aC", L, L, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alarms);
        const AlarmSet alarms = Set(c.alarms);
        EXPECT_EQ(app::HighestAlarm(alarms), c.highest);
        EXPECT_EQ(app::ShownAlarm(alarms), c.shown);
        EXPECT_EQ(app::AnyUnacknowledged(alarms), c.unacknowledged);
        EXPECT_STREQ(SoundName(app::SoundOf(alarms)), c.sound);
    }
}

// --- readings over time ---

// One step of a sequence: a reading, or what the operator does.
struct Step {
    enum Kind { Reading, Ack, Silence } kind = Reading;
    // Empty when no height has been read yet, which is not the same as a height of 0.
    std::optional<double> height;
    ReadingState state = ReadingState::Live;
    const char* alarms = "";  // after the step
    const char* sound = "";
};

Step Live(double height, const char* alarms, const char* sound) {
    return {Step::Reading, height, ReadingState::Live, alarms, sound};
}
// For readings that are not live. The height is then the last one known, or empty if there was
// none.
Step At(std::optional<double> height, ReadingState state, const char* alarms, const char* sound) {
    return {Step::Reading, height, state, alarms, sound};
}
// Height and state are only fillers here; the loop reads them for Reading steps alone.
Step Ack(const char* alarms, const char* sound) {
    return {Step::Ack, {}, {}, alarms, sound};
}
// Like Ack, an operator's step without a reading. The expected text shows the 's' that silencing
// adds.
Step Hush(const char* alarms, const char* sound) {
    return {Step::Silence, {}, {}, alarms, sound};
}

TEST(AlarmTracker, SequencesOfReadingsAndOperatorActions) {
    struct Case {
        const char* name;
        app::AlarmRules rules;
        std::vector<Step> steps;
    };
    // Only the upper side is set, so any height below 32 is normal in the sequences below.
    const GaugeLimits limits{std::nullopt, std::nullopt, 32, 36};
    using RS = ReadingState;
    // Each step gives the alarms and the sound expected after it. With a hysteresis of 0.5 the
    // warning at 32 holds at 31.6 and goes at 31.4; without it, 31.8 already clears it. After
    // silence, 34 changes nothing, but 37 raises the limit and the tone starts. A lost reading
    // keeps the zone it was in, so 37 and then a loss gives "AAA", while waiting without a height
    // drops the warning to "C--".
    const Case cases[] = {
        {"a warning latches until acknowledged",
         {limits},
         {Live(20, "---", "none"), Live(33, "A--", "beep"), Live(20, "C--", "none"),
          Ack("---", "none")}},
        {"acknowledged while active, then it passes",
         {limits},
         {Live(33, "A--", "beep"), Ack("a--", "none"), Live(33.5, "a--", "none"),
          Live(20, "---", "none")}},
        {"silence lasts until the warning turns into a limit",
         {limits},
         {Live(33, "A--", "beep"), Hush("A--s", "none"), Live(34, "A--s", "none"),
          Live(37, "A-A", "tone"), Hush("A-As", "none"), Ack("a-as", "none"),
          Live(33, "a--s", "none"), Live(36, "a-A", "tone")}},
        {"hysteresis keeps a hook standing on the threshold from chattering",
         {limits, 0.5},
         {Live(32, "A--", "beep"), Live(31.8, "A--", "beep"), Live(32.1, "A--", "beep"),
          Ack("a--", "none"), Live(31.6, "a--", "none"), Live(31.4, "---", "none")}},
        {"without hysteresis the same hook chatters",
         {limits},
         {Live(32, "A--", "beep"), Live(31.8, "C--", "none"), Live(32.1, "A--", "beep")}},
        {"lost at start, before any height",
         {limits},
         {At(std::nullopt, RS::Waiting, "---", "none"), At(std::nullopt, RS::Lost, "-A-", "tone"),
          Live(20, "-C-", "none"), Ack("---", "none")}},
        {"lost then back, acknowledged while lost",
         {limits},
         {Live(20, "---", "none"), At(20, RS::Lost, "-A-", "tone"), Ack("-a-", "none"),
          Live(21, "---", "none")}},
        // Beyond the limit the hook is beyond the warning threshold too.
        {"lost in the limit zone keeps the limit standing",
         {limits},
         {Live(37, "A-A", "tone"), At(37, RS::Lost, "AAA", "tone"), Ack("aaa", "none"),
          Live(20, "---", "none")}},
        {"stale is no alarm unless the site asks",
         {limits},
         {Live(20, "---", "none"), At(20, RS::Stale, "---", "none")}},
        {"stale alarms where the site asks",
         {limits, 0, true},
         {Live(20, "---", "none"), At(20, RS::Stale, "-A-", "tone"), Live(20, "-C-", "none")}},
        {"waiting again forgets the zone",
         {limits},
         {Live(33, "A--", "beep"), At(std::nullopt, RS::Waiting, "C--", "none")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tracker for each case, so no alarm or held threshold carries over from the case
        // before.
        app::AlarmTracker tracker;
        int index = 0;
        for (const Step& step : c.steps) {
            // The steps are counted from 0 in the failure message.
            SCOPED_TRACE(index++);
            switch (step.kind) {
                case Step::Reading:
                    // Track takes the old tracker and returns the next one. The result has to be
                    // stored, since the next reading builds on it.
                    tracker = app::Track(c.rules, tracker, {step.height, step.state});
                    break;
                case Step::Ack:
                    // Only the alarms are replaced and the rest of the tracker stays. After an
                    // acknowledgement at 32.1 the threshold is therefore still held at 31.6, and
                    // the alarm reads "a--" rather than "---".
                    tracker.alarms = app::Acknowledge(tracker.alarms);
                    break;
                case Step::Silence:
                    tracker.alarms = app::Silence(tracker.alarms);
                    break;
            }
            EXPECT_EQ(Text(tracker.alarms), step.alarms);
            EXPECT_STREQ(SoundName(app::SoundOf(tracker.alarms)), step.sound);
        }
    }
}

TEST(AlarmTracker, AlarmsCanRiseOnlyWithThresholdsOrLiveInput) {
    EXPECT_FALSE(app::AlarmsCanRise({}, false));  // the demo stays as it is
    EXPECT_TRUE(app::AlarmsCanRise({}, true));
    // A single threshold is enough, whichever side it is on; here only the upper limit is set.
    EXPECT_TRUE(app::AlarmsCanRise({std::nullopt, std::nullopt, std::nullopt, 90}, false));
}

}  // namespace
