#pragma once
// The editor of a customer or agent entry: name, e-mail and remark (see EntryEditor).
#include "gui/customers/EntryEditor.h"

namespace qdl {

class CustomerUpdate : public EntryEditor {
    Q_OBJECT
public:
    explicit CustomerUpdate(Global_State &g, QWidget *parent = nullptr);

    // Fills the boxes (the remark as stored); the change flag this sets is the caller's to
    // clear.
    void setEntry(const QString &nom, const QString &email, const QString &remark);
};

} // namespace qdl
