// The alarm options on the program's command line: their defaults, what each sets, and the
// usage errors that name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_options.h"

namespace {

TEST(AlarmOptions, SetTheHysteresisStaleAlarmAndSoundOrNameTheOptionAtFault) {
    // The initial values are the defaults the program must use when an option is absent: no
    // hysteresis, stale readings raise no alarm, and sound is on.
    struct Expected {
        double hysteresis = 0;
        bool staleIsAlarm = false;
        bool sound = true;
    };
    struct Case {
        std::vector<std::string> args;
        Expected alarms;
        const char* error;  // the option named by the usage error; empty when none
    };
    // A value may follow its option as the next word or after '=', so both "--hysteresis 0.5" and
    // "--hysteresis=2" are read. A negative value, one that is not a number and a missing one are
    // all refused. An option that could have no effect is an error too, such as --stale-alarm
    // without an input.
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
        // The printed arguments tell the cases apart, since they have no names.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto read = app::ReadProgramOptions(c.args);
        if (*c.error) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().option, c.error);
            // The message shown to the user has to name the option as well, not only the error's
            // option field.
            EXPECT_NE(read.error().message.find(c.error), std::string::npos);
            // A refused command line yields no options, so the checks below must not run for it.
            continue;
        }
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(read->alarms.hysteresis, c.alarms.hysteresis);
        EXPECT_EQ(read->alarms.staleIsAlarm, c.alarms.staleIsAlarm);
        EXPECT_EQ(read->alarms.sound, c.alarms.sound);
    }
}

TEST(AlarmOptions, TheAlarmTopicGoesToTheInputsBrokerOrToTheOneNamed) {
    struct Case {
        std::vector<std::string> args;
        // The expected values come from the address the alarm topic ends up with, whether that was
        // taken from the input or from --alarm-broker.
        const char* host;  // of the alarm topic's broker; empty for a usage error
        int port;
        const char* user;
        bool tls;
        bool remote;
        const char* error;
    };
    const std::string in = "--input";
    // With an MQTT input the alarm topic takes over that broker's host, port, user and TLS
    // setting. With any other source --alarm-broker must name one, and it has to be an MQTT
    // address. A port left out becomes 8883 for mqtts and 1883 for mqtt, while a given 1884 is
    // kept. Topics with a wildcard are refused, and --alarm-remote needs an alarm topic.
    const Case cases[] = {
        {{in, "mqtts://office@broker.site/crane/7/hook", "--alarm-topic", "crane/7/alarm"},
         "broker.site",
         8883,
         "office",
         true,
         false,
         ""},
        {{in, "-", "--alarm-topic", "crane/7/alarm", "--alarm-broker", "mqtt://site:1884/",
          "--alarm-remote"},
         "site",
         1884,
         "",
         false,
         true,
         ""},
        {{"--upper-limit", "36", "--alarm-topic", "a", "--alarm-broker", "mqtt://site"},
         "site",
         1883,
         "",
         false,
         false,
         ""},
        {{in, "-", "--alarm-topic", "crane/alarm"}, "", 0, "", false, false, "--alarm-topic"},
        {{in, "mqtt://b/t", "--alarm-topic", "crane/+/alarm"},
         "",
         0,
         "",
         false,
         false,
         "--alarm-topic"},
        {{in, "-", "--alarm-topic", "a", "--alarm-broker", "modbus-tcp://h/1/2"},
         "",
         0,
         "",
         false,
         false,
         "--alarm-broker"},
        {{in, "mqtt://b/t", "--alarm-remote"}, "", 0, "", false, false, "--alarm-remote"},
        {{"--alarm-topic", "a", "--alarm-broker", "mqtt://site"},
         "",
         0,
         "",
         false,
         false,
         "--alarm-topic"},  // the demo raises no alarm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto read = app::ReadProgramOptions(c.args);
        if (*c.error) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().option, c.error) << read.error().message;
            continue;
        }
        ASSERT_TRUE(read) << read.error().message;
        // The topic is optional in the options, so it is checked before the address inside it is
        // read.
        ASSERT_TRUE(read->alarms.topic);
        const app::MqttAddress& address = read->alarms.topic->broker.address;
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.user, c.user);
        EXPECT_EQ(address.tls, c.tls);
        EXPECT_EQ(read->alarms.topic->remote, c.remote);
        // In every accepted case above the alarm topic is the fourth argument, which is what index
        // 3 relies on; a new accepted case must keep that order. It also shows that the input's
        // own topic is replaced.
        EXPECT_EQ(address.topic, c.args[3]);
    }
}

TEST(AlarmOptions, TheAlarmCommandIsSplitIntoWordsOnce) {
    const auto read = app::ReadProgramOptions(std::vector<std::string>{
        "--input", "-", "--on-alarm", "/usr/bin/relay --port '/dev/tty S0' \"a b\""});
    ASSERT_TRUE(read) << read.error().message;
    // Only double quotes hold words together. "a b" stays one word and loses its quotes, while the
    // single-quoted path splits at its space and keeps them.
    EXPECT_EQ(read->alarms.onAlarm,
              QStringList({"/usr/bin/relay", "--port", "'/dev/tty", "S0'", "a b"}));
    // A command of blanks alone splits into no words, which leaves no program to start, so it is a
    // usage error.
    const auto empty =
        app::ReadProgramOptions(std::vector<std::string>{"--input", "-", "--on-alarm", " "});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().option, "--on-alarm");
}

TEST(AlarmOptions, TheHelpNamesTheKeysAndEveryOption) {
    const std::string usage = app::ProgramUsage();
    // The texts are searched for literally, so rewording the help means changing them here too.
    for (const char* text :
         {"--hysteresis X", "--stale-alarm", "--no-sound", "F2", "F3", "not a safety device"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
