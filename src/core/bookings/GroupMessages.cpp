/*
 * Maps each group message number to the icon, buttons and default answer its box shows. Every
 * question defaults to No or Cancel, and an unknown number gives a default-constructed box.
 */
#include "core/bookings/GroupMessages.h"

namespace qdl {

GroupMessageBox groupMessageBox(int messageId) {
    using namespace GroupMessage;
    switch (messageId) {
    case BadDates:
        return {MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
    case EmptyName:
    case Forgotten:
    case DatesKept:
        return {MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
    case KeepGroup:
    case ModifyOnLeave:
        return {MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Cancel};
    case MemberDates:
        return {MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No};
    case ConfirmDelete:
    case ConfirmSplit:
        return {MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::No};
    default:
        return {};
    }
}

} // namespace qdl
