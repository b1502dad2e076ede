#pragma once
// The name dialog of the accounting groups window (see GroupNameDialog).
#include "gui/accounts/GroupNameDialog.h"

namespace qdl {

class AccountingGroupsUpdate : public GroupNameDialog {
    Q_OBJECT
public:
    AccountingGroupsUpdate(Global_State &g, GroupWindow &window)
        : GroupNameDialog(g, window, 751, "AccountingGroupsUpdate") {}
};

} // namespace qdl
