// printf-style number formatting with the C library's meaning, for the gauge's labels.
#pragma once

#include <QString>

// "%.0f": the nearest whole number, no decimal point ("nan", "inf" as the C library
// prints them).
QString FormatNoDecimals(double value);
// "%.0f", except that a negative number that rounds to zero is "0", not "-0".
QString FormatWholeNumber(double value);
// "%.<decimals>e" with a plain exponent: "1.0e308", "2.5e-7", "-3e12".
QString FormatExponent(double value, int decimals);
// "%d".
QString FormatInteger(int value);
