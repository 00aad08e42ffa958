// The Chinese font the program carries: it holds every character of the
// program's texts, it is left alone beside an installed Chinese font, and on
// a desktop without one every text of the window, its message boxes, the
// context menu, the About box and the greeting dialog can be drawn.
#include <QAbstractButton>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRawFont>
#include <QTest>

#include "gui_driver.h"
#include "ui/carried_font.h"

namespace quorvel::test {
namespace {

using enum ControlId;

QString CharacterList(const QSet<char32_t>& characters) {
    QStringList listed;
    for (char32_t c : characters) listed << QStringLiteral("U+%1 %2").arg(c, 4, 16, QLatin1Char('0')).arg(QString::fromUcs4(&c, 1));
    listed.sort();
    return listed.join(QLatin1Char(' '));
}

TEST(CarriedFontTest, HoldsEveryCharacterOfTheProgramsSources) {
    const QRawFont font(CarriedFontData(), 12);
    ASSERT_TRUE(font.isValid()) << "the carried font is missing from the resources or stored compressed";
    EXPECT_EQ(font.familyName(), QLatin1String(kCarriedFontFamily));
    QSet<char32_t> missing;
    int files = 0;
    QDirIterator sources(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        for (char32_t c : QString::fromUtf8(file.readAll()).toUcs4()) {
            if (c > 0x7F && !font.supportsCharacter(c)) missing.insert(c);
        }
    }
    EXPECT_GT(files, 20);
    EXPECT_TRUE(missing.isEmpty()) << "run src/ui/tools/make_cjk_font.py again; missing: "
                                   << CharacterList(missing).toStdString();
    // Typed greetings: a sample of the most common characters.
    for (char32_t c : QStringLiteral("欢迎使用公网对讲机，请讲话。你好！").toUcs4()) {
        EXPECT_TRUE(font.supportsCharacter(c)) << static_cast<unsigned>(c);
    }
}

// Run by ctest with the installed fonts as they are (the build packages
// include a Chinese font).
TEST(CarriedFontTest, LeftAloneBesideAnInstalledChineseFont) {
    if (qEnvironmentVariableIsSet("QUORVEL_FONTS_ONLY_DEJAVU")) GTEST_SKIP() << "fontconfig sees DejaVu only";
#ifdef Q_OS_WIN
    // Seen under Wine: offscreen, with the fonts of QT_QPA_FONTDIR, Qt's
    // Windows build answers which fonts cover Chinese unlike fontconfig.
    GTEST_SKIP() << "needs fontconfig's font database";
#endif
    ASSERT_TRUE(InstalledFontCoversChinese()) << "no Chinese font installed (scripts/deps.sh installs one)";
    EXPECT_FALSE(QGuiApplication::font().families().contains(QLatin1String(kCarriedFontFamily)));
    EXPECT_FALSE(QFontDatabase::families().contains(QLatin1String(kCarriedFontFamily)));
}

// The characters of `text` that `font` and its fallbacks cannot draw.
QSet<char32_t> Undrawable(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QSet<char32_t> missing;
    for (char32_t c : text.toUcs4()) {
        if (c >= 0x20 && !metrics.inFontUcs4(c)) missing.insert(c);
    }
    return missing;
}

// Every text a window and its children show: captions, buttons, group
// titles, every item of every list, the contents of the fields and the title.
QSet<char32_t> UndrawableIn(QWidget* window) {
    QSet<char32_t> missing = Undrawable(window->font(), window->windowTitle());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QStringList texts;
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->text();
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        }
        for (const QString& text : texts) missing.unite(Undrawable(widget->font(), text));
    }
    return missing;
}

// Run by the ctest entry CarriedFont.OnlyDejaVu, whose fontconfig knows the
// DejaVu fonts only, as on a desktop without any Chinese font.
class WithoutChineseFontTest : public DialogTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QUORVEL_FONTS_ONLY_DEJAVU")) GTEST_SKIP() << "needs fontconfig with DejaVu only";
        DialogTest::SetUp();
    }

    // Opens what `action` opens, checks each window that comes up (after
    // `prepare`) and closes it.
    void CheckWindowsOf(const std::function<void()>& action, const std::function<void(QWidget*)>& prepare = {}) {
        WhileWindowsOpen(action, [&](QWidget* window) {
            if (prepare) prepare(window);
            ++windowsChecked;
            missing.unite(UndrawableIn(window));
            if (auto* menu = qobject_cast<QMenu*>(window)) {
                for (QAction* entry : menu->actions()) missing.unite(Undrawable(menu->font(), entry->text()));
            }
            if (window->isVisible()) window->close();
        });
    }

    QSet<char32_t> missing;
    int windowsChecked = 0;
};

TEST_F(WithoutChineseFontTest, TheCarriedFontIsUsed) {
    EXPECT_FALSE(InstalledFontCoversChinese());
    EXPECT_TRUE(QGuiApplication::font().families().contains(QLatin1String(kCarriedFontFamily)));
    // No other font can draw Chinese here, so the checks below fail
    // whenever the carried font is not used or lacks a character.
    for (const QString& family : QFontDatabase::families()) {
        QFont alone(family);
        alone.setStyleStrategy(QFont::NoFontMerging);
        EXPECT_EQ(QFontMetrics(alone).inFontUcs4(U'导'), family == QLatin1String(kCarriedFontFamily))
            << family.toStdString();
    }
}

TEST_F(WithoutChineseFontTest, EveryTextOfTheWindowCanBeDrawn) {
    // Both models' lists.
    missing.unite(UndrawableIn(&dialog));
    PickWithKeys(Model, Qt::Key_Down);
    missing.unite(UndrawableIn(&dialog));
    EXPECT_TRUE(missing.isEmpty()) << CharacterList(missing).toStdString();
}

TEST_F(WithoutChineseFontTest, MessageBoxesMenuAboutBoxAndGreetingCanBeDrawn) {
    for (ControlId help : {ModelHelp, ServerListHelp, ApnListHelp, SystemParamsHelp}) {
        CheckWindowsOf([&] { QTest::mouseClick(Get<QAbstractButton>(help), Qt::LeftButton); });
    }
    Type(MenuPassword, QStringLiteral("1"));
    CheckWindowsOf([&] { QTest::mouseClick(Get<QAbstractButton>(Export), Qt::LeftButton); });
    // The form's context menu, then the About box its entry opens.
    QWidget* model = dialog.Control(Model);
    const QPoint formBackground = model->mapTo(&dialog, QPoint(0, model->height() + 4)) - QPoint(4, 0);
    CheckWindowsOf([&] { QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, formBackground); },
                   [](QWidget* window) {
                       auto* menu = qobject_cast<QMenu*>(window);
                       if (menu == nullptr || menu->actions().isEmpty()) return;
                       QAction* about = menu->actions().constLast();
                       QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
                   });
    auto* greetingButton = dialog.findChild<QAbstractButton*>(QStringLiteral("greetingButton"));
    ASSERT_NE(greetingButton, nullptr);
    CheckWindowsOf([&] { QTest::mouseClick(greetingButton, Qt::LeftButton); },
                   [](QWidget* window) {
                       auto* greeting = window->findChild<QLineEdit*>(QStringLiteral("greeting"));
                       if (greeting == nullptr) return;
                       greeting->setFocus();
                       QTest::keyClick(greeting, Qt::Key_A, Qt::ControlModifier);
                       QTest::keyClick(greeting, Qt::Key_Delete);
                       for (QChar c : QStringLiteral("欢迎使用公网对讲机")) {
                           QTest::sendKeyEvent(QTest::Click, greeting, Qt::Key_unknown, QString(c), Qt::NoModifier);
                       }
                       EXPECT_EQ(greeting->text(), QStringLiteral("欢迎使用公网对讲机"));
                   });
    // Four help texts, the refusal, the menu, the About box, the greeting.
    EXPECT_GE(windowsChecked, 8);
    EXPECT_TRUE(missing.isEmpty()) << CharacterList(missing).toStdString();
}

}  // namespace
}  // namespace quorvel::test
