#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/gauge_model_options.h"

namespace {

using Args = std::vector<std::string>;

options::Parsed<options::GaugeModelOptions> ReadModel(const Args& args) {
    const auto scanned = options::ScanOptions(args, options::kGaugeModelOptionSpecs);
    EXPECT_TRUE(scanned) << scanned.error().message;
    return options::ReadGaugeModelOptions(*scanned, {0, 100, "m", "高度"});
}

TEST(GaugeModelOptions, KeepsDefaultsAndTakesWhatIsGiven) {
    const auto defaults = ReadModel({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->minValue, 0);
    EXPECT_EQ(defaults->maxValue, 100);
    EXPECT_EQ(defaults->unit, "m");
    EXPECT_EQ(defaults->caption, "高度");

    const auto given = ReadModel({"--min", "-1e308", "--max", "1e308", "--unit", "", "--caption", "Höhe"});
    ASSERT_TRUE(given) << given.error().message;
    EXPECT_EQ(given->minValue, -1e308);
    EXPECT_EQ(given->maxValue, 1e308);
    EXPECT_EQ(given->unit, "");
    EXPECT_EQ(given->caption, "Höhe");

    const auto empty = ReadModel({"--min", "5", "--max", "5"});
    ASSERT_TRUE(empty) << "equal limits are a range of one point";
}

TEST(GaugeModelOptions, RefusesNonFiniteLimitsAndReversedRanges) {
    struct Case {
        Args args;
        const char* option;
        const char* says;
    } const cases[] = {
        {{"--min", "nan"}, "--min", "--min: must be a finite number"},
        {{"--max", "inf"}, "--max", "--max: must be a finite number"},
        {{"--max", "1e309"}, "--max", "--max: '1e309' is beyond"},
        {{"--min", "7", "--max", "3"}, "--min", "the range runs from --min 7 to --max 3"},
        {{"--max", "-2.5"}, "--max", "the range runs from --min 0 to --max -2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const auto model = ReadModel(c.args);
        ASSERT_FALSE(model);
        EXPECT_EQ(model.error().option, c.option);
        EXPECT_NE(model.error().message.find(c.says), std::string::npos) << model.error().message;
    }
}

}  // namespace
