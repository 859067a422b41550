#include "hook_gauge_item.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <limits>
#include <memory>

#include "gauge/host/label_style.h"
#include "hook_gauge_accessibility.h"

namespace liftview {
namespace {

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// A frame on screen: a texture node that owns the texture of the frame it shows, and lets
// the last one go only once the next is in place.
class FrameNode : public QSGSimpleTextureNode {
public:
    FrameNode() { setFiltering(QSGTexture::Nearest); }
    void Show(std::unique_ptr<QSGTexture> texture) {
        setTexture(texture.get());
        texture_ = std::move(texture);
    }

private:
    std::unique_ptr<QSGTexture> texture_;
};

}  // namespace

HookGaugeItem::HookGaugeItem(QQuickItem* parent) : QQuickItem(parent) {
    InstallHookGaugeAccessibility();
    setFlag(ItemHasContents);
    setImplicitSize(GaugeHost::kDesignedSize.width(), GaugeHost::kDesignedSize.height());

    GaugeEngine& engine = host_.Engine();
    connect(&engine, &FrameEngine::FramesReady, this, &HookGaugeItem::TakeFrames);
    connect(&engine, &FrameEngine::ReadingPresented, this, [this](bool valueChanged, bool) {
        if (valueChanged) AnnounceHookGaugeValue(*this);
    });
    connect(&host_, &GaugeHost::started, this, &HookGaugeItem::started);
    connect(&host_, &GaugeHost::valueChanged, this, &HookGaugeItem::valueChanged);
    connect(&host_, &GaugeHost::targetReached, this, &HookGaugeItem::targetReached);
    connect(&host_, &GaugeHost::rangeChanged, this, &HookGaugeItem::rangeChanged);
    connect(&host_, &GaugeHost::targetChanged, this, &HookGaugeItem::targetChanged);
    connect(&host_, &GaugeHost::unitChanged, this, &HookGaugeItem::unitChanged);
    connect(&host_, &GaugeHost::captionChanged, this, [this](const QString& caption) {
        if (isComponentComplete()) NameHookGauge(*this, caption, givenName_);
        emit captionChanged(caption);
    });
    connect(&host_, &GaugeHost::decimalsChanged, this, &HookGaugeItem::decimalsChanged);
    connect(&host_, &GaugeHost::introEnabledChanged, this, &HookGaugeItem::introEnabledChanged);
    connect(&host_, &GaugeHost::introTextChanged, this, &HookGaugeItem::introTextChanged);
    connect(&host_, &GaugeHost::limitsChanged, this, &HookGaugeItem::limitsChanged);
    connect(&host_, &GaugeHost::staleAfterChanged, this, &HookGaugeItem::staleAfterChanged);
    connect(&host_, &GaugeHost::readingStateChanged, this, &HookGaugeItem::readingStateChanged);
    connect(&host_, &GaugeHost::zoneChanged, this, &HookGaugeItem::zoneChanged);
    connect(&host_, &GaugeHost::descriptionChanged, this, [this](const QString& description) {
        // An item counts as complete until QML begins it: attached properties made before
        // then would be lost to QML's own bookkeeping.
        if (isComponentComplete()) DescribeHookGauge(*this, description, givenDescription_);
        emit descriptionChanged();
    });
    // The application's font is the host's choice of face when the window has none.
    qGuiApp->installEventFilter(this);
}

HookGaugeItem::~HookGaugeItem() = default;

void HookGaugeItem::resetLowerLimit() { setLowerLimit(kUnset); }
void HookGaugeItem::resetLowerWarning() { setLowerWarning(kUnset); }
void HookGaugeItem::resetUpperWarning() { setUpperWarning(kUnset); }
void HookGaugeItem::resetUpperLimit() { setUpperLimit(kUnset); }

void HookGaugeItem::setReadingState(ReadingState state) {
    // QML assigns a declaration's properties in no order the author sees; the state it
    // declares holds over the target it declares.
    if (!isComponentComplete() && state != ReadingState::Stale) declaredState_ = state;
    host_.SetReadingState(state);
}

void HookGaugeItem::componentComplete() {
    QQuickItem::componentComplete();
    if (declaredState_) setReadingState(*declaredState_);
    // The palette, inherited from the window, exists once the item stands in its tree.
    connect(this, SIGNAL(paletteChanged()), this, SLOT(FollowTheme()));
    connect(this, &QQuickItem::enabledChanged, this, &HookGaugeItem::FollowTheme);
    NameHookGauge(*this, caption(), givenName_);
    DescribeHookGauge(*this, description(), givenDescription_);
    FollowWindow(window());
    StartWhenReady();
}

bool HookGaugeItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange) FollowTheme();
    return QQuickItem::eventFilter(watched, event);
}

void HookGaugeItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    host_.Engine().SetSurfaceSize(size().toSize());
    StartWhenReady();
}

void HookGaugeItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        FollowWindow(data.window);
        StartWhenReady();
    } else if (change == ItemDevicePixelRatioHasChanged && window()) {
        host_.Engine().SetSurfaceRatio(window()->effectiveDevicePixelRatio());
    }
}

void HookGaugeItem::FollowWindow(QQuickWindow* window) {
    if (window == window_) return;
    disconnect(fontConnection_);
    window_ = window;
    if (!window) return;
    host_.Engine().SetSurfaceRatio(window->effectiveDevicePixelRatio());
    // A window with a font of its own (an ApplicationWindow) gives the labels its face.
    const QMetaObject* meta = window->metaObject();
    const int font = meta->indexOfProperty("font");
    if (font >= 0 && meta->property(font).hasNotifySignal()) {
        const QMetaMethod follow =
            metaObject()->method(metaObject()->indexOfSlot("FollowTheme()"));
        fontConnection_ = connect(window, meta->property(font).notifySignal(), this, follow);
    }
    if (isComponentComplete()) FollowTheme();
}

void HookGaugeItem::FollowTheme() {
    if (!isComponentComplete()) return;
    const QObject* palette = property("palette").value<QObject*>();
    if (!palette) return;
    QFont font = QGuiApplication::font();
    if (window_ && window_->metaObject()->indexOfProperty("font") >= 0)
        font = window_->property("font").value<QFont>();
    // The application's font starts as the system's; a face, size, weight or slant other
    // than the system's is the host's choice.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const bool hostFace = font.family() != system.family();
    const QString face = hostFace ? font.family() : GaugeHost::DesignedFace();
    const ChosenFontParts parts{font.pointSizeF() != system.pointSizeF() ||
                                    font.pixelSize() != system.pixelSize(),
                                font.weight() != system.weight(),
                                font.italic() != system.italic()};
    // A disabled item looks disabled: the palette's disabled group.
    const QObject* group = isEnabled() ? palette : palette->property("disabled").value<QObject*>();
    if (!group) group = palette;
    host_.FollowTheme(group->property("window").value<QColor>(),
                      group->property("windowText").value<QColor>(), face,
                      LabelStyleOf(font, face, parts), !isEnabled());
}

void HookGaugeItem::StartWhenReady() {
    if (host_.HasBegun() || !isComponentComplete() || !window_) return;
    const QSize size = this->size().toSize();
    if (size.isEmpty()) return;
    FollowTheme();
    if (!host_.Start(size, window_->effectiveDevicePixelRatio()) && host_.HasBegun())
        qCWarning(lcLiftviewGauge) << "HookGauge: no thread to draw on; the gauge stays blank";
}

void HookGaugeItem::TakeFrames() {
    frame_ = host_.Engine().FrontImage();
    frameChanged_ = true;
    update();
}

QSGNode* HookGaugeItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<FrameNode*>(oldNode);
    if (frame_.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new FrameNode;
        frameChanged_ = true;
    }
    if (frameChanged_) {
        frameChanged_ = false;
        node->Show(std::unique_ptr<QSGTexture>(window()->createTextureFromImage(frame_)));
    }
    // One image pixel per screen pixel: the frame covers its device pixels at the ratio
    // it was drawn with.
    const double ratio = frame_.devicePixelRatio();
    node->setRect(QRectF(0, 0, frame_.width() / ratio, frame_.height() / ratio));
    node->setSourceRect(QRectF(0, 0, frame_.width(), frame_.height()));
    return node;
}

}  // namespace liftview
