#include "gauge/drawing/text_format.h"

#include <algorithm>
#include <cstdio>

QString FormatNoDecimals(double value) {
    // Wide enough for the largest double printed without decimals (309 digits and a sign).
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return QString::fromLatin1(buffer);
}

QString FormatWholeNumber(double value) {
    QString text = FormatNoDecimals(value);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString FormatExponent(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    // The C library writes the exponent with its sign and at least two digits ("e+308",
    // "e-07"); a label has no room for either.
    QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0) return text;
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (negative || exponent.startsWith(QLatin1Char('+'))) exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
    return text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QString FormatFixed(double value, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
    return QString::fromLatin1(buffer);
}

QString FormatLabelNumber(double value, int decimals) {
    if (decimals <= 0) return FormatWholeNumber(value);
    QString text = FormatFixed(value, decimals);
    // Only a "-" followed by zeros and the point: the sign of a number shown as zero.
    if (text.startsWith(QLatin1Char('-')) &&
        text.mid(1).count(QLatin1Char('0')) + 1 == text.size() - 1)
        text.remove(0, 1);
    return text;
}

QString FormatInteger(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return QString::fromLatin1(buffer);
}
