#include "gauge/engine/frame_engine.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <utility>

#include "gauge/drawing/intro_frame.h"
#include "platform/drawing/system_colors.h"

namespace {

// The shared render threads end with the application: their drawing holds Qt's per-thread
// font and painter state, which must go before Qt's own does.
void EndRenderThreadsWithTheApplication() {
    static QCoreApplication* registeredFor = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application == registeredFor) return;
    registeredFor = application;
    qAddPostRoutine([] { RenderThreads::Shared().EndThreads(); });
}

std::uint64_t PackSize(int width, int height) {
    return (std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height);
}

}  // namespace

FrameEngine::FrameEngine()
    : windowColor(
          platform::OpaqueArgbFromColorRef(platform::GetSysColor(platform::SysColor::ButtonFace))) {}

FrameEngine::~FrameEngine() {
    Stop();
}

bool FrameEngine::Start(QSize size, double ratio) {
    clientSize_.store(PackSize(size.width(), size.height()), std::memory_order_release);
    surfaceRatio_.store(ratio, std::memory_order_release);
    bool made = false;
    {
        // No worker yet, but the front surface is only ever touched under its lock.
        std::lock_guard lock(frontLock);
        if (!frontSurface.HasImage()) {
            CreateSurface(frontSurface, size.width(), size.height(), ratio);
            made = true;
        }
    }
    if (made) OnSurfaceResized(size.width(), size.height());
    EndRenderThreadsWithTheApplication();
    return worker.Start([this] { return RenderTick(this); },
                        std::chrono::milliseconds(frameInterval));
}

void FrameEngine::Stop() {
    worker.StopWorker();
}

bool FrameEngine::UpdateFrame() {
    return false;
}

void FrameEngine::OnSurfaceResized(int, int) {}

void FrameEngine::OnFramePresented() {}

void FrameEngine::SetIntroLook(const IntroLook& look) {
    if (!worker.HasThread()) introLook_ = look;
}

void FrameEngine::SetIntroEnabled(bool enabled) {
    if (!worker.HasThread()) introFrame = enabled ? 0 : kIntroFrames;
}

void FrameEngine::SetSurfaceSize(QSize size) {
    const std::uint64_t packed = PackSize(size.width(), size.height());
    if (clientSize_.exchange(packed, std::memory_order_acq_rel) != packed) WakeWorker();
}

void FrameEngine::SetSurfaceRatio(double ratio) {
    // Called from every paint too: only a ratio that differs wakes the worker.
    if (surfaceRatio_.exchange(ratio, std::memory_order_acq_rel) != ratio) WakeWorker();
}

QSize FrameEngine::ClientSize() const {
    const std::uint64_t packed = clientSize_.load(std::memory_order_acquire);
    return QSize(int(std::uint32_t(packed >> 32)), int(std::uint32_t(packed)));
}

double FrameEngine::SurfaceRatio() const {
    return surfaceRatio_.load(std::memory_order_acquire);
}

QImage FrameEngine::FrontImage() const {
    framesShared_.store(true, std::memory_order_release);
    QImage image;
    WithFrontFrame([&](const platform::Bitmap* frame) {
        if (frame) image = frame->Image();
    });
    return image;
}

bool FrameEngine::RenderTick(FrameEngine* engine) {
    if (engine->introFrame >= kIntroFrames) return engine->UpdateFrame();
    const int digit = 3 - engine->introFrame / 20;
    ++engine->introFrame;
    const QSize size = engine->ClientSize();
    const IntroLook look =
        engine->introLook_ ? *engine->introLook_ : ProgramIntroLook(engine->windowColor);
    const IntroFrameInputs inputs{digit, size, engine->SurfaceRatio(), look.background};
    // The intro's frames follow one another whatever they show.
    if (engine->shownIntro_ == inputs) return true;
    BitmapSlot back;
    DrawIntroFrame(back, look, size.width(), size.height(), digit, inputs.ratio);
    if (!back.HasImage()) return true;
    engine->HandOver(back);
    engine->shownIntro_ = inputs;
    return true;
}

void FrameEngine::HandOver(BitmapSlot& back, const GaugeReading& reading,
                           const std::optional<QRegion>& changed) {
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
    // Queued to the owner's thread with this engine as its context: the worker never
    // touches the presentation, and Qt drops the call if the engine is destroyed first.
    // The method is looked up once; the call carries no data of its own (what it reports
    // waits under reportLock_), so nothing the worker writes travels through Qt's queue.
    static const QMetaMethod frameReady =
        staticMetaObject.method(staticMetaObject.indexOfMethod("OnFrameReady()"));
    if (!repaintPending_.exchange(true, std::memory_order_acq_rel))
        frameReady.invoke(this, Qt::QueuedConnection);
}

void FrameEngine::OnFrameReady() {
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
        const bool valueChanged = reading.value != before.value ||
                                  reading.minimum != before.minimum ||
                                  reading.maximum != before.maximum || reading.text != before.text;
        // The age of a stale reading alone is no news: it would be one event a second.
        const bool statusChanged = !before.text.isEmpty() && (reading.state != before.state ||
                                                              reading.zone != before.zone);
        if (valueChanged || statusChanged) emit ReadingPresented(valueChanged, statusChanged);
    }
    if (whole || !area.isEmpty()) emit FramesReady(area, whole);
    OnFramePresented();
}
