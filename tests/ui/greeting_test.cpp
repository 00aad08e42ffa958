// The greeting typed as text, and the line under 开机TTS播放 that reads it.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui_driver.h"
#include "ui/greeting_dlg.h"

namespace quorvel::test {
namespace {

using enum ControlId;

const QString kFactoryGreeting = QStringLiteral("欢迎使用公网对讲机");
const QString kFactoryGreetingHex = QStringLiteral("226BCE8F7F4F28756C51517FF95BB28B3A67");

// Text as an input method commits it, the way Chinese is typed.
void Commit(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

class GreetingTest : public DialogTest {
protected:
    QLabel* Decoded() { return dialog.findChild<QLabel*>(QStringLiteral("ttsDecoded")); }
    QPushButton* Button() { return dialog.findChild<QPushButton*>(QStringLiteral("greetingButton")); }

    // Opens the greeting dialog with the button and hands it to `use`, which
    // must close it.
    void WithGreetingDialog(const std::function<void(GreetingDlg*)>& use) {
        bool seen = false;
        WhileWindowsOpen([this] { QTest::mouseClick(Button(), Qt::LeftButton); },
                         [&](QWidget* window) {
                             auto* greeting = qobject_cast<GreetingDlg*>(window);
                             if (greeting == nullptr) {
                                 window->close();
                                 return;
                             }
                             seen = true;
                             use(greeting);
                         });
        EXPECT_TRUE(seen) << "no greeting dialog opened";
    }
    static QLineEdit* Edit(GreetingDlg* d, const char* name) {
        return d->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QPushButton* Ok(GreetingDlg* d) {
        return d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
};

TEST_F(GreetingTest, TheFactoryGreetingIsReadUnderTheField) {
    EXPECT_EQ(Get<QLineEdit>(TtsText)->text(), kFactoryGreetingHex);
    EXPECT_EQ(Decoded()->text(), kFactoryGreeting);
}

// Only hexadecimal that spells a greeting is read; the field keeps what the
// user typed.
TEST_F(GreetingTest, OtherTextIsNotReadAndStaysAsTyped) {
    for (const QString& typed : {QStringLiteral("hello"), QStringLiteral("226B0"), QStringLiteral("0000")}) {
        Type(TtsText, typed);
        EXPECT_EQ(Get<QLineEdit>(TtsText)->text(), typed);
        EXPECT_TRUE(Decoded()->text().isEmpty()) << typed.toStdString();
    }
    Type(TtsText, QStringLiteral("41004200"));
    EXPECT_EQ(Decoded()->text(), QStringLiteral("AB"));
}

// Typed as text, the greeting fills the field in hexadecimal and picks
// UNICODE, which the next export then stores.
TEST_F(GreetingTest, TypedGreetingFillsTheFieldAndPicksUnicode) {
    Type(TtsText, QStringLiteral("x"));
    PickWithKeys(TtsEncoding, Qt::Key_Down);
    ASSERT_EQ(dialog.Selections().selectedTtsEncoding, 1);

    QString shownHex;
    WithGreetingDialog([&](GreetingDlg* d) {
        EXPECT_TRUE(Edit(d, "greeting")->text().isEmpty()) << "the field held no greeting";
        Commit(Edit(d, "greeting"), kFactoryGreeting);
        shownHex = Edit(d, "hex")->text();
        EXPECT_TRUE(Ok(d)->isEnabled());
        QTest::mouseClick(Ok(d), Qt::LeftButton);
    });
    EXPECT_EQ(shownHex, kFactoryGreetingHex);
    EXPECT_EQ(Get<QLineEdit>(TtsText)->text(), kFactoryGreetingHex);
    EXPECT_EQ(Get<QComboBox>(TtsEncoding)->currentText(), QStringLiteral("UNICODE"));
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 0);
    EXPECT_EQ(Decoded()->text(), kFactoryGreeting);
}

TEST_F(GreetingTest, StartsFromTheGreetingInTheFieldAndCancelChangesNothing) {
    PickWithKeys(TtsEncoding, Qt::Key_Down);
    WithGreetingDialog([&](GreetingDlg* d) {
        EXPECT_EQ(Edit(d, "greeting")->text(), kFactoryGreeting);
        Commit(Edit(d, "greeting"), QStringLiteral("别的"));
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(Get<QLineEdit>(TtsText)->text(), kFactoryGreetingHex);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 1);
}

// 79 digits hold 19 characters of four digits; the twentieth is refused in
// words and OK cannot be pressed.
TEST_F(GreetingTest, TwentyCharactersAreRefused) {
    WithGreetingDialog([&](GreetingDlg* d) {
        auto* count = d->findChild<QLabel*>(QStringLiteral("count"));
        Commit(Edit(d, "greeting"), QString(19, QChar(0x4E2D)));
        EXPECT_TRUE(Ok(d)->isEnabled());
        EXPECT_EQ(Edit(d, "hex")->text().size(), 76);
        EXPECT_FALSE(count->text().contains(QStringLiteral("太长")));

        Commit(Edit(d, "greeting"), QString(20, QChar(0x4E2D)));
        EXPECT_FALSE(Ok(d)->isEnabled());
        EXPECT_TRUE(count->text().contains(QStringLiteral("太长"))) << count->text().toStdString();
        EXPECT_TRUE(count->text().contains(QStringLiteral("19")));
        QTest::keyClick(Edit(d, "greeting"), Qt::Key_Return);  // Enter does not take it either
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    EXPECT_EQ(Get<QLineEdit>(TtsText)->text(), kFactoryGreetingHex);
}

// The dialog says that only the UNICODE form is offered.
TEST_F(GreetingTest, SaysItOffersTheUnicodeFormOnly) {
    WithGreetingDialog([&](GreetingDlg* d) {
        bool said = false;
        for (QLabel* label : d->findChildren<QLabel*>()) {
            said = said || (label->text().contains(QStringLiteral("GBK")) && label->text().contains(QStringLiteral("UNICODE")));
        }
        EXPECT_TRUE(said);
        d->reject();
    });
}

}  // namespace
}  // namespace quorvel::test
