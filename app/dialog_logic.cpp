#include "app/dialog_logic.h"

#include "platform/windows/window_menu.h"

namespace app {

std::optional<double> NextTarget(unsigned timerId, bool gaugeStarted, std::uint32_t& index,
                                 const std::vector<double>& values) {
    if (timerId != kCycleTimerId || !gaugeStarted || values.empty()) return std::nullopt;
    ++index;
    if (index >= values.size()) index = 0;
    return values[index];
}

void AppendAboutEntry(platform::WindowMenu& menu, const QString& text) {
    if (text.isEmpty()) return;
    menu.AppendSeparator();
    menu.AppendItem(kAboutCommand, text);
}

}  // namespace app
