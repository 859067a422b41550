#include "tools/render/render_from_log.h"

#include <charconv>

#include "app/recorder/record_database.h"
#include "app/recorder/record_time.h"

namespace {

std::optional<double> Number(const std::map<std::string, std::string>& settings,
                             const char* name) {
    const auto it = settings.find(name);
    if (it == settings.end()) return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    if (ec != std::errc() || end != it->second.data() + it->second.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> FillFromShown(RenderRequest& request,
                                         const recorder::ShownAt& shown, std::int64_t atMs) {
    if (shown.settings.empty()) return "the recording shows no gauge at that time";
    request.model.minValue = Number(shown.settings, "min").value_or(request.model.minValue);
    request.model.maxValue = Number(shown.settings, "max").value_or(request.model.maxValue);
    if (const auto unit = shown.settings.find("unit"); unit != shown.settings.end())
        request.model.unit = unit->second;
    if (const auto caption = shown.settings.find("caption"); caption != shown.settings.end())
        request.model.caption = caption->second;
    request.limits = {Number(shown.settings, "lower-limit"), Number(shown.settings, "lower-warning"),
                      Number(shown.settings, "upper-warning"), Number(shown.settings, "upper-limit")};
    request.hasValue = shown.height.has_value();
    request.value = shown.height.value_or(0);
    request.reason.clear();
    request.ageSeconds = 0;
    if (shown.state == "waiting") {
        request.state = ReadingState::Waiting;
    } else if (shown.state == "stale") {
        request.state = ReadingState::Stale;
        // Whole seconds since the last height, as the gauge counts them.
        request.ageSeconds = int((atMs - shown.heightMs) / 1000);
    } else if (shown.state == "lost") {
        request.state = ReadingState::Lost;
        request.reason = shown.reason;
    } else {
        request.state = ReadingState::Live;
    }
    return std::nullopt;
}

std::optional<std::string> FillFromLog(RenderRequest& request) {
    std::string error;
    const auto db = recorder::RecordDatabase::Open(*request.fromLog,
                                                   recorder::RecordDatabase::Mode::Read, error);
    if (!db) return *request.fromLog + ": " + error;
    const auto shown =
        recorder::ShowAt(db->Events(0, request.atMs), db->Heights(0, request.atMs), request.atMs);
    if (auto problem = FillFromShown(request, shown, request.atMs))
        return *request.fromLog + ": " + *problem + " (" +
               recorder::IsoTime(request.atMs, recorder::TimeZoneChoice::Utc) + ")";
    return std::nullopt;
}
