// The thresholds on the command line: any subset in order, outside the range too; every
// pair out of order and every number that is not finite is a usage error naming its option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/limit_options.h"

namespace {

using Args = std::vector<std::string>;

const char* const kNames[] = {"--lower-limit", "--lower-warning", "--upper-warning",
                              "--upper-limit"};

options::Parsed<GaugeLimits> ReadLimits(const Args& args) {
    const auto scanned = options::ScanOptions(args, options::kLimitOptionSpecs);
    EXPECT_TRUE(scanned) << scanned.error().message;
    return options::ReadLimitOptions(*scanned);
}

TEST(LimitOptions, TakesAnySubsetInOrderEqualValuesAndValuesOutsideTheRange) {
    const auto none = ReadLimits({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Any());

    const auto all = ReadLimits({"--lower-limit", "-5", "--lower-warning", "2", "--upper-warning", "2",
                           "--upper-limit", "1e6"});
    ASSERT_TRUE(all) << all.error().message;
    EXPECT_EQ(*all, (GaugeLimits{-5, 2, 2, 1e6}));

    // A missing threshold between two others leaves them in their order.
    const auto some = ReadLimits({"--upper-limit", "40", "--lower-warning", "3"});
    ASSERT_TRUE(some) << some.error().message;
    EXPECT_EQ(*some, (GaugeLimits{std::nullopt, 3, std::nullopt, 40}));
}

TEST(LimitOptions, EveryPairOutOfOrderIsAUsageErrorNamingTheLowerOneFirst) {
    for (int low = 0; low < 4; ++low) {
        for (int high = low + 1; high < 4; ++high) {
            SCOPED_TRACE(std::string(kNames[low]) + " above " + kNames[high]);
            const auto read = ReadLimits({kNames[low], "10", kNames[high], "9.5"});
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().option, kNames[low]);
            EXPECT_EQ(read.error().message.rfind(std::string(kNames[low]) + " must not lie above " +
                                                     kNames[high],
                                                 0),
                      0u)
                << read.error().message;
        }
    }
}

TEST(LimitOptions, NumbersThatAreNotFiniteAreRefusedNamingTheirOption) {
    for (const char* name : kNames) {
        for (const char* text : {"nan", "inf", "-inf", "1e400", "ten", ""}) {
            SCOPED_TRACE(std::string(name) + " " + text);
            const auto read = ReadLimits({name, text});
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().option, name);
        }
    }
}

}  // namespace
