// No edit lost on the way out: Escape, 退出 and the close box first ask
// whether to leave without exporting when the form differs from what the
// window last showed after start, an import or a successful export. An
// unchanged form is left at once, without a word.
#pragma once

#include <functional>

#include <QObject>

#include "form/form_snapshot.h"

class QWidget;

namespace quorvel {

class LeaveGuard : public QObject {
    Q_OBJECT

public:
    // `exportNow` exports as 导出 does, messages included, and says whether
    // the file was written. The form as it is now is the one shown.
    LeaveGuard(const FormState& form, const SelectionMembers& members, std::function<bool()> exportNow,
               QWidget* window);

    // The form as it is now is what the window shows as kept: after an
    // import, or an export that wrote the file.
    void TakeBaseline();
    bool FormChanged() const;

    // Whether the window may close now: the form is unchanged, or the user
    // chose to leave without exporting, or chose 导出 and the file was
    // written. Cancelling, or an export that failed, keeps the window.
    bool MayLeave();

    // The question and the answers it offers.
    static constexpr char16_t kQuestion[] = u"表单已修改，尚未导出。不导出就退出吗？";
    static constexpr char16_t kLeave[] = u"退出";
    static constexpr char16_t kExportAndLeave[] = u"导出并退出";
    static constexpr char16_t kStay[] = u"取消";

private:
    const FormState& form_;
    const SelectionMembers& members_;
    std::function<bool()> exportNow_;
    QWidget* window_;
    FormSnapshot baseline_;
};

}  // namespace quorvel
