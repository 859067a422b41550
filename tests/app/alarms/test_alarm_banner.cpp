// What the banner says and how it looks, as plain values: the words for each state, the
// flash only while something waits for acknowledgement, cleared alarms never looking
// active, and every look readable in greyscale.
#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>

#include "app/alarms/alarm_words.h"
#include "app/alarms/banner_look.h"

namespace {

using app::AlarmSet;
using app::AlarmState;

AlarmSet With(AlarmState warning, AlarmState sensor, AlarmState limit, bool silenced = false) {
    return AlarmSet{{warning, sensor, limit}, silenced};
}

constexpr auto G = AlarmState::Gone;
constexpr auto A = AlarmState::ActiveUnacknowledged;
constexpr auto K = AlarmState::ActiveAcknowledged;
constexpr auto C = AlarmState::ClearedUnacknowledged;

TEST(AlarmBannerWords, NameTheShownAlarmItsStateTheKeysAndWhatIsHeldBack) {
    struct Case {
        AlarmSet alarms;
        bool soundMissing;
        const char* headline;
        const char* details;
    };
    const Case cases[] = {
        {With(G, G, G), false, "无报警", ""},
        {With(A, G, G), false, "警告报警，未确认", "F2 确认 · F3 消音"},
        {With(K, G, A), false, "超限报警，未确认", "F2 确认 · F3 消音"},
        {With(K, G, K), false, "超限报警，已确认", ""},
        {With(G, C, G), false, "传感器报警，已恢复，未确认", "F2 确认 · F3 消音"},
        {With(G, A, G, true), false, "传感器报警，未确认", "F2 确认 · F3 消音 · 已消音"},
        {With(K, G, G, true), false, "警告报警，已确认", ""},  // nothing is held back
        {With(G, G, G), true, "无报警", "无声音设备"},
        {With(G, G, A), true, "超限报警，未确认", "F2 确认 · F3 消音 · 无声音设备"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        EXPECT_EQ(app::BannerHeadline(c.alarms), QString::fromUtf8(c.headline));
        EXPECT_EQ(app::BannerDetails(c.alarms, c.soundMissing), QString::fromUtf8(c.details));
    }
}

int Grey(const QColor& color) {
    return qGray(color.rgb());
}

TEST(AlarmBannerLook, FlashesOnlyUnacknowledgedAndKeepsClearedApartFromActive) {
    const QColor face(0xF0, 0xF0, 0xF0);
    for (AlarmState state : {G, A, K, C}) {
        for (int kind = 0; kind < int(app::kAlarmKinds); ++kind) {
            AlarmSet alarms;
            alarms.states[std::size_t(kind)] = state;
            SCOPED_TRACE(testing::Message() << "kind " << kind << " state " << int(state));
            const app::BannerLook on = app::LookOfBanner(alarms, true, face);
            const app::BannerLook off = app::LookOfBanner(alarms, false, face);
            EXPECT_EQ(on == off, !app::AnyUnacknowledged(alarms));
            for (const app::BannerLook& look : {on, off}) {
                // Words readable on their fill in greyscale.
                EXPECT_GE(std::abs(Grey(look.text) - Grey(look.fill)), 110);
                if (state == C) {
                    EXPECT_EQ(look.fill, face);  // never solid, unlike an active alarm
                    EXPECT_EQ(look.borderStyle, Qt::DashLine);
                }
                if (state == A || state == K) {
                    EXPECT_EQ(look.borderStyle, Qt::SolidLine);
                }
            }
            if (state == K || state == A) {  // a solid fill that stands out from the face
                EXPECT_GE(std::abs(Grey(on.fill) - Grey(face)), 60);
            }
            if (state == C) {
                EXPECT_NE(on.hatched, off.hatched);
            }
        }
    }
}

}  // namespace
