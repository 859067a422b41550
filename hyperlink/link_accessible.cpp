#include "hyperlink/link_accessible.h"

#include <QAccessibleWidget>

#include "hyperlink/link_label.h"

namespace {

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(CLinkLabel* label)
        : QAccessibleWidget(label, QAccessible::Link), label_(label) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && label_->accessibleName().isEmpty()) return label_->text();
        if (t == QAccessible::Description && label_->accessibleDescription().isEmpty())
            return label_->toolTip();
        if (t == QAccessible::Value) return label_->LinkTarget();
        return QAccessibleWidget::text(t);
    }

    // Press first: the action a reader offers for a link.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (label_->IsAttached()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && label_->IsAttached()) {
            label_->OnClicked();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    CLinkLabel* label_;
};

QAccessibleInterface* DescribeLink(const QString&, QObject* object) {
    if (auto* label = qobject_cast<CLinkLabel*>(object)) return new LinkAccessible(label);
    return nullptr;
}

}  // namespace

void InstallLinkAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&DescribeLink);
        return true;
    }();
    (void)installed;
}
