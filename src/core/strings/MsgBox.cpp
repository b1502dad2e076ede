#include "core/strings/MsgBox.h"

#include "core/strings/ResText.h"

namespace qdl {

MsgAnswer msgBox(int id, int lg, MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer,
                 const QString &insert) {
    MessageRecord m;
    m.id = id;
    m.text = withValue(Res_Text(id + lg), insert);
    m.icon = icon;
    m.buttons = buttons;
    m.defaultAnswer = defaultAnswer;
    return MessageService::current().show(m);
}

} // namespace qdl
