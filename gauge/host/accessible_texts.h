// The texts a gauge gives assistive technology (its name from the caption, its description
// from the reading) stand aside for a host's own: a host that names or describes its gauge
// itself keeps what it set.
#pragma once

#include <QString>

namespace liftview {

// Whether the gauge may put its own text in place of `current`: when it is empty or the
// one the gauge itself gave last (anything else the host set).
inline bool GaugeMayReplace(const QString& current, const QString& givenLast) {
    return current.isEmpty() || current == givenLast;
}

}  // namespace liftview
