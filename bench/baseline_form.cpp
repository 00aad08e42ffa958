/*
 * Builds the start-up baseline form. A Widgets helper loads the factory record into an in-memory
 * form state once, then hands out widgets already set to those values and sized in dialog units
 * taken from the form's font. Form lays out a top row and a parameters group holding the server,
 * APN, system and other groups, each a grid of caption and field pairs placed by Pair.
 * BuildFormBaseline puts the form in a resizable scroll area above a bar of buttons, then sizes
 * the dialog to the whole form within the screen. Every widget gets a Qt parent, so the Widgets
 * helper can be a local that ends once building is done.
 */
#include "baseline_form.h"

#include <optional>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "form/control_id.h"
#include "form/form_fields.h"
#include "form/in_memory_form_state.h"
#include "form/load_record.h"
#include "form/text_fields.h"
#include "form/tts_hex.h"
#include "record/factory_defaults.h"

namespace quorvel::bench {
namespace {

using enum ControlId;

// Both overloads pass an explicit length, so the views need not end in a null character.
QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }
QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
// Captions and titles come from the field table, as the window's do.
QString Caption(ControlId id) { return Q(FormFieldOf(id).caption); }

// Makes the widgets, each showing the factory value the plain form holds.
class Widgets {
public:
    // The selection members are filled but discarded; only the field values in values_ are kept.
    explicit Widgets(QWidget* parent) : parent_(parent) {
        SelectionMembers members;
        LoadRecord(FactoryRecord(), values_, members);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The rounded average width of one letter in the parent's current font: an alphabet 728
        // pixels wide gives 728/26 = 28, then (28 + 1)/2 = 14.
        charWidth_ = (parent->fontMetrics().horizontalAdvance(alphabet) / 26 + 1) / 2;
    }
    // A quarter of the character width per unit, truncated: with charWidth_ 7, 92 units give 92 *
    // 7 / 4 = 161 pixels.
    int Dlu(int dlu) const { return dlu * charWidth_ / 4; }
    // Only a minimum width, so a column stretch can still widen the field.
    QLineEdit* Edit(ControlId id, int widthDlu) {
        auto* edit = new QLineEdit(Q(values_.GetText(id)), parent_);
        edit->setMinimumWidth(Dlu(widthDlu));
        return edit;
    }
    // A fixed width, so short numeric fields keep their size when the column stretches.
    QLineEdit* Number(ControlId id, int widthDlu) {
        QLineEdit* edit = Edit(id, widthDlu);
        edit->setFixedWidth(Dlu(widthDlu));
        return edit;
    }
    // The combo box copies its items, current index and enabled state from values_; later changes
    // to values_ do not reach it.
    QComboBox* List(ControlId id) {
        auto* list = new QComboBox(parent_);
        for (const std::u16string& item : values_.Items(id)) list->addItem(Q(item));
        list->setCurrentIndex(values_.GetSelection(id));
        list->setEnabled(values_.IsEnabled(id));
        return list;
    }
    QCheckBox* Check(ControlId id) {
        auto* box = new QCheckBox(Caption(id), parent_);
        box->setChecked(values_.GetCheck(id));
        return box;
    }
    QPushButton* Button(const QString& text) { return new QPushButton(text, parent_); }
    QLabel* Label(const QString& text) { return new QLabel(text, parent_); }
    // The TTS field holds hex text; when it does not decode, the greeting label is left empty.
    QString Greeting() const {
        const std::optional<std::u16string> greeting = DecodeTtsHex(values_.GetText(TtsText));
        return greeting ? Q(*greeting) : QString();
    }

private:
    // Becomes the parent of every widget made here.
    QWidget* parent_;
    // Holds the factory record's values, loaded once in the constructor.
    InMemoryFormState values_;
    // Stays 0 until the constructor measures the font, and Dlu relies on it.
    int charWidth_ = 0;
};

// Captions sit right-aligned against their fields; fields passed kLeft keep their natural width.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The caption goes in `column` and the field in `column + 1`; the default empty alignment lets the
// field fill its whole cell.
void Pair(QGridLayout* grid, Widgets& w, int row, int column, const QString& caption, QWidget* field,
          Qt::Alignment alignment = {}) {
    grid->addWidget(w.Label(caption), row, column, kRight);
    grid->addWidget(field, row, column + 1, alignment);
}

// Two pairs per row at columns 0 and 2 give a four-column grid; stretching columns 1 and 3 splits
// spare width between the two field columns.
QGroupBox* Servers(QWidget* form, Widgets& w) {
    auto* group = new QGroupBox(Q(kServerListTitle), form);
    auto* grid = new QGridLayout(group);
    Pair(grid, w, 0, 0, Caption(HangzhouPlatformAddress), w.Edit(HangzhouPlatformAddress, 92));
    Pair(grid, w, 0, 2, Caption(HangzhouGpsAddress), w.Edit(HangzhouGpsAddress, 95));
    Pair(grid, w, 1, 0, Caption(ShandongPlatformAddress), w.Edit(ShandongPlatformAddress, 92));
    Pair(grid, w, 1, 2, Caption(ShandongGpsAddress), w.Edit(ShandongGpsAddress, 95));
    Pair(grid, w, 2, 0, Caption(IpDistributionAddress), w.Edit(IpDistributionAddress, 92));
    // The button takes the free field cell beside the IP distribution address, which has no
    // partner on its right.
    grid->addWidget(w.Button(QStringLiteral("服务器列表说明")), 2, 3, Qt::AlignRight);
    Pair(grid, w, 3, 0, Caption(ClusterAddress), w.Edit(ClusterAddress, 92));
    Pair(grid, w, 4, 0, Caption(CustomPlatformAddress), w.Edit(CustomPlatformAddress, 92));
    // The custom GPS address and port share one grid cell through a margin-free row widget, the
    // address taking all the stretch and the port keeping its fixed width.
    auto* customGps = new QWidget(form);
    auto* customGpsRow = new QHBoxLayout(customGps);
    customGpsRow->setContentsMargins(0, 0, 0, 0);
    customGpsRow->addWidget(w.Edit(CustomGpsAddress, 75), 1);
    customGpsRow->addWidget(w.Number(CustomGpsPort, 31));
    Pair(grid, w, 4, 2, Caption(CustomGpsAddress), customGps);
    Pair(grid, w, 5, 0, Caption(DefaultServer), w.List(DefaultServer), kLeft);
    Pair(grid, w, 5, 2, Caption(Gps1Server), w.List(Gps1Server), kLeft);
    Pair(grid, w, 6, 0, Caption(SecondaryServer), w.List(SecondaryServer), kLeft);
    Pair(grid, w, 6, 2, Caption(Gps2Server), w.List(Gps2Server), kLeft);
    Pair(grid, w, 7, 0, QStringLiteral("模式"), w.Check(ServerAutoMode), kLeft);
    Pair(grid, w, 7, 2, QStringLiteral("模式"), w.Check(GpsAutoMode), kLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

// Row 0 holds the APN name, the menu check and the help button; each kApnRows entry fills one row
// from row 1, its second field going in column 2 without a caption.
QGroupBox* Apns(QWidget* form, Widgets& w) {
    auto* group = new QGroupBox(Q(kApnListTitle), form);
    auto* grid = new QGridLayout(group);
    Pair(grid, w, 0, 0, Caption(ApnName), w.Edit(ApnName, 92));
    grid->addWidget(w.Check(ShowApnMenu), 0, 2, kLeft);
    grid->addWidget(w.Button(QStringLiteral("APN列表说明")), 0, 3);
    for (std::size_t i = 0; i < kApnRows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        Pair(grid, w, n, 0, Caption(kApnRows[i][0]), w.Edit(kApnRows[i][0], 92));
        grid->addWidget(w.Edit(kApnRows[i][1], 92), n, 2);
    }
    Pair(grid, w, 5, 0, Caption(DefaultApn), w.List(DefaultApn), kLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

QGroupBox* System(QWidget* form, Widgets& w) {
    auto* group = new QGroupBox(Q(kSystemParametersTitle), form);
    auto* grid = new QGridLayout(group);
    auto* ttsRow = new QHBoxLayout;
    ttsRow->addWidget(w.Edit(TtsText, 196), 1);
    ttsRow->addWidget(w.Button(QStringLiteral("按文字输入...")));
    grid->addWidget(w.Label(Caption(TtsText)), 0, 0, kRight);
    // The TTS edit and its button span columns 1 to 5, and the decoded greeting sits under them on
    // row 1.
    grid->addLayout(ttsRow, 0, 1, 1, 5);
    grid->addWidget(w.Label(w.Greeting()), 1, 1, 1, 5);
    Pair(grid, w, 2, 0, Caption(TtsEncoding), w.List(TtsEncoding), kLeft);
    Pair(grid, w, 3, 0, Caption(MenuPassword), w.Number(MenuPassword, 92), kLeft);
    grid->addWidget(w.Check(ResetTextMessages), 3, 2, 1, 4, kRight);
    auto* times = new QHBoxLayout;
    // The LCD time fields share one row under the first one's caption, and the trailing stretch
    // keeps them packed to the left.
    for (ControlId time : kLcdTimeFields) times->addWidget(w.Number(time, 33));
    times->addStretch(1);
    grid->addWidget(w.Label(Caption(LcdTime1)), 4, 0, kRight);
    grid->addLayout(times, 4, 1, 1, 5);
    Pair(grid, w, 5, 0, Caption(DefaultLcdTime), w.Number(DefaultLcdTime, 33), kLeft);
    grid->addWidget(w.Button(QStringLiteral("系统参数说明")), 5, 2, 1, 4, kRight);
    Pair(grid, w, 6, 0, Caption(AuthType), w.List(AuthType), kLeft);
    Pair(grid, w, 6, 2, Caption(IndoorVolume), w.Number(IndoorVolume, 40), kLeft);
    // Row 6 uses three pairs at columns 0, 2 and 4, which is why the TTS and time rows span five
    // columns.
    Pair(grid, w, 6, 4, Caption(ExplosionProof), w.List(ExplosionProof), kLeft);
    Pair(grid, w, 7, 0, Caption(PcbLayers), w.Number(PcbLayers, 40), kLeft);
    Pair(grid, w, 7, 2, Caption(OutdoorVolume), w.Number(OutdoorVolume, 40), kLeft);
    grid->setColumnStretch(1, 1);
    return group;
}

// Two checkboxes on one line and the PSN row beneath, both packed left by their stretches.
QGroupBox* Other(QWidget* form, Widgets& w) {
    auto* group = new QGroupBox(Q(kOtherTitle), form);
    auto* checks = new QHBoxLayout;
    checks->addWidget(w.Check(GpsEnabled));
    checks->addWidget(w.Check(TextMessagesEnabled));
    checks->addStretch(1);
    auto* psnRow = new QHBoxLayout;
    psnRow->addWidget(w.Label(Caption(DefaultPsn)));
    psnRow->addWidget(w.Number(DefaultPsn, 71));
    psnRow->addStretch(1);
    auto* column = new QVBoxLayout(group);
    column->addLayout(checks);
    column->addLayout(psnRow);
    return group;
}

// The groups are created with `form` as parent; adding them to the parameters layout reparents
// them into that group.
QWidget* Form(Widgets& w, QWidget* form) {
    auto* top = new QHBoxLayout;
    top->addWidget(w.Label(Caption(Model)));
    top->addWidget(w.List(Model));
    top->addWidget(w.Button(QStringLiteral("机型说明")));
    top->addStretch(1);
    top->addWidget(w.Label(Caption(Customization)));
    top->addWidget(w.List(Customization));
    auto* parameters = new QGroupBox(Q(kParametersTitle), form);
    auto* groups = new QVBoxLayout(parameters);
    groups->addWidget(Servers(form, w));
    groups->addWidget(Apns(form, w));
    groups->addWidget(System(form, w));
    groups->addWidget(Other(form, w));
    auto* column = new QVBoxLayout(form);
    QMargins margins = column->contentsMargins();
    // A zero bottom margin lets the form meet the button bar directly, and the final stretch keeps
    // the groups at the top when the viewport is taller than the form.
    margins.setBottom(0);
    column->setContentsMargins(margins);
    column->addLayout(top);
    column->addWidget(parameters);
    column->addStretch(1);
    return form;
}

}  // namespace

void BuildFormBaseline(QDialog& dialog) {
    // The window's title, with the version the project is built as.
    dialog.setWindowTitle(QStringLiteral("Quorvel(" QUORVEL_VERSION ". 2021.06.10)"));
    // A frameless area with a resizable widget, so the form follows the viewport's width and
    // scrolls only when the dialog is smaller than the form.
    auto* area = new QScrollArea(&dialog);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Created without a parent, since setWidget takes ownership; Widgets measures its font before
    // it is placed.
    auto* form = new QWidget;
    Widgets formWidgets(form);
    area->setWidget(Form(formWidgets, form));

    auto* bar = new QWidget(&dialog);
    auto* row = new QHBoxLayout(bar);
    // The empty label takes all the stretch and pushes the four buttons to the right.
    row->addWidget(new QLabel(bar), 1);
    for (const QString& text : {QStringLiteral("导入"), QStringLiteral("导出"), QStringLiteral("导出到..."),
                                QStringLiteral("退出")}) {
        row->addWidget(new QPushButton(text, bar));
    }

    auto* layout = new QVBoxLayout(&dialog);
    // Zero margins and spacing, so the scroll area and the bar fill the dialog edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area, 1);
    layout->addWidget(bar);

    // As large as the whole form, as far as the screen allows (a title bar
    // and frame take about 48 pixels of its height).
    dialog.ensurePolished();
    // The form's hint plus the bar's height: a 900 by 1100 hint on a screen with 1920 by 1040
    // available gives 900 by 992.
    QSize whole(form->sizeHint().width(), form->sizeHint().height() + bar->sizeHint().height());
    // A dialog may have no screen yet; it then keeps the whole size.
    if (const QScreen* screen = dialog.screen()) whole = whole.boundedTo(screen->availableSize() - QSize(0, 48));
    dialog.resize(whole);
}

}  // namespace quorvel::bench
