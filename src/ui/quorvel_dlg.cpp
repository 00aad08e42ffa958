#include "ui/quorvel_dlg.h"

#include <algorithm>
#include <optional>
#include <array>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "fileio/record_file.h"
#include "form/encode_form.h"
#include "form/form_fields.h"
#include "form/load_record.h"
#include "form/text_fields.h"
#include "form/tts_hex.h"
#include "form/user_actions.h"
#include "record/factory_defaults.h"
#include "ui/about_dlg.h"
#include "ui/file_paths.h"
#include "ui/accessible_lists.h"
#include "ui/context_menus.h"
#include "ui/file_drop.h"
#include "ui/first_size.h"
#include "ui/greeting_dlg.h"
#include "ui/help_texts.h"
#include "ui/leave_guard.h"
#include "ui/message_box.h"
#include "ui/byte_warnings.h"
#include "ui/problem_marks.h"
#include "ui/status_line.h"
#include "ui/utf16_text.h"
#include "ui/wheel_guard.h"
#include "ui/quorvel_app.h"

namespace quorvel {
namespace {

using enum ControlId;

// The order in which Tab walks the window, starting at "退出", which holds
// the focus when the window opens.
constexpr std::array kTabOrder{
    Exit, Model, HangzhouPlatformAddress, HangzhouGpsAddress, ShandongPlatformAddress,
    ShandongGpsAddress, IpDistributionAddress, ClusterAddress, CustomPlatformAddress,
    CustomGpsAddress, ShowApnMenu, Apn1Account, Apn1Password, Apn2Account, Apn2Password,
    Apn3Account, Apn3Password, Apn4Account, Apn4Password, TtsText, MenuPassword, LcdTime1,
    LcdTime2, LcdTime3, LcdTime4, LcdTime5, DefaultLcdTime, ResetTextMessages, ModelHelp,
    ServerListHelp, ApnListHelp, SystemParamsHelp, Export, Import, DefaultServer, DefaultApn,
    TtsEncoding, AuthType, ApnName, IndoorVolume, PcbLayers, OutdoorVolume, ExplosionProof,
    CustomGpsPort, SecondaryServer, Gps1Server, Gps2Server, Customization, ServerAutoMode,
    GpsAutoMode, GpsEnabled, TextMessagesEnabled, DefaultPsn,
};

// Captions stand right-aligned against their fields; a field that keeps its
// own width sits at the left of its cell.
constexpr Qt::Alignment kCaptionAlignment = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kFieldAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QString ObjectName(ControlId id) { return QStringLiteral("c%1").arg(static_cast<int>(id)); }

// Captions come from the field table, which the command line reads too.
QString CaptionOf(ControlId id) { return FromUtf8(FormFieldOf(id).caption); }

// Takes ASCII digits only, typed or pasted; anything else is refused whole.
// (A regular expression would do the same but loads and compiles a regex
// engine at every start.)
class AsciiDigitsValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        const bool digits = std::all_of(input.cbegin(), input.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? Acceptable : Invalid;
    }
};

bool IsDigitOnly(ControlId id) {
    for (ControlId digits : kDigitOnlyFields) {
        if (digits == id) return true;
    }
    return false;
}

}  // namespace

CQuorvelDlg::CQuorvelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // 导入 starts where 导出 writes: beside the program, or in the documents
    // folder for an installed copy, or in the folder chosen with 导出到....
    importFolder_ = exportTarget_.Folder();
    setWindowTitle(QStringLiteral("Quorvel(1.1.3. 2021.06.10)"));
    setWindowIcon(ApplicationIcon());

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidget(BuildForm());
    auto* wheelGuard = new WheelGuard(scrollArea_, this);
    for (QComboBox* list : formWidget_->findChildren<QComboBox*>()) wheelGuard->Guard(list);
    // The form alone scrolls; the buttons and the status line stay below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea_, 1);
    layout->addWidget(BuildBottomBar());

    SetTabOrder();
    // The whole of a field that takes the focus comes into view: the scroll
    // area itself sees to the text cursor only, and not at all when Tab
    // comes from the buttons below the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && formWidget_->isAncestorOf(now)) ShowWhole(now);
    });
    ConnectHandlers();
    ApplyFactoryDefaults();
    // After the handlers, so that the marks see a model change once the
    // dialog has taken it over.
    marks_ = new ProblemMarks(form_, members_, [this](ControlId id) { return Control(id); }, this);
    new ByteWarnings(form_, [this](ControlId id) { return Control(id); }, this);
    new FileDrop(this, [this](const QString& path) { ImportRecordFile(path); });
    menus_ = new ContextMenus(this, WindowMenuEntries());
    leave_ = new LeaveGuard(form_, members_, [this] { return ExportInto(); }, this);
    if (!exportTarget_.IsDefault()) status_->ShowExportFolder(exportTarget_.Folder());
    // The whole form in view when the screen has room for it, in its final
    // layout from the first paint on.
    constexpr int kTemplateWidthDlu = 312;
    SettleLayout(*this);
    resize(FirstWindowSize(*this, *scrollArea_, DluToPixels(kTemplateWidthDlu), AvailableForWindow(*this)));
    Control(Exit)->setFocus();
}

void CQuorvelDlg::SetExportDirectory(const QString& directory) {
    exportTarget_.UseForThisRun(directory);
    if (status_->ShowsExportFolder()) status_->ShowExportFolder(exportTarget_.Folder());
}

void CQuorvelDlg::SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

// The form is built before it is put into the window, so it is searched on
// its own; the buttons below it belong to the window.
QWidget* CQuorvelDlg::Control(ControlId id) const {
    if (auto* control = formWidget_->findChild<QWidget*>(ObjectName(id))) return control;
    return findChild<QWidget*>(ObjectName(id));
}

template <typename W>
W* CQuorvelDlg::ControlAs(ControlId id) const {
    return qobject_cast<W*>(Control(id));
}

ConfigRecord& CQuorvelDlg::RecordOf(ModelIndex model) {
    return model == kModelQT962x ? record1_ : record0_;
}

// ---------------------------------------------------------------- building

// Widths follow the classic dialog-unit measure (a quarter of the average
// character width), so the fields keep their proportions with any font.
int CQuorvelDlg::DluToPixels(int dlu) const {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int averageCharWidth = (fontMetrics().horizontalAdvance(alphabet) / 26 + 1) / 2;
    return dlu * averageCharWidth / 4;
}

QLineEdit* CQuorvelDlg::NewEdit(ControlId id, int widthDlu) {
    auto* edit = new QLineEdit(formWidget_);
    edit->setObjectName(ObjectName(id));
    edit->setMinimumWidth(DluToPixels(widthDlu));
    // The validator also refuses a paste that holds anything but digits.
    if (IsDigitOnly(id)) {
        edit->setValidator(new AsciiDigitsValidator(edit));
    }
    form_.AddText(id, edit);
    return edit;
}

// A box for a number keeps its width; the wider text fields share the rest.
QLineEdit* CQuorvelDlg::NewNumberEdit(ControlId id, int widthDlu) {
    QLineEdit* edit = NewEdit(id, widthDlu);
    edit->setFixedWidth(DluToPixels(widthDlu));
    return edit;
}

// A list is as wide as its longest item, so no item is ever cut.
QComboBox* CQuorvelDlg::NewChoice(ControlId id) {
    auto* list = new QComboBox(formWidget_);
    list->setObjectName(ObjectName(id));
    form_.AddChoice(id, list);
    return list;
}

QCheckBox* CQuorvelDlg::NewCheck(ControlId id) {
    auto* box = new QCheckBox(CaptionOf(id), formWidget_);
    box->setObjectName(ObjectName(id));
    form_.AddCheck(id, box);
    return box;
}

// No button is a default button: Enter in a field must not press one.
QPushButton* CQuorvelDlg::NewButton(ControlId id, const QString& text) {
    auto* button = new QPushButton(text, formWidget_);
    button->setObjectName(ObjectName(id));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The caption is the buddy's accessible name for screen readers.
QLabel* CQuorvelDlg::Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, formWidget_);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

QWidget* CQuorvelDlg::BuildForm() {
    formWidget_ = new QWidget;
    formWidget_->setObjectName(QStringLiteral("form"));

    auto* parameters = new QGroupBox(FromUtf8(kParametersTitle), formWidget_);
    auto* groups = new QVBoxLayout(parameters);
    groups->addWidget(BuildServerGroup());
    groups->addWidget(BuildApnGroup());
    groups->addWidget(BuildSystemGroup());
    groups->addWidget(BuildOtherGroup());
    // Each group is announced by its own title; screen readers would
    // otherwise name the inner groups after the outer one.
    for (QGroupBox* group : formWidget_->findChildren<QGroupBox*>()) group->setAccessibleName(group->title());
    // A field whose caption does not tell it apart (or that has none) is
    // announced by the name the field table gives it.
    for (const FormField& field : FormFields()) {
        if (!field.accessibleName.empty()) Control(field.control)->setAccessibleName(FromUtf8(field.accessibleName));
    }
    NameCaptionsAfterTheirLists(formWidget_);

    auto* column = new QVBoxLayout(formWidget_);
    // The buttons' row below has a margin of its own; one is enough.
    QMargins margins = column->contentsMargins();
    margins.setBottom(0);
    column->setContentsMargins(margins);
    column->addLayout(BuildTopRow());
    column->addWidget(parameters);
    column->addStretch(1);
    return formWidget_;
}

QLayout* CQuorvelDlg::BuildTopRow() {
    auto* model = NewChoice(Model);
    auto* customization = NewChoice(Customization);
    auto* row = new QHBoxLayout;
    row->addWidget(Caption(CaptionOf(Model), model));
    row->addWidget(model);
    row->addWidget(NewButton(ModelHelp, QStringLiteral("机型说明")));
    row->addStretch(1);
    row->addWidget(Caption(CaptionOf(Customization), customization));
    row->addWidget(customization);
    return row;
}

// A caption in one grid cell, right-aligned against its field in the next.
void CQuorvelDlg::AddCaptioned(QGridLayout* grid, int row, int column, const QString& caption,
                               QWidget* field, Qt::Alignment fieldAlignment) {
    grid->addWidget(Caption(caption, field), row, column, kCaptionAlignment);
    grid->addWidget(field, row, column + 1, fieldAlignment);
}

QGroupBox* CQuorvelDlg::BuildServerGroup() {
    auto* group = new QGroupBox(FromUtf8(kServerListTitle), formWidget_);
    auto* grid = new QGridLayout(group);

    // The platform address, then the GPS address of the same row.
    auto addPair = [&](int row, ControlId platform, QWidget* gpsCell, ControlId gps) {
        AddCaptioned(grid, row, 0, CaptionOf(platform), NewEdit(platform, 92));
        grid->addWidget(Caption(CaptionOf(gps), Control(gps)), row, 2, kCaptionAlignment);
        grid->addWidget(gpsCell, row, 3);
    };
    addPair(0, HangzhouPlatformAddress, NewEdit(HangzhouGpsAddress, 95), HangzhouGpsAddress);
    addPair(1, ShandongPlatformAddress, NewEdit(ShandongGpsAddress, 95), ShandongGpsAddress);
    AddCaptioned(grid, 2, 0, CaptionOf(IpDistributionAddress), NewEdit(IpDistributionAddress, 92));
    grid->addWidget(NewButton(ServerListHelp, QStringLiteral("服务器列表说明")), 2, 3, Qt::AlignRight);
    AddCaptioned(grid, 3, 0, CaptionOf(ClusterAddress), NewEdit(ClusterAddress, 92));

    // The custom GPS row also holds the port, a box without a caption.
    auto* customGps = new QWidget(formWidget_);
    auto* customGpsRow = new QHBoxLayout(customGps);
    customGpsRow->setContentsMargins(0, 0, 0, 0);
    customGpsRow->addWidget(NewEdit(CustomGpsAddress, 75), 1);
    customGpsRow->addWidget(NewNumberEdit(CustomGpsPort, 31));
    addPair(4, CustomPlatformAddress, customGps, CustomGpsAddress);

    AddCaptioned(grid, 5, 0, CaptionOf(DefaultServer), NewChoice(DefaultServer), kFieldAlignment);
    AddCaptioned(grid, 5, 2, CaptionOf(Gps1Server), NewChoice(Gps1Server), kFieldAlignment);
    AddCaptioned(grid, 6, 0, CaptionOf(SecondaryServer), NewChoice(SecondaryServer), kFieldAlignment);
    AddCaptioned(grid, 6, 2, CaptionOf(Gps2Server), NewChoice(Gps2Server), kFieldAlignment);

    // The two automatic modes: one row caption, each check box after it.
    const QString mode = QStringLiteral("模式");
    AddCaptioned(grid, 7, 0, mode, NewCheck(ServerAutoMode), kFieldAlignment);
    AddCaptioned(grid, 7, 2, mode, NewCheck(GpsAutoMode), kFieldAlignment);

    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* CQuorvelDlg::BuildApnGroup() {
    auto* group = new QGroupBox(FromUtf8(kApnListTitle), formWidget_);
    auto* grid = new QGridLayout(group);

    AddCaptioned(grid, 0, 0, CaptionOf(ApnName), NewEdit(ApnName, 92));
    grid->addWidget(NewCheck(ShowApnMenu), 0, 2, kFieldAlignment);
    grid->addWidget(NewButton(ApnListHelp, QStringLiteral("APN列表说明")), 0, 3);

    // Each row: the account under the row's caption, then its password.
    for (std::size_t i = 0; i < kApnRows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const auto [account, password] = kApnRows[i];
        AddCaptioned(grid, n, 0, CaptionOf(account), NewEdit(account, 92));
        grid->addWidget(NewEdit(password, 92), n, 2);
    }

    AddCaptioned(grid, 5, 0, CaptionOf(DefaultApn), NewChoice(DefaultApn), kFieldAlignment);

    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

QGroupBox* CQuorvelDlg::BuildSystemGroup() {
    auto* group = new QGroupBox(FromUtf8(kSystemParametersTitle), formWidget_);
    auto* grid = new QGridLayout(group);
    constexpr int kRestOfRow = 5;  // columns 1 to 5 follow the caption column

    // The greeting field, its helper button, and under it what the field
    // says when it holds a greeting in hexadecimal.
    QLineEdit* tts = NewEdit(TtsText, 196);
    greetingButton_ = new QPushButton(QStringLiteral("按文字输入..."), formWidget_);
    greetingButton_->setObjectName(QStringLiteral("greetingButton"));
    greetingButton_->setAutoDefault(false);
    greetingButton_->setAccessibleName(QStringLiteral("按文字输入") + CaptionOf(TtsText));
    auto* ttsRow = new QHBoxLayout;
    ttsRow->addWidget(tts, 1);
    ttsRow->addWidget(greetingButton_);
    grid->addWidget(Caption(CaptionOf(TtsText), tts), 0, 0, kCaptionAlignment);
    grid->addLayout(ttsRow, 0, 1, 1, kRestOfRow);
    ttsDecoded_ = new QLabel(formWidget_);
    ttsDecoded_->setObjectName(QStringLiteral("ttsDecoded"));
    ttsDecoded_->setTextFormat(Qt::PlainText);
    grid->addWidget(ttsDecoded_, 1, 1, 1, kRestOfRow);

    AddCaptioned(grid, 2, 0, CaptionOf(TtsEncoding), NewChoice(TtsEncoding), kFieldAlignment);
    AddCaptioned(grid, 3, 0, CaptionOf(MenuPassword), NewNumberEdit(MenuPassword, 92), kFieldAlignment);
    grid->addWidget(NewCheck(ResetTextMessages), 3, 2, 1, 4, kCaptionAlignment);

    // The five screen-on times share one caption; each box has a name of
    // its own for screen readers.
    auto* times = new QHBoxLayout;
    for (ControlId time : kLcdTimeFields) times->addWidget(NewNumberEdit(time, 33));
    ControlAs<QLineEdit>(LcdTime5)->setReadOnly(true);
    times->addStretch(1);
    grid->addWidget(Caption(CaptionOf(LcdTime1), Control(LcdTime1)), 4, 0, kCaptionAlignment);
    grid->addLayout(times, 4, 1, 1, kRestOfRow);

    AddCaptioned(grid, 5, 0, CaptionOf(DefaultLcdTime), NewNumberEdit(DefaultLcdTime, 33), kFieldAlignment);
    grid->addWidget(NewButton(SystemParamsHelp, QStringLiteral("系统参数说明")), 5, 2, 1, 4, kCaptionAlignment);

    AddCaptioned(grid, 6, 0, CaptionOf(AuthType), NewChoice(AuthType), kFieldAlignment);
    AddCaptioned(grid, 6, 2, CaptionOf(IndoorVolume), NewNumberEdit(IndoorVolume, 40), kFieldAlignment);
    AddCaptioned(grid, 6, 4, CaptionOf(ExplosionProof), NewChoice(ExplosionProof), kFieldAlignment);
    AddCaptioned(grid, 7, 0, CaptionOf(PcbLayers), NewNumberEdit(PcbLayers, 40), kFieldAlignment);
    AddCaptioned(grid, 7, 2, CaptionOf(OutdoorVolume), NewNumberEdit(OutdoorVolume, 40), kFieldAlignment);

    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* CQuorvelDlg::BuildOtherGroup() {
    auto* group = new QGroupBox(FromUtf8(kOtherTitle), formWidget_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(NewCheck(GpsEnabled));
    checks->addWidget(NewCheck(TextMessagesEnabled));
    checks->addStretch(1);

    QLineEdit* psn = NewNumberEdit(DefaultPsn, 71);
    auto* psnRow = new QHBoxLayout;
    psnRow->addWidget(Caption(CaptionOf(DefaultPsn), psn));
    psnRow->addWidget(psn);
    psnRow->addStretch(1);

    auto* column = new QVBoxLayout(group);
    column->addLayout(checks);
    column->addLayout(psnRow);
    return group;
}

QWidget* CQuorvelDlg::BuildBottomBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bottomBar"));
    auto* row = new QHBoxLayout(bar);
    status_ = new StatusLine(bar);
    row->addWidget(status_, 1);
    row->addWidget(NewButton(Import, QStringLiteral("导入")));
    row->addWidget(NewButton(Export, QStringLiteral("导出")));
    exportToButton_ = new QPushButton(QStringLiteral("导出到..."), bar);
    exportToButton_->setObjectName(QStringLiteral("exportToButton"));
    exportToButton_->setAutoDefault(false);
    row->addWidget(exportToButton_);
    row->addWidget(NewButton(Exit, QStringLiteral("退出")));
    return bar;
}

void CQuorvelDlg::SetTabOrder() {
    for (std::size_t i = 1; i < kTabOrder.size(); ++i) {
        QWidget::setTabOrder(Control(kTabOrder[i - 1]), Control(kTabOrder[i]));
    }
    // What the window adds comes after the controls above, in this order.
    QWidget::setTabOrder(Control(kTabOrder.back()), greetingButton_);
    QWidget::setTabOrder(greetingButton_, exportToButton_);
}

void CQuorvelDlg::ConnectHandlers() {
    // activated() and clicked() come from the user only; a selection, check
    // or text set from code (as loading does) runs no handler.
    connect(ControlAs<QComboBox>(Model), &QComboBox::activated, this, &CQuorvelDlg::OnModelSelChange);
    connect(ControlAs<QComboBox>(TtsEncoding), &QComboBox::activated, this,
            &CQuorvelDlg::OnTtsEncodingSelChange);
    connect(ControlAs<QCheckBox>(GpsEnabled), &QCheckBox::clicked, this, &CQuorvelDlg::OnGpsEnableClicked);
    const std::array<std::pair<ControlId, void (CQuorvelDlg::*)()>, 7> buttons{{
        {Export, &CQuorvelDlg::OnExport},
        {Import, &CQuorvelDlg::OnImport},
        {ModelHelp, &CQuorvelDlg::OnModelHelp},
        {ServerListHelp, &CQuorvelDlg::OnServerListHelp},
        {ApnListHelp, &CQuorvelDlg::OnApnListHelp},
        {SystemParamsHelp, &CQuorvelDlg::OnSystemParamsHelp},
        {Exit, &CQuorvelDlg::reject},
    }};
    for (const auto& [id, handler] : buttons) {
        connect(ControlAs<QPushButton>(id), &QPushButton::clicked, this, handler);
    }
    connect(greetingButton_, &QPushButton::clicked, this, &CQuorvelDlg::OnGreeting);
    connect(exportToButton_, &QPushButton::clicked, this, &CQuorvelDlg::OnExportTo);
    connect(ControlAs<QLineEdit>(TtsText), &QLineEdit::textChanged, this, &CQuorvelDlg::ShowGreeting);
}

void CQuorvelDlg::ApplyFactoryDefaults() {
    record0_ = FactoryRecord();
    LoadRecord(record0_, form_, members_);
}

// ---------------------------------------------------------------- events

// Enter never ends the dialog: that would throw away the whole form. On a
// focused button it presses the button; elsewhere it does nothing. Escape
// and the close box still end the dialog.
void CQuorvelDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
        button->click();
    }
    event->accept();
}

// The window manager owns the title bar's menu, so the About entry lives in
// the form's own context menu.
void CQuorvelDlg::contextMenuEvent(QContextMenuEvent* event) { menus_->ShowWindowMenu(event->globalPos()); }

// ---------------------------------------------------------------- handlers

// Changing the model reloads nothing; it picks the layout of the next export
// and whether the explosion-proof choice applies.
void CQuorvelDlg::OnModelSelChange() { AfterModelChosen(form_, members_); }

void CQuorvelDlg::OnTtsEncodingSelChange() { AfterTtsEncodingChosen(form_, members_); }

// GPS needs the text messages of the ministry standard, so switching it on
// switches them on too; switching it off leaves them alone.
void CQuorvelDlg::OnGpsEnableClicked() { AfterGpsEnableClicked(form_); }

void CQuorvelDlg::OnModelHelp() { ShowMessage(this, help::kModel); }
void CQuorvelDlg::OnServerListHelp() { ShowMessage(this, help::kServerList); }
void CQuorvelDlg::OnApnListHelp() { ShowMessage(this, help::kApnList); }
void CQuorvelDlg::OnSystemParamsHelp() { ShowMessage(this, help::kSystemParams); }

void CQuorvelDlg::OnExport() { ExportInto(); }

// Exports into the current export folder; true when the file was written.
bool CQuorvelDlg::ExportInto() {
    const QString path = ExportFilePath();
    EncodeResult encoded = EncodeForm(form_, members_);
    if (!encoded.ok()) {
        status_->ShowRefused(QString::fromStdString(encoded.message), path);
        ShowMessage(this, encoded.message);
        ShowField(encoded.controls.front());
        return false;
    }
    ConfigRecord& record = RecordOf(encoded.record->model());
    record = *encoded.record;
    // The documents folder may lack its "Quorvel" folder yet; if it cannot
    // be made, the export itself fails and says so.
    if (exportTarget_.CreateWhenMissing()) QDir().mkpath(exportTarget_.Folder());
    const ExportResult outcome = ExportFile(ToPath(exportTarget_.Folder()), record.bytes());
    const QString note = QString::fromStdString(outcome.note);
    if (outcome.ok()) {
        status_->ShowExported(path, note);
        importFolder_ = QFileInfo(path).absolutePath();
        leave_->TakeBaseline();
    } else {
        status_->ShowRefused(QString::fromStdString(outcome.message), path, note);
    }
    ShowMessage(this, outcome.message);
    return outcome.ok();
}

// The folder chosen becomes the export folder, now and in later runs, and
// the form goes there at once as 导出 would send it.
void CQuorvelDlg::OnExportTo() {
    const QString folder = AskForExportFolder(this, exportTarget_.Folder());
    if (folder.isEmpty()) return;
    exportTarget_.Choose(folder);
    resetFolderAction_->setEnabled(exportTarget_.Remembers());
    ExportInto();
}

void CQuorvelDlg::OnResetExportFolder() {
    exportTarget_.ResetToDefault();
    resetFolderAction_->setEnabled(exportTarget_.Remembers());
    status_->ShowExportFolder(exportTarget_.Folder());
}

void CQuorvelDlg::reject() {
    if (leave_->MayLeave()) QDialog::reject();
}

// 导出到..., setting the export folder back to the default, and About.
QList<QAction*> CQuorvelDlg::WindowMenuEntries() {
    auto* exportTo = new QAction(QStringLiteral("导出到..."), this);
    connect(exportTo, &QAction::triggered, this, &CQuorvelDlg::OnExportTo);
    resetFolderAction_ = new QAction(QStringLiteral("恢复默认导出文件夹"), this);
    resetFolderAction_->setEnabled(exportTarget_.Remembers());
    connect(resetFolderAction_, &QAction::triggered, this, &CQuorvelDlg::OnResetExportFolder);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* about = new QAction(QStringLiteral("关于 Quorvel(&A)..."), this);
    connect(about, &QAction::triggered, this, &CQuorvelDlg::OnAbout);
    return {exportTo, resetFolderAction_, separator, about};
}

// The full path of the sys.ini that 导出 writes, as the status line names it.
QString CQuorvelDlg::ExportFilePath() const {
    return FromPath(ExportPath(ToPath(QDir(exportTarget_.Folder()).absolutePath())));
}

void CQuorvelDlg::OnImport() { ImportRecordFile(chooseFile_ ? chooseFile_(this) : ChooseRecordFile()); }

// Nothing in the dialog changes until the file has passed its checks.
void CQuorvelDlg::ImportRecordFile(const QString& path) {
    ImportResult imported = ImportFile(ToPath(path));
    const QString fullPath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // The next 导入 opens where the user looked last, whatever was found there.
    if (!path.isEmpty()) importFolder_ = QFileInfo(fullPath).absolutePath();
    if (!imported.ok()) {
        status_->ShowRefused(QString::fromStdString(imported.message), fullPath);
        ShowMessage(this, imported.message);
        return;
    }
    ConfigRecord& record = RecordOf(imported.record->model());
    record = *imported.record;
    LoadRecord(record, form_, members_);
    marks_->Refresh();
    leave_->TakeBaseline();
    status_->ShowImported(fullPath, ControlAs<QComboBox>(Model)->currentText());
}

// The platform's file-open dialog, opened where the last export or import
// of this run was; a name typed without its ending gets ".ini".
QString CQuorvelDlg::ChooseRecordFile() {
    QFileDialog chooser(this, QString(), importFolder_, QStringLiteral("ini File(*.ini)"));
    chooser.setObjectName(QStringLiteral("importDialog"));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setDefaultSuffix(QStringLiteral("ini"));
    if (chooser.exec() != QDialog::Accepted) return {};
    return chooser.selectedFiles().value(0);
}

// Brings the field a refused export was about before the user's eyes, its
// text selected so that typing replaces it.
void CQuorvelDlg::ShowField(ControlId id) {
    QWidget* field = Control(id);
    field->setFocus(Qt::OtherFocusReason);
    ShowWhole(field);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

// The greeting typed as text fills 开机TTS播放 with its hexadecimal form and
// picks "UNICODE", as the user would pick it.
void CQuorvelDlg::OnGreeting() {
    const std::optional<std::u16string> current = DecodeTtsHex(form_.GetText(TtsText));
    GreetingDlg greeting(current ? ToQString(*current) : QString(), this);
    if (greeting.exec() != QDialog::Accepted) return;
    EnterGreetingHex(form_, members_, ToU16(greeting.Hex()));
}

// Under the field, what it says when it holds a greeting in hexadecimal;
// the field itself is left as it is.
void CQuorvelDlg::ShowGreeting() {
    const std::optional<std::u16string> greeting = DecodeTtsHex(form_.GetText(TtsText));
    ttsDecoded_->setText(greeting ? ToQString(*greeting) : QString());
}

void CQuorvelDlg::ShowWhole(QWidget* field) {
    constexpr int kMargin = 8;
    const QPoint centre = field->mapTo(formWidget_, field->rect().center());
    scrollArea_->ensureVisible(centre.x(), centre.y(), field->width() / 2 + kMargin, field->height() / 2 + kMargin);
}

void CQuorvelDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

}  // namespace quorvel
