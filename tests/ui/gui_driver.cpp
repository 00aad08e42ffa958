#include "gui_driver.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "fileio/record_file.h"

namespace quorvel::test {

QMargins TitleAndFrame(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins around(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    around.setTop(std::max(around.top(), around.bottom() + titleBar));
    return around;
}

double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void WhileWindowsOpen(const std::function<void()>& action,
                      const std::function<void(QWidget*)>& answer) {
    QList<QPointer<QWidget>> answered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activePopupWidget();
        if (window == nullptr) window = QApplication::activeModalWidget();
        if (window == nullptr || !window->isVisible() || answered.contains(window)) return;
        answered.append(window);
        // Answer from the event loop, not from inside the timer, so that a
        // window the answer opens in turn is seen by the next poll.
        QPointer<QWidget> target(window);
        QMetaObject::invokeMethod(
            &poll, [target, &answer] { if (target) answer(target); }, Qt::QueuedConnection);
    });
    poll.start();
    action();
    poll.stop();
    QApplication::processEvents();
}

std::vector<SeenBox> AnswerMessageBoxes(const std::function<void()>& action) {
    std::vector<SeenBox> seen;
    WhileWindowsOpen(action, [&seen](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr) {
            seen.push_back({window->windowTitle(), QString(), QMessageBox::NoIcon, {}, {}});
            window->close();
            return;
        }
        SeenBox shown{box->windowTitle(), box->text(), box->icon(), box->standardButtons(), {}};
        for (QAbstractButton* button : box->buttons()) shown.buttonTexts << button->text();
        seen.push_back(shown);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QTest::mouseClick(ok != nullptr ? ok : box->buttons().value(0), Qt::LeftButton);
    });
    return seen;
}

std::u16string U16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void DialogTest::SetUp() {
    ASSERT_TRUE(exportDirectory.isValid());
    dialog.SetExportDirectory(exportDirectory.path());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

std::vector<SeenBox> DialogTest::ClickButton(ControlId id) {
    auto* button = Get<QAbstractButton>(id);
    return AnswerMessageBoxes([button] { QTest::mouseClick(button, Qt::LeftButton); });
}

void DialogTest::ClickCheck(ControlId id) {
    auto* box = Get<QCheckBox>(id);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

void DialogTest::Type(ControlId id, const QString& text) {
    auto* edit = Get<QLineEdit>(id);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Characters beyond ASCII arrive as text without a key of their own, as
    // from an input method.
    for (QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(edit, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
}

void DialogTest::PickWithMouse(ControlId id, int index) {
    auto* list = Get<QComboBox>(id);
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); })) << "the drop-down list did not open";
    // The list ignores a release that comes quicker than a double click
    // after it opened (it takes that for the end of the opening click) until
    // the pointer has moved away, as a user's does on the way to the item.
    // On a busy machine the list's own timer can still be pending after the
    // wait, so a click it ignored is made again.
    const QRect item = view->visualRect(view->model()->index(index, 0));
    for (int attempt = 0; attempt < 3 && view->isVisible(); ++attempt) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseMove(view->viewport(), item.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        if (QTest::qWaitFor([view] { return !view->isVisible(); }, 1000)) break;
    }
    EXPECT_FALSE(view->isVisible()) << "the drop-down list stayed open";
}

void DialogTest::PickWithKeys(ControlId id, Qt::Key key) {
    auto* list = Get<QComboBox>(id);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, key);
}

QString DialogTest::ExportedFile() const {
    return exportDirectory.filePath(QString::fromLatin1(kExportFileName));
}

}  // namespace quorvel::test
