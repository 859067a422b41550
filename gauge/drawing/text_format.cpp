#include "gauge/drawing/text_format.h"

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

QString FormatInteger(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return QString::fromLatin1(buffer);
}
