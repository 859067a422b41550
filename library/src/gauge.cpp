// The public gauge widget: a thin presentation of the gauge's host piece (gauge/host), which
// keeps what the host asked for and runs the engine. The widget forwards its setters, passes
// the host's signals on as its own and paints the engine's frames itself, the focus
// indicator over them.
#include "liftview/gauge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>
#include <limits>

#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/host/accessible_texts.h"
#include "gauge/host/gauge_host.h"
#include "gauge/host/label_style.h"
#include "gauge/window/front_frame_painting.h"
#include "gauge_accessibility.h"
#include "platform/drawing/graphics.h"

namespace liftview {
namespace {

constexpr QSize kSmallestSize(60, 100);
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

}  // namespace

struct Gauge::Impl {
    GaugeHost host;
    // The accessible name and description the gauge gave last: any other is the host's.
    QString givenName;
    QString givenDescription;

    void GiveName(QWidget& widget, const QString& caption) {
        if (!GaugeMayReplace(widget.accessibleName(), givenName)) return;
        givenName = caption;
        widget.setAccessibleName(caption);
    }
    void GiveDescription(QWidget& widget, const QString& description) {
        if (!GaugeMayReplace(widget.accessibleDescription(), givenDescription)) return;
        givenDescription = description;
        widget.setAccessibleDescription(description);
    }
};

Gauge::Gauge(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>()) {
    InstallGaugeWidgetAccessibility();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Every paint covers its whole area: the frame, and the background where there is none.
    setAttribute(Qt::WA_OpaquePaintEvent);

    GaugeHost& host = impl_->host;
    connect(&host, &GaugeHost::started, this, &Gauge::started);
    connect(&host, &GaugeHost::valueChanged, this, &Gauge::valueChanged);
    connect(&host, &GaugeHost::targetReached, this, [this](double value) {
        AnnounceGaugeWidgetValue(*this);
        emit targetReached(value);
    });
    connect(&host, &GaugeHost::rangeChanged, this, &Gauge::rangeChanged);
    connect(&host, &GaugeHost::targetChanged, this, &Gauge::targetChanged);
    connect(&host, &GaugeHost::unitChanged, this, &Gauge::unitChanged);
    // The widget itself is what assistive technology meets, named by the caption and
    // described by the reading unless the host names or describes it itself.
    connect(&host, &GaugeHost::captionChanged, this,
            [this](const QString& caption) { impl_->GiveName(*this, caption); });
    connect(&host, &GaugeHost::captionChanged, this, &Gauge::captionChanged);
    connect(&host, &GaugeHost::decimalsChanged, this, &Gauge::decimalsChanged);
    connect(&host, &GaugeHost::introEnabledChanged, this, &Gauge::introEnabledChanged);
    connect(&host, &GaugeHost::introTextChanged, this, &Gauge::introTextChanged);
    connect(&host, &GaugeHost::limitsChanged, this, &Gauge::limitsChanged);
    connect(&host, &GaugeHost::staleAfterChanged, this, &Gauge::staleAfterChanged);
    connect(&host, &GaugeHost::readingStateChanged, this, &Gauge::readingStateChanged);
    connect(&host, &GaugeHost::zoneChanged, this, &Gauge::zoneChanged);
    connect(&host, &GaugeHost::descriptionChanged, this,
            [this](const QString& description) { impl_->GiveDescription(*this, description); });
    connect(&host.Engine(), &FrameEngine::FramesReady, this,
            [this](const QRegion& area, bool whole) {
                if (whole)
                    update();
                else
                    update(area);
            });
    impl_->GiveDescription(*this, host.Description());
}

// The host's engine stops its worker before anything the worker uses goes away.
Gauge::~Gauge() = default;

double Gauge::minimum() const { return impl_->host.Settings().Minimum(); }
double Gauge::maximum() const { return impl_->host.Settings().Maximum(); }
double Gauge::target() const { return impl_->host.Settings().Target(); }
double Gauge::value() const { return impl_->host.Value(); }
QString Gauge::unit() const { return impl_->host.Settings().Unit(); }
QString Gauge::caption() const { return impl_->host.Settings().Caption(); }
int Gauge::decimals() const { return impl_->host.Settings().Decimals(); }
bool Gauge::isIntroEnabled() const { return impl_->host.Settings().IntroEnabled(); }
QString Gauge::introText() const { return impl_->host.Settings().IntroText(); }
bool Gauge::isStarted() const { return impl_->host.IsStarted(); }
double Gauge::lowerLimit() const { return impl_->host.Settings().LowerLimit(); }
double Gauge::lowerWarning() const { return impl_->host.Settings().LowerWarning(); }
double Gauge::upperWarning() const { return impl_->host.Settings().UpperWarning(); }
double Gauge::upperLimit() const { return impl_->host.Settings().UpperLimit(); }
bool Gauge::hasLowerLimit() const { return !std::isnan(lowerLimit()); }
bool Gauge::hasLowerWarning() const { return !std::isnan(lowerWarning()); }
bool Gauge::hasUpperWarning() const { return !std::isnan(upperWarning()); }
bool Gauge::hasUpperLimit() const { return !std::isnan(upperLimit()); }
int Gauge::staleAfter() const { return impl_->host.Settings().StaleAfterMs(); }
Gauge::ReadingState Gauge::readingState() const { return impl_->host.Settings().State(); }
Gauge::Zone Gauge::zone() const { return impl_->host.Settings().Zone(); }

void Gauge::setRange(double minimum, double maximum) { impl_->host.SetRange(minimum, maximum); }
void Gauge::setMinimum(double minimum) { impl_->host.SetMinimum(minimum); }
void Gauge::setMaximum(double maximum) { impl_->host.SetMaximum(maximum); }
void Gauge::setTarget(double target) { impl_->host.SetTarget(target); }
void Gauge::setIntegerTarget(int target) { setTarget(target); }
void Gauge::setUnit(const QString& unit) { impl_->host.SetUnit(unit); }
void Gauge::setCaption(const QString& caption) { impl_->host.SetCaption(caption); }
void Gauge::setDecimals(int decimals) { impl_->host.SetDecimals(decimals); }
void Gauge::setIntroEnabled(bool enabled) { impl_->host.SetIntroEnabled(enabled); }
void Gauge::setIntroText(const QString& text) { impl_->host.SetIntroText(text); }
bool Gauge::setLimits(double lowerLimit, double lowerWarning, double upperWarning,
                      double upperLimit) {
    return impl_->host.SetLimits(lowerLimit, lowerWarning, upperWarning, upperLimit);
}
void Gauge::setLowerLimit(double value) { impl_->host.SetLowerLimit(value); }
void Gauge::setLowerWarning(double value) { impl_->host.SetLowerWarning(value); }
void Gauge::setUpperWarning(double value) { impl_->host.SetUpperWarning(value); }
void Gauge::setUpperLimit(double value) { impl_->host.SetUpperLimit(value); }
void Gauge::resetLowerLimit() { setLowerLimit(kUnset); }
void Gauge::resetLowerWarning() { setLowerWarning(kUnset); }
void Gauge::resetUpperWarning() { setUpperWarning(kUnset); }
void Gauge::resetUpperLimit() { setUpperLimit(kUnset); }
void Gauge::setStaleAfter(int milliseconds) { impl_->host.SetStaleAfter(milliseconds); }
void Gauge::setReadingState(ReadingState state) { impl_->host.SetReadingState(state); }
void Gauge::stop() { impl_->host.Stop(); }

void Gauge::SetRange(double minimum, double maximum) { setRange(minimum, maximum); }
void Gauge::SetUnit(const QString& unit) { setUnit(unit); }
void Gauge::SetCaption(const QString& caption) { setCaption(caption); }
void Gauge::SetTarget(double value) { setTarget(value); }
bool Gauge::HasStarted() const { return isStarted(); }
void Gauge::Stop() { stop(); }

QSize Gauge::sizeHint() const {
    // The labels are drawn at a fixed share of the height: the height at which they come
    // out as tall as the widget's font, and the designed proportions.
    constexpr QSize designed = GaugeHost::kDesignedSize;
    const double labelShare =
        double(ComputeHookGaugeGeometry(designed.width(), designed.height(), 0, 1, 0).fontHeight) /
        designed.height();
    const int height = int(std::ceil(fontMetrics().height() / labelShare));
    return QSize(height * designed.width() / designed.height(), height).expandedTo(kSmallestSize);
}

QSize Gauge::minimumSizeHint() const { return kSmallestSize; }

void Gauge::paintEvent(QPaintEvent* event) {
    KeepSurfaceRatio();
    platform::Graphics graphics(this);
    // Where no frame lies (before the first, or while a resize is being drawn) the widget
    // shows its background.
    const QRegion bare = PaintFrontFrame(graphics, impl_->host.Engine(), event->region());
    QPainter& painter = graphics.Painter();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    for (const QRect& rect : bare) painter.fillRect(rect, palette().color(group, backgroundRole()));
    if (!hasFocus()) return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    // Styles that draw no focus rectangle of their own still show where the focus is.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool Gauge::event(QEvent* event) {
    // On another screen the ratio may be another; the next frame is made for it.
    if (event->type() == QEvent::ScreenChangeInternal) KeepSurfaceRatio();
    return QWidget::event(event);
}

void Gauge::resizeEvent(QResizeEvent* event) {
    impl_->host.Engine().SetSurfaceSize(event->size());
    QWidget::resizeEvent(event);
}

void Gauge::showEvent(QShowEvent* event) {
    // Started when first seen, so that the intro plays in front of the user; a gauge
    // stopped before that never starts.
    if (!impl_->host.HasBegun()) {
        FollowTheme();
        impl_->host.Start(size(), devicePixelRatioF());
    }
    KeepSurfaceRatio();
    QWidget::showEvent(event);
}

void Gauge::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
            FollowTheme();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void Gauge::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void Gauge::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void Gauge::FollowTheme() {
    // A face, size, weight or slant the host chose for the widget (or its window, or the
    // application); otherwise the design's: Tahoma, as tall as the widget's height allows.
    const QFont& font = this->font();
    const uint chosen = font.resolveMask();
    const bool hostFace = chosen & (QFont::FamilyResolved | QFont::FamiliesResolved);
    const QString face = hostFace ? font.family() : GaugeHost::DesignedFace();
    const ChosenFontParts parts{(chosen & QFont::SizeResolved) != 0,
                                (chosen & QFont::WeightResolved) != 0,
                                (chosen & QFont::StyleResolved) != 0};
    // A disabled gauge looks disabled, as the style draws any other widget: the palette's
    // Disabled group. The Active group otherwise, so that the frames do not change with
    // the window's activation.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    impl_->host.FollowTheme(palette().color(group, backgroundRole()),
                            palette().color(group, foregroundRole()), face,
                            LabelStyleOf(font, face, parts), !isEnabled());
    updateGeometry();
}

void Gauge::KeepSurfaceRatio() {
    ::KeepSurfaceRatio(*this, impl_->host.Engine());
}

}  // namespace liftview
