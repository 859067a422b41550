#include "app/live_input/mqtt_payload.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "options/decimal_number.h"

namespace app {
namespace {

// How much of a bad payload a report quotes.
constexpr std::size_t kQuotedBytes = 40;

std::string_view TrimBlanksAndBreaks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Control bytes are shown as '?', so that a stray escape sequence cannot act on a terminal,
// and the cut keeps a large payload from flooding it.
std::string QuotedPayload(std::string_view payload) {
    std::string text(payload.substr(0, kQuotedBytes));
    for (char& c : text)
        if ((unsigned char)c < 0x20 || c == 0x7F) c = '?';
    if (payload.size() > kQuotedBytes) text += "...";
    return "\"" + text + "\"";
}

namespace {

PayloadReading Bad(const std::string& why, std::string_view payload) {
    return {std::nullopt, std::nullopt, why + ": " + QuotedPayload(payload)};
}

// The value at `path` (keys joined by dots) in `object`; undefined when there is none.
QJsonValue FieldAt(const QJsonObject& object, const std::string& path) {
    QJsonValue value = object;
    std::string_view rest = path;
    for (;;) {
        const auto dot = rest.find('.');
        const std::string_view key = rest.substr(0, dot);
        const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (!value.isObject() || !value.toObject().contains(name)) return QJsonValue::Undefined;
        value = value.toObject().value(name);
        if (dot == std::string_view::npos) return value;
        rest.remove_prefix(dot + 1);
    }
}

// Seconds since 1970 as a JSON number, or an ISO 8601 text.
std::optional<std::chrono::system_clock::time_point> TimeOf(const QJsonValue& value) {
    using namespace std::chrono;
    if (value.isDouble()) {
        const double seconds = value.toDouble();
        // Up to the year 9999: beyond, a time point's arithmetic would overflow.
        if (!std::isfinite(seconds) || seconds < 0 || seconds > 253402300799.0) return std::nullopt;
        // To the millisecond: finer would only show the double's rounding.
        return system_clock::time_point(milliseconds(std::llround(seconds * 1000)));
    }
    if (value.isString()) {
        const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!time.isValid()) return std::nullopt;
        return system_clock::time_point(milliseconds(time.toMSecsSinceEpoch()));
    }
    return std::nullopt;
}

PayloadReading ReadJsonFields(std::string_view payload, const std::string& path,
                              const std::optional<std::string>& timePath) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(payload.data(), qsizetype(payload.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Bad("not a JSON object", payload);
    const QJsonValue value = FieldAt(document.object(), path);
    if (value.isUndefined()) return Bad("no field " + path, payload);
    // Qt reads JSON numbers as doubles; ones beyond the double range come out infinite.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return Bad("field " + path + " is not a finite number", payload);
    PayloadReading reading{value.toDouble(), std::nullopt, {}};
    if (timePath) {
        const QJsonValue time = FieldAt(document.object(), *timePath);
        if (time.isUndefined()) return Bad("no time field " + *timePath, payload);
        reading.measuredAt = TimeOf(time);
        if (!reading.measuredAt)
            return Bad("field " + *timePath +
                           " is neither seconds since 1970 nor an ISO 8601 time",
                       payload);
    }
    return reading;
}

}  // namespace

PayloadReading ReadHeightPayload(std::string_view payload,
                                 const std::optional<std::string>& jsonField,
                                 const std::optional<std::string>& jsonTime) {
    if (jsonField) return ReadJsonFields(payload, *jsonField, jsonTime);
    const auto number = options::ParseFiniteNumber("payload", TrimBlanksAndBreaks(payload));
    if (!number) return Bad("not a number", payload);
    return {*number, std::nullopt, {}};
}

Availability ReadAvailability(std::string_view payload) {
    std::string word(TrimBlanksAndBreaks(payload));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (word == "online") return Availability::Online;
    if (word == "offline") return Availability::Offline;
    return Availability::Unknown;
}

}  // namespace app
