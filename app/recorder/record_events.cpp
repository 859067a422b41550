#include "app/recorder/record_events.h"

#include <algorithm>
#include <array>

#include "app/alarms/alarm_report.h"

namespace app {

const char* ZoneName(ReadingZone zone) {
    switch (zone) {
        case ReadingZone::Normal: return "normal";
        case ReadingZone::Warning: return "warning";
        case ReadingZone::Limit: return "limit";
    }
    return "unknown";
}

std::optional<recorder::HeightRow> HeightChange(std::optional<double> lastWritten, double height,
                                                std::int64_t timeMs, const std::string& unit) {
    if (lastWritten && *lastWritten == height) return std::nullopt;
    return recorder::HeightRow{timeMs, height, unit};
}

namespace {

// The operator's word for a change of one alarm's state.
std::string Transition(AlarmState before, AlarmState after) {
    switch (after) {
        case AlarmState::ActiveUnacknowledged: return "raised";
        case AlarmState::ActiveAcknowledged: return "acknowledged";
        case AlarmState::ClearedUnacknowledged: return "cleared";
        case AlarmState::Gone:
            // A cleared alarm goes when acknowledged; an acknowledged one when it clears.
            return before == AlarmState::ClearedUnacknowledged ? "acknowledged" : "cleared";
    }
    return "changed";
}

}  // namespace

std::vector<recorder::EventRow> AlarmEvents(const AlarmSet& before, const AlarmSet& after,
                                            std::int64_t timeMs, std::optional<double> height,
                                            const std::string& unit) {
    std::vector<recorder::EventRow> events;
    for (const AlarmKind kind : {AlarmKind::Warning, AlarmKind::Sensor, AlarmKind::Limit}) {
        if (before.Of(kind) == after.Of(kind)) continue;
        events.push_back({timeMs, "alarm", AlarmKindName(kind),
                          Transition(before.Of(kind), after.Of(kind)),
                          AlarmStateName(before.Of(kind)), "", height, unit});
    }
    if (after.silenced && !before.silenced)
        events.push_back({timeMs, "alarm", "sound", "silenced", "", "", height, unit});
    return events;
}

std::vector<recorder::EventRow> SettingEvents(const RecordedSettings& before,
                                              const RecordedSettings& now, std::int64_t timeMs) {
    std::vector<recorder::EventRow> events;
    for (const auto& setting : now) {
        // Not a structured binding: clang 14 lets no lambda capture one.
        const std::string& name = setting.first;
        const std::string& value = setting.second;
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const auto& other) { return other.first == name; });
        if (old != before.end() && old->second == value) continue;
        events.push_back({timeMs, "setting", name, value,
                          old != before.end() ? old->second : "", "", std::nullopt, ""});
    }
    return events;
}

RecordedSettings SettingsInForce(const options::GaugeModelOptions& model,
                                 const GaugeLimits& limits, std::chrono::milliseconds staleAfter,
                                 double hysteresis) {
    using recorder::HeightText;
    RecordedSettings recorded = {{"min", HeightText(model.minValue)},
                                 {"max", HeightText(model.maxValue)},
                                 {"unit", model.unit},
                                 {"caption", model.caption}};
    const std::pair<const char*, const std::optional<double>*> thresholds[] = {
        {"lower-limit", &limits.lowerLimit},
        {"lower-warning", &limits.lowerWarning},
        {"upper-warning", &limits.upperWarning},
        {"upper-limit", &limits.upperLimit}};
    for (const auto& [name, value] : thresholds)
        if (*value) recorded.emplace_back(name, HeightText(**value));
    recorded.emplace_back("stale-after", HeightText(double(staleAfter.count()) / 1000));
    recorded.emplace_back("hysteresis", HeightText(hysteresis));
    return recorded;
}

QString RecordingNotice(const recorder::WriterStatus& status) {
    if (!status.failing) return {};
    return status.full ? QStringLiteral("记录已暂停：磁盘已满，显示照常")
                       : QStringLiteral("记录已暂停：无法写入记录文件，显示照常");
}

}  // namespace app
