#pragma once
// The group name dialog of a group window, for a new group ("A") or a new name of the selected
// one ("M"), from the window's GroupFunction. OK refuses an empty name (914) and a name the
// window's groups hold already, exactly (592), then writes in one transaction and hands the
// name back in the window's New_Group; Cancel sets the window's Flg_Cancel. A failed write says
// why and leaves the dialog open with the name typed; the window learns from the dialog whether
// it met a group made at another station meanwhile, and what the plan last answered it.
#include "core/platform/db/DbStatus.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qdl {

struct Global_State;
class GroupWindow;

class GroupNameDialog : public QDialog {
    Q_OBJECT
public:
    GroupNameDialog(Global_State &g, GroupWindow &window, int labelId, const char *name);

    QLabel *LbGroup = nullptr;
    QLineEdit *Group = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;
    QString Old_Group;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();

    // Whether an OK met a change made at another station meanwhile: the name taken there (592),
    // or the group to rename gone.
    bool metAChangeElsewhere() const { return changedElsewhere_; }
    // What the plan answered the last OK that reached it; nothing before.
    const std::optional<DbStatus> &planAnswer() const { return planAnswer_; }

private:
    Global_State &g;
    GroupWindow &window_;
    int labelId_;
    bool changedElsewhere_ = false;
    std::optional<DbStatus> planAnswer_;
};

} // namespace qdl
