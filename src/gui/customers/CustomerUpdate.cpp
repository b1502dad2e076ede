/*
 * Builds the customer editor as an entry editor with an e-mail box, and fills its three boxes from
 * one stored entry.
 */
#include "gui/customers/CustomerUpdate.h"

#include "gui/customers/EditorBoxes.h"

namespace qdl {

CustomerUpdate::CustomerUpdate(Global_State &g, QWidget *parent)
    : EntryEditor(g, parent, "CustomerUpdate", true) {}

void CustomerUpdate::setEntry(const QString &nom, const QString &email, const QString &remark) {
    setNameAndRemark(nom, remark);
    setBoxText(Email, email);
}

} // namespace qdl
