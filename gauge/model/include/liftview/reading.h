/**
 * @file reading.h
 * @brief The reading a Liftview gauge shows beside its value: its state and its zone.
 *
 * Declared once for every presentation of the gauge: the widget liftview::Gauge, the QML
 * item HookGauge and the Liftview program. The enumerators are unscoped, as Qt's own
 * widgets declare theirs, so that a form saved by Qt Designer
 * (`<enum>liftview::Lost</enum>`) compiles through uic.
 */
#pragma once

#include <QObject>

namespace liftview {
Q_NAMESPACE_EXPORT(Q_DECL_EXPORT)

/**
 * @brief Whether the value on a gauge is current.
 *
 * The gauge's property liftview::Gauge::readingState: a host sets Waiting, Lost or Live, and
 * the gauge turns Stale by itself after its stale time. Written liftview::Lost in C++ and
 * in a Qt Designer form, HookGauge.Lost in QML.
 *
 * Its underlying type is fixed, so that a value outside the enumerators (a host's
 * setProperty("readingState", 99)) is a value the gauge can look at and refuse rather than
 * undefined behaviour.
 */
enum ReadingState : int {
    Waiting,  ///< No value has arrived yet.
    Live,     ///< A value arrived within the stale time.
    Stale,    ///< No good value for longer than the stale time; the last value stays.
    Lost,     ///< The source has ended or disconnected; the last value stays.
};
Q_ENUM_NS(ReadingState)

/**
 * @brief Where the latest reading stands against the limits.
 *
 * The gauge's read-only property liftview::Gauge::zone, from its target and its four
 * thresholds. Written liftview::Warning in C++, HookGauge.Warning in QML.
 */
enum ReadingZone : int {
    Normal,   ///< Inside the warning thresholds, or no thresholds set.
    Warning,  ///< At or beyond a warning threshold.
    Limit,    ///< At or beyond a limit.
};
Q_ENUM_NS(ReadingZone)

}  // namespace liftview
