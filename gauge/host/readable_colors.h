// Colours a host's palette gives the gauge, made readable: the text keeps a contrast ratio
// of at least 4.5:1 against the background (the WCAG AA level for normal text).
#pragma once

#include <QColor>

namespace liftview {

// The contrast ratio of two colours after WCAG 2: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, the lighter first; 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

inline constexpr double kReadableContrast = 4.5;

// `text` when it reads well enough on `background`, otherwise black or white, whichever
// reads better. Both are taken as opaque.
QColor ReadableTextColor(const QColor& background, const QColor& text);

}  // namespace liftview
