#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/option_scanner.h"

namespace {

using Args = std::vector<std::string>;

constexpr options::OptionSpec kSpecs[] = {
    {"--min", true}, {"--caption", true}, {"-o", true}, {"--exit-at-eof", false}};

TEST(OptionScanner, TakesValuesSeparateOrInlineWhateverTheyLookLike) {
    const Args args = {"--min", "-5", "--caption=a=b", "-o", "-", "--exit-at-eof"};
    const auto scanned = options::ScanOptions(args, kSpecs);
    ASSERT_TRUE(scanned) << scanned.error().message;
    EXPECT_EQ(*scanned->Value("--min"), "-5");
    EXPECT_EQ(*scanned->Value("--caption"), "a=b");
    EXPECT_EQ(*scanned->Value("-o"), "-");
    EXPECT_TRUE(scanned->Has("--exit-at-eof"));
    EXPECT_EQ(scanned->Value("--absent"), nullptr);
}

TEST(OptionScanner, RefusesNamingTheOption) {
    struct Case {
        Args args;
        const char* option;
        const char* message;
    } const cases[] = {
        {{"--max", "3"}, "--max", "--max: unknown option"},
        {{"--min", "1", "--min", "2"}, "--min", "--min: given twice"},
        {{"--min=1", "--min", "2"}, "--min", "--min: given twice"},
        {{"--caption"}, "--caption", "--caption: needs a value"},
        {{"--exit-at-eof=yes"}, "--exit-at-eof", "--exit-at-eof: takes no value"},
        {{"stray"}, "", "unexpected argument 'stray'"},
        {{"-"}, "", "unexpected argument '-'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto scanned = options::ScanOptions(c.args, kSpecs);
        ASSERT_FALSE(scanned);
        EXPECT_EQ(scanned.error().option, c.option);
        EXPECT_EQ(scanned.error().message, c.message);
    }
}

TEST(OptionScanner, NamesTheFirstMissingOption) {
    const Args args = {"--min", "1"};
    const auto scanned = options::ScanOptions(args, kSpecs);
    ASSERT_TRUE(scanned);
    const auto missing = options::FindMissing(*scanned, {"--min", "-o", "--caption"});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->option, "-o");
    EXPECT_EQ(missing->message, "-o: is required");
    EXPECT_FALSE(options::FindMissing(*scanned, {"--min"}));
}

TEST(OptionScanner, FindsHelpOrVersionOnlyWhereAnOptionStands) {
    using options::InfoRequest;
    struct Case {
        Args args;
        InfoRequest want;
    } const cases[] = {
        {{"--help"}, InfoRequest::Help},
        {{"--version"}, InfoRequest::Version},
        {{"--bogus", "--help"}, InfoRequest::Help},
        {{"--min", "nan", "--version", "--help"}, InfoRequest::Version},
        {{"--caption", "--help"}, InfoRequest::None},  // a caption that reads "--help"
        {{"--help=1"}, InfoRequest::None},
        {{}, InfoRequest::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(options::FindInfoRequest(c.args, kSpecs), c.want)
            << ::testing::PrintToString(c.args);
    }
}

}  // namespace
