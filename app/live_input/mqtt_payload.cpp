#include "app/live_input/mqtt_payload.h"

#include <QByteArray>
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

std::string_view Trim(std::string_view text) {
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
    return {std::nullopt, why + ": " + QuotedPayload(payload)};
}

PayloadReading ReadJsonField(std::string_view payload, const std::string& path) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(payload.data(), qsizetype(payload.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Bad("not a JSON object", payload);
    QJsonValue value = document.object();
    std::string_view rest = path;
    for (;;) {
        const auto dot = rest.find('.');
        const std::string_view key = rest.substr(0, dot);
        if (!value.isObject() ||
            !value.toObject().contains(QString::fromUtf8(key.data(), qsizetype(key.size()))))
            return Bad("no field " + path, payload);
        value = value.toObject().value(QString::fromUtf8(key.data(), qsizetype(key.size())));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    // Qt reads JSON numbers as doubles; ones beyond the double range come out infinite.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return Bad("field " + path + " is not a finite number", payload);
    return {value.toDouble(), {}};
}

}  // namespace

PayloadReading ReadHeightPayload(std::string_view payload,
                                 const std::optional<std::string>& jsonField) {
    if (jsonField) return ReadJsonField(payload, *jsonField);
    const auto number = options::ParseFiniteNumber("payload", Trim(payload));
    if (!number) return Bad("not a number", payload);
    return {*number, {}};
}

Availability ReadAvailability(std::string_view payload) {
    std::string word(Trim(payload));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (word == "online") return Availability::Online;
    if (word == "offline") return Availability::Offline;
    return Availability::Unknown;
}

}  // namespace app
