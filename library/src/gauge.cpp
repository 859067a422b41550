// The public gauge widget: a frame around the program's own CGauge, which fills it. The
// frame keeps what the host asked for (the getters answer from it), hands it to the inner
// gauge, and turns the inner gauge's frame reports into Qt's signals.
#include "liftview/gauge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QShowEvent>
#include <chrono>
#include <cmath>
#include <limits>

#include "focus_frame.h"
#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/window/gauge.h"
#include "gauge_accessibility.h"
#include "gauge_translations.h"
#include "platform/drawing/graphics_startup.h"
#include "readable_colors.h"

Q_LOGGING_CATEGORY(lcLiftviewGauge, "liftview.gauge")

namespace liftview {
namespace {

// The drawing layer is started once per process, by the first gauge; it needs the
// QApplication that any widget needs anyway, and stays up for the rest of the process.
void StartGraphicsOnce() {
    static const bool started = [] {
        platform::StartGraphics();
        return true;
    }();
    (void)started;
}

// The size the program gives its gauge, and the face its labels were designed with.
constexpr QSize kDesignedSize(228, 352);
constexpr QSize kSmallestSize(60, 100);
const QString kDesignedFace = QStringLiteral("Tahoma");

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

std::optional<double> Threshold(double value) {
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

double Value(const std::optional<double>& threshold) { return threshold.value_or(kUnset); }

platform::ARGB Argb(const QColor& colour) { return colour.rgba() | 0xFF000000u; }

}  // namespace

struct Gauge::Impl {
    CGauge gauge;
    FocusFrame* focusFrame = nullptr;  // a child of the widget
    bool created = false;
    bool stopped = false;
    double minimum = 0;
    double maximum = 100;
    double target = 0;
    QString unit;
    QString caption;
    int decimals = 0;
    bool introEnabled = true;
    QString introText;
    GaugeLimits limits;
    int staleAfter = 0;
    ReadingState state = ReadingState::Live;
    Zone zone = Zone::Normal;
};

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    StartGraphicsOnce();
    InstallGaugeTranslations();
    InstallGaugeFaceAccessibility();
    impl_ = std::make_unique<Impl>();
    impl_->focusFrame = new FocusFrame(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Before the first frame (and after stop() before any) the widget shows its background.
    setAutoFillBackground(true);

    CGauge& inner = impl_->gauge;
    // Neutral defaults: the program's caption and unit are its own.
    inner.SetUnit(QString());
    inner.SetCaption(QString());
    inner.setAccessibleName(QString());
    connect(&inner, &CGauge::Started, this, &Gauge::started);
    connect(&inner, &CGauge::ValueShown, this, &Gauge::valueChanged);
    connect(&inner, &CGauge::TargetReached, this, [this](double value) {
        UpdateGaugeFaceDescription(*this);
        AnnounceGaugeFaceValue(*this);
        emit targetReached(value);
    });
    connect(&inner, &CGauge::ReadingChanged, this, [this] {
        const auto state = static_cast<ReadingState>(impl_->gauge.State());
        const auto zone = static_cast<Zone>(impl_->gauge.Zone());
        const bool stateChanged = state != impl_->state;
        const bool zoneChanged = zone != impl_->zone;
        if (!stateChanged && !zoneChanged) return;
        impl_->state = state;
        impl_->zone = zone;
        UpdateGaugeFaceDescription(*this);
        if (stateChanged) emit readingStateChanged(state);
        if (zoneChanged) emit this->zoneChanged(zone);
    });
    UpdateGaugeFaceDescription(*this);
}

// The inner gauge's destructor stops its thread; it is a member of Impl, so that happens
// before QWidget's destructor, which would otherwise delete it as a child.
Gauge::~Gauge() = default;

double Gauge::minimum() const { return impl_->minimum; }
double Gauge::maximum() const { return impl_->maximum; }
double Gauge::target() const { return impl_->target; }
double Gauge::value() const { return impl_->gauge.ShownValue(); }
QString Gauge::unit() const { return impl_->unit; }
QString Gauge::caption() const { return impl_->caption; }
int Gauge::decimals() const { return impl_->decimals; }
bool Gauge::isIntroEnabled() const { return impl_->introEnabled; }
QString Gauge::introText() const { return impl_->introText; }
bool Gauge::isStarted() const { return impl_->gauge.HasStarted(); }
double Gauge::lowerLimit() const { return Value(impl_->limits.lowerLimit); }
double Gauge::lowerWarning() const { return Value(impl_->limits.lowerWarning); }
double Gauge::upperWarning() const { return Value(impl_->limits.upperWarning); }
double Gauge::upperLimit() const { return Value(impl_->limits.upperLimit); }
int Gauge::staleAfter() const { return impl_->staleAfter; }
Gauge::ReadingState Gauge::readingState() const { return impl_->state; }
Gauge::Zone Gauge::zone() const { return impl_->zone; }

void Gauge::setRange(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        qCWarning(lcLiftviewGauge) << "setRange: refused, the ends must be finite numbers, not"
                                   << minimum << "and" << maximum;
        return;
    }
    if (minimum > maximum) {
        qCWarning(lcLiftviewGauge).noquote()
            << QStringLiteral("setRange: refused, the range runs from %1 to %2; the minimum "
                              "must not lie above the maximum")
                   .arg(minimum)
                   .arg(maximum);
        return;
    }
    if (minimum == impl_->minimum && maximum == impl_->maximum) return;
    impl_->minimum = minimum;
    impl_->maximum = maximum;
    // The drawing rests the hook at the bottom of a range without extent. Lifting the top
    // by the smallest step keeps the printed ends and lets a target above the range place
    // the hook at the top, its nearer end.
    double drawnMaximum = maximum;
    if (maximum == minimum && std::isfinite(std::nextafter(maximum, HUGE_VAL)))
        drawnMaximum = std::nextafter(maximum, HUGE_VAL);
    impl_->gauge.SetRange(minimum, drawnMaximum);
    emit rangeChanged(minimum, maximum);
}

void Gauge::setMinimum(double minimum) {
    setRange(minimum, std::isfinite(minimum) ? std::max(minimum, impl_->maximum) : minimum);
}

void Gauge::setMaximum(double maximum) {
    setRange(std::isfinite(maximum) ? std::min(impl_->minimum, maximum) : maximum, maximum);
}

void Gauge::setTarget(double target) {
    if (!std::isfinite(target)) {
        qCWarning(lcLiftviewGauge) << "setTarget: refused, not a finite number:" << target;
        return;
    }
    impl_->gauge.SetTargetValue(target);
    const bool changed = target != impl_->target;
    impl_->target = target;
    if (changed) emit targetChanged(target);
    // A target makes the reading live; the zone follows the target, not the eased hook.
    if (impl_->state != ReadingState::Live) {
        impl_->state = ReadingState::Live;
        emit readingStateChanged(impl_->state);
    }
    // The gauge's own zone: the target's against the limits, normal while there is no value.
    const auto zone = static_cast<Zone>(impl_->gauge.Zone());
    if (zone != impl_->zone) {
        impl_->zone = zone;
        emit zoneChanged(zone);
    }
    UpdateGaugeFaceDescription(*this);
}

void Gauge::setUnit(const QString& unit) {
    if (unit == impl_->unit) return;
    impl_->unit = unit;
    impl_->gauge.SetUnit(unit);
    UpdateGaugeFaceDescription(*this);
    emit unitChanged(unit);
}

void Gauge::setCaption(const QString& caption) {
    if (caption == impl_->caption) return;
    impl_->caption = caption;
    impl_->gauge.SetCaption(caption);
    // The widget itself is what assistive technology meets; the inner gauge stays unnamed.
    impl_->gauge.setAccessibleName(QString());
    setAccessibleName(caption);
    emit captionChanged(caption);
}

void Gauge::setDecimals(int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    if (decimals == impl_->decimals) return;
    impl_->decimals = decimals;
    impl_->gauge.SetDecimals(decimals);
    UpdateGaugeFaceDescription(*this);
    emit decimalsChanged(decimals);
}

void Gauge::setIntroEnabled(bool enabled) {
    if (enabled == impl_->introEnabled) return;
    impl_->introEnabled = enabled;
    emit introEnabledChanged(enabled);
}

void Gauge::setIntroText(const QString& text) {
    if (text == impl_->introText) return;
    impl_->introText = text;
    emit introTextChanged(text);
}

bool Gauge::setLimits(double lowerLimit, double lowerWarning, double upperWarning,
                      double upperLimit) {
    const GaugeLimits limits{Threshold(lowerLimit), Threshold(lowerWarning),
                             Threshold(upperWarning), Threshold(upperLimit)};
    if (limits == impl_->limits) return true;
    if (!impl_->gauge.SetLimits(limits)) {
        qCWarning(lcLiftviewGauge).noquote()
            << "setLimits: refused:" << QString::fromStdString(LimitsProblem(limits));
        return false;
    }
    impl_->limits = limits;
    emit limitsChanged();
    const auto zone = static_cast<Zone>(impl_->gauge.Zone());
    if (zone != impl_->zone) {
        impl_->zone = zone;
        emit zoneChanged(zone);
    }
    UpdateGaugeFaceDescription(*this);
    return true;
}

void Gauge::setLowerLimit(double value) {
    setLimits(value, lowerWarning(), upperWarning(), upperLimit());
}
void Gauge::setLowerWarning(double value) {
    setLimits(lowerLimit(), value, upperWarning(), upperLimit());
}
void Gauge::setUpperWarning(double value) {
    setLimits(lowerLimit(), lowerWarning(), value, upperLimit());
}
void Gauge::setUpperLimit(double value) {
    setLimits(lowerLimit(), lowerWarning(), upperWarning(), value);
}
void Gauge::resetLowerLimit() { setLowerLimit(kUnset); }
void Gauge::resetLowerWarning() { setLowerWarning(kUnset); }
void Gauge::resetUpperWarning() { setUpperWarning(kUnset); }
void Gauge::resetUpperLimit() { setUpperLimit(kUnset); }

void Gauge::setStaleAfter(int milliseconds) {
    if (milliseconds < 0) {
        qCWarning(lcLiftviewGauge) << "setStaleAfter: refused, a negative time:" << milliseconds;
        return;
    }
    if (milliseconds == impl_->staleAfter) return;
    impl_->staleAfter = milliseconds;
    impl_->gauge.SetStaleAfter(std::chrono::milliseconds(milliseconds));
    emit staleAfterChanged(milliseconds);
}

void Gauge::setReadingState(ReadingState state) {
    if (state == ReadingState::Stale) {
        qCWarning(lcLiftviewGauge) << "setReadingState: refused, a reading turns stale by "
                                      "itself after the stale time";
        return;
    }
    impl_->gauge.SetReadingState(static_cast<::ReadingState>(state));
    if (state == impl_->state) return;
    impl_->state = state;
    UpdateGaugeFaceDescription(*this);
    emit readingStateChanged(state);
}

void Gauge::stop() {
    impl_->stopped = true;
    impl_->gauge.OnDestroy();
}

void Gauge::SetRange(double minimum, double maximum) { setRange(minimum, maximum); }
void Gauge::SetUnit(const QString& unit) { setUnit(unit); }
void Gauge::SetCaption(const QString& caption) { setCaption(caption); }
void Gauge::SetTarget(double value) { setTarget(value); }
bool Gauge::HasStarted() const { return isStarted(); }
void Gauge::Stop() { stop(); }

QSize Gauge::sizeHint() const {
    // The labels are drawn at a fixed share of the height: the height at which they come
    // out as tall as the widget's font, and the designed proportions.
    const double labelShare =
        double(ComputeHookGaugeGeometry(kDesignedSize.width(), kDesignedSize.height(), 0, 1, 0)
                   .fontHeight) /
        kDesignedSize.height();
    const int height = int(std::ceil(fontMetrics().height() / labelShare));
    return QSize(height * kDesignedSize.width() / kDesignedSize.height(), height)
        .expandedTo(kSmallestSize);
}

QSize Gauge::minimumSizeHint() const { return kSmallestSize; }

void Gauge::resizeEvent(QResizeEvent* event) {
    if (impl_->created) impl_->gauge.setGeometry(rect());
    impl_->focusFrame->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void Gauge::showEvent(QShowEvent* event) {
    // Started when first seen, so that the intro plays in front of the user; a gauge
    // stopped before that never starts.
    if (!impl_->created && !impl_->stopped) {
        impl_->created = true;
        CGauge& inner = impl_->gauge;
        const QColor background = palette().color(backgroundRole());
        IntroLook look;
        look.background = Argb(background);
        look.textColor = look.digitColor =
            Argb(ReadableTextColor(background, palette().color(foregroundRole())));
        look.text = impl_->introText;
        inner.SetIntroLook(look);
        inner.SetIntroEnabled(impl_->introEnabled);
        FollowTheme();
        inner.CreateGauge(this, rect(), 0);
        // The host decides whether the gauge takes the focus; the widget, not its inner
        // surface, is what the focus chain and assistive technology meet.
        inner.setFocusPolicy(Qt::NoFocus);
        impl_->focusFrame->raise();
    }
    QWidget::showEvent(event);
}

void Gauge::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            FollowTheme();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void Gauge::focusInEvent(QFocusEvent* event) {
    impl_->focusFrame->update();
    QWidget::focusInEvent(event);
}

void Gauge::focusOutEvent(QFocusEvent* event) {
    impl_->focusFrame->update();
    QWidget::focusOutEvent(event);
}

void Gauge::FollowTheme() {
    const QColor background = palette().color(backgroundRole());
    const QColor text = ReadableTextColor(background, palette().color(foregroundRole()));
    impl_->gauge.SetColors(Argb(background), Argb(text));
    // A face the host chose for the widget (or its window, or the application); otherwise
    // the one the gauge was designed with.
    const bool hostFace = font().resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
    impl_->gauge.SetFontFace(hostFace ? font().family() : kDesignedFace);
    updateGeometry();
}

}  // namespace liftview
