// Characters the record cannot keep as they are get a warning mark of their
// own, apart from the red refusal, and 导出 still writes what it always did.
#include <algorithm>

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include "form/encode_form.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "gui_driver.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"
#include "ui/byte_warnings.h"
#include "ui/problem_marks.h"

namespace quorvel::test {
namespace {

using enum ControlId;

const QString kApnWarning = QStringLiteral("字符“中国电信”无法原样保存，将存为其他字节：2D FD 35 E1");

class ByteWarningsTest : public DialogTest {
protected:
    bool Shown(ControlId id, const char* frameName) {
        auto* frame = dialog.Control(id)->findChild<QWidget*>(QString::fromLatin1(frameName),
                                                               Qt::FindDirectChildrenOnly);
        return frame != nullptr && frame->isVisible();
    }
    bool Warned(ControlId id) { return Shown(id, "byteWarningFrame"); }
    bool Refused(ControlId id) { return Shown(id, "problemFrame"); }
    QString Tip(ControlId id) { return dialog.Control(id)->toolTip(); }
    // What a screen reader is told about the field.
    QString Description(ControlId id) {
        return QAccessible::queryAccessibleInterface(dialog.Control(id))->text(QAccessible::Description);
    }
};

TEST_F(ByteWarningsTest, ChineseApnIsWarnedAboutAndExportsTheSameBytes) {
    EXPECT_FALSE(Warned(ApnName));
    Type(ApnName, QStringLiteral("中国电信"));
    EXPECT_TRUE(Warned(ApnName));
    EXPECT_FALSE(Refused(ApnName));
    EXPECT_EQ(Tip(ApnName), kApnWarning);
    EXPECT_EQ(Description(ApnName), kApnWarning);

    // No other field is warned about.
    for (ControlId id : kTextFields) {
        if (id != ApnName) {
            EXPECT_FALSE(Warned(id)) << static_cast<int>(id);
        }
    }

    // The warning refuses nothing: the export says what it always says and
    // writes what the form encodes to without any window.
    const std::vector<SeenBox> seen = ClickButton(Export);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("文件导出成功"));
    QFile file(ExportedFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();

    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    form.SetText(ApnName, u"中国电信");
    const EncodeResult expected = EncodeForm(form, members);
    ASSERT_TRUE(expected.ok());
    const auto bytes = expected.record->bytes();
    EXPECT_EQ(written, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    EXPECT_EQ(written.mid(static_cast<qsizetype>(layout::kApnName.offset), 5), QByteArray("\x2D\xFD\x35\xE1\x00", 5));
}

TEST_F(ByteWarningsTest, TheMarkGoesWithTheLastSuchCharacter) {
    Type(Apn2Password, QStringLiteral("pw中"));
    EXPECT_TRUE(Warned(Apn2Password));
    QTest::keyClick(Get<QLineEdit>(Apn2Password), Qt::Key_Backspace);
    EXPECT_FALSE(Warned(Apn2Password));
    EXPECT_TRUE(Tip(Apn2Password).isEmpty());
    EXPECT_TRUE(Description(Apn2Password).isEmpty());

    // Up to U+00FF the record keeps every character.
    Type(Apn2Password, QStringLiteral("café ÿ"));
    EXPECT_FALSE(Warned(Apn2Password));
}

// A field both too long and holding such characters shows both marks and
// both texts, the refusal first; mending one leaves the other.
TEST_F(ByteWarningsTest, RefusalAndWarningShowTogether) {
    Type(HangzhouPlatformAddress, QString(39, QLatin1Char('a')) + QStringLiteral("一"));
    EXPECT_TRUE(Refused(HangzhouPlatformAddress));
    EXPECT_TRUE(Warned(HangzhouPlatformAddress));
    const QString warning = QStringLiteral("字符“一”无法原样保存，将存为其他字节：00");
    EXPECT_EQ(Tip(HangzhouPlatformAddress), QStringLiteral("杭州服PIP太长\n") + warning);
    EXPECT_EQ(Description(HangzhouPlatformAddress), QStringLiteral("杭州服PIP太长\n") + warning);

    auto* edit = Get<QLineEdit>(HangzhouPlatformAddress);
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_FALSE(Refused(HangzhouPlatformAddress));
    EXPECT_TRUE(Warned(HangzhouPlatformAddress));
    EXPECT_EQ(Tip(HangzhouPlatformAddress), warning);

    // Typed over with characters the record keeps, the field has nothing to say.
    Type(HangzhouPlatformAddress, QStringLiteral("a"));
    EXPECT_FALSE(Warned(HangzhouPlatformAddress));
    EXPECT_TRUE(Tip(HangzhouPlatformAddress).isEmpty());
}

// Amber just inside the field's edge, readable against a light and a dark
// field, and never the refusal's red.
TEST_F(ByteWarningsTest, TheMarkShowsInLightAndDarkPalettes) {
    auto* edit = Get<QLineEdit>(ApnName);
    Type(ApnName, QStringLiteral("中"));
    for (const QColor& base : {QColor(Qt::white), QColor(0x2B, 0x2B, 0x2B)}) {
        const std::string name = base.name().toStdString();
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Window, base);
        edit->setPalette(palette);
        const QColor mark = ByteWarnings::MarkColor(palette);
        const QColor refusal = ProblemMarks::FrameColor(palette);
        EXPECT_GE(Contrast(mark, base), 3.0) << name;
        const int hueApart = std::abs(mark.hslHue() - refusal.hslHue());
        EXPECT_GE(std::min(hueApart, 360 - hueApart), 20) << name;

        const QImage picture = edit->grab().toImage();
        const int ratio = static_cast<int>(picture.devicePixelRatio());
        EXPECT_EQ(picture.pixelColor(2 * ratio, picture.height() / 2).rgb(), mark.rgb()) << name;
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, 3 * ratio).rgb(), mark.rgb()) << name;
        EXPECT_NE(picture.pixelColor(0, picture.height() / 2).rgb(), mark.rgb()) << name;
    }
}

}  // namespace
}  // namespace quorvel::test
