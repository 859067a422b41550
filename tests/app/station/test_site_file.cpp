// The site file: good files and what they describe, bad files and the place, key and words
// of their first fault, the command line over the file, and every command-line option of a
// hoist read the same from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "app/program_options.h"
#include "app/station/site_file.h"
#include "app/station/station_options.h"

namespace {

app::SiteRead Read(const std::string& text, const app::StationCommandLine& line = {}) {
    return app::ReadSiteText(text, "cab.toml", line);
}

// The station `read` describes (a failure and an empty station where it was refused).
app::SiteConfig Good(const app::SiteRead& read) {
    if (const auto* error = std::get_if<app::SiteError>(&read))
        ADD_FAILURE() << "refused: " << error->Text();
    const auto* config = std::get_if<app::SiteConfig>(&read);
    return config ? *config : app::SiteConfig{};
}

app::StationCommandLine Line(std::vector<std::string> args) {
    const auto read = app::ReadStationCommandLine(args);
    EXPECT_TRUE(read) << read.error().message;
    return read && *read ? **read : app::StationCommandLine{};
}

constexpr const char* kMainAndAux = R"([station]
title = "Crane 7"
theme = "night"
units = "ft"
fullscreen = true

[[hoist]]
name = "Main"
input = "mqtt://broker.site/crane/7/main"
max = 60
upper-warning = 52
upper-limit = 56.5
hysteresis = 0.5
decimals = 1

[[hoist]]
name = "Aux"
input = "mqtt://broker.site/crane/7/aux"
max = 40
units = "m"
stale-after = 5
stale-alarm = true
no-sound = false
)";

TEST(SiteFile, DescribesTheStationAndEachHoistInOrder) {
    const app::SiteConfig& config = Good(Read(kMainAndAux));
    EXPECT_EQ(config.title, "Crane 7");
    EXPECT_EQ(config.theme, app::Theme::Night);
    EXPECT_TRUE(config.fullscreen);
    ASSERT_EQ(config.hoists.size(), 2u);

    const app::HoistConfig& main = config.hoists[0];
    EXPECT_EQ(main.name, "Main");
    ASSERT_TRUE(main.options.model);
    EXPECT_EQ(main.options.model->caption, "Main");
    EXPECT_EQ(main.options.model->maxValue, 60);
    EXPECT_EQ(main.options.limits, (GaugeLimits{std::nullopt, std::nullopt, 52, 56.5}));
    EXPECT_EQ(main.options.alarms.hysteresis, 0.5);
    EXPECT_EQ(main.decimals, 1);
    EXPECT_EQ(main.shownUnits, app::LengthUnit::Foot);  // the station's
    ASSERT_TRUE(main.options.network);
    EXPECT_EQ(std::get<app::MqttInput>(*main.options.network).address.topic, "crane/7/main");

    const app::HoistConfig& aux = config.hoists[1];
    EXPECT_EQ(aux.name, "Aux");
    EXPECT_EQ(aux.shownUnits, app::LengthUnit::Metre);  // its own over the station's
    EXPECT_EQ(aux.options.staleAfter.count(), 5000);
    EXPECT_TRUE(aux.options.alarms.staleIsAlarm);
    EXPECT_TRUE(aux.options.alarms.sound);  // a flag set false is not given
    EXPECT_FALSE(aux.decimals);
}

TEST(SiteFile, DefaultsOfAStationOfOneHoist) {
    const app::SiteConfig& config = Good(Read("[[hoist]]\nname = \"Hook\"\ninput = \"-\"\n"));
    EXPECT_EQ(config.title, "Liftview");
    EXPECT_EQ(config.theme, app::Theme::Day);
    EXPECT_FALSE(config.fullscreen);
    ASSERT_EQ(config.hoists.size(), 1u);
    EXPECT_EQ(config.hoists[0].options.input, "-");
    EXPECT_EQ(config.hoists[0].options.staleAfter, app::kDefaultStaleAfter);
    EXPECT_FALSE(config.hoists[0].shownUnits);  // shown as the source sends
}

TEST(SiteFile, EachFaultNamesItsLineColumnAndKey) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* key;
        const char* words;  // a part of the message
    };
    const Case cases[] = {
        // not TOML at all
        {"[[hoist]]\nname = \"A\"\ninput = \n", 3, 9, "", ""},
        {"[[hoist]]\nname = \"A\"\nname = \"B\"\n", 3, 8, "", "name"},
        // unknown keys, at every level
        {"colour = 1\n", 1, 1, "colour", "unknown key"},
        {"[station]\nbrightness = 3\n", 2, 1, "station.brightness", "unknown key"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\n  speed = 3\n", 4, 3, "speed", "unknown key"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\ncaption = \"B\"\n", 4, 1, "caption", "its name"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nconfig = \"x\"\n", 4, 1, "config", "unknown key"},
        // wrong types
        {"[station]\nfullscreen = \"yes\"\n", 2, 1, "station.fullscreen", "true or false, not a text"},
        {"[station]\ntitle = 7\n", 2, 1, "station.title", "a text, not a number"},
        {"station = 3\n", 1, 1, "station", "a table"},
        {"[hoist]\nname = \"A\"\n", 1, 2, "hoist", "a list of tables"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nmax = \"40\"\n", 4, 1, "max", "a number, not a text"},
        {"[[hoist]]\nname = \"A\"\ninput = 5\n", 3, 1, "input", "a text, not a number"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nstale-alarm = 1\n", 4, 1, "stale-alarm", "true or false"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\ndecimals = 1.5\n", 4, 1, "decimals", "whole number"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\ndecimals = 7\n", 4, 1, "decimals", "0 to 6"},
        {"[[hoist]]\nname = [\"A\"]\ninput = \"-\"\n", 2, 1, "name", "a text, not a list"},
        // values out of their kinds
        {"[station]\ntheme = \"dusk\"\n[[hoist]]\nname = \"A\"\ninput = \"-\"\n", 2, 1, "station.theme", "day, night or auto"},
        {"[station]\nunits = \"yd\"\n", 2, 1, "station.units", "m or ft"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nunit = \"mm\"\nunits = \"ft\"\n", 5, 1, "units", "only m and ft"},
        {"[station]\nunits = \"ft\"\n[[hoist]]\nname = \"A\"\ninput = \"-\"\nunit = \"mm\"\n", 2, 1, "station.units", "'mm'"},
        // misordered limits: named by the key of the first, in the file's words
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nupper-warning = 38\nupper-limit = 35\n", 4, 1, "upper-warning", "upper-limit"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nmin = 50\nmax = 10\n", 4, 1, "min", ""},
        // two hoists with one name: at the second
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\n[[hoist]]\nname = \"A\"\ninput = \"x\"\n", 5, 1, "name", "two hoists"},
        // an address the program cannot read
        {"[[hoist]]\nname = \"A\"\ninput = \"mqtt://broker/crane/#\"\n", 3, 1, "input", ""},
        {"[[hoist]]\nname = \"A\"\ninput = \"modbus-tcp://encoder/1\"\n", 3, 1, "input", ""},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\npoll = 1\n", 4, 1, "poll", "modbus-tcp"},
        // no password in the file
        {"[[hoist]]\nname = \"A\"\ninput = \"mqtt://u@b/t\"\npassword = \"x\"\n", 4, 1, "password", "never kept"},
        // what a station needs
        {"[station]\ntitle = \"T\"\n", 1, 1, "hoist", "at least one"},
        {"[[hoist]]\ninput = \"-\"\n", 1, 1, "name", "needs a name"},
        {"[[hoist]]\nname = \"A\"\nmax = 3\n", 1, 1, "input", "needs an input"},
        {"[[hoist]]\nname = \"A\"\ninput = \"-\"\nexit-at-eof = true\n[[hoist]]\nname = \"B\"\ninput = \"x\"\n", 4, 1, "exit-at-eof", "one hoist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const app::SiteRead read = Read(c.text);
        const auto* error = std::get_if<app::SiteError>(&read);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->place.file, "cab.toml");
        EXPECT_EQ(error->place.line, c.line);
        EXPECT_EQ(error->place.column, c.column);
        EXPECT_EQ(error->key, c.key);
        EXPECT_NE(error->message.find(c.words), std::string::npos) << error->message;
        // The message is the file's: no option of the command line in it.
        EXPECT_EQ(error->message.find("--"), std::string::npos) << error->message;
        EXPECT_TRUE(error->Text().starts_with("cab.toml:" + std::to_string(c.line) + ":" +
                                              std::to_string(c.column) + ": "))
            << error->Text();
    }
}

// Every option of a hoist on the command line has its key in the file, and the file's key
// is read as the option would be.
TEST(SiteFile, EveryHoistOptionOfTheCommandLineRoundTripsThroughTheFile) {
    struct Case {
        std::vector<std::string> args;  // --caption A is added to both
        std::string table;              // the same in the file
    };
    const std::string mqtt = "mqtts://crane@broker/hook";
    const std::string modbus = "modbus-tcp://encoder/1/100";
    const Case cases[] = {
        {{"--input", "-", "--exit-at-eof", "--stale-after", "2.5"},
         "input = \"-\"\nexit-at-eof = true\nstale-after = 2.5\n"},
        {{"--input", "-", "--min", "-5", "--max", "40", "--unit", "ft"},
         "input = \"-\"\nmin = -5\nmax = 40\nunit = \"ft\"\n"},
        {{"--input", "-", "--lower-limit", "1", "--lower-warning", "2", "--upper-warning", "30",
          "--upper-limit", "35", "--hysteresis", "0.25", "--stale-alarm", "--no-sound",
          "--on-alarm", "logger -t crane"},
         "input = \"-\"\nlower-limit = 1\nlower-warning = 2\nupper-warning = 30\n"
         "upper-limit = 35\nhysteresis = 0.25\nstale-alarm = true\nno-sound = true\n"
         "on-alarm = \"logger -t crane\"\n"},
        {{"--input", mqtt, "--json-field", "hook.h", "--json-time", "hook.t",
          "--availability-topic", "crane/state", "--password-file", "/etc/pw", "--cafile",
          "/etc/ca.pem", "--alarm-topic", "crane/alarm", "--alarm-broker", "mqtt://other/x",
          "--alarm-remote", "--upper-limit", "9"},
         "input = \"" + mqtt +
             "\"\njson-field = \"hook.h\"\njson-time = \"hook.t\"\n"
             "availability-topic = \"crane/state\"\npassword-file = \"/etc/pw\"\n"
             "cafile = \"/etc/ca.pem\"\nalarm-topic = \"crane/alarm\"\n"
             "alarm-broker = \"mqtt://other/x\"\nalarm-remote = true\nupper-limit = 9\n"},
        {{"--input", modbus, "--register", "input", "--format", "int32", "--word-order",
          "little", "--scale", "0.001", "--offset", "-2", "--poll", "0.5", "--timeout", "2"},
         "input = \"" + modbus +
             "\"\nregister = \"input\"\nformat = \"int32\"\nword-order = \"little\"\n"
             "scale = 0.001\noffset = -2\npoll = 0.5\ntimeout = 2\n"},
        {{"--input", "canopen://virtualcan:can0/5", "--pdo", "2", "--byte-offset", "2",
          "--format", "int16", "--heartbeat-timeout", "0.5", "--scale", "0.01"},
         "input = \"canopen://virtualcan:can0/5\"\npdo = 2\nbyte-offset = 2\n"
         "format = \"int16\"\nheartbeat-timeout = 0.5\nscale = 0.01\n"},
        {{"--input", "canopen://can0/5", "--cob-id", "0x285"},
         "input = \"canopen://can0/5\"\ncob-id = \"0x285\"\n"},
        {{"--input", "j1939://can0/65265/0x21", "--spn-start", "2.1", "--spn-length", "12",
          "--scale", "0.5", "--offset", "-10"},
         "input = \"j1939://can0/65265/0x21\"\nspn-start = \"2.1\"\nspn-length = 12\n"
         "scale = 0.5\noffset = -10\n"},
        {{"--input", "-", "--record", "/var/lib/crane/a.sqlite", "--record-days", "7",
          "--record-max-mb", "40"},
         "input = \"-\"\nrecord = \"/var/lib/crane/a.sqlite\"\nrecord-days = 7\n"
         "record-max-mb = 40\n"},
    };
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--caption", "A"});
        const auto fromLine = app::ReadProgramOptions(args);
        ASSERT_TRUE(fromLine) << fromLine.error().message;
        const app::SiteConfig& config = Good(Read("[[hoist]]\nname = \"A\"\n" + c.table));
        ASSERT_EQ(config.hoists.size(), 1u);
        const app::ProgramOptions& fromFile = config.hoists[0].options;
        EXPECT_EQ(fromFile.input, fromLine->input);
        EXPECT_EQ(fromFile.network.has_value(), fromLine->network.has_value());
        EXPECT_EQ(fromFile.exitAtEof, fromLine->exitAtEof);
        EXPECT_EQ(fromFile.staleAfter, fromLine->staleAfter);
        EXPECT_EQ(fromFile.limits, fromLine->limits);
        ASSERT_TRUE(fromFile.model && fromLine->model);
        EXPECT_EQ(fromFile.model->minValue, fromLine->model->minValue);
        EXPECT_EQ(fromFile.model->maxValue, fromLine->model->maxValue);
        EXPECT_EQ(fromFile.model->unit, fromLine->model->unit);
        EXPECT_EQ(fromFile.alarms.hysteresis, fromLine->alarms.hysteresis);
        EXPECT_EQ(fromFile.alarms.staleIsAlarm, fromLine->alarms.staleIsAlarm);
        EXPECT_EQ(fromFile.alarms.sound, fromLine->alarms.sound);
        EXPECT_EQ(fromFile.alarms.onAlarm, fromLine->alarms.onAlarm);
        EXPECT_EQ(fromFile.alarms.topic.has_value(), fromLine->alarms.topic.has_value());
        if (const auto* m = fromFile.network ? std::get_if<app::MqttInput>(&*fromFile.network)
                                             : nullptr) {
            const auto& l = std::get<app::MqttInput>(*fromLine->network);
            EXPECT_EQ(m->jsonField, l.jsonField);
            EXPECT_EQ(m->jsonTime, l.jsonTime);
            EXPECT_EQ(m->availabilityTopic, l.availabilityTopic);
            EXPECT_EQ(m->passwordFile, l.passwordFile);
            EXPECT_EQ(m->caFile, l.caFile);
            EXPECT_EQ(fromFile.alarms.topic->broker.address.topic,
                      fromLine->alarms.topic->broker.address.topic);
            EXPECT_EQ(fromFile.alarms.topic->broker.address.host,
                      fromLine->alarms.topic->broker.address.host);
            EXPECT_EQ(fromFile.alarms.topic->remote, fromLine->alarms.topic->remote);
        }
        if (const auto* m = fromFile.network ? std::get_if<app::ModbusInput>(&*fromFile.network)
                                             : nullptr) {
            const auto& l = std::get<app::ModbusInput>(*fromLine->network);
            EXPECT_EQ(m->kind, l.kind);
            EXPECT_EQ(m->scaling.format, l.scaling.format);
            EXPECT_EQ(m->scaling.order, l.scaling.order);
            EXPECT_EQ(m->scaling.scale, l.scaling.scale);
            EXPECT_EQ(m->scaling.offset, l.scaling.offset);
            EXPECT_EQ(m->poll, l.poll);
            EXPECT_EQ(m->timeout, l.timeout);
        }
        if (const auto* m = fromFile.network ? std::get_if<app::CanOpenInput>(&*fromFile.network)
                                             : nullptr) {
            const auto& l = std::get<app::CanOpenInput>(*fromLine->network);
            EXPECT_EQ(m->field.cobId, l.field.cobId);
            EXPECT_EQ(m->field.byteOffset, l.field.byteOffset);
            EXPECT_EQ(m->field.size, l.field.size);
            EXPECT_EQ(m->field.isSigned, l.field.isSigned);
            EXPECT_EQ(m->field.scale, l.field.scale);
            EXPECT_EQ(m->heartbeatTimeout, l.heartbeatTimeout);
        }
        if (const auto* m = fromFile.network ? std::get_if<app::J1939Input>(&*fromFile.network)
                                             : nullptr) {
            const auto& l = std::get<app::J1939Input>(*fromLine->network);
            EXPECT_EQ(m->spn.startByte, l.spn.startByte);
            EXPECT_EQ(m->spn.startBit, l.spn.startBit);
            EXPECT_EQ(m->spn.length, l.spn.length);
            EXPECT_EQ(m->spn.resolution, l.spn.resolution);
            EXPECT_EQ(m->spn.offset, l.spn.offset);
        }
        ASSERT_EQ(fromFile.record.has_value(), fromLine->record.has_value());
        if (fromFile.record) {
            EXPECT_EQ(fromFile.record->path, fromLine->record->path);
            EXPECT_EQ(fromFile.record->retention.days, fromLine->record->retention.days);
            EXPECT_EQ(fromFile.record->retention.maxBytes, fromLine->record->retention.maxBytes);
        }
        for (const std::string& arg : args)
            if (arg.starts_with("--")) covered.push_back(arg);
    }
    // No option of a hoist is left without its place in the file (--password is refused in
    // both, tested above).
    for (const options::OptionSpec& spec : app::ProgramOptionSpecs()) {
        if (spec.name == "--password") continue;
        EXPECT_NE(std::find(covered.begin(), covered.end(), spec.name), covered.end())
            << spec.name << " has no case here";
    }
}

TEST(SiteFile, TheCommandLineOverridesTheFile) {
    const std::string one = "[station]\ntheme = \"night\"\n[[hoist]]\nname = \"Hook\"\n"
                            "input = \"-\"\nmax = 40\nupper-limit = 38\n";
    const app::SiteConfig& config = Good(Read(
        one, Line({"--config", "cab.toml", "--theme", "day", "--fullscreen", "--units", "ft",
                   "--max", "50", "--caption", "Main"})));
    EXPECT_EQ(config.theme, app::Theme::Day);
    EXPECT_TRUE(config.fullscreen);
    ASSERT_EQ(config.hoists.size(), 1u);
    EXPECT_EQ(config.hoists[0].name, "Main");
    EXPECT_EQ(config.hoists[0].options.model->maxValue, 50);
    EXPECT_EQ(config.hoists[0].options.limits.upperLimit, 38);  // the file's, kept
    EXPECT_EQ(config.hoists[0].shownUnits, app::LengthUnit::Foot);

    // A fault of the command line's own is told as the command line's.
    const app::SiteRead bad = Read(one, Line({"--config", "cab.toml", "--upper-limit", "30",
                                              "--upper-warning", "35"}));
    ASSERT_TRUE(std::holds_alternative<app::SiteError>(bad));
    EXPECT_EQ(std::get<app::SiteError>(bad).place.line, 0);
    EXPECT_NE(std::get<app::SiteError>(bad).Text().find("--upper-warning"), std::string::npos);

    // Several hoists: which one would the option be for?
    const app::SiteRead two =
        Read(kMainAndAux, Line({"--config", "cab.toml", "--max", "50"}));
    ASSERT_TRUE(std::holds_alternative<app::SiteError>(two));
    EXPECT_NE(std::get<app::SiteError>(two).Text().find("--max"), std::string::npos);
}

TEST(SiteFile, RelativePathsAreTheSiteFoldersAddressesStayAsGiven) {
    const std::string table = R"([[hoist]]
name = "A"
input = "heights/main"
[[hoist]]
name = "B"
input = "mqtts://cab@broker/t"
password-file = "secret/pw"
cafile = "/etc/ssl/ca.pem"
[[hoist]]
name = "C"
input = "-"
)";
    const app::SiteConfig& config = Good(app::ReadSiteText(table, "/etc/liftview/station.toml", {}));
    ASSERT_EQ(config.hoists.size(), 3u);
    EXPECT_EQ(config.hoists[0].options.input, "/etc/liftview/heights/main");
    const auto& mqtt = std::get<app::MqttInput>(*config.hoists[1].options.network);
    EXPECT_EQ(mqtt.passwordFile, "/etc/liftview/secret/pw");
    EXPECT_EQ(mqtt.caFile, "/etc/ssl/ca.pem");
    EXPECT_EQ(mqtt.address.host, "broker");
    EXPECT_EQ(config.hoists[2].options.input, "-");
    // A site file named without a folder: its paths are the working folder's.
    EXPECT_EQ(Good(app::ReadSiteText(table, "station.toml", {})).hoists[0].options.input,
              "heights/main");
}

TEST(SiteFile, EachHoistRecordsToAFileOfItsOwn) {
    // A path from the site's folder; true: the data folder, the hoist's name kept one file name.
    const app::SiteConfig& config = Good(app::ReadSiteText(
        "[[hoist]]\nname = \"Main\"\ninput = \"-\"\nrecord = \"main.sqlite\"\n"
        "[[hoist]]\nname = \"Aux/2\"\ninput = \"/tmp/p\"\nrecord = true\nrecord-days = 7\n",
        "/etc/liftview/station.toml", {}));
    ASSERT_EQ(config.hoists.size(), 2u);
    ASSERT_TRUE(config.hoists[0].options.record);
    EXPECT_EQ(config.hoists[0].options.record->path, "/etc/liftview/main.sqlite");
    ASSERT_TRUE(config.hoists[1].options.record);
    const std::string path = config.hoists[1].options.record->path;
    EXPECT_TRUE(path.ends_with("/Liftview/recording-Aux%2F2.sqlite")) << path;
    EXPECT_EQ(config.hoists[1].options.record->retention.days, 7);
    // record = false records nothing; the same file twice is refused at the second.
    EXPECT_FALSE(Good(Read("[[hoist]]\nname = \"A\"\ninput = \"-\"\nrecord = false\n"))
                     .hoists[0].options.record);
    const app::SiteRead twice = Read(
        "[[hoist]]\nname = \"A\"\ninput = \"-\"\nrecord = \"r.db\"\n"
        "[[hoist]]\nname = \"B\"\ninput = \"/tmp/p\"\nrecord = \"r.db\"\n");
    const auto* error = std::get_if<app::SiteError>(&twice);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->key, "record");
    EXPECT_EQ(error->place.line, 8);
}

TEST(SiteFile, AFileThatCannotBeReadIsNamed) {
    const app::SiteRead read = app::ReadSiteFile("/nonexistent/cab.toml", {});
    ASSERT_TRUE(std::holds_alternative<app::SiteError>(read));
    EXPECT_EQ(std::get<app::SiteError>(read).Text(),
              "/nonexistent/cab.toml: cannot be read: No such file or directory");
}

TEST(StationCommandLine, OnlyItsOwnOptionsMakeAStation) {
    // The plain program's lines stay the plain program's.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"--input", "-"},
                                               {"--caption", "--config"},
                                               {"--help", "--config", "x"},
                                               {"--bogus"}}) {
        const auto read = app::ReadStationCommandLine(args);
        ASSERT_TRUE(read);
        EXPECT_FALSE(*read);
    }
    const app::StationCommandLine line =
        Line({"--input", "-", "--config=site.toml", "--units", "ft", "--caption", "--theme"});
    EXPECT_EQ(line.config, "site.toml");
    EXPECT_EQ(line.units, app::LengthUnit::Foot);
    EXPECT_FALSE(line.theme);
    EXPECT_EQ(line.hoistArgs, (std::vector<std::string>{"--input", "-", "--caption", "--theme"}));

    struct Bad {
        std::vector<std::string> args;
        const char* option;
    };
    const Bad bad[] = {{{"--theme", "dusk"}, "--theme"},
                       {{"--units", "yd"}, "--units"},
                       {{"--config"}, "--config"},
                       {{"--config", ""}, "--config"},
                       {{"--fullscreen=yes"}, "--fullscreen"}};
    for (const Bad& b : bad) {
        const auto read = app::ReadStationCommandLine(b.args);
        ASSERT_FALSE(read) << b.option;
        EXPECT_EQ(read.error().option, b.option);
    }
}

TEST(StationCommandLine, WithoutASiteFileTheStationIsItsOneHoist) {
    const app::SiteRead read = app::StationFromCommandLine(
        Line({"--fullscreen", "--input", "-", "--caption", "Hook", "--units", "ft"}));
    const app::SiteConfig& config = Good(read);
    EXPECT_TRUE(config.fullscreen);
    ASSERT_EQ(config.hoists.size(), 1u);
    EXPECT_EQ(config.hoists[0].name, "Hook");
    EXPECT_EQ(config.hoists[0].shownUnits, app::LengthUnit::Foot);
    const app::SiteRead none = app::StationFromCommandLine(Line({"--fullscreen"}));
    ASSERT_TRUE(std::holds_alternative<app::SiteError>(none));
}

}  // namespace

namespace {

// The example files of the guide read as they say.
TEST(SiteFile, TheGuidesExamplesAreGoodFiles) {
    const std::string dir = LIFTVIEW_STATION_EXAMPLES;
    {
        const app::SiteConfig& config = Good(app::ReadSiteFile(dir + "/single-hoist.toml", {}));
        ASSERT_EQ(config.hoists.size(), 1u);
        EXPECT_EQ(config.hoists[0].options.input, "/run/crane/hook");
        EXPECT_EQ(config.hoists[0].decimals, 1);
    }
    {
        const app::SiteConfig& config = Good(app::ReadSiteFile(dir + "/main-aux-mqtt.toml", {}));
        EXPECT_TRUE(config.fullscreen);
        EXPECT_EQ(config.theme, app::Theme::Auto);
        ASSERT_EQ(config.hoists.size(), 2u);
        for (const app::HoistConfig& hoist : config.hoists) {
            ASSERT_TRUE(hoist.options.network);
            const auto& mqtt = std::get<app::MqttInput>(*hoist.options.network);
            EXPECT_EQ(mqtt.address.host, "broker.site");
            EXPECT_EQ(mqtt.passwordFile, "/etc/liftview/broker-password");
            EXPECT_EQ(hoist.shownUnits, app::LengthUnit::Foot);
        }
        EXPECT_EQ(config.hoists[0].name, "Main");
        EXPECT_EQ(config.hoists[1].name, "Aux");
    }
    {
        const app::SiteConfig& config = Good(app::ReadSiteFile(dir + "/modbus-encoder.toml", {}));
        ASSERT_EQ(config.hoists.size(), 1u);
        ASSERT_TRUE(config.hoists[0].options.network);
        const auto& modbus = std::get<app::ModbusInput>(*config.hoists[0].options.network);
        EXPECT_EQ(modbus.scaling.scale, 0.001);
        EXPECT_EQ(modbus.poll.count(), 200);
        EXPECT_EQ(config.hoists[0].options.limits.lowerLimit, 0.5);
    }
}

}  // namespace
