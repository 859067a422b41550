// The public gauge widget: a thin frame around the program's own CGauge, which fills it.
#include "liftview/gauge.h"

#include <QResizeEvent>
#include <QShowEvent>

#include "gauge/window/gauge.h"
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

// The size the program itself gives its gauge.
constexpr QSize kPreferredSize(228, 352);
constexpr QSize kSmallestSize(60, 100);

}  // namespace

struct Gauge::Impl {
    CGauge gauge;
    bool created = false;
};

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    StartGraphicsOnce();
    impl_ = std::make_unique<Impl>();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The inner gauge's destructor stops its thread; it is a member of Impl, so that happens
// before QWidget's destructor, which would otherwise delete it as a child.
Gauge::~Gauge() = default;

void Gauge::SetRange(double minimum, double maximum) { impl_->gauge.SetRange(minimum, maximum); }
void Gauge::SetUnit(const QString& unit) { impl_->gauge.SetUnit(unit); }

void Gauge::SetCaption(const QString& caption) {
    impl_->gauge.SetCaption(caption);
    setAccessibleName(caption);
}

void Gauge::SetTarget(double value) { impl_->gauge.SetTargetValue(value); }

// The public states are the gauge's own, in the same order.
static_assert(int(Gauge::State::Waiting) == int(ReadingState::Waiting) &&
              int(Gauge::State::Live) == int(ReadingState::Live) &&
              int(Gauge::State::Stale) == int(ReadingState::Stale) &&
              int(Gauge::State::Lost) == int(ReadingState::Lost));

void Gauge::SetState(State state) { impl_->gauge.SetReadingState(ReadingState(int(state))); }
Gauge::State Gauge::CurrentState() const { return State(int(impl_->gauge.State())); }

void Gauge::SetStaleAfter(std::chrono::milliseconds staleAfter) {
    impl_->gauge.SetStaleAfter(staleAfter);
}

bool Gauge::SetLimits(std::optional<double> lowerLimit, std::optional<double> lowerWarning,
                      std::optional<double> upperWarning, std::optional<double> upperLimit) {
    return impl_->gauge.SetLimits({lowerLimit, lowerWarning, upperWarning, upperLimit});
}
bool Gauge::HasStarted() const { return impl_->gauge.HasStarted(); }
void Gauge::Stop() { impl_->gauge.OnDestroy(); }

QSize Gauge::sizeHint() const { return kPreferredSize; }
QSize Gauge::minimumSizeHint() const { return kSmallestSize; }

void Gauge::resizeEvent(QResizeEvent* event) {
    if (impl_->created) impl_->gauge.setGeometry(rect());
    QWidget::resizeEvent(event);
}

void Gauge::showEvent(QShowEvent* event) {
    // Started when first seen, so that the intro plays in front of the user.
    if (!impl_->created) {
        impl_->created = true;
        impl_->gauge.CreateGauge(this, rect(), 0);
    }
    QWidget::showEvent(event);
}

}  // namespace liftview
