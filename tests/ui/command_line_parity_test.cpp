// The window and the command line agree: random forms filled into the real
// window's controls are exported by 导出 and made by `quorvel make` from the
// same values, and the bytes (or the message) are the same. The field
// table's captions are those the window shows.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <random>

#include "form/form_fields.h"
#include "form/form_problems.h"
#include "form/in_memory_form_state.h"
#include "form/utf_text.h"
#include "form_arguments.h"
#include "gui_driver.h"
#include "process.h"
#include "random_form.h"

namespace quorvel::test {
namespace {

using enum ControlId;

QString Q8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

class CommandLineParityTest : public DialogTest {
protected:
    // Picks an item with the keyboard, as a user does; the window's own
    // handlers follow.
    void PickAsUser(ControlId id, int index) {
        auto* list = Get<QComboBox>(id);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    }

    // Types a text where a user can; a text a keyboard cannot give (control
    // characters, a sign in a digits-only box, the read-only fifth time) is
    // put into the box as a loaded record would.
    void Enter(ControlId id, const std::u16string& text) {
        auto* edit = Get<QLineEdit>(id);
        const bool control = std::any_of(text.begin(), text.end(),
                                         [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
        int position = 0;
        QString typed = U16ToQ(text);
        const bool accepted = edit->validator() == nullptr ||
                              edit->validator()->validate(typed, position) == QValidator::Acceptable;
        if (control || !accepted || edit->isReadOnly()) {
            edit->setText(U16ToQ(text));
        } else {
            Type(id, U16ToQ(text));
        }
    }

    static QString U16ToQ(const std::u16string& text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }

    // Fills every control of the window with the values of `form`.
    void Fill(const InMemoryFormState& form, const SelectionMembers& members) {
        PickAsUser(Model, members.selectedModel);
        for (const FormField& f : FormFields()) {
            if (f.greeting || f.control == Model) continue;
            switch (f.kind) {
            case FieldKind::Text:
            case FieldKind::Number: Enter(f.control, form.GetText(f.control)); break;
            case FieldKind::List: {
                const int index = form.GetSelection(f.control);
                if (index < 0 && f.canBeEmpty) {
                    Get<QComboBox>(f.control)->setCurrentIndex(-1);  // as a record beyond the list leaves it
                } else {
                    PickAsUser(f.control, std::max(index, 0));
                }
                break;
            }
            case FieldKind::Check:
                if (Get<QCheckBox>(f.control)->isChecked() != form.GetCheck(f.control)) ClickCheck(f.control);
                break;
            }
        }
    }

    // The window holds what was filled in (防爆 only while it is enabled).
    void ExpectShown(const InMemoryFormState& form, unsigned seed) {
        for (const FormField& f : FormFields()) {
            if (f.greeting || f.control == Model) continue;
            if (f.kind == FieldKind::Text || f.kind == FieldKind::Number) {
                EXPECT_EQ(dialog.Form().GetText(f.control), form.GetText(f.control)) << seed << f.name;
            } else if (f.kind == FieldKind::Check) {
                EXPECT_EQ(dialog.Form().GetCheck(f.control), form.GetCheck(f.control)) << seed << f.name;
            } else if (dialog.Control(f.control)->isEnabled() && (form.GetSelection(f.control) >= 0 || f.canBeEmpty)) {
                EXPECT_EQ(dialog.Form().GetSelection(f.control), form.GetSelection(f.control)) << seed << f.name;
            }
        }
    }

    QTemporaryDir commandLineDirectory;
};

TEST_F(CommandLineParityTest, TheWindowAndTheCommandLineWriteTheSameBytes) {
    constexpr unsigned kForms = 8;
    const std::filesystem::path cliDir = commandLineDirectory.path().toStdString();
    for (unsigned seed = 1; seed <= kForms; ++seed) {
        auto [form, members] = RandomForm(seed);
        std::mt19937 rng(seed);
        // Every other form gets a text too long for its field.
        if (seed % 2 == 0) form.SetText(kServerAddressFields[rng() % kServerAddressFields.size()].control,
                                        std::u16string(40, u'x'));
        Fill(form, members);
        ExpectShown(form, seed);
        QFile::remove(ExportedFile());
        const std::vector<SeenBox> seen = ClickButton(Export);
        ASSERT_EQ(seen.size(), 1u) << seed;

        std::vector<std::string> args{"make", "--output-dir", cliDir.string()};
        const std::vector<std::string> set = SetArguments(dialog.Form(), dialog.Selections(), rng);
        args.insert(args.end(), set.begin(), set.end());
        std::filesystem::remove(cliDir / "sys.ini");
        const ProcessResult made = RunProcess(QuorvelProgram(), args, {}, cliDir);

        if (seen[0].text == QStringLiteral("文件导出成功")) {
            EXPECT_EQ(seed % 2, 1u) << seed;
            ASSERT_EQ(made.status, 0) << seed << " " << made.err;
            const std::string windowBytes = Bytes(ExportedFile());
            EXPECT_EQ(windowBytes.size(), members.selectedModel == kModelQT731x ? 826u : 865u) << seed;
            EXPECT_EQ(Bytes(QString::fromStdString((cliDir / "sys.ini").string())), windowBytes) << seed;
        } else {
            EXPECT_EQ(seed % 2, 0u) << seed << " " << seen[0].text.toStdString();
            EXPECT_EQ(made.status, 1) << seed;
            // A line for each field whose characters change, then the message.
            const std::vector<std::string> lines = Lines(made.err);
            ASSERT_EQ(lines.size(), ListByteWarnings(dialog.Form()).size() + 1) << seed << " " << made.err;
            EXPECT_EQ(Q8(lines.back()), seen[0].text) << seed;
            EXPECT_FALSE(std::filesystem::exists(cliDir / "sys.ini")) << seed;
        }
    }
}

// A caption in the table is the text of the control's own label (or of the
// check box), or at least a label the window shows.
TEST_F(CommandLineParityTest, CaptionsAreThoseOfTheWindow) {
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (const FormField& f : FormFields()) {
        if (f.caption.empty()) continue;
        const QString caption = Q8(f.caption);
        if (f.kind == FieldKind::Check) {
            EXPECT_EQ(Get<QCheckBox>(f.control)->text(), caption) << f.name;
            continue;
        }
        const auto own = std::find_if(labels.begin(), labels.end(),
                                      [&](QLabel* l) { return l->buddy() == dialog.Control(f.control); });
        if (own != labels.end()) {
            EXPECT_EQ((*own)->text(), caption) << f.name;
        } else {
            const bool shown = std::any_of(labels.begin(), labels.end(),
                                           [&](QLabel* l) { return l->text() == caption; });
            EXPECT_TRUE(shown) << f.name;
        }
    }
}

}  // namespace
}  // namespace quorvel::test
