// The public gauge widget: a frame around the program's own CGauge, which fills it. The
// frame keeps what the host asked for (the getters answer from it), hands it to the inner
// gauge, and turns the inner gauge's frame reports into Qt's signals.
#include "liftview/gauge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QShowEvent>
#include <chrono>
#include <cmath>
#include <limits>

#include "face/gauge_settings.h"
#include "face/gauge_translations.h"
#include "face/readable_colors.h"
#include "focus_frame.h"
#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/window/gauge.h"
#include "gauge_accessibility.h"
#include "platform/drawing/graphics_startup.h"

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

platform::ARGB Argb(const QColor& colour) { return colour.rgba() | 0xFF000000u; }

}  // namespace

struct Gauge::Impl {
    CGauge gauge;
    FocusFrame* focusFrame = nullptr;  // a child of the widget
    bool created = false;
    bool stopped = false;
    GaugeSettings settings;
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
        const bool stateChanged = impl_->settings.TakeState(impl_->gauge.State());
        const bool zoneChanged = impl_->settings.TakeZone(impl_->gauge.Zone());
        if (!stateChanged && !zoneChanged) return;
        UpdateGaugeFaceDescription(*this);
        if (stateChanged) emit readingStateChanged(readingState());
        if (zoneChanged) emit this->zoneChanged(zone());
    });
    UpdateGaugeFaceDescription(*this);
}

// The inner gauge's destructor stops its thread; it is a member of Impl, so that happens
// before QWidget's destructor, which would otherwise delete it as a child.
Gauge::~Gauge() = default;

double Gauge::minimum() const { return impl_->settings.Minimum(); }
double Gauge::maximum() const { return impl_->settings.Maximum(); }
double Gauge::target() const { return impl_->settings.Target(); }
double Gauge::value() const { return impl_->gauge.ShownValue(); }
QString Gauge::unit() const { return impl_->settings.Unit(); }
QString Gauge::caption() const { return impl_->settings.Caption(); }
int Gauge::decimals() const { return impl_->settings.Decimals(); }
bool Gauge::isIntroEnabled() const { return impl_->settings.IntroEnabled(); }
QString Gauge::introText() const { return impl_->settings.IntroText(); }
bool Gauge::isStarted() const { return impl_->gauge.HasStarted(); }
double Gauge::lowerLimit() const { return impl_->settings.LowerLimit(); }
double Gauge::lowerWarning() const { return impl_->settings.LowerWarning(); }
double Gauge::upperWarning() const { return impl_->settings.UpperWarning(); }
double Gauge::upperLimit() const { return impl_->settings.UpperLimit(); }
int Gauge::staleAfter() const { return impl_->settings.StaleAfterMs(); }
Gauge::ReadingState Gauge::readingState() const {
    return static_cast<ReadingState>(impl_->settings.State());
}
Gauge::Zone Gauge::zone() const { return static_cast<Zone>(impl_->settings.Zone()); }

void Gauge::setRange(double minimum, double maximum) {
    if (impl_->settings.SetRange(minimum, maximum) != Setting::Changed) return;
    impl_->gauge.SetRange(minimum, impl_->settings.DrawnMaximum());
    emit rangeChanged(minimum, maximum);
}

void Gauge::setMinimum(double minimum) {
    if (impl_->settings.SetMinimum(minimum) != Setting::Changed) return;
    impl_->gauge.SetRange(this->minimum(), impl_->settings.DrawnMaximum());
    emit rangeChanged(this->minimum(), maximum());
}

void Gauge::setMaximum(double maximum) {
    if (impl_->settings.SetMaximum(maximum) != Setting::Changed) return;
    impl_->gauge.SetRange(minimum(), impl_->settings.DrawnMaximum());
    emit rangeChanged(minimum(), this->maximum());
}

void Gauge::setTarget(double target) {
    const Setting setting = impl_->settings.SetTarget(target);
    if (setting == Setting::Refused) return;
    impl_->gauge.SetTargetValue(target);
    if (setting == Setting::Changed) emit targetChanged(target);
    // A target makes the reading live; the zone follows the target, not the eased hook
    // (normal while there is no value).
    if (impl_->settings.TakeState(::ReadingState::Live)) emit readingStateChanged(readingState());
    if (impl_->settings.TakeZone(impl_->gauge.Zone())) emit zoneChanged(zone());
    UpdateGaugeFaceDescription(*this);
}

void Gauge::setUnit(const QString& unit) {
    if (impl_->settings.SetUnit(unit) != Setting::Changed) return;
    impl_->gauge.SetUnit(unit);
    UpdateGaugeFaceDescription(*this);
    emit unitChanged(unit);
}

void Gauge::setCaption(const QString& caption) {
    if (impl_->settings.SetCaption(caption) != Setting::Changed) return;
    impl_->gauge.SetCaption(caption);
    // The widget itself is what assistive technology meets; the inner gauge stays unnamed.
    impl_->gauge.setAccessibleName(QString());
    setAccessibleName(caption);
    emit captionChanged(caption);
}

void Gauge::setDecimals(int decimals) {
    if (impl_->settings.SetDecimals(decimals) != Setting::Changed) return;
    impl_->gauge.SetDecimals(this->decimals());
    UpdateGaugeFaceDescription(*this);
    emit decimalsChanged(this->decimals());
}

void Gauge::setIntroEnabled(bool enabled) {
    if (impl_->settings.SetIntroEnabled(enabled) == Setting::Changed)
        emit introEnabledChanged(enabled);
}

void Gauge::setIntroText(const QString& text) {
    if (impl_->settings.SetIntroText(text) == Setting::Changed) emit introTextChanged(text);
}

bool Gauge::setLimits(double lowerLimit, double lowerWarning, double upperWarning,
                      double upperLimit) {
    const Setting setting =
        impl_->settings.SetLimits(lowerLimit, lowerWarning, upperWarning, upperLimit);
    if (setting != Setting::Changed) return setting == Setting::Unchanged;
    impl_->gauge.SetLimits(impl_->settings.Limits());
    emit limitsChanged();
    if (impl_->settings.TakeZone(impl_->gauge.Zone())) emit zoneChanged(zone());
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
    if (impl_->settings.SetStaleAfter(milliseconds) != Setting::Changed) return;
    impl_->gauge.SetStaleAfter(std::chrono::milliseconds(milliseconds));
    emit staleAfterChanged(milliseconds);
}

void Gauge::setReadingState(ReadingState state) {
    const Setting setting = impl_->settings.SetReadingState(static_cast<::ReadingState>(state));
    if (setting == Setting::Refused) return;
    impl_->gauge.SetReadingState(static_cast<::ReadingState>(state));
    if (setting == Setting::Unchanged) return;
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
        look.text = impl_->settings.IntroText();
        inner.SetIntroLook(look);
        inner.SetIntroEnabled(impl_->settings.IntroEnabled());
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
