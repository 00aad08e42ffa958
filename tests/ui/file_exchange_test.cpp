// "导出" and "导入" as the user uses them: messages, files and the form.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "fileio/record_file.h"
#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "expected_records.h"
#include "file_bytes.h"
#include "gui_driver.h"
#include "record/factory_defaults.h"

namespace quorvel::test {
namespace {

using enum ControlId;

// Drives "导出" and "导入" through the window's buttons. Each helper returns the message boxes that
// its click raised, and `files` holds the files written for import.
class FileExchangeTest : public DialogTest {
protected:
    std::vector<SeenBox> Export() { return ClickButton(ControlId::Export); }

    // "导入" with the file chooser answering `path`.
    std::vector<SeenBox> ImportAnswering(const QString& path) {
        // Replaces the file chooser, so the click reads `path` without showing a dialog. The
        // "Cancelled" case passes an empty QString and expects "无效路径".
        dialog.SetFileChooser([path](QWidget*) { return path; });
        return ClickButton(ControlId::Import);
    }

    // Keeps only the boxes' texts, in order, so that a test can compare the whole list of messages
    // in one check.
    static QStringList Texts(const std::vector<SeenBox>& seen) {
        QStringList texts;
        for (const SeenBox& box : seen) texts << box.text;
        return texts;
    }

    QTemporaryDir files;
};

// Exporting the untouched form must give exactly one box with no icon and a single "确定" button,
// and a file of 826 bytes equal to the factory export record.
TEST_F(FileExchangeTest, ExportRightAfterStartWritesTheFactoryRecord) {
    const std::vector<SeenBox> seen = Export();
    EXPECT_EQ(Texts(seen), QStringList{QStringLiteral("文件导出成功")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttonTexts, QStringList{QStringLiteral("确定")});
    const QByteArray written = ReadFile(ExportedFile());
    EXPECT_EQ(written.size(), 826);
    EXPECT_EQ(written, RecordBytes(FactoryExportRecord()));
}

// The second model, edited by the user, exports its own layout.
TEST_F(FileExchangeTest, ExportOfTheSecondModelCarriesTheUsersEdits) {
    // Index 1 of the model box picks the second model, whose record is 865 bytes instead of 826.
    PickWithMouse(Model, 1);
    PickWithMouse(ExplosionProof, 1);
    Type(TtsText, QStringLiteral("ABC"));
    Type(CustomGpsPort, QStringLiteral("65535"));
    ClickCheck(ServerAutoMode);
    // Fields of the first model only never stop an export of the second.
    Type(PcbLayers, QStringLiteral("3"));

    EXPECT_EQ(Texts(Export()), QStringList{QStringLiteral("文件导出成功")});
    const QByteArray written = ReadFile(ExportedFile());
    ASSERT_EQ(written.size(), 865);
    // The model byte holds 1 for the second model, and explosion-proof choice 1 is stored as the
    // letter 'F'.
    EXPECT_EQ(written[layout::kModel], 1);
    EXPECT_EQ(written[layout::kExplosionProof], 'F');
    // "ABC" is stored with a terminating zero inside the field. 65535 is 0xFFFF, so the port takes
    // two bytes of 0xFF.
    EXPECT_EQ(written.mid(layout::kTtsText.offset, 4), QByteArray("ABC\0", 4));
    EXPECT_EQ(written.mid(layout::kCustomGpsPort, 2), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(written[layout::kServerAutoMode], 1);
}

// One refused input: the field, the text typed into it, and the message the export must show.
struct BadFieldCase {
    ControlId field;
    const char16_t* typed;
    const char16_t* message;
};

class BadFieldTest : public FileExchangeTest, public ::testing::WithParamInterface<BadFieldCase> {};

// A bad field stops the export with its message; an earlier "sys.ini"
// stays exactly as it was and the form keeps what the user typed.
TEST_P(BadFieldTest, ShowsTheFieldsMessageAndWritesNothing) {
    // A file already sits at the export path so the test can show that a refused export leaves it
    // unchanged, byte for byte. The form must keep the typed text.
    const QByteArray earlier("an earlier export");
    WriteFile(ExportedFile(), earlier);
    Type(GetParam().field, QString::fromUtf16(GetParam().typed));

    const std::vector<SeenBox> seen = Export();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QString::fromUtf16(GetParam().message));
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(ReadFile(ExportedFile()), earlier);
    EXPECT_EQ(Get<QLineEdit>(GetParam().field)->text(), QString::fromUtf16(GetParam().typed));
    // Nothing but sys.ini may be in the export directory, so the refused export left no extra file
    // behind.
    EXPECT_EQ(QDir(exportDirectory.path()).entryList(QDir::Files), QStringList{QStringLiteral("sys.ini")});
}

// 65536 is one past the 16-bit port range. The two LcdTime2 cases give the same message, so the
// full-width "１０" is read as the number 10. PCB layers take only 2 or 4.
INSTANTIATE_TEST_SUITE_P(
    FieldByField, BadFieldTest,
    ::testing::Values(
        BadFieldCase{HangzhouPlatformAddress, u"1234567890123456789012345678901234567890", u"杭州服PIP太长"},
        BadFieldCase{ClusterAddress, u"中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中", u"集群段太长"},
        BadFieldCase{CustomGpsPort, u"65536", u"GPS端口不能大于65535"},
        BadFieldCase{Apn3Account, u"1234567890123456789012345678901", u"APN3账号太长"},
        BadFieldCase{MenuPassword, u"12345", u"服务器菜单密码不为6"},
        BadFieldCase{LcdTime2, u"10", u"屏显值不能重复"},
        BadFieldCase{LcdTime2, u"１０", u"屏显值不能重复"},
        BadFieldCase{LcdTime4, u"301", u"屏显值非法 0<x<300"},
        BadFieldCase{DefaultLcdTime, u"20", u"所选默认屏显值不属于屏显列表中的值"},
        BadFieldCase{IndoorVolume, u"256", u"公网室内模式音量值非法 0<=x<=255"},
        BadFieldCase{PcbLayers, u"3", u"PCB层数值非法 x=2 || x=4"},
        BadFieldCase{OutdoorVolume, u"999", u"公网室外模式音量值非法 0<=x<=255"},
        BadFieldCase{DefaultPsn, u"0", u"默认PSN值非法 x>0"}));

// A Chinese input method in full-width mode commits "１５" as one piece of
// text; the screen-time boxes take it and export it as the number 15.
TEST_F(FileExchangeTest, FullWidthDigitsFromAnInputMethodExportAsNumbers) {
    // Each box is cleared first. Then "１５" arrives in a single commit event, as a full-width input
    // method sends it, and the box must keep it as typed.
    for (ControlId box : {LcdTime1, DefaultLcdTime}) {
        Type(box, QString());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１５"));
        QApplication::sendEvent(Get<QLineEdit>(box), &commit);
        ASSERT_EQ(Get<QLineEdit>(box)->text(), QStringLiteral("１５"));
    }
    EXPECT_EQ(Texts(Export()), QStringList{QStringLiteral("文件导出成功")});
    const QByteArray written = ReadFile(ExportedFile());
    ASSERT_EQ(written.size(), 826);
    // 15 is written as 0x0F followed by 0x00. The default index is 0 because the default time 15
    // equals the first time in the list.
    EXPECT_EQ(written.mid(layout::kLcdTimes, 2), QByteArray("\x0F\x00", 2));
    EXPECT_EQ(written[layout::kDefaultLcdIndex], 0);
}

// Each click toggles its check box from its starting state. The export is refused with the GPS
// message, and no file is created.
TEST_F(FileExchangeTest, GpsWithoutTextMessagesIsRefused) {
    ClickCheck(GpsEnabled);
    ClickCheck(TextMessagesEnabled);
    EXPECT_EQ(Texts(Export()), QStringList{QStringLiteral("使能GPS后必须使能部标")});
    EXPECT_FALSE(QFile::exists(ExportedFile()));
}

// The export is pointed at a directory that does not exist. File creation fails, and the export
// directory stays empty: neither the file nor the missing directory is created.
TEST_F(FileExchangeTest, ExportIntoAMissingDirectoryReportsFailure) {
    dialog.SetExportDirectory(exportDirectory.filePath(QStringLiteral("missing")));
    EXPECT_EQ(Texts(Export()), QStringList{QStringLiteral("文件创建失败")});
    EXPECT_TRUE(QDir(exportDirectory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A record of the second model, as the tool writes it, with values the
// factory record lacks.
ConfigRecord SecondModelRecord() {
    // Builds the record without the window. It loads the factory record into an in-memory form,
    // changes the model, the TTS encoding and three fields, and encodes it. If encoding fails, the
    // EXPECT reports the message and a bare second-model record is returned instead.
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    members.selectedModel = kModelQT962x;
    members.selectedTtsEncoding = 1;
    form.SetSelection(DefaultServer, 3);
    form.SetSelection(ExplosionProof, 1);
    form.SetText(ApnName, u"internet");
    EncodeResult encoded = EncodeForm(form, members);
    EXPECT_TRUE(encoded.ok()) << encoded.message;
    return encoded.record.value_or(ConfigRecord(kModelQT962x));
}

// A round trip: the import shows no box, every changed control shows the file's value, and
// exporting at once writes the imported bytes unchanged.
TEST_F(FileExchangeTest, ImportShowsTheFileAndExportsItBackUnchanged) {
    const ConfigRecord imported = SecondModelRecord();
    const QString path = files.filePath(QStringLiteral("radio.ini"));
    WriteFile(path, RecordBytes(imported));

    EXPECT_TRUE(ImportAnswering(path).empty()) << "a good import shows no message";
    EXPECT_EQ(Get<QComboBox>(Model)->currentText(), QStringLiteral("QT962x"));
    EXPECT_EQ(Get<QComboBox>(DefaultServer)->currentText(), QStringLiteral("集群服"));
    EXPECT_EQ(Get<QComboBox>(TtsEncoding)->currentText(), QStringLiteral("GBK"));
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("internet"));
    auto* explosionProof = Get<QComboBox>(ExplosionProof);
    EXPECT_TRUE(explosionProof->isEnabled());
    EXPECT_EQ(explosionProof->currentText(), QStringLiteral("防爆"));
    // The selection members match what SecondModelRecord set: model 1 and TTS encoding 1.
    EXPECT_EQ(dialog.Selections().selectedModel, 1);
    EXPECT_EQ(dialog.Selections().selectedTtsEncoding, 1);

    EXPECT_EQ(Texts(Export()), QStringList{QStringLiteral("文件导出成功")});
    EXPECT_EQ(ReadFile(ExportedFile()), RecordBytes(imported));
}

// What the file chooser answers.
enum class Chosen { Nothing, MissingFile, File };

// `name` labels each instance in the test's name. `content` is written only when `chosen` is File.
struct RefusedImportCase {
    const char* name;
    Chosen chosen;
    QByteArray content;
    const char16_t* message;
};

class RefusedImportTest : public FileExchangeTest, public ::testing::WithParamInterface<RefusedImportCase> {};

TEST_P(RefusedImportTest, ShowsWhyAndLeavesTheFormAlone) {
    Type(ApnName, QStringLiteral("typed"));
    const QString path = files.filePath(QStringLiteral("file.ini"));
    // For MissingFile the same path is passed but never written. For Nothing an empty path is
    // passed.
    if (GetParam().chosen == Chosen::File) WriteFile(path, GetParam().content);

    const std::vector<SeenBox> seen = ImportAnswering(GetParam().chosen == Chosen::Nothing ? QString() : path);
    EXPECT_EQ(Texts(seen), QStringList{QString::fromUtf16(GetParam().message)});
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("typed"));
    // The form must keep its starting state: the typed APN, model QT731x and server "山东服".
    EXPECT_EQ(Get<QComboBox>(Model)->currentText(), QStringLiteral("QT731x"));
    EXPECT_EQ(Get<QComboBox>(DefaultServer)->currentText(), QStringLiteral("山东服"));
}

// A zero-filled buffer of `size` bytes with `model` at index 1.
QByteArray WithModelByte(int size, char model) {
    QByteArray bytes(size, '\0');
    bytes[1] = model;
    return bytes;
}

// 825 bytes is one short of the first model's 826. 865 bytes is the second model's length, but
// with model byte 2, a value that no other test gives a model.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedImportTest,
    ::testing::Values(RefusedImportCase{"Cancelled", Chosen::Nothing, {}, u"无效路径"},
                      RefusedImportCase{"Missing", Chosen::MissingFile, {}, u"打开文件失败"},
                      RefusedImportCase{"TooShort", Chosen::File, WithModelByte(825, 0), u"文件长度不符合"},
                      RefusedImportCase{"UnknownModel", Chosen::File, WithModelByte(865, 2), u"非法文件"}),
    [](const ::testing::TestParamInfo<RefusedImportCase>& info) { return std::string(info.param.name); });

// Without an injected chooser "导入" asks with Qt's own file dialog, filtered
// to record files.
TEST_F(FileExchangeTest, ImportAsksWithAFileDialogFilteredToIniFiles) {
    const QString path = files.filePath(QStringLiteral("chosen.ini"));
    WriteFile(path, RecordBytes(SecondModelRecord()));
    QStringList filters;
    // Clicks "导入" for real. Any window other than a QFileDialog is closed. For the chooser, its
    // name filters are recorded and the path is typed into its "fileNameEdit" field and confirmed
    // with Return. A failed ASSERT here leaves only this lambda.
    WhileWindowsOpen([this] { QTest::mouseClick(dialog.Control(Import), Qt::LeftButton); },
                     [&](QWidget* window) {
                         auto* chooser = qobject_cast<QFileDialog*>(window);
                         if (chooser == nullptr) {
                             window->close();
                             return;
                         }
                         filters = chooser->nameFilters();
                         auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                         ASSERT_NE(name, nullptr);
                         name->setText(path);
                         QTest::keyClick(name, Qt::Key_Return);
                     });
    EXPECT_EQ(filters, QStringList{QStringLiteral("ini File(*.ini)")});
    EXPECT_EQ(Get<QComboBox>(Model)->currentText(), QStringLiteral("QT962x"));
    EXPECT_EQ(Get<QLineEdit>(ApnName)->text(), QStringLiteral("internet"));
}

}  // namespace
}  // namespace quorvel::test
