#pragma once
// The accounting groups ("Groups of result"): accounts with a sign "+" or "-" that the
// financial results add up (see GroupWindow).
#include "gui/accounts/GroupWindow.h"

namespace qdl {

class AccountingGroups : public GroupWindow {
    Q_OBJECT
public:
    explicit AccountingGroups(Global_State &g, QWidget *parent = nullptr)
        : GroupWindow(g, GroupKind::Accounting, parent, "AccountingGroups") {}
};

} // namespace qdl
