#pragma once
// The invoicing groups ("Groups of invoicing"): accounts without a sign that narrow what the
// invoice editor offers, and the locked group (see GroupWindow).
#include "gui/accounts/GroupWindow.h"

namespace qdl {

class InvoicingGroups : public GroupWindow {
    Q_OBJECT
public:
    explicit InvoicingGroups(Global_State &g, QWidget *parent = nullptr)
        : GroupWindow(g, GroupKind::Invoicing, parent, "InvoicingGroups") {}
};

} // namespace qdl
