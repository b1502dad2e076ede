/*
 * Builds each box from the string-table text at the id plus the language offset, with its insert,
 * and shows it through the current message service. The refusal helpers choose the busy text when
 * another station held the plan, and otherwise pass the plan's reason, from reasonText, as the
 * insert.
 */
#include "core/strings/MsgBox.h"

#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

namespace qdl {

namespace {

MessageRecord recordOf(int id, int lg, MsgIcon icon, const QString &insert) {
    MessageRecord m;
    m.id = id;
    // Callers pass the English id; a null insert leaves the text's "|" as it is.
    m.text = withValue(Res_Text(id + lg), insert);
    m.icon = icon;
    return m;
}

// A refused read: busy as busy, any other refusal as string `id` with the plan's reason.
void sayRefusedRead(int id, int lg, const DbStatus &status) {
    // Busy takes no reason: the busy text is complete as it stands and always has the exclamation
    // icon.
    if (status.error == DbError::Busy)
        msgBox(PlanBusyRead, lg, MsgIcon::Exclamation);
    else
        msgBox(id, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, reasonText(status, lg));
}

} // namespace

MsgAnswer msgBox(int id, int lg, MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer,
                 const QString &insert) {
    MessageRecord m = recordOf(id, lg, icon, insert);
    m.buttons = buttons;
    m.defaultAnswer = defaultAnswer;
    return MessageService::current().show(m);
}

MsgAnswer msgBoxWithReason(int id, int lg, MsgIcon icon, const QString &insert,
                           const QString &reason) {
    MessageRecord m = recordOf(id, lg, icon, insert);
    // An empty reason adds no blank line.
    if (!reason.isEmpty())
        m.text += QStringLiteral("\n\n") + reason;
    return MessageService::current().show(m);
}

void msgBoxRefusedWrite(int id, int lg, MsgIcon icon, const DbStatus &status) {
    if (status.error == DbError::Busy)
        msgBox(PlanBusyMessage, lg, MsgIcon::Exclamation);
    else
        msgBox(id, lg, icon, MsgButtons::Ok, MsgAnswer::Ok, reasonText(status, lg));
}

bool msgBoxNotPutBack(int lg, const DbStatus &status) {
    // Any other status is left to the caller's own message.
    if (status.messageId != FileNotPutBack)
        return false;
    msgBox(FileNotPutBack, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, status.insert);
    return true;
}

void msgBoxRefusedRead(int lg, const DbStatus &status) {
    sayRefusedRead(PlanReadRefused, lg, status);
}

void msgBoxRefusedList(int lg, const DbStatus &status) {
    sayRefusedRead(PlanListNotRead, lg, status);
}

} // namespace qdl
