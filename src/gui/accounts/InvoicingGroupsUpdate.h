#pragma once
// The name dialog of the invoicing groups window (see GroupNameDialog).
#include "gui/accounts/GroupNameDialog.h"

namespace qdl {

class InvoicingGroupsUpdate : public GroupNameDialog {
    Q_OBJECT
public:
    InvoicingGroupsUpdate(Global_State &g, GroupWindow &window)
        : GroupNameDialog(g, window, 749, "InvoicingGroupsUpdate") {}
};

} // namespace qdl
