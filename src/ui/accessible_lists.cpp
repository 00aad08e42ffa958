#include "ui/accessible_lists.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace quorvel {
namespace {

constexpr char kNamedList[] = "quorvelNamedList";

class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return List()->accessibleName();
        case QAccessible::Value: return List()->currentText();
        default: return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            List()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* NamedListFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox") || !object->property(kNamedList).toBool()) return nullptr;
    return new NamedListAccessible(static_cast<QComboBox*>(object));
}

}  // namespace

void DescribeListByName(QComboBox* list) {
    static const bool installed = [] {
        QAccessible::installFactory(NamedListFactory);
        return true;
    }();
    (void)installed;
    list->setProperty(kNamedList, true);
}

}  // namespace quorvel
