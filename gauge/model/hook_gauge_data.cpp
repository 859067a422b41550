#include "gauge/model/hook_gauge_data.h"

#include "platform/drawing/system_colors.h"

HookGaugeData::HookGaugeData() { SetDefaults(); }

void HookGaugeData::SetDefaults() {
    backgroundColor =
        platform::OpaqueArgbFromColorRef(platform::GetSysColor(platform::SysColor::ButtonFace));
    minValue = 0;
    maxValue = 100;
    value = 0;
    unit = QStringLiteral("m");
    textColor = 0xFF000000;
    caption = QStringLiteral("高度");
    fontFace = QStringLiteral("Tahoma");
    labelStyle = {};
    decimals = 0;
    state = ReadingState::Live;
    hasValue = true;
    staleSeconds = 0;
    zone = ReadingZone::Normal;
    limits = {};
    words = {};
}
