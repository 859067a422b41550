/**
 * @file gauge.h
 * @brief liftview::Gauge, the Liftview hook-height gauge as a Qt widget.
 */
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>

#include "liftview/gauge_export.h"
#include "liftview/reading.h"
#include "liftview/version.h"

/// The Liftview widget library.
namespace liftview {

/**
 * @brief A crane hook-height gauge: a hook on three ropes travelling along a shaded bar.
 *
 * The range's ends stand beside the bar, the displayed value with its unit under it and a
 * caption above it. The hook eases toward each new target, a tenth of the remaining
 * way per frame (at least 3 units), about 33 frames a second; a host may have a short 3-2-1
 * intro play first (setIntroEnabled()). Frames are drawn off-screen on
 * render threads that all gauges of the process share (at most one per processor core); the
 * widget only copies the last finished frame to the screen, and a gauge whose hook rests
 * draws nothing. The widget is one object: it has no child widgets or objects of its own.
 *
 * The gauge draws its background and text in its palette's backgroundRole() and
 * foregroundRole() colours (QPalette::Window and QPalette::WindowText unless the host picks
 * other roles), so it follows the application's theme and a style sheet such as
 * @code
 * liftview--Gauge { background: #202020; color: #f0f0f0; }
 * @endcode
 * Text that would be hard to read on the background (a contrast ratio below 4.5:1) is
 * drawn in black or white instead, whichever reads better; a disabled gauge draws in the
 * palette's Disabled colours as they are. The labels take the widget's font family, size,
 * weight and italic where the host chose them (for the widget, its window or the
 * application); otherwise Tahoma, the face the gauge was designed with, at a height that
 * follows the widget's. sizeHint() follows the font. A caption or unit too long for the
 * widget is cut at its end with "…".
 *
 * The words printed for the reading's state and zone ("warning", "stale 3 s", "source
 * lost") and the accessible description are English, translated into the user's language
 * (QLocale()) where the library ships a translation (Simplified Chinese). A host sets its
 * own words with a QTranslator for the context @c liftview::Gauge; it takes precedence over
 * the shipped translation whenever it is installed, and shown gauges follow at once. An
 * accessibleName() or accessibleDescription() the host sets stays; otherwise the caption
 * names the gauge and the reading describes it.
 *
 * Refused settings (a minimum above the maximum, limits out of order, values that are not
 * finite) change nothing and are reported through the logging category @c liftview.gauge.
 *
 * @code
 * #include <liftview/gauge.h>
 *
 * auto* gauge = new liftview::Gauge(parent);
 * layout->addWidget(gauge);
 * gauge->setRange(0, 40);
 * gauge->setUnit(QStringLiteral("m"));
 * gauge->setCaption(QStringLiteral("Hook"));
 * connect(gauge, &liftview::Gauge::targetReached, this, &Host::onHookSettled);
 * gauge->setTarget(12.5);
 * @endcode
 *
 * Use it from the GUI thread only, with a QApplication running. Every signal is emitted on
 * the GUI thread.
 */
class LIFTVIEW_GAUGE_EXPORT Gauge : public QWidget {
    Q_OBJECT
    /**
     * @brief The bottom of the range printed beside the bar; 0 by default.
     *
     * A minimum above the maximum moves the maximum up to it, as QSlider's range does;
     * setRange() sets both ends at once. A value that is not finite is refused.
     *
     * @par Access functions:
     * - double minimum() const
     * - void setMinimum(double minimum)
     *
     * @par Notifier signal:
     * - void rangeChanged(double minimum, double maximum)
     *
     * @see maximum, setRange()
     */
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY rangeChanged)
    /**
     * @brief The top of the range printed beside the bar; 100 by default.
     *
     * A maximum below the minimum moves the minimum down to it, as QSlider's range does;
     * setRange() sets both ends at once. A value that is not finite is refused.
     *
     * @par Access functions:
     * - double maximum() const
     * - void setMaximum(double maximum)
     *
     * @par Notifier signal:
     * - void rangeChanged(double minimum, double maximum)
     *
     * @see minimum, setRange()
     */
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY rangeChanged)
    /**
     * @brief The height the hook moves to; 0 by default.
     *
     * The hook eases toward each new target and targetReached() follows once it rests. A
     * target makes the reading live (see readingState) and sets the zone against the
     * thresholds. A target outside the range puts the hook at the nearer end and is printed
     * as it is; a value that is not finite is refused.
     *
     * @par Access functions:
     * - double target() const
     * - void setTarget(double target)
     *
     * @par Notifier signal:
     * - void targetChanged(double target)
     *
     * @see value
     */
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    /**
     * @brief The height the frame on screen shows; read-only.
     *
     * The hook's eased way toward the target: it changes once per frame while the hook
     * moves and equals the target once it rests. 0 before the first gauge frame.
     *
     * @par Access functions:
     * - double value() const
     *
     * @par Notifier signal:
     * - void valueChanged(double value)
     *
     * @see target, targetReached()
     */
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    /**
     * @brief The unit printed after the value, such as "m"; empty by default.
     *
     * @par Access functions:
     * - QString unit() const
     * - void setUnit(const QString& unit)
     *
     * @par Notifier signal:
     * - void unitChanged(const QString& unit)
     */
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    /**
     * @brief The caption printed above the bar; empty by default.
     *
     * It is also the gauge's accessible name, unless the host sets one of its own.
     *
     * @par Access functions:
     * - QString caption() const
     * - void setCaption(const QString& caption)
     *
     * @par Notifier signal:
     * - void captionChanged(const QString& caption)
     */
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    /**
     * @brief The digits after the decimal point of the value and range labels; 0 by
     * default.
     *
     * Values outside 0 to 6 are clamped to that span.
     *
     * @par Access functions:
     * - int decimals() const
     * - void setDecimals(int decimals)
     *
     * @par Notifier signal:
     * - void decimalsChanged(int decimals)
     */
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY decimalsChanged)
    /**
     * @brief Whether the 3-2-1 intro plays when the gauge is first shown; false by default
     * (true before 2.0).
     *
     * Effective before the gauge is first shown; while the intro plays, value stays 0.
     *
     * @par Access functions:
     * - bool isIntroEnabled() const
     * - void setIntroEnabled(bool enabled)
     *
     * @par Notifier signal:
     * - void introEnabledChanged(bool enabled)
     *
     * @see introText, started
     */
    Q_PROPERTY(bool introEnabled READ isIntroEnabled WRITE setIntroEnabled NOTIFY
                   introEnabledChanged)
    /**
     * @brief The line the intro shows above its countdown; empty by default.
     *
     * Effective before the gauge is first shown.
     *
     * @par Access functions:
     * - QString introText() const
     * - void setIntroText(const QString& text)
     *
     * @par Notifier signal:
     * - void introTextChanged(const QString& text)
     *
     * @see introEnabled
     */
    Q_PROPERTY(QString introText READ introText WRITE setIntroText NOTIFY introTextChanged)
    /**
     * @brief Whether the intro is over and the gauge frames are on screen; read-only.
     *
     * Without the intro it turns true with the first gauge frame after the first show.
     *
     * @par Access functions:
     * - bool isStarted() const
     *
     * @par Notifier signal:
     * - void started()
     */
    Q_PROPERTY(bool started READ isStarted NOTIFY started)
    /**
     * @brief The lower limit: at or below it the zone is Limit; NaN (not set) by default.
     *
     * The four thresholds keep the order lowerLimit <= lowerWarning <= upperWarning <=
     * upperLimit (unset ones aside): a threshold that a new value would put out of order
     * moves onto it, so that thresholds given one after another (as QML bindings and
     * Designer forms give them) end at the values given, in any order, whenever those are
     * in order. setLimits() sets all four at once and refuses a set out of order. NaN
     * unsets a threshold; an infinite value is refused.
     *
     * @par Access functions:
     * - double lowerLimit() const
     * - void setLowerLimit(double value)
     * - void resetLowerLimit()
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see lowerWarning, upperWarning, upperLimit, zone
     */
    Q_PROPERTY(double lowerLimit READ lowerLimit WRITE setLowerLimit RESET resetLowerLimit
                   NOTIFY limitsChanged)
    /**
     * @brief Whether the lower limit is set (read-only): lowerLimit is not NaN.
     *
     * Designer's number editor cannot show NaN (it shows the lowest double instead); this
     * property, beside it, says whether the threshold is set.
     *
     * @par Access functions:
     * - bool hasLowerLimit() const
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see lowerLimit
     */
    Q_PROPERTY(bool hasLowerLimit READ hasLowerLimit NOTIFY limitsChanged)
    /**
     * @brief The lower warning threshold: at or below it the zone is Warning; NaN (not set)
     * by default.
     *
     * Kept in order with the other thresholds as lowerLimit says.
     *
     * @par Access functions:
     * - double lowerWarning() const
     * - void setLowerWarning(double value)
     * - void resetLowerWarning()
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see lowerLimit, upperWarning, upperLimit, zone
     */
    Q_PROPERTY(double lowerWarning READ lowerWarning WRITE setLowerWarning RESET
                   resetLowerWarning NOTIFY limitsChanged)
    /**
     * @brief Whether the lower warning threshold is set (read-only): lowerWarning is not NaN.
     *
     * Designer's number editor cannot show NaN (it shows the lowest double instead); this
     * property, beside it, says whether the threshold is set.
     *
     * @par Access functions:
     * - bool hasLowerWarning() const
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see lowerWarning
     */
    Q_PROPERTY(bool hasLowerWarning READ hasLowerWarning NOTIFY limitsChanged)
    /**
     * @brief The upper warning threshold: at or above it the zone is Warning; NaN (not set)
     * by default.
     *
     * Kept in order with the other thresholds as lowerLimit says.
     *
     * @par Access functions:
     * - double upperWarning() const
     * - void setUpperWarning(double value)
     * - void resetUpperWarning()
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see lowerLimit, lowerWarning, upperLimit, zone
     */
    Q_PROPERTY(double upperWarning READ upperWarning WRITE setUpperWarning RESET
                   resetUpperWarning NOTIFY limitsChanged)
    /**
     * @brief Whether the upper warning threshold is set (read-only): upperWarning is not NaN.
     *
     * Designer's number editor cannot show NaN (it shows the lowest double instead); this
     * property, beside it, says whether the threshold is set.
     *
     * @par Access functions:
     * - bool hasUpperWarning() const
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see upperWarning
     */
    Q_PROPERTY(bool hasUpperWarning READ hasUpperWarning NOTIFY limitsChanged)
    /**
     * @brief The upper limit: at or above it the zone is Limit; NaN (not set) by default.
     *
     * Kept in order with the other thresholds as lowerLimit says.
     *
     * @par Access functions:
     * - double upperLimit() const
     * - void setUpperLimit(double value)
     * - void resetUpperLimit()
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see lowerLimit, lowerWarning, upperWarning, zone
     */
    Q_PROPERTY(double upperLimit READ upperLimit WRITE setUpperLimit RESET resetUpperLimit
                   NOTIFY limitsChanged)
    /**
     * @brief Whether the upper limit is set (read-only): upperLimit is not NaN.
     *
     * Designer's number editor cannot show NaN (it shows the lowest double instead); this
     * property, beside it, says whether the threshold is set.
     *
     * @par Access functions:
     * - bool hasUpperLimit() const
     *
     * @par Notifier signal:
     * - void limitsChanged()
     *
     * @see upperLimit
     */
    Q_PROPERTY(bool hasUpperLimit READ hasUpperLimit NOTIFY limitsChanged)
    /**
     * @brief Milliseconds after the last target before the reading turns Stale; 0 (never)
     * by default.
     *
     * A negative time is refused.
     *
     * @par Access functions:
     * - int staleAfter() const
     * - void setStaleAfter(int milliseconds)
     *
     * @par Notifier signal:
     * - void staleAfterChanged(int milliseconds)
     *
     * @see readingState
     */
    Q_PROPERTY(int staleAfter READ staleAfter WRITE setStaleAfter NOTIFY staleAfterChanged)
    /**
     * @brief Whether the value on the gauge is current; Live by default.
     *
     * The host says Waiting (no value yet), Lost (its source has gone) or Live again; a new
     * target makes the reading Live, and it turns Stale by itself once no target has come
     * for staleAfter milliseconds. Setting Stale, or a value outside liftview::ReadingState,
     * is refused.
     *
     * @par Access functions:
     * - liftview::ReadingState readingState() const
     * - void setReadingState(liftview::ReadingState state)
     *
     * @par Notifier signal:
     * - void readingStateChanged(liftview::ReadingState state)
     *
     * @see staleAfter
     */
    Q_PROPERTY(liftview::ReadingState readingState READ readingState WRITE setReadingState
                   NOTIFY readingStateChanged)
    /**
     * @brief Where the target stands against the thresholds; read-only, Normal by default.
     *
     * @par Access functions:
     * - liftview::ReadingZone zone() const
     *
     * @par Notifier signal:
     * - void zoneChanged(liftview::ReadingZone zone)
     *
     * @see lowerLimit, lowerWarning, upperWarning, upperLimit
     */
    Q_PROPERTY(liftview::ReadingZone zone READ zone NOTIFY zoneChanged)

public:
    /// Whether the value on the gauge is current (see liftview::ReadingState).
    using ReadingState = liftview::ReadingState;
    /// Where the target stands against the limits (see liftview::ReadingZone).
    using Zone = liftview::ReadingZone;

    /**
     * @brief Creates the gauge with neutral defaults: range 0 to 100, no unit, no caption,
     * no intro, target 0, whole numbers.
     *
     * It starts drawing when it is first shown (with the intro, where the host switched it
     * on). It takes no keyboard focus
     * unless the host gives it a focus policy.
     * @param parent the parent widget, as for any QWidget.
     */
    explicit Gauge(QWidget* parent = nullptr);
    /// Stops the drawing thread before anything it uses goes away.
    ~Gauge() override;

    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    /// The bottom of the range.
    double minimum() const;
    /// The top of the range.
    double maximum() const;
    /// The value the hook moves to.
    double target() const;
    /// The displayed (eased) value of the frame on screen; 0 before the first gauge frame.
    double value() const;
    /// The unit printed after the value; empty by default.
    QString unit() const;
    /// The caption printed above the bar; empty by default.
    QString caption() const;
    /// Digits after the decimal point of the value label (0 to 6; 0 by default).
    int decimals() const;
    /// Whether the intro plays when the gauge is first shown (false by default; before 2.0,
    /// true).
    bool isIntroEnabled() const;
    /// The line the intro shows above its countdown; empty by default.
    QString introText() const;
    /// Whether the intro is over and the gauge frames are on screen.
    bool isStarted() const;
    /// The lower limit; NaN when not set.
    double lowerLimit() const;
    /// The lower warning threshold; NaN when not set.
    double lowerWarning() const;
    /// The upper warning threshold; NaN when not set.
    double upperWarning() const;
    /// The upper limit; NaN when not set.
    double upperLimit() const;
    /// Whether the lower limit is set (lowerLimit() is not NaN).
    bool hasLowerLimit() const;
    /// Whether the lower warning threshold is set (lowerWarning() is not NaN).
    bool hasLowerWarning() const;
    /// Whether the upper warning threshold is set (upperWarning() is not NaN).
    bool hasUpperWarning() const;
    /// Whether the upper limit is set (upperLimit() is not NaN).
    bool hasUpperLimit() const;
    /// Milliseconds after the last target before the reading counts as stale; 0 never.
    int staleAfter() const;
    /// Whether the value on the gauge is current.
    ReadingState readingState() const;
    /// Where the target stands against the limits.
    Zone zone() const;

    /// The size the gauge prefers; it grows and shrinks with the font.
    QSize sizeHint() const override;
    /// The smallest size at which the gauge still draws its labels.
    QSize minimumSizeHint() const override;

    /// @deprecated Use setRange().
    [[deprecated("use setRange()")]] void SetRange(double minimum, double maximum);
    /// @deprecated Use setUnit().
    [[deprecated("use setUnit()")]] void SetUnit(const QString& unit);
    /// @deprecated Use setCaption().
    [[deprecated("use setCaption()")]] void SetCaption(const QString& caption);
    /// @deprecated Use setTarget().
    [[deprecated("use setTarget()")]] void SetTarget(double value);
    /// @deprecated Use isStarted() or the started() signal.
    [[deprecated("use isStarted()")]] bool HasStarted() const;
    /// @deprecated Use stop().
    [[deprecated("use stop()")]] void Stop();

public Q_SLOTS:
    /**
     * @brief Sets the range printed beside the bar.
     *
     * A minimum above the maximum, or an end that is not finite, is refused: nothing
     * changes and the reason goes to the logging category. A target outside the range puts
     * the hook at the nearer end and prints the value as it is; so does an empty range
     * (minimum equal to maximum): the hook stands at the top for a target above it and at
     * the bottom otherwise.
     */
    void setRange(double minimum, double maximum);
    /// Sets the bottom of the range; a maximum below it moves up to it (as QSlider does).
    void setMinimum(double minimum);
    /// Sets the top of the range; a minimum above it moves down to it (as QSlider does).
    void setMaximum(double maximum);
    /// Sets the value the hook moves to; a value that is not finite is refused.
    void setTarget(double target);
    /**
     * @brief Sets the value the hook moves to from a whole number: the slot for
     * QSlider::valueChanged(int) or QSpinBox::valueChanged(int) in a Designer form.
     *
     * Designer's signal and slot editor and QUiLoader connect only slots whose arguments
     * match the signal's; in code, setTarget() takes an int signal as it is.
     * @code
     * connect(slider, &QSlider::valueChanged, gauge, &liftview::Gauge::setTarget);
     * @endcode
     */
    void setIntegerTarget(int target);
    /// Sets the unit printed after the value.
    void setUnit(const QString& unit);
    /// Sets the caption printed above the bar; also the accessible name, unless the host
    /// sets one.
    void setCaption(const QString& caption);
    /// Sets the digits after the decimal point of the value label; clamped to 0 to 6.
    void setDecimals(int decimals);
    /// Switches the intro on or off; effective before the gauge is first shown.
    void setIntroEnabled(bool enabled);
    /// Sets the line the intro shows; effective before the gauge is first shown.
    void setIntroText(const QString& text);
    /**
     * @brief Sets all four thresholds at once; NaN leaves a threshold unset.
     *
     * They must be ordered lowerLimit <= lowerWarning <= upperWarning <= upperLimit
     * (unset ones aside) and finite; otherwise nothing changes and the reason goes to the
     * logging category.
     * @return whether the thresholds were taken.
     */
    bool setLimits(double lowerLimit, double lowerWarning, double upperWarning,
                   double upperLimit);
    /**
     * @brief Sets the lower limit; NaN unsets it.
     *
     * One threshold at a time keeps the order as QSlider keeps its range: a threshold that
     * the new value would put out of order moves onto it. Thresholds given one after
     * another, each once (as QML bindings or a Designer form give them), so end at the values
     * given, in any order of assignment, whenever those are in order. An infinite value is
     * refused. The same holds for setLowerWarning(), setUpperWarning() and setUpperLimit().
     */
    void setLowerLimit(double value);
    /// Sets the lower warning threshold (see setLowerLimit()).
    void setLowerWarning(double value);
    /// Sets the upper warning threshold (see setLowerLimit()).
    void setUpperWarning(double value);
    /// Sets the upper limit (see setLowerLimit()).
    void setUpperLimit(double value);
    /// Unsets the lower limit.
    void resetLowerLimit();
    /// Unsets the lower warning threshold.
    void resetLowerWarning();
    /// Unsets the upper warning threshold.
    void resetUpperWarning();
    /// Unsets the upper limit.
    void resetUpperLimit();
    /// Sets the stale time in milliseconds (0, the default: never stale; negative: refused).
    void setStaleAfter(int milliseconds);
    /**
     * @brief The host's word on the reading: Waiting (no value yet), Lost (the source has
     * gone) or Live again. Stale follows from the stale time and is refused here; a new
     * target makes the reading Live.
     */
    void setReadingState(liftview::ReadingState state);
    /// Stops drawing for good, also before the first show; the last frame stays.
    void stop();

Q_SIGNALS:
    /// The intro is over and the first gauge frame is on screen. Emitted once.
    void started();
    /**
     * @brief The displayed value has changed: at most once per frame on screen while the
     * hook moves, never while it rests.
     */
    void valueChanged(double value);
    /**
     * @brief The hook has come to rest on its target: once each time it settles, also after
     * a move of a single frame. A target equal to the value the hook rests on moves nothing
     * and emits nothing.
     */
    void targetReached(double value);
    /// The minimum or the maximum has changed.
    void rangeChanged(double minimum, double maximum);
    /// The target has changed.
    void targetChanged(double target);
    /// The unit has changed.
    void unitChanged(const QString& unit);
    /// The caption has changed.
    void captionChanged(const QString& caption);
    /// The number of decimals has changed.
    void decimalsChanged(int decimals);
    /// The intro was switched on or off.
    void introEnabledChanged(bool enabled);
    /// The intro text has changed.
    void introTextChanged(const QString& text);
    /// One or more thresholds have changed.
    void limitsChanged();
    /// The stale time has changed.
    void staleAfterChanged(int milliseconds);
    /// The reading's state has changed (also when it turns stale by itself).
    void readingStateChanged(liftview::ReadingState state);
    /// The target's zone has changed.
    void zoneChanged(liftview::ReadingZone zone);

protected:
    /// Copies the last finished frame to the screen, with the focus indicator over it.
    void paintEvent(QPaintEvent* event) override;
    /// Follows a move to a screen of another device-pixel ratio.
    bool event(QEvent* event) override;
    /// Starts drawing when the gauge is first shown.
    void showEvent(QShowEvent* event) override;
    /// Keeps the frames at the widget's size.
    void resizeEvent(QResizeEvent* event) override;
    /// Follows palette, font, style and enabled-state changes at the next frame.
    void changeEvent(QEvent* event) override;
    /// Shows the focus indicator.
    void focusInEvent(QFocusEvent* event) override;
    /// Hides the focus indicator.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FollowTheme();
    void KeepSurfaceRatio();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace liftview
