#include "hook_gauge_item.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "face/gauge_description.h"
#include "face/gauge_translations.h"
#include "face/readable_colors.h"
#include "hook_gauge_accessibility.h"
#include "platform/drawing/graphics_startup.h"

namespace liftview {
namespace {

// The drawing layer is started once per process, by the first gauge.
void StartGraphicsOnce() {
    static const bool started = [] {
        platform::StartGraphics();
        return true;
    }();
    (void)started;
}

// The size the program gives its gauge, the item's size unless the host sets one.
constexpr QSize kDesignedSize(228, 352);
const QString kDesignedFace = QStringLiteral("Tahoma");
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

platform::ARGB Argb(const QColor& colour) { return colour.rgba() | 0xFF000000u; }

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
    StartGraphicsOnce();
    InstallGaugeTranslations();
    InstallHookGaugeAccessibility();
    setFlag(ItemHasContents);
    setImplicitSize(kDesignedSize.width(), kDesignedSize.height());

    connect(&engine_, &FrameEngine::FramesReady, this, &HookGaugeItem::TakeFrames);
    connect(&engine_, &FrameEngine::ReadingPresented, this,
            [this](bool valueChanged, bool) {
                if (valueChanged) AnnounceHookGaugeValue(*this);
            });
    connect(&engine_, &GaugeEngine::Started, this, &HookGaugeItem::started);
    connect(&engine_, &GaugeEngine::ValueShown, this, &HookGaugeItem::valueChanged);
    connect(&engine_, &GaugeEngine::TargetReached, this, &HookGaugeItem::targetReached);
    connect(&engine_, &GaugeEngine::ReadingChanged, this, &HookGaugeItem::TakeReading);
    // The application's font is the host's choice of face when the window has none.
    qGuiApp->installEventFilter(this);
    // Not through UpdateDescription: an item counts as complete until QML begins it, and
    // the attached properties made before then would be lost to QML's own bookkeeping.
    description_ = CurrentDescription();
}

// The engine's worker touches nothing of the item's, and the engine reports to it only from
// the GUI thread's events: the engine, the first member and so the last to go, stops the worker.
HookGaugeItem::~HookGaugeItem() = default;

void HookGaugeItem::setRange(double minimum, double maximum) {
    if (settings_.SetRange(minimum, maximum) != Setting::Changed) return;
    SetRangeOnEngine();
}

void HookGaugeItem::setMinimum(double minimum) {
    if (settings_.SetMinimum(minimum) != Setting::Changed) return;
    SetRangeOnEngine();
}

void HookGaugeItem::setMaximum(double maximum) {
    if (settings_.SetMaximum(maximum) != Setting::Changed) return;
    SetRangeOnEngine();
}

void HookGaugeItem::SetRangeOnEngine() {
    engine_.SetRange(settings_.Minimum(), settings_.DrawnMaximum());
    emit rangeChanged(minimum(), maximum());
}

void HookGaugeItem::setTarget(double target) {
    const Setting setting = settings_.SetTarget(target);
    if (setting == Setting::Refused) return;
    engine_.SetTargetValue(target);
    if (setting == Setting::Changed) emit targetChanged(target);
    // A target makes the reading live; the zone follows the target, not the eased hook.
    if (settings_.TakeState(::ReadingState::Live)) emit readingStateChanged(readingState());
    if (settings_.TakeZone(engine_.Zone())) emit zoneChanged(zone());
    UpdateDescription();
}

void HookGaugeItem::setUnit(const QString& unit) {
    if (settings_.SetUnit(unit) != Setting::Changed) return;
    engine_.SetUnit(unit);
    UpdateDescription();
    emit unitChanged(unit);
}

void HookGaugeItem::setCaption(const QString& caption) {
    if (settings_.SetCaption(caption) != Setting::Changed) return;
    engine_.SetCaption(caption);
    if (isComponentComplete()) NameHookGauge(*this, caption);
    emit captionChanged(caption);
}

void HookGaugeItem::setDecimals(int decimals) {
    if (settings_.SetDecimals(decimals) != Setting::Changed) return;
    engine_.SetDecimals(this->decimals());
    UpdateDescription();
    emit decimalsChanged(this->decimals());
}

void HookGaugeItem::setIntroEnabled(bool enabled) {
    if (settings_.SetIntroEnabled(enabled) == Setting::Changed) emit introEnabledChanged(enabled);
}

void HookGaugeItem::setIntroText(const QString& text) {
    if (settings_.SetIntroText(text) == Setting::Changed) emit introTextChanged(text);
}

bool HookGaugeItem::setLimits(double lowerLimit, double lowerWarning, double upperWarning,
                              double upperLimit) {
    const Setting setting =
        settings_.SetLimits(lowerLimit, lowerWarning, upperWarning, upperLimit);
    if (setting != Setting::Changed) return setting == Setting::Unchanged;
    engine_.SetLimits(settings_.Limits());
    emit limitsChanged();
    if (settings_.TakeZone(engine_.Zone())) emit zoneChanged(zone());
    UpdateDescription();
    return true;
}

void HookGaugeItem::setLowerLimit(double value) {
    setLimits(value, lowerWarning(), upperWarning(), upperLimit());
}
void HookGaugeItem::setLowerWarning(double value) {
    setLimits(lowerLimit(), value, upperWarning(), upperLimit());
}
void HookGaugeItem::setUpperWarning(double value) {
    setLimits(lowerLimit(), lowerWarning(), value, upperLimit());
}
void HookGaugeItem::setUpperLimit(double value) {
    setLimits(lowerLimit(), lowerWarning(), upperWarning(), value);
}
void HookGaugeItem::resetLowerLimit() { setLowerLimit(kUnset); }
void HookGaugeItem::resetLowerWarning() { setLowerWarning(kUnset); }
void HookGaugeItem::resetUpperWarning() { setUpperWarning(kUnset); }
void HookGaugeItem::resetUpperLimit() { setUpperLimit(kUnset); }

void HookGaugeItem::setStaleAfter(int milliseconds) {
    if (settings_.SetStaleAfter(milliseconds) != Setting::Changed) return;
    engine_.SetStaleAfter(std::chrono::milliseconds(milliseconds));
    emit staleAfterChanged(milliseconds);
}

void HookGaugeItem::setReadingState(ReadingState state) {
    const auto modelState = static_cast<::ReadingState>(state);
    const Setting setting = settings_.SetReadingState(modelState);
    if (setting == Setting::Refused) return;
    // QML assigns a declaration's properties in no order the author sees; the state it
    // declares holds over the target it declares.
    if (!isComponentComplete()) declaredState_ = state;
    engine_.SetReadingState(modelState);
    if (setting == Setting::Unchanged) return;
    UpdateDescription();
    emit readingStateChanged(state);
}

void HookGaugeItem::stop() {
    stopped_ = true;
    engine_.Stop();
}

void HookGaugeItem::TakeReading() {
    const bool stateChanged = settings_.TakeState(engine_.State());
    const bool zoneChanged = settings_.TakeZone(engine_.Zone());
    if (!stateChanged && !zoneChanged) return;
    UpdateDescription();
    if (stateChanged) emit readingStateChanged(readingState());
    if (zoneChanged) emit this->zoneChanged(zone());
}

QString HookGaugeItem::CurrentDescription() const {
    return GaugeDescription(settings_.Target(), settings_.Decimals(), settings_.Unit(),
                            settings_.State(), settings_.Zone());
}

void HookGaugeItem::UpdateDescription() {
    const QString description = CurrentDescription();
    if (description == description_) return;
    description_ = description;
    if (isComponentComplete()) DescribeHookGauge(*this, description);
    emit descriptionChanged();
}

void HookGaugeItem::componentComplete() {
    QQuickItem::componentComplete();
    if (declaredState_) setReadingState(*declaredState_);
    // The palette, inherited from the window, exists once the item stands in its tree.
    connect(this, SIGNAL(paletteChanged()), this, SLOT(FollowTheme()));
    NameHookGauge(*this, settings_.Caption());
    DescribeHookGauge(*this, description_);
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
    engine_.SetSurfaceSize(size().toSize());
    StartWhenReady();
}

void HookGaugeItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        FollowWindow(data.window);
        StartWhenReady();
    } else if (change == ItemDevicePixelRatioHasChanged && window()) {
        engine_.SetSurfaceRatio(window()->effectiveDevicePixelRatio());
    }
}

void HookGaugeItem::FollowWindow(QQuickWindow* window) {
    if (window == window_) return;
    disconnect(fontConnection_);
    window_ = window;
    if (!window) return;
    engine_.SetSurfaceRatio(window->effectiveDevicePixelRatio());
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
    const QColor background = palette->property("window").value<QColor>();
    const QColor text =
        ReadableTextColor(background, palette->property("windowText").value<QColor>());
    engine_.SetColors(Argb(background), Argb(text));
    QFont font = QGuiApplication::font();
    if (window_ && window_->metaObject()->indexOfProperty("font") >= 0)
        font = window_->property("font").value<QFont>();
    // The application's font starts as the system's; a face other than the system's is
    // the host's choice.
    const bool hostFace =
        font.family() != QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    engine_.SetFontFace(hostFace ? font.family() : kDesignedFace);
}

void HookGaugeItem::StartWhenReady() {
    if (engineStarted_ || stopped_ || !isComponentComplete() || !window_) return;
    const QSize size = this->size().toSize();
    if (size.isEmpty()) return;
    engineStarted_ = true;
    const QObject* palette = property("palette").value<QObject*>();
    const QColor background =
        palette ? palette->property("window").value<QColor>() : QColor(Qt::white);
    IntroLook look;
    look.background = Argb(background);
    look.textColor = look.digitColor = Argb(ReadableTextColor(
        background, palette ? palette->property("windowText").value<QColor>() : Qt::black));
    look.text = settings_.IntroText();
    engine_.SetIntroLook(look);
    engine_.SetIntroEnabled(settings_.IntroEnabled());
    FollowTheme();
    if (!engine_.Start(size, window_->effectiveDevicePixelRatio()))
        qCWarning(lcLiftviewGauge) << "HookGauge: no thread to draw on; the gauge stays blank";
}

void HookGaugeItem::TakeFrames() {
    frame_ = engine_.FrontImage();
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
