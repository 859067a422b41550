// The themes as plain functions: contrast by day and by night, what auto shows, what the
// switch turns each into.
#include <gtest/gtest.h>

#include "app/station/station_theme.h"

namespace {

using app::Theme;

TEST(StationTheme, TextStaysReadableInBothThemes) {
    EXPECT_GE(app::ContrastRatio(app::LookOf(Theme::Day).text, app::LookOf(Theme::Day).background), 7);
    EXPECT_GE(app::ContrastRatio(app::LookOf(Theme::Night).text, app::LookOf(Theme::Night).background), 7);
    // Night: no bright area; the text itself is dimmed below white.
    EXPECT_LT(app::LookOf(Theme::Night).background.lightness(), 40);
    EXPECT_LT(app::LookOf(Theme::Night).text.lightness(), 200);
    // The formula against its known ends.
    EXPECT_NEAR(app::ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(app::ContrastRatio(Qt::gray, Qt::gray), 1, 1e-9);
}

TEST(StationTheme, AutoFollowsTheDesktopAndTheSwitchAlternates) {
    EXPECT_EQ(app::ResolvedTheme(Theme::Auto, QColor(0x20, 0x20, 0x20)), Theme::Night);
    EXPECT_EQ(app::ResolvedTheme(Theme::Auto, QColor(0xef, 0xef, 0xef)), Theme::Day);
    EXPECT_EQ(app::ResolvedTheme(Theme::Day, QColor(0x20, 0x20, 0x20)), Theme::Day);
    EXPECT_EQ(app::ResolvedTheme(Theme::Night, QColor(0xef, 0xef, 0xef)), Theme::Night);
    EXPECT_EQ(app::SwitchedTheme(Theme::Day), Theme::Night);
    EXPECT_EQ(app::SwitchedTheme(Theme::Night), Theme::Day);
}

}  // namespace
