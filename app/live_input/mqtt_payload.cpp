/*
 * Turns the bytes of one MQTT message into a height with an optional time, or into a
 * PayloadProblem, and puts such a problem into words. CheckHeightPayload takes the payload as
 * plain text or as JSON, depending on whether a field path is given. Checking and describing are
 * separate steps, so the description needs the same payload and paths as the check that found the
 * problem; ReadHeightPayload does both in one call. The functions share no state.
 */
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

// The result is a view into the caller's bytes, valid only as long as they are; a text of nothing
// but blanks gives an empty view.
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
    std::string text(payload.substr(0, kQuotedPayloadBytes));
    // Without the cast, a signed char from 0x80 up would be negative, count as below 0x20 and turn
    // UTF-8 letters into '?'.
    for (char& c : text)
        if ((unsigned char)c < 0x20 || c == 0x7F) c = '?';
    // A payload of exactly 40 bytes is quoted whole; one of 41 shows 40 and the dots.
    if (payload.size() > kQuotedPayloadBytes) text += "...";
    return "\"" + text + "\"";
}

namespace {

// Both values stay empty, so a bad payload never carries a usable half.
PayloadCheck Bad(PayloadProblem problem) { return {std::nullopt, std::nullopt, problem}; }

// The value at `path` (keys joined by dots) in `object`; undefined when there is none.
QJsonValue FieldAt(const QJsonObject& object, const std::string& path) {
    // For "hook.height" the first round steps into "hook" and leaves "height"; the second finds no
    // dot and returns that value. A key that itself contains a dot cannot be reached.
    QJsonValue value = object;
    std::string_view rest = path;
    for (;;) {
        const auto dot = rest.find('.');
        const std::string_view key = rest.substr(0, dot);
        const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
        // A path that leads through something other than an object counts as missing. A key that
        // holds null is found and returned as null, which callers can tell from undefined.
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
        // A text with an offset becomes the same instant in UTC: "1970-01-01T01:00:00+01:00" gives
        // 0 ms.
        const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!time.isValid()) return std::nullopt;
        return system_clock::time_point(milliseconds(time.toMSecsSinceEpoch()));
    }
    return std::nullopt;
}

// The height is checked before the time, so an object lacking both is reported as NoField.
PayloadCheck CheckJsonFields(std::string_view payload, const std::string& path,
                             const std::optional<std::string>& timePath) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(payload.data(), qsizetype(payload.size())), &error);
    // An array parses without error too, hence the second test.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Bad(PayloadProblem::NotAJsonObject);
    const QJsonValue value = FieldAt(document.object(), path);
    // Kept apart from a wrong type: {} is NoField, while {"height": "37"} has the field but as
    // text, and is FieldNotFinite.
    if (value.isUndefined()) return Bad(PayloadProblem::NoField);
    // Qt reads JSON numbers as doubles; ones beyond the double range come out infinite.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return Bad(PayloadProblem::FieldNotFinite);
    PayloadCheck check{value.toDouble(), std::nullopt, PayloadProblem::None};
    // A problem with the time discards the height already read.
    if (timePath) {
        const QJsonValue time = FieldAt(document.object(), *timePath);
        if (time.isUndefined()) return Bad(PayloadProblem::NoTimeField);
        check.measuredAt = TimeOf(time);
        if (!check.measuredAt) return Bad(PayloadProblem::TimeUnreadable);
    }
    return check;
}

}  // namespace

PayloadCheck CheckHeightPayload(std::string_view payload,
                                const std::optional<std::string>& jsonField,
                                const std::optional<std::string>& jsonTime) {
    // Without a height field the payload is plain text and jsonTime is not looked at.
    if (jsonField) return CheckJsonFields(payload, *jsonField, jsonTime);
    const std::optional<double> number = options::FiniteNumberOf(TrimBlanksAndBreaks(payload));
    if (!number) return Bad(PayloadProblem::NotANumber);
    return {*number, std::nullopt, PayloadProblem::None};
}

std::string DescribeBadPayload(PayloadProblem problem, std::string_view payload,
                               const std::optional<std::string>& jsonField,
                               const std::optional<std::string>& jsonTime) {
    // The empty fallbacks do not show for a problem found with the same paths, since the messages
    // that name a field arise only when its path is set.
    const std::string field = jsonField.value_or("");
    const std::string time = jsonTime.value_or("");
    std::string why;
    switch (problem) {
        case PayloadProblem::None: why = "no problem"; break;
        case PayloadProblem::NotANumber: why = "not a number"; break;
        case PayloadProblem::NotAJsonObject: why = "not a JSON object"; break;
        case PayloadProblem::NoField: why = "no field " + field; break;
        case PayloadProblem::FieldNotFinite: why = "field " + field + " is not a finite number"; break;
        case PayloadProblem::NoTimeField: why = "no time field " + time; break;
        case PayloadProblem::TimeUnreadable:
            why = "field " + time + " is neither seconds since 1970 nor an ISO 8601 time";
            break;
    }
    // Gives, for example: no field hook.height: "{}"
    return why + ": " + QuotedPayload(payload);
}

PayloadReading ReadHeightPayload(std::string_view payload,
                                 const std::optional<std::string>& jsonField,
                                 const std::optional<std::string>& jsonTime) {
    const PayloadCheck check = CheckHeightPayload(payload, jsonField, jsonTime);
    if (check.problem == PayloadProblem::None) return {check.height, check.measuredAt, {}};
    return {std::nullopt, std::nullopt,
            DescribeBadPayload(check.problem, payload, jsonField, jsonTime)};
}

Availability ReadAvailability(std::string_view payload) {
    std::string word(TrimBlanksAndBreaks(payload));
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The whole word must match: " ONLINE\n" is Online, "online 1" is Unknown.
    if (word == "online") return Availability::Online;
    if (word == "offline") return Availability::Offline;
    return Availability::Unknown;
}

}  // namespace app
