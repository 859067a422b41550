#include "hook_gauge_accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include "gauge/host/accessible_texts.h"
#include "hook_gauge_item.h"

namespace liftview {
namespace {

class HookGaugeAccessible : public QAccessibleObject, public QAccessibleValueInterface {
public:
    explicit HookGaugeAccessible(HookGaugeItem* item) : QAccessibleObject(item) {}

    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QQuickWindow* window = Item()->window();
        state.invisible = !window || !window->isVisible() || !Item()->isVisible();
        return state;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            // The Accessible properties: the caption and the description, or the host's own.
            case QAccessible::Name:
                return Attached("name", Item()->caption());
            case QAccessible::Description:
                return Attached("description", Item()->description());
            case QAccessible::Value:
                return QString::number(Item()->value(), 'f', Item()->decimals());
            default:
                return {};
        }
    }
    QRect rect() const override {
        const QQuickWindow* window = Item()->window();
        if (!window) return {};
        const QPoint origin = window->mapToGlobal(Item()->mapToScene(QPointF(0, 0)).toPoint());
        return QRect(origin, Item()->size().toSize());
    }
    QAccessibleInterface* parent() const override {
        QQuickItem* parent = Item()->parentItem();
        QQuickWindow* window = Item()->window();
        if (!parent) return nullptr;
        // The window's content item is no part of the tree: the window stands for it.
        if (window && parent == window->contentItem())
            return QAccessible::queryAccessibleInterface(window);
        return QAccessible::queryAccessibleInterface(parent);
    }
    // The gauge is one object; its frame is no child of interest.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }
    QVariant currentValue() const override { return Item()->value(); }
    void setCurrentValue(const QVariant&) override {}  // shown, not set by the user
    QVariant maximumValue() const override { return Item()->maximum(); }
    QVariant minimumValue() const override { return Item()->minimum(); }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    HookGaugeItem* Item() const { return static_cast<HookGaugeItem*>(object()); }
    QString Attached(const char* name, const QString& otherwise) const;
};

QAccessibleInterface* DescribeHookGaugeItem(const QString&, QObject* object) {
    if (auto* item = qobject_cast<HookGaugeItem*>(object)) return new HookGaugeAccessible(item);
    return nullptr;
}

// The item's Accessible attached properties (Qt Quick's, known by type name only, as QML
// knows them). Having them is what puts an item into the window's accessible tree.
QObject* AccessibleProperties(HookGaugeItem& item) {
    static const QMetaObject* const meta =
        QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!meta) return nullptr;
    return qmlAttachedPropertiesObject(&item, qmlAttachedPropertiesFunction(&item, meta), true);
}

QString HookGaugeAccessible::Attached(const char* name, const QString& otherwise) const {
    const QObject* properties = AccessibleProperties(*Item());
    const QString text = properties ? properties->property(name).toString() : QString();
    return text.isEmpty() ? otherwise : text;
}

}  // namespace

void InstallHookGaugeAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(DescribeHookGaugeItem);
        return true;
    }();
    (void)installed;
}

namespace {

void Give(HookGaugeItem& item, const char* name, const QString& text, QString& givenLast) {
    QObject* properties = AccessibleProperties(item);
    if (!properties || !GaugeMayReplace(properties->property(name).toString(), givenLast)) return;
    givenLast = text;
    properties->setProperty(name, text);
}

}  // namespace

void NameHookGauge(HookGaugeItem& item, const QString& caption, QString& givenLast) {
    if (QObject* properties = AccessibleProperties(item))
        properties->setProperty("role", QVariant::fromValue(QAccessible::ProgressBar));
    Give(item, "name", caption, givenLast);
}

void DescribeHookGauge(HookGaugeItem& item, const QString& description, QString& givenLast) {
    Give(item, "description", description, givenLast);
}

void AnnounceHookGaugeValue(HookGaugeItem& item) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(&item, item.value());
    QAccessible::updateAccessibility(&event);
}

}  // namespace liftview
