// Driving the real window like a user: clicks, keys and answers to the modal
// windows it opens.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QColor>
#include <QMargins>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ui/quorvel_dlg.h"

class QAbstractButton;

namespace quorvel {

// Control IDs print as numbers in failure messages.
inline void PrintTo(ControlId id, std::ostream* out) { *out << static_cast<int>(id); }

}  // namespace quorvel

namespace quorvel::test {

// What a message box showed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    QStringList buttonTexts;
};

// Runs `action`. Each popup or modal window that opens meanwhile is handed
// to `answer` (from the event loop, so nested windows work), which must
// close it.
void WhileWindowsOpen(const std::function<void()>& action,
                      const std::function<void(QWidget*)>& answer);

// Runs `action` and answers every message box it shows by clicking OK.
// Any other modal window is recorded with an empty text and closed.
std::vector<SeenBox> AnswerMessageBoxes(const std::function<void()>& action);

// What a window manager adds around the shown `window`: the frame the
// platform reports, with a title bar above it; where the platform reports
// no title bar (the headless platform gives only a thin frame), one as the
// style draws it for a window.
QMargins TitleAndFrame(const QWidget& window);

// The WCAG contrast of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b);

// The text as std::u16string, for comparison with the form's values.
std::u16string U16(const QString& text);
QString Q(std::u16string_view text);

// A freshly started window, shown and active, exporting into a directory of
// its own.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;

    template <typename W>
    W* Get(ControlId id) {
        auto* widget = qobject_cast<W*>(dialog.Control(id));
        if (widget == nullptr) ADD_FAILURE() << "no such control " << static_cast<int>(id);
        return widget;
    }

    // Clicks a button and answers the message boxes it brings up.
    std::vector<SeenBox> ClickButton(ControlId id);
    // Clicks a check box on its indicator, as a user aims.
    void ClickCheck(ControlId id);
    // Replaces a field's text by typing, as a user would.
    void Type(ControlId id, const QString& text);
    // Picks an item of a choice through its drop-down list.
    void PickWithMouse(ControlId id, int index);
    // Moves a choice by one item with the arrow keys.
    void PickWithKeys(ControlId id, Qt::Key key);

    QString ExportedFile() const;

    QTemporaryDir exportDirectory;
    CQuorvelDlg dialog;
};

}  // namespace quorvel::test
