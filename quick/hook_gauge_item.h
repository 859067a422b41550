// HookGauge, the hook-height gauge as a Qt Quick item (QML module Liftview, versioned as
// the library):
//
//   import Liftview
//   HookGauge { anchors.fill: parent; maximum: 40; unit: "m"; caption: "Hook"; target: slider.value }
//
// The frames are the widget's: the same host piece (gauge/host) keeps the settings and runs
// the engine, which draws them on the render threads all gauges share, at the item's size
// and the window's device-pixel ratio; the item shows the last finished frame as a
// texture, one image pixel per screen pixel. A new frame is handed over when one is
// finished; the item asks the scene graph for an update only then, so a settled gauge
// costs nothing. Properties, signals, defaults and refusals are those of liftview::Gauge:
// the item forwards its setters to the host and passes its signals on; what is its own is
// the QML glue and the scene-graph node. Colours follow the item's palette (window, windowText;
// the disabled group while the item is disabled); the labels' face, size, weight and slant
// follow the window's font where the host chose them (an ApplicationWindow's font, or the
// application's), otherwise Tahoma at a height that follows the item's, as designed.
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "gauge/host/gauge_host.h"

namespace liftview {

class HookGaugeItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(HookGauge)
    // The reading's enums (liftview::ReadingState, liftview::ReadingZone) read in QML as
    // HookGauge.Lost, HookGauge.Warning ...
    QML_EXTENDED_NAMESPACE(liftview)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY rangeChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY rangeChanged)
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY decimalsChanged)
    Q_PROPERTY(bool introEnabled READ isIntroEnabled WRITE setIntroEnabled NOTIFY
                   introEnabledChanged)
    Q_PROPERTY(QString introText READ introText WRITE setIntroText NOTIFY introTextChanged)
    Q_PROPERTY(bool started READ isStarted NOTIFY started)
    Q_PROPERTY(double lowerLimit READ lowerLimit WRITE setLowerLimit RESET resetLowerLimit
                   NOTIFY limitsChanged)
    Q_PROPERTY(double lowerWarning READ lowerWarning WRITE setLowerWarning RESET
                   resetLowerWarning NOTIFY limitsChanged)
    Q_PROPERTY(double upperWarning READ upperWarning WRITE setUpperWarning RESET
                   resetUpperWarning NOTIFY limitsChanged)
    Q_PROPERTY(double upperLimit READ upperLimit WRITE setUpperLimit RESET resetUpperLimit
                   NOTIFY limitsChanged)
    Q_PROPERTY(int staleAfter READ staleAfter WRITE setStaleAfter NOTIFY staleAfterChanged)
    Q_PROPERTY(liftview::ReadingState readingState READ readingState WRITE setReadingState
                   NOTIFY readingStateChanged)
    Q_PROPERTY(liftview::ReadingZone zone READ zone NOTIFY zoneChanged)
    // The accessible description: the target with its unit, the reading's state and zone.
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)

public:
    explicit HookGaugeItem(QQuickItem* parent = nullptr);
    ~HookGaugeItem() override;

    double minimum() const { return host_.Settings().Minimum(); }
    double maximum() const { return host_.Settings().Maximum(); }
    double target() const { return host_.Settings().Target(); }
    double value() const { return host_.Value(); }
    QString unit() const { return host_.Settings().Unit(); }
    QString caption() const { return host_.Settings().Caption(); }
    int decimals() const { return host_.Settings().Decimals(); }
    bool isIntroEnabled() const { return host_.Settings().IntroEnabled(); }
    QString introText() const { return host_.Settings().IntroText(); }
    bool isStarted() const { return host_.IsStarted(); }
    double lowerLimit() const { return host_.Settings().LowerLimit(); }
    double lowerWarning() const { return host_.Settings().LowerWarning(); }
    double upperWarning() const { return host_.Settings().UpperWarning(); }
    double upperLimit() const { return host_.Settings().UpperLimit(); }
    int staleAfter() const { return host_.Settings().StaleAfterMs(); }
    ReadingState readingState() const { return host_.Settings().State(); }
    ReadingZone zone() const { return host_.Settings().Zone(); }
    QString description() const { return host_.Description(); }

public slots:
    void setRange(double minimum, double maximum) { host_.SetRange(minimum, maximum); }
    void setMinimum(double minimum) { host_.SetMinimum(minimum); }
    void setMaximum(double maximum) { host_.SetMaximum(maximum); }
    void setTarget(double target) { host_.SetTarget(target); }
    void setUnit(const QString& unit) { host_.SetUnit(unit); }
    void setCaption(const QString& caption) { host_.SetCaption(caption); }
    void setDecimals(int decimals) { host_.SetDecimals(decimals); }
    void setIntroEnabled(bool enabled) { host_.SetIntroEnabled(enabled); }
    void setIntroText(const QString& text) { host_.SetIntroText(text); }
    bool setLimits(double lowerLimit, double lowerWarning, double upperWarning,
                   double upperLimit) {
        return host_.SetLimits(lowerLimit, lowerWarning, upperWarning, upperLimit);
    }
    void setLowerLimit(double value) { host_.SetLowerLimit(value); }
    void setLowerWarning(double value) { host_.SetLowerWarning(value); }
    void setUpperWarning(double value) { host_.SetUpperWarning(value); }
    void setUpperLimit(double value) { host_.SetUpperLimit(value); }
    void resetLowerLimit();
    void resetLowerWarning();
    void resetUpperWarning();
    void resetUpperLimit();
    void setStaleAfter(int milliseconds) { host_.SetStaleAfter(milliseconds); }
    void setReadingState(liftview::ReadingState state);
    // Stops drawing for good, also before the first frame; the last frame stays.
    void stop() { host_.Stop(); }

signals:
    void started();
    void valueChanged(double value);
    void targetReached(double value);
    void rangeChanged(double minimum, double maximum);
    void targetChanged(double target);
    void unitChanged(const QString& unit);
    void captionChanged(const QString& caption);
    void decimalsChanged(int decimals);
    void introEnabledChanged(bool enabled);
    void introTextChanged(const QString& text);
    void limitsChanged();
    void staleAfterChanged(int milliseconds);
    void readingStateChanged(liftview::ReadingState state);
    void zoneChanged(liftview::ReadingZone zone);
    void descriptionChanged();

protected:
    void componentComplete() override;
    // Follows the application's font.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    // Render thread, while the GUI thread waits: shows the frame last taken from the engine.
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private slots:
    // Colours from the item's palette (its disabled group while disabled), the face and
    // lettering from the window's or application's font.
    void FollowTheme();

private:
    // Starts the engine once the item has a window, a size and its settings.
    void StartWhenReady();
    void FollowWindow(QQuickWindow* window);
    void TakeFrames();

    // The first member, so the last to go: its engine stops the worker after everything
    // else of the item is gone, which the worker never touches.
    GaugeHost host_;
    std::optional<ReadingState> declaredState_;  // set in the declaration, before completion
    // The Accessible name and description the item gave last: any other is the host's.
    QString givenName_;
    QString givenDescription_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection fontConnection_;

    // The frame to show: taken on the GUI thread when the engine hands frames over, read
    // by the render thread in updatePaintNode, while the GUI thread is blocked.
    QImage frame_;
    bool frameChanged_ = false;
};

}  // namespace liftview
