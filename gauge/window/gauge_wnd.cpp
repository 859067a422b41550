#include "gauge/window/gauge_wnd.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "gauge/window/front_frame_painting.h"
#include "gauge/window/gauge_accessible.h"
#include "platform/drawing/graphics.h"

CGaugeWnd::CGaugeWnd() : CGaugeWnd(std::make_unique<FrameEngine>()) {}

CGaugeWnd::CGaugeWnd(std::unique_ptr<FrameEngine> engine) : engine_(std::move(engine)) {
    InstallGaugeAccessibility();
    // The front frame covers the whole client area: nothing needs erasing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(engine_.get(), &FrameEngine::FramesReady, this, &CGaugeWnd::OnFramesReady);
    connect(engine_.get(), &FrameEngine::ReadingPresented, this,
            &CGaugeWnd::OnReadingPresented);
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
    return engine_->Start(rect.size(), devicePixelRatioF());
}

void CGaugeWnd::OnDestroy() {
    engine_->Stop();
}

void CGaugeWnd::SetIntroLook(const IntroLook& look) {
    engine_->SetIntroLook(look);
}

void CGaugeWnd::SetIntroEnabled(bool enabled) {
    engine_->SetIntroEnabled(enabled);
}

void CGaugeWnd::OnReadingPresented(bool valueChanged, bool statusChanged) {
    if (valueChanged) AnnounceGaugeReading(*this);
    if (statusChanged) {
        AnnounceGaugeStatus(*this);
        emit ShownStatusChanged();
    }
}

void CGaugeWnd::OnFramesReady(const QRegion& area, bool whole) {
    if (whole)
        update();
    else
        update(area);
}

bool CGaugeWnd::event(QEvent* event) {
    // On another screen the ratio may be another; the next frame is made for it.
    if (event->type() == QEvent::ScreenChangeInternal) KeepSurfaceMetrics();
    return QWidget::event(event);
}

void CGaugeWnd::paintEvent(QPaintEvent* event) {
    KeepSurfaceMetrics();
    platform::Graphics graphics(this);
    // Nothing else is drawn: the class has no background, and a frame covers the client
    // area once it is made at the client size.
    PaintFrontFrame(graphics, *engine_, event->region());
}

void CGaugeWnd::resizeEvent(QResizeEvent* event) {
    engine_->SetSurfaceSize(event->size());
    KeepSurfaceMetrics();
    QWidget::resizeEvent(event);
}

void CGaugeWnd::showEvent(QShowEvent* event) {
    KeepSurfaceMetrics();
    QWidget::showEvent(event);
}

void CGaugeWnd::KeepSurfaceMetrics() {
    KeepSurfaceRatio(*this, *engine_);
}
