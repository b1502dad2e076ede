/*
 * A modal dialog that reads and writes its GroupWindow's public fields. GroupFunction chooses add
 * or rename, selectedGroup gives the old name, and New_Group, Flg_Cancel and Current_Grid carry
 * the results back. OK_Click first checks the typed name against the window's list, then calls
 * renameGroup or addGroup. It keeps the returned status in planAnswer_ and records any outcome
 * other than Written in changedElsewhere_, for the window to read after the dialog closes.
 */
#include "gui/accounts/GroupNameDialog.h"

#include "core/accounts/AccountGroups.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/accounts/AccountMessages.h"
#include "gui/accounts/GroupWindow.h"
#include "gui/accounts/ListControls.h"
#include "gui/accounts/NameLength.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

// labelId chooses the label text and name becomes the object name. The dialog is parented to the
// window whose fields it uses.
GroupNameDialog::GroupNameDialog(Global_State &state, GroupWindow &window, int labelId,
                                 const char *name)
    : QDialog(&window), g(state), window_(window), labelId_(labelId) {
    setObjectName(QLatin1String(name));
    setWindowTitle(productName());
    LbGroup = new QLabel(this);
    LbGroup->setObjectName(QStringLiteral("LbGroup"));
    Group = new QLineEdit(this);
    Group->setObjectName(QStringLiteral("Group"));
    Group->setValidator(new NameLength(GroupNameLength, Group));
    Group->setMinimumWidth(260);
    OK = makeNamedButton(this, "OK");
    Cancel = makeNamedButton(this, "Cancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbGroup);
    layout->addWidget(Group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    // Closed by its title bar: as Cancel.
    connect(this, &QDialog::rejected, this, [this] { window_.Flg_Cancel = true; });
    Form_Load();
}

void GroupNameDialog::Form_Load() {
    // Setting Current_Grid to 1 makes the window's Form_Activate, after the dialog, redraw the
    // group list.
    window_.Current_Grid = 1;
    LbGroup->setText(Res_Text(labelId_ + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(151 + g.Id_Lg));
    // In rename mode OK gets another text, and the box starts with the selected group. That group
    // is also kept as Old_Group for the rename call.
    if (window_.GroupFunction == QLatin1String("M")) {
        OK->setText(Res_Text(391 + g.Id_Lg));
        Old_Group = window_.selectedGroup();
        Group->setText(Old_Group);
    }
}

void GroupNameDialog::OK_Click() {
    const QString name = Group->text();
    // New_Group takes the text before any check, so it holds the typed name even when OK is
    // refused.
    window_.New_Group = name;
    if (name.isEmpty()) {
        msgBox(914, g.Id_Lg, MsgIcon::Information);
        return;
    }
    // This is an exact, case-sensitive match against the list the window last read. A name added
    // at another station since then shows up only as the write's Duplicate outcome.
    if (window_.groups.contains(name)) {
        msgBox(592, g.Id_Lg, MsgIcon::Information);
        return;
    }
    if (!checkAccountWrites(g))
        return;
    GroupOutcome outcome = GroupOutcome::Written;
    const DbStatus st = window_.GroupFunction == QLatin1String("M")
                            ? renameGroup(g.Cnt_DB, window_.kind, Old_Group, name, outcome)
                            : addGroup(g.Cnt_DB, window_.kind, name, outcome);
    // The status is stored before the failure check, so the window also learns of refusals.
    planAnswer_ = st;
    if (!st) {
        reportAccountWriteFailure(g, st);
        return;
    }
    // Once set, the flag stays set for every later OK in the same dialog.
    changedElsewhere_ = changedElsewhere_ || outcome != GroupOutcome::Written;
    if (outcome == GroupOutcome::Duplicate) { // made at another station meanwhile
        msgBox(592, g.Id_Lg, MsgIcon::Information);
        return;
    }
    // For Gone, message 915 is shown and the dialog still closes as accepted. Flg_Cancel then
    // tells the window not to look for New_Group.
    if (outcome == GroupOutcome::Gone) {
        msgBox(915, g.Id_Lg, MsgIcon::Exclamation);
        window_.Flg_Cancel = true; // nothing to select: the lists are read again
    }
    accept();
}

// The rejected handler connected in the constructor sets the same flag, so a close by the title
// bar ends the same way.
void GroupNameDialog::Cancel_Click() {
    window_.Flg_Cancel = true;
    reject();
}

} // namespace qdl
