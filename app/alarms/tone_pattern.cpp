#include "app/alarms/tone_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr double kAmplitude = 0.4 * 32767;
// Each beep fades in and out over 5 ms: a square edge clicks.
constexpr double kRampSamples = kToneSampleRate * 0.005;

double Sine(double pitch, std::int64_t sample) {
    return std::sin(2 * std::numbers::pi * pitch * double(sample) / kToneSampleRate);
}

}  // namespace

void FillTone(AlarmSound sound, std::int64_t first, std::span<std::int16_t> out) {
    constexpr std::int64_t beep = std::int64_t(kToneSampleRate) * kWarningBeepMs / 1000;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::int64_t n = first + std::int64_t(i);
        double value = 0;
        switch (sound) {
            case AlarmSound::None:
                break;
            case AlarmSound::Continuous:
                value = Sine(kLimitPitchHz, n);
                break;
            case AlarmSound::Intermittent: {
                const std::int64_t inCycle = n % (2 * beep);
                if (inCycle < beep) {
                    const double edge = double(std::min(inCycle, beep - 1 - inCycle));
                    value = Sine(kWarningPitchHz, n) * std::min(1.0, edge / kRampSamples);
                }
                break;
            }
        }
        out[i] = std::int16_t(std::lround(value * kAmplitude));
    }
}

}  // namespace app
