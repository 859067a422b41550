// What a host has asked of a gauge, kept with the rules that refuse what a gauge cannot
// show. The widget and the Qt Quick item both answer their getters from it, hand what it
// takes to their engine, and emit their change signals from its answers. Refusals are
// reported in the logging category "liftview.gauge", never on raw stderr.
#pragma once

#include <QLoggingCategory>
#include <QString>

#include "gauge/model/reading.h"

Q_DECLARE_LOGGING_CATEGORY(lcLiftviewGauge)

namespace liftview {

// A setter's answer: refused (nothing changed, the reason logged), taken but the same as
// before, or taken and changed.
enum class Setting { Refused, Unchanged, Changed };

class GaugeSettings {
public:
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    // The top the drawing is given: a range without extent is lifted by the smallest step,
    // so that the printed ends stay and a target above it puts the hook at the top, its
    // nearer end (the drawing rests the hook at the bottom of an empty range).
    double DrawnMaximum() const;
    double Target() const { return target_; }
    const QString& Unit() const { return unit_; }
    const QString& Caption() const { return caption_; }
    int Decimals() const { return decimals_; }
    bool IntroEnabled() const { return introEnabled_; }
    const QString& IntroText() const { return introText_; }
    const GaugeLimits& Limits() const { return limits_; }
    // A threshold as a property shows it: NaN when not set.
    double LowerLimit() const;
    double LowerWarning() const;
    double UpperWarning() const;
    double UpperLimit() const;
    int StaleAfterMs() const { return staleAfterMs_; }
    ReadingState State() const { return state_; }
    ReadingZone Zone() const { return zone_; }

    // A minimum above the maximum, or an end that is not finite, is refused.
    Setting SetRange(double minimum, double maximum);
    // One end; the other moves along when it would be passed (as QSlider does).
    Setting SetMinimum(double minimum);
    Setting SetMaximum(double maximum);
    // A target that is not finite is refused. Taken (even the same value again), it makes
    // the reading live: the caller hands it to the engine and takes the engine's zone.
    Setting SetTarget(double target);
    Setting SetUnit(const QString& unit);
    Setting SetCaption(const QString& caption);
    // Clamped to 0 to 6 digits.
    Setting SetDecimals(int decimals);
    Setting SetIntroEnabled(bool enabled);
    Setting SetIntroText(const QString& text);
    // NaN leaves a threshold unset; limits out of order or not finite are refused.
    Setting SetLimits(double lowerLimit, double lowerWarning, double upperWarning,
                      double upperLimit);
    // One threshold (0 the lower limit .. 3 the upper limit; NaN unsets it): the others that
    // it would put out of order move onto it (WithThreshold), so that limits given one at a
    // time, as QML bindings give them, end at their last values in any order. An infinite
    // value is refused.
    Setting SetThreshold(int index, double value);
    // Negative times are refused; 0 never turns stale.
    Setting SetStaleAfter(int milliseconds);
    // Stale comes from the stale time and is refused here, as is a value outside the enum. Taken, even unchanged, it goes
    // to the engine: Live again starts the stale time afresh.
    Setting SetReadingState(ReadingState state);
    // What the engine reports of the reading; whether each changed.
    bool TakeState(ReadingState state);
    bool TakeZone(ReadingZone zone);

private:
    double minimum_ = 0;
    double maximum_ = 100;
    double target_ = 0;
    QString unit_;
    QString caption_;
    int decimals_ = 0;
    bool introEnabled_ = true;
    QString introText_;
    GaugeLimits limits_;
    int staleAfterMs_ = 0;
    ReadingState state_ = ReadingState::Live;
    ReadingZone zone_ = ReadingZone::Normal;
};

}  // namespace liftview
