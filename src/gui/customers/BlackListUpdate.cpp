/*
 * Editor of one black-list entry built on EntryEditor, adding only a read-only switch for both
 * boxes.
 */
#include "gui/customers/BlackListUpdate.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace qdl {

BlackListUpdate::BlackListUpdate(Global_State &g, QWidget *parent)
    : EntryEditor(g, parent, "BlackListUpdate", false) {}

void BlackListUpdate::setReadOnly(bool readOnly) {
    Nom->setReadOnly(readOnly);
    Remark->setReadOnly(readOnly);
}

} // namespace qdl
