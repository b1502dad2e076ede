#include "gui/finance/RegisterOpening.h"

#include "core/finance/InvoiceOpening.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/finance/InvoiceEditorLink.h"
#include "gui/platform/WindowOpeners.h"

#include <QWidget>

namespace qdl {

OpenOutcome openRegisterLine(OpenerContext &c, const QList<RegisterLine> &lines, int row,
                             bool modal, QWidget *parent) {
    Global_State &g = c.g;
    const InvoiceOpening opening = invoiceOpeningOf(lines, row - 1);
    if (opening.kind == InvoiceOpening::Kind::Nothing)
        return OpenOutcome::Nothing;
    InvoiceEditorLink &editor = InvoiceEditorLink::current();
    if (QWidget *open = editor.openEditor()) {
        open->show();
        open->raise();
        open->activateWindow();
        msgBox(917, g.Id_Lg, MsgIcon::Information);
        return OpenOutcome::EditorOpen;
    }
    DbStatus st;
    const QVariant stored = g.Cnt_DB
                                ? g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Invoice "
                                                                  "WHERE InvoiceNb = ? AND "
                                                                  "Typ = '0'"),
                                                   {opening.invoiceNb}, &st)
                                : QVariant();
    if (!st || !g.Cnt_DB) {
        msgBox(921, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, st.message);
        return OpenOutcome::Failed;
    }
    if (stored.toInt() == 0) {
        msgBox(918, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, opening.InvNb);
        return OpenOutcome::Gone;
    }
    if (opening.partMissing)
        msgBox(629, g.Id_Lg, MsgIcon::Critical);
    editor.open(c, opening, modal, parent);
    return OpenOutcome::Opened;
}

} // namespace qdl
