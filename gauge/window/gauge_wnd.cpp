#include "gauge/window/gauge_wnd.h"

#include "gauge/window/gauge_accessible.h"

#include <QCursor>
#include <QMetaObject>
#include <QResizeEvent>
#include <QShowEvent>
#include <utility>

#include "gauge/drawing/intro_frame.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/system_colors.h"

namespace {

std::uint64_t PackSize(int width, int height) {
    return (std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height);
}

}  // namespace

CGaugeWnd::CGaugeWnd()
    : windowColor(
          platform::OpaqueArgbFromColorRef(platform::GetSysColor(platform::SysColor::ButtonFace))) {
    threadData.window = this;
    InstallGaugeAccessibility();
    // The front frame covers the whole client area: nothing needs erasing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CGaugeWnd::~CGaugeWnd() {
    OnDestroy();
}

bool CGaugeWnd::CreateGauge(QWidget* parent, const QRect& rect, int id) {
    setParent(parent);
    setGeometry(rect);
    controlId_ = id;
    setProperty("controlId", id);
    setFocusPolicy(Qt::TabFocus);
    setVisible(true);
    setCursor(Qt::ArrowCursor);
    clientSize_.store(PackSize(rect.width(), rect.height()), std::memory_order_release);
    KeepSurfaceMetrics();

    bool made = false;
    {
        // No worker yet, but the front surface is only ever touched under its lock.
        std::lock_guard lock(frontLock);
        if (!frontSurface.HasImage()) {
            CreateSurface(frontSurface, rect.width(), rect.height(), SurfaceRatio());
            made = true;
        }
    }
    if (made) OnSurfaceResized(rect.width(), rect.height());
    return worker.Start(&threadData);
}

void CGaugeWnd::OnDestroy() {
    worker.StopWorker();
}

void CGaugeWnd::UpdateFrame() {
    // Under valueLock so that a target's wake-up is either before this reset (and the
    // frame under way shows it) or after it (and wakes the worker again).
    std::lock_guard lock(valueLock);
    if (worker.HasThread()) worker.wakeEvent.Reset();
}

void CGaugeWnd::WakeWorker() {
    if (worker.HasThread()) worker.wakeEvent.Set();
}

void CGaugeWnd::OnSurfaceResized(int, int) {}

void CGaugeWnd::OnFramePresented() {}

void CGaugeWnd::SetIntroLook(const IntroLook& look) {
    if (!worker.HasThread()) introLook_ = look;
}

void CGaugeWnd::SetIntroEnabled(bool enabled) {
    if (!worker.HasThread()) introFrame = enabled ? 0 : kIntroFrames;
}

void CGaugeWnd::RenderTick(CGaugeWnd* window) {
    if (window->introFrame >= kIntroFrames) {
        window->UpdateFrame();
        return;
    }
    const int digit = 3 - window->introFrame / 20;
    ++window->introFrame;
    const QSize size = window->ClientSize();
    const IntroLook look =
        window->introLook_ ? *window->introLook_ : ProgramIntroLook(window->windowColor);
    const IntroFrameInputs inputs{digit, size, window->SurfaceRatio(), look.background};
    if (window->shownIntro_ == inputs) return;
    BitmapSlot back;
    DrawIntroFrame(back, look, size.width(), size.height(), digit, inputs.ratio);
    if (!back.HasImage()) return;
    window->HandOver(back);
    window->shownIntro_ = inputs;
}

QSize CGaugeWnd::ClientSize() const {
    const std::uint64_t packed = clientSize_.load(std::memory_order_acquire);
    return QSize(int(std::uint32_t(packed >> 32)), int(std::uint32_t(packed)));
}

double CGaugeWnd::SurfaceRatio() const {
    return surfaceRatio_.load(std::memory_order_acquire);
}

void CGaugeWnd::HandOver(BitmapSlot& back, const GaugeReading& reading,
                         const std::optional<QRect>& changed) {
    if (!back.HasImage()) return;
    {
        std::lock_guard lock(frontLock);
        frontSurface.Swap(back);
    }
    handOvers_.fetch_add(1, std::memory_order_acq_rel);
    {
        std::lock_guard lock(reportLock_);
        if (!reading.text.isEmpty()) pendingReading_ = reading;
        if (changed)
            pendingArea_ += *changed;
        else
            pendingWhole_ = true;
    }
    // Queued to the UI thread with this widget as its receiver: the worker never touches
    // widget state, and Qt drops the call if the widget is destroyed first.
    if (!repaintPending_.exchange(true, std::memory_order_acq_rel))
        QMetaObject::invokeMethod(this, "OnFrameReady", Qt::QueuedConnection);
    ReleaseSlot(back);
}

void CGaugeWnd::OnFrameReady() {
    repaintPending_.store(false, std::memory_order_release);
    GaugeReading reading;
    QRegion area;
    bool whole = false;
    {
        std::lock_guard lock(reportLock_);
        reading = pendingReading_;
        area = pendingArea_;
        whole = pendingWhole_;
        pendingArea_ = QRegion();
        pendingWhole_ = false;
    }
    if (!reading.text.isEmpty() && reading != reading_) {
        const GaugeReading before = std::exchange(reading_, reading);
        if (reading.value != before.value || reading.minimum != before.minimum ||
            reading.maximum != before.maximum || reading.text != before.text)
            AnnounceGaugeReading(*this);
        // The age of a stale reading alone is not announced: it would be one event a second.
        if (!before.text.isEmpty() &&
            (reading.state != before.state || reading.zone != before.zone)) {
            AnnounceGaugeStatus(*this);
            emit ShownStatusChanged();
        }
    }
    if (whole)
        update();
    else if (!area.isEmpty())
        update(area);
    OnFramePresented();
}

bool CGaugeWnd::event(QEvent* event) {
    // On another screen the ratio may be another; the next frame is made for it.
    if (event->type() == QEvent::ScreenChangeInternal) KeepSurfaceMetrics();
    return QWidget::event(event);
}

void CGaugeWnd::paintEvent(QPaintEvent*) {
    KeepSurfaceMetrics();
    platform::Graphics graphics(this);
    std::lock_guard lock(frontLock);
    graphics.SetSmoothingMode(platform::SmoothingMode::Default);
    // Frames are made at the widget's device-pixel size: one image pixel per screen pixel.
    if (const platform::Bitmap* image = frontSurface.image())
        graphics.DrawImageInDevicePixels(image);
}

void CGaugeWnd::resizeEvent(QResizeEvent* event) {
    const std::uint64_t size = PackSize(event->size().width(), event->size().height());
    if (clientSize_.exchange(size, std::memory_order_acq_rel) != size) WakeWorker();
    KeepSurfaceMetrics();
    QWidget::resizeEvent(event);
}

void CGaugeWnd::showEvent(QShowEvent* event) {
    KeepSurfaceMetrics();
    QWidget::showEvent(event);
}

void CGaugeWnd::KeepSurfaceMetrics() {
    // Called from every paint too: only a ratio that differs wakes the worker.
    const double ratio = devicePixelRatioF();
    if (surfaceRatio_.exchange(ratio, std::memory_order_acq_rel) != ratio) WakeWorker();
}
