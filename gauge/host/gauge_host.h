// What every presentation of the gauge (the widget, the Qt Quick item) shares: the gauge's
// engine, the host's settings with their refusals, the accessible description, and the
// bookkeeping of the change signals. A presentation forwards its setters here, connects these
// signals to its own, paints the engine's frames and adds only what its toolkit needs (a
// paint event, a scene-graph node, its accessibility glue).
//
// UI thread only.
#pragma once

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "gauge/engine/gauge_engine.h"
#include "gauge/host/gauge_settings.h"
#include "gauge/model/reading.h"

namespace liftview {

class GaugeHost : public QObject {
    Q_OBJECT

public:
    // A gauge of its own with neutral defaults: range 0 to 100, no unit, no caption, no
    // intro text, target 0, whole numbers, the words in the user's language (following the
    // application's translators as they change). Starts the drawing layer once per process.
    GaugeHost();
    // Keeps the settings of `engine`, which is owned elsewhere and outlives the host, from
    // the engine's own defaults on (the program's gauge: 0 to 100 m, captioned "高度").
    // Its presentation starts and stops the engine itself.
    explicit GaugeHost(GaugeEngine& engine);
    ~GaugeHost() override;

    GaugeEngine& Engine() { return engine_; }
    const GaugeEngine& Engine() const { return engine_; }
    const GaugeSettings& Settings() const { return settings_; }

    double Value() const { return engine_.ShownValue(); }
    bool IsStarted() const { return engine_.HasStarted(); }
    // The accessible description: the target with its unit, the reading's state and zone.
    const QString& Description() const { return description_; }

    void SetRange(double minimum, double maximum);
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);
    void SetTarget(double target);
    // A target measured `age` ago, or of unknown age (nullopt: a broker's retained message):
    // one older than the stale time, or of unknown age, is stale from its first frame.
    void SetMeasuredTarget(double target, std::optional<std::chrono::milliseconds> age);
    // Lost, with why in a few words; the words follow the state's on the value label.
    void SetLost(const QString& reason);
    void SetUnit(const QString& unit);
    void SetCaption(const QString& caption);
    void SetDecimals(int decimals);
    void SetIntroEnabled(bool enabled);
    void SetIntroText(const QString& text);
    // NaN leaves a threshold unset. Returns whether the thresholds were taken: all four at
    // once, out of order, are refused as a whole.
    bool SetLimits(double lowerLimit, double lowerWarning, double upperWarning, double upperLimit);
    // One threshold each; the others it would put out of order move onto it (as QSlider's
    // ends do), so that thresholds given one at a time end at their last values in any order.
    void SetLowerLimit(double value);
    void SetLowerWarning(double value);
    void SetUpperWarning(double value);
    void SetUpperLimit(double value);
    void SetStaleAfter(int milliseconds);
    void SetReadingState(ReadingState state);

    // The colours, face and lettering the presentation's theme and font give; the text is
    // made readable on the background, except for a disabled gauge, whose palette's faint
    // text is its look.
    void FollowTheme(const QColor& background, const QColor& text, const QString& face,
                     const LabelStyle& style = {}, bool disabled = false);
    // Starts drawing at `size` and `ratio` once, unless stopped before: the intro (when
    // enabled) in the theme's colours with the intro text, then the gauge. Returns whether
    // the gauge draws now.
    bool Start(QSize size, double ratio);
    bool HasBegun() const { return begun_; }
    // Stops drawing for good, also before the start; the last frame stays.
    void Stop();

    // The face the gauge was designed with, for hosts that chose none.
    static QString DesignedFace();
    // The size the program gives its gauge.
    static constexpr QSize kDesignedSize{228, 352};

signals:
    void started();
    void valueChanged(double value);
    void targetReached(double value);
    void rangeChanged(double minimum, double maximum);
    void targetChanged(double target);
    void unitChanged(const QString& unit);
    void captionChanged(const QString& caption);
    void decimalsChanged(int decimals);
    void introEnabledChanged(bool enabled);
    void introTextChanged(const QString& text);
    void limitsChanged();
    void staleAfterChanged(int milliseconds);
    void readingStateChanged(ReadingState state);
    void zoneChanged(ReadingZone zone);
    void descriptionChanged(const QString& description);

private:
    void FollowEngine();
    void RangeToEngine();
    void SetThreshold(int index, double value);
    void LimitsToEngine();
    // Takes the engine's state and zone after a change; signals what changed.
    void TakeReading();
    void UpdateDescription();

    // Set for a gauge of its own; declared first, so that it goes last.
    std::unique_ptr<GaugeEngine> ownEngine_;
    GaugeEngine& engine_;
    GaugeSettings settings_;
    QString description_;
    QColor background_ = Qt::white;
    QColor text_ = Qt::black;
    bool begun_ = false;
    bool stopped_ = false;
};

}  // namespace liftview
