// printf-style number formatting with the C library's meaning, for the gauge's labels.
#pragma once

#include <QString>

// "%.0f": the nearest whole number, no decimal point ("nan", "inf" as the C library
// prints them).
QString FormatNoDecimals(double value);
// "%.*f": `decimals` digits after the point (0 to 6).
QString FormatFixed(double value, int decimals);
// "%d".
QString FormatInteger(int value);
