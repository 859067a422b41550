// The labels' lettering from a host's font: its size, weight and italic, each only where
// the host chose it (otherwise the design: a height that follows the gauge's, normal, upright).
#pragma once

#include <QFont>
#include <QString>

#include "gauge/model/hook_gauge_data.h"

namespace liftview {

struct ChosenFontParts {
    bool size = false;
    bool weight = false;
    bool italic = false;
};

// `face` is the face the labels are drawn in: the size becomes that face's character cell
// height at the font's size, so that the labels stand as tall as the host's text.
LabelStyle LabelStyleOf(const QFont& font, const QString& face, ChosenFontParts chosen);

}  // namespace liftview
