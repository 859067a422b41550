// The alarm options on the program's command line: their defaults, what each sets, and the
// usage errors that name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_options.h"

namespace {

TEST(AlarmOptions, SetTheHysteresisStaleAlarmAndSoundOrNameTheOptionAtFault) {
    struct Case {
        std::vector<std::string> args;
        app::AlarmOptions alarms;
        const char* error;  // the option named by the usage error; empty when none
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{"--input", "-"}, {0, false, true}, ""},
        {{"--upper-limit", "36", "--hysteresis", "0.5"}, {0.5, false, true}, ""},
        {{"--input", "-", "--lower-limit", "1", "--hysteresis=2", "--stale-alarm", "--no-sound"},
         {2, true, false},
         ""},
        {{"--input", "mqtt://broker/crane/hook", "--stale-alarm"}, {0, true, true}, ""},
        {{"--hysteresis", "0.5"}, {}, "--hysteresis"},  // no threshold to hold
        {{"--upper-limit", "36", "--hysteresis", "-1"}, {}, "--hysteresis"},
        {{"--upper-limit", "36", "--hysteresis", "nan"}, {}, "--hysteresis"},
        {{"--upper-limit", "36", "--hysteresis"}, {}, "--hysteresis"},
        {{"--stale-alarm"}, {}, "--stale-alarm"},  // the demo never stales
        {{"--no-sound=yes"}, {}, "--no-sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto read = app::ReadProgramOptions(c.args);
        if (*c.error) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().option, c.error);
            EXPECT_NE(read.error().message.find(c.error), std::string::npos);
            continue;
        }
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(read->alarms, c.alarms);
    }
}

TEST(AlarmOptions, TheHelpNamesTheKeysAndEveryOption) {
    const std::string usage = app::ProgramUsage();
    for (const char* text :
         {"--hysteresis X", "--stale-alarm", "--no-sound", "F2", "F3", "not a safety device"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
