#pragma once
// The editor of a black-list entry: name and remark (see EntryEditor).
#include "gui/customers/EntryEditor.h"

namespace qdl {

class BlackListUpdate : public EntryEditor {
    Q_OBJECT
public:
    explicit BlackListUpdate(Global_State &g, QWidget *parent = nullptr);

    // Fills the boxes (the remark as stored); this sets Flg_OkCl as any change does.
    void setEntry(const QString &nom, const QString &remark) { setNameAndRemark(nom, remark); }
    // Both boxes read-only (the delete action).
    void setReadOnly(bool readOnly);
};

} // namespace qdl
