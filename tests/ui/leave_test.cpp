// No edit lost on the way out: Escape, 退出 and the close box ask before an
// edited form is thrown away, and only then.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "file_bytes.h"
#include "fileio/record_file.h"
#include "form/encode_form.h"
#include "gui_driver.h"
#include "record/factory_defaults.h"
#include "ui/leave_guard.h"

namespace quorvel::test {
namespace {

using enum ControlId;

const QString kQuestion = QString::fromUtf16(LeaveGuard::kQuestion);

// The ways a user leaves the window.
struct LeaveCase {
    const char* how;
    void (*leave)(CQuorvelDlg&);
};

const LeaveCase kWaysOut[] = {
    {"Escape",
     [](CQuorvelDlg& dialog) {
         // On a field, which passes Escape on to the window. (The headless
         // platform gives the window no activation back after a message
         // box, so the key goes to the field itself.)
         QWidget* field = dialog.Control(ControlId::TtsText);
         field->setFocus(Qt::TabFocusReason);
         QTest::keyClick(field, Qt::Key_Escape);
     }},
    {"ExitButton", [](CQuorvelDlg& dialog) { QTest::mouseClick(dialog.Control(ControlId::Exit), Qt::LeftButton); }},
    {"CloseBox", [](CQuorvelDlg& dialog) { dialog.close(); }},
};

class LeaveTest : public DialogTest {
protected:
    // Leaves the window the way `how` does; the question, if it comes, is
    // answered by clicking `answer`, every other message box by OK.
    std::vector<SeenBox> Leave(const LeaveCase& how, QMessageBox::StandardButton answer) {
        std::vector<SeenBox> seen;
        WhileWindowsOpen([&] { how.leave(dialog); }, [&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr) {
                ADD_FAILURE() << "unexpected window " << window->metaObject()->className();
                window->close();
                return;
            }
            SeenBox shown{box->windowTitle(), box->text(), box->icon(), box->standardButtons(), {}};
            for (QAbstractButton* button : box->buttons()) shown.buttonTexts << button->text();
            seen.push_back(shown);
            const bool question = box->text() == kQuestion;
            QTest::mouseClick(box->button(question ? answer : QMessageBox::Ok), Qt::LeftButton);
        });
        return seen;
    }
    std::vector<SeenBox> Escape(QMessageBox::StandardButton answer = QMessageBox::Cancel) {
        return Leave(kWaysOut[0], answer);
    }
    bool Left() const { return !dialog.isVisible() && dialog.result() == QDialog::Rejected; }
    static bool AskedOnce(const std::vector<SeenBox>& seen) {
        return seen.size() == 1 && seen[0].text == kQuestion;
    }
};

class EachWayOutTest : public LeaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(EachWayOutTest, AnEditedFormAsksStaysOnCancelAndLeavesOnExit) {
    Type(ApnName, QStringLiteral("cmnet"));

    const std::vector<SeenBox> first = Leave(GetParam(), QMessageBox::Cancel);
    ASSERT_TRUE(AskedOnce(first));
    EXPECT_EQ(first[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(first[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(first[0].standardButtons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QStringList answers = first[0].buttonTexts;
    answers.sort();
    QStringList expected{QString::fromUtf16(LeaveGuard::kExportAndLeave), QString::fromUtf16(LeaveGuard::kLeave),
                         QString::fromUtf16(LeaveGuard::kStay)};
    expected.sort();
    EXPECT_EQ(answers, expected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("cmnet"));

    EXPECT_TRUE(AskedOnce(Leave(GetParam(), QMessageBox::Discard)));
    EXPECT_TRUE(Left());
    EXPECT_FALSE(QFile::exists(ExportedFile()));
}

TEST_P(EachWayOutTest, AnUnchangedFormClosesAtOnce) {
    EXPECT_TRUE(Leave(GetParam(), QMessageBox::Cancel).empty());
    EXPECT_TRUE(Left());
}

TEST_P(EachWayOutTest, RightAfterASuccessfulExportClosesAtOnce) {
    Type(Apn2Account, QStringLiteral("abc"));
    ASSERT_EQ(ClickButton(Export).size(), 1u);
    ASSERT_TRUE(QFile::exists(ExportedFile()));
    EXPECT_TRUE(Leave(GetParam(), QMessageBox::Cancel).empty());
    EXPECT_TRUE(Left());
}

INSTANTIATE_TEST_SUITE_P(ThreeWays, EachWayOutTest, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.how); });

// Every kind of value counts, each as a user changes it.
struct EditCase {
    const char* name;
    void (*edit)(DialogTest&);
};

class EachEditTest : public LeaveTest, public ::testing::WithParamInterface<EditCase> {
public:
    // Gives the fixture's drivers to the table below.
    static void TypeInto(DialogTest& test, ControlId id, const QString& text) {
        static_cast<EachEditTest&>(test).Type(id, text);
    }
    static void Keys(DialogTest& test, ControlId id, Qt::Key key) {
        static_cast<EachEditTest&>(test).PickWithKeys(id, key);
    }
    static void Click(DialogTest& test, ControlId id) { static_cast<EachEditTest&>(test).ClickCheck(id); }
};

TEST_P(EachEditTest, Asks) {
    GetParam().edit(*this);
    EXPECT_TRUE(AskedOnce(Escape()));
    EXPECT_TRUE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfValue, EachEditTest,
    ::testing::Values(
        EditCase{"Text", [](DialogTest& t) { EachEditTest::TypeInto(t, HangzhouGpsAddress, QStringLiteral("1.2.3.4")); }},
        EditCase{"Number", [](DialogTest& t) { EachEditTest::TypeInto(t, DefaultPsn, QStringLiteral("42")); }},
        EditCase{"List", [](DialogTest& t) { EachEditTest::Keys(t, AuthType, Qt::Key_Down); }},
        EditCase{"Model", [](DialogTest& t) { EachEditTest::Keys(t, Model, Qt::Key_Down); }},
        EditCase{"TtsEncoding", [](DialogTest& t) { EachEditTest::Keys(t, TtsEncoding, Qt::Key_Down); }},
        EditCase{"Check", [](DialogTest& t) { EachEditTest::Click(t, ServerAutoMode); }},
        // The GPS rule checks a second box; unchecking GPS leaves it checked.
        EditCase{"GpsRule",
                 [](DialogTest& t) {
                     EachEditTest::Click(t, GpsEnabled);
                     EachEditTest::Click(t, GpsEnabled);
                 }}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(LeaveTest, AnEditPutBackAsItWasClosesAtOnce) {
    const QString apn = Get<QLineEdit>(ApnName)->text();
    Type(ApnName, apn + QStringLiteral("x"));
    PickWithKeys(Model, Qt::Key_Down);
    PickWithKeys(Model, Qt::Key_Up);
    Type(ApnName, apn);
    EXPECT_TRUE(Escape().empty());
    EXPECT_TRUE(Left());
}

// A refused export keeps the edits unsaved.
TEST_F(LeaveTest, AfterARefusedExportStillAsks) {
    Type(DefaultPsn, QStringLiteral("0"));
    ASSERT_EQ(ClickButton(Export).size(), 1u);
    ASSERT_FALSE(QFile::exists(ExportedFile()));
    EXPECT_TRUE(AskedOnce(Escape()));
    EXPECT_TRUE(dialog.isVisible());
}

// An export that cannot write its file keeps them unsaved too.
TEST_F(LeaveTest, AfterAFailedWriteStillAsks) {
    Type(ApnName, QStringLiteral("cmnet"));
    dialog.SetExportDirectory(exportDirectory.filePath(QStringLiteral("missing")));
    ASSERT_EQ(ClickButton(Export)[0].text, QString::fromUtf8(kExportFailedMessage));
    EXPECT_TRUE(AskedOnce(Escape()));
}

TEST_F(LeaveTest, AnImportedRecordIsTheNewStartingPoint) {
    Type(ApnName, QStringLiteral("cmnet"));
    ASSERT_EQ(ClickButton(Export).size(), 1u);
    Type(ApnName, QStringLiteral("other"));
    dialog.ImportRecordFile(ExportedFile());
    ASSERT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("cmnet"));
    EXPECT_TRUE(Escape().empty());
    EXPECT_TRUE(Left());
}

TEST_F(LeaveTest, AnEditAfterAnImportAsks) {
    Type(ApnName, QStringLiteral("cmnet"));
    ASSERT_EQ(ClickButton(Export).size(), 1u);
    dialog.ImportRecordFile(ExportedFile());
    Type(ApnName, QStringLiteral("other"));
    EXPECT_TRUE(AskedOnce(Escape()));
}

// A refused import changes nothing, so an edit made before it still counts.
TEST_F(LeaveTest, ARefusedImportKeepsTheEditsUnsaved) {
    Type(ApnName, QStringLiteral("cmnet"));
    EXPECT_EQ(AnswerMessageBoxes([&] { dialog.ImportRecordFile(exportDirectory.filePath("none.ini")); }).size(), 1u);
    EXPECT_TRUE(AskedOnce(Escape()));
}

// "导出并退出" exports as 导出 does and leaves once the file is written.
TEST_F(LeaveTest, ExportAndLeaveWritesTheFormAndCloses) {
    Type(ApnName, QStringLiteral("cmnet"));
    const std::vector<SeenBox> seen = Escape(QMessageBox::Save);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, kQuestion);
    EXPECT_EQ(seen[1].text, QString::fromUtf8(kExportSucceededMessage));
    EXPECT_TRUE(Left());
    const QByteArray written = ReadFile(ExportedFile());
    // What 导出 writes for the form as it stands.
    const EncodeResult encoded = EncodeForm(dialog.Form(), dialog.Selections());
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(written, RecordBytes(*encoded.record));
    EXPECT_TRUE(written.contains("cmnet"));
}

// ... and stays, with the refusal shown and its field in focus, when the
// form cannot be exported.
TEST_F(LeaveTest, ExportAndLeaveStaysWhenTheExportIsRefused) {
    Type(DefaultPsn, QStringLiteral("0"));
    const std::vector<SeenBox> seen = Escape(QMessageBox::Save);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, kQuestion);
    EXPECT_EQ(seen[1].text, QStringLiteral("默认PSN值非法 x>0"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(DefaultPsn));
    EXPECT_FALSE(QFile::exists(ExportedFile()));
}

// Enter and Escape in the question keep the form.
TEST_F(LeaveTest, TheQuestionsKeysKeepTheForm) {
    Type(ApnName, QStringLiteral("cmnet"));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        int asked = 0;
        WhileWindowsOpen([this] { dialog.close(); }, [&](QWidget* window) {
            ++asked;
            QTest::keyClick(window, key);
        });
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(dialog.isVisible());
    }
}

}  // namespace
}  // namespace quorvel::test
