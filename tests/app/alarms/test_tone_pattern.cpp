// The alarm sounds as samples: silence, the warning's beep rhythm and pitch, the limit's
// continuous tone at its own pitch, and a sound that goes on seamlessly across buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/alarms/tone_pattern.h"

namespace {

using app::AlarmSound;

std::vector<std::int16_t> Samples(AlarmSound sound, std::int64_t first, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    app::FillTone(sound, first, samples);
    return samples;
}

// Root mean square of 10 ms from `ms` on.
double Loudness(AlarmSound sound, int ms) {
    const auto samples =
        Samples(sound, std::int64_t(ms) * app::kToneSampleRate / 1000, app::kToneSampleRate / 100);
    double sum = 0;
    for (std::int16_t s : samples) sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

// The pitch from the rising zero crossings over 100 ms from `ms` on.
double Pitch(AlarmSound sound, int ms) {
    const auto samples =
        Samples(sound, std::int64_t(ms) * app::kToneSampleRate / 1000, app::kToneSampleRate / 10);
    int rises = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++rises;
    return rises * 10.0;
}

TEST(TonePattern, SilenceBeepsAndToneWhereEachBelongs) {
    struct Case {
        AlarmSound sound;
        int ms;
        bool sounding;
    };
    const Case cases[] = {
        {AlarmSound::None, 0, false},
        {AlarmSound::None, 120, false},
        {AlarmSound::Intermittent, 20, true},
        {AlarmSound::Intermittent, 200, true},
        {AlarmSound::Intermittent, 260, false},
        {AlarmSound::Intermittent, 480, false},
        {AlarmSound::Intermittent, 520, true},
        {AlarmSound::Intermittent, 10'010, true},
        {AlarmSound::Intermittent, 10'300, false},
        {AlarmSound::Continuous, 0, true},
        {AlarmSound::Continuous, 260, true},
        {AlarmSound::Continuous, 480, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sound) << " at " << c.ms << " ms");
        if (c.sounding)
            EXPECT_GT(Loudness(c.sound, c.ms), 5000);
        else
            EXPECT_EQ(Loudness(c.sound, c.ms), 0);
    }
}

TEST(TonePattern, TheTwoSoundsHaveTheirOwnPitch) {
    EXPECT_NEAR(Pitch(AlarmSound::Continuous, 0), app::kLimitPitchHz, 10);
    EXPECT_NEAR(Pitch(AlarmSound::Continuous, 5000), app::kLimitPitchHz, 10);
    // The beep's first 100 ms lie within its sounding quarter second.
    EXPECT_NEAR(Pitch(AlarmSound::Intermittent, 50), app::kWarningPitchHz, 10);
    EXPECT_NEAR(Pitch(AlarmSound::Intermittent, 1050), app::kWarningPitchHz, 10);
}

TEST(TonePattern, BuffersOfAnySizeJoinIntoTheSameSound) {
    const std::size_t total = app::kToneSampleRate;  // a second: beeps and gaps
    for (AlarmSound sound : {AlarmSound::Intermittent, AlarmSound::Continuous}) {
        const auto whole = Samples(sound, 0, total);
        std::vector<std::int16_t> pieces;
        for (std::size_t at = 0, size = 1; at < total; at += size, size = size * 3 + 7) {
            const auto piece = Samples(sound, std::int64_t(at), std::min(size, total - at));
            pieces.insert(pieces.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(pieces, whole);
    }
}

}  // namespace
