// The start-up baseline in bench/ is only fair while it shows what the
// window shows: the same kinds and numbers of widgets and the same texts.
#include <map>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "baseline_form.h"
#include "gui_driver.h"

namespace quorvel::test {
namespace {

// A widget's kind is its nearest Qt class: the window's own classes (such
// as its status line) count as the Qt widget they are built on.
QString Kind(const QWidget* widget) {
    const QMetaObject* meta = widget->metaObject();
    while (meta != nullptr && QByteArray(meta->className()).contains("::")) meta = meta->superClass();
    return meta != nullptr ? QString::fromLatin1(meta->className()) : QString();
}

struct Census {
    std::map<QString, int> kinds;
    QStringList texts;
};

Census Count(const QWidget& window) {
    Census census;
    census.texts << window.windowTitle();
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        ++census.kinds[Kind(widget)];
        if (auto* label = qobject_cast<const QLabel*>(widget)) census.texts << label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(widget)) census.texts << button->text();
        if (auto* group = qobject_cast<const QGroupBox*>(widget)) census.texts << group->title();
        if (auto* edit = qobject_cast<const QLineEdit*>(widget)) census.texts << edit->text();
        if (auto* list = qobject_cast<const QComboBox*>(widget)) {
            census.texts << QStringLiteral("[%1]").arg(list->currentText());
            for (int i = 0; i < list->count(); ++i) census.texts << list->itemText(i);
        }
    }
    census.texts.sort();
    return census;
}

TEST(BaselineCensusTest, TheBaselineShowsTheSameWidgetsAndTextsAsTheWindow) {
    CQuorvelDlg window;
    QDialog baseline;
    bench::BuildFormBaseline(baseline);
    const Census tool = Count(window);
    const Census plain = Count(baseline);
    EXPECT_GT(tool.kinds.at(QStringLiteral("QLineEdit")), 25);
    EXPECT_EQ(tool.kinds, plain.kinds);
    EXPECT_EQ(tool.texts, plain.texts) << "window:\n" << tool.texts.join(QLatin1Char('|')).toStdString()
                                       << "\nbaseline:\n" << plain.texts.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace quorvel::test
