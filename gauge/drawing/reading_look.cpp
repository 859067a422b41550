#include "gauge/drawing/reading_look.h"

namespace {

constexpr platform::ARGB kRopeColor = 0xFF646464;
constexpr platform::ARGB kHookColor = 0xFF000000;
constexpr platform::ARGB kGreyedColor = 0xFF787878;

}  // namespace

HookLook HookLookOf(const HookGaugeData& data) {
    HookLook look;
    look.drawn = data.hasValue && data.state != ReadingState::Waiting;
    look.ropeColor = kRopeColor;
    look.hookColor = kHookColor;
    switch (data.zone) {
        case ReadingZone::Normal:
            break;
        case ReadingZone::Warning:
            look.hookColor = kWarningMarkColor;
            look.hookWidth = 2;
            break;
        case ReadingZone::Limit:
            look.hookColor = kLimitMarkColor;
            look.hookWidth = 3;
            break;
    }
    // A lost reading keeps the hook's own lines: its bar is hatched beside them.
    if (data.state == ReadingState::Stale) look.ropeColor = look.hookColor = kGreyedColor;
    return look;
}
