#include "app/alarms/banner_look.h"

namespace app {
namespace {

struct Ink {
    QColor fill;
    QColor text;
};

// Each fill is far from the face in brightness, and its text far from the fill.
Ink InkOf(AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Limit:
            return {QColor(0xB0, 0x00, 0x00), Qt::white};
        case AlarmKind::Warning:
            return {QColor(0xE0, 0x90, 0x00), Qt::black};
        case AlarmKind::Sensor:
            return {QColor(0x30, 0x30, 0x30), Qt::white};
    }
    return {Qt::black, Qt::white};
}

}  // namespace

BannerLook LookOfBanner(const AlarmSet& alarms, bool flashOn, QColor face) {
    const std::optional<AlarmKind> shown = ShownAlarm(alarms);
    if (!shown) return {face, QColor(0x60, 0x60, 0x60), QColor(0xA0, 0xA0, 0xA0), 1};
    const Ink ink = InkOf(*shown);
    // The warning's amber is too light for text on the face: its inverse writes in black.
    const QColor onFace = *shown == AlarmKind::Warning ? QColor(Qt::black) : ink.fill;
    switch (alarms.Of(*shown)) {
        case AlarmState::ActiveAcknowledged:
            return {ink.fill, ink.text, Qt::black, 3};
        case AlarmState::ActiveUnacknowledged:
            if (flashOn) return {ink.fill, ink.text, Qt::black, 3};
            return {face, onFace, onFace, 3};
        case AlarmState::ClearedUnacknowledged:
            return {face, onFace, onFace, 2, Qt::DashLine, flashOn};
        case AlarmState::Gone:
            break;
    }
    return {face, Qt::black, Qt::black, 1};
}

}  // namespace app
