#include "gauge/drawing/text_format.h"

#include <algorithm>
#include <cstdio>

QString FormatNoDecimals(double value) {
    // Wide enough for the largest double printed without decimals (309 digits and a sign).
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return QString::fromLatin1(buffer);
}

QString FormatFixed(double value, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
    return QString::fromLatin1(buffer);
}

QString FormatInteger(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return QString::fromLatin1(buffer);
}
