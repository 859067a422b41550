// The program's command line: what runs the demo untouched, what sets live input and the
// model, what asks for help or the version, and what is a usage error naming its option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_options.h"

namespace {

using Request = app::ProgramOptions::Request;

options::Parsed<app::ProgramOptions> Read(std::vector<std::string> args) {
    return app::ReadProgramOptions(args);
}

TEST(ProgramOptions, NoOptionsRunTheDemoWithItsModelUntouched) {
    const auto read = Read({});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->request, Request::Run);
    EXPECT_FALSE(read->input);
    EXPECT_FALSE(read->exitAtEof);
    EXPECT_FALSE(read->model);
    EXPECT_FALSE(read->limits.Any());
    EXPECT_EQ(read->staleAfter.count(), 0);  // the demo never stales
}

TEST(ProgramOptions, LiveInputStalesAfterItsDefaultOrTheGivenTime) {
    struct Case {
        std::vector<std::string> args;
        long long staleAfterMs;
    };
    const Case cases[] = {
        {{"--input", "-"}, app::kDefaultStaleAfter.count()},
        {{"--input", "-", "--stale-after", "0"}, 0},
        {{"--input", "-", "--stale-after", "2.5"}, 2500},
        {{"--input", "-", "--stale-after=1e-6"}, 1},  // never rounded down to "never"
        {{"--input", "-", "--stale-after", "1e6"}, 1'000'000'000},
        // A broker that stays connected while the crane stops publishing goes stale too.
        {{"--input", "mqtt://broker/crane/hook"}, app::kDefaultStaleAfter.count()},
        {{"--input", "modbus-tcp://encoder/1/100", "--stale-after", "0.5"}, 500},
        // A register read seldom keeps the default's two missed reads.
        {{"--input", "modbus-tcp://encoder/1/100", "--poll", "5"}, 15'000},
        {{"--input", "modbus-tcp://encoder/1/100", "--poll", "0.5"}, app::kDefaultStaleAfter.count()},
        {{"--input", "modbus-tcp://encoder/1/100", "--poll", "5", "--stale-after", "0"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staleAfterMs);
        const auto read = Read(c.args);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(read->staleAfter.count(), c.staleAfterMs);
    }
    const auto limits = Read({"--upper-limit", "38", "--upper-warning", "35", "--max", "40"});
    ASSERT_TRUE(limits) << limits.error().message;
    EXPECT_EQ(limits->limits, (GaugeLimits{std::nullopt, std::nullopt, 35, 38}));
}

TEST(ProgramOptions, LiveInputAndTheModelAreReadWithTheSharedGrammar) {
    const auto read = Read({"--input", "-", "--exit-at-eof", "--max=40", "--caption", "吊钩"});
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->input, std::optional<std::string>("-"));
    EXPECT_TRUE(read->exitAtEof);
    ASSERT_TRUE(read->model);
    // The options not given keep the gauge's defaults.
    EXPECT_EQ(read->model->minValue, 0);
    EXPECT_EQ(read->model->maxValue, 40);
    EXPECT_EQ(read->model->unit, "m");
    EXPECT_EQ(read->model->caption, "吊钩");

    const auto negative = Read({"--min", "-5", "--max", "-1"});
    ASSERT_TRUE(negative) << negative.error().message;
    EXPECT_EQ(negative->model->minValue, -5);
}

TEST(ProgramOptions, HelpAndVersionWinOverAnythingElse) {
    struct Case {
        std::vector<std::string> args;
        Request request;
    };
    const Case cases[] = {
        {{"--help"}, Request::Help},
        {{"--version"}, Request::Version},
        {{"--bogus", "--help"}, Request::Help},
        {{"--max", "nan", "--version"}, Request::Version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto read = Read(c.args);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->request, c.request);
    }
    // The value of --caption is a caption, even when it reads "--help".
    const auto caption = Read({"--caption", "--help"});
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->request, Request::Run);
    EXPECT_EQ(caption->model->caption, "--help");
}

TEST(ProgramOptions, UsageErrorsNameTheirOption) {
    struct Case {
        std::vector<std::string> args;
        const char* option;
    };
    const Case cases[] = {
        {{"--exit-at-eof"}, "--exit-at-eof"},  // without --input
        {{"--input", ""}, "--input"},
        {{"--input"}, "--input"},
        {{"--input", "a", "--input", "b"}, "--input"},
        {{"--exit-at-eof=yes", "--input", "-"}, "--exit-at-eof"},
        {{"--max", "inf"}, "--max"},
        {{"--min", "7", "--max", "3"}, "--min"},
        {{"--stale-after", "3"}, "--stale-after"},  // without --input
        {{"--input", "-", "--stale-after", "-1"}, "--stale-after"},
        {{"--input", "-", "--stale-after", "1e7"}, "--stale-after"},
        {{"--input", "-", "--stale-after", "nan"}, "--stale-after"},
        // Every pause between two reads would turn the reading stale.
        {{"--input", "modbus-tcp://e/1/1", "--poll", "2", "--stale-after", "2"}, "--stale-after"},
        {{"--upper-warning", "50", "--upper-limit", "40"}, "--upper-warning"},
        {{"--lower-limit", "inf"}, "--lower-limit"},
        {{"--platform"}, "--platform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const auto read = Read(c.args);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().option, c.option);
        EXPECT_EQ(read.error().message.rfind(c.option, 0), 0u) << read.error().message;
    }
}

}  // namespace
