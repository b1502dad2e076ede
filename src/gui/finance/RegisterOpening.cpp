#include "gui/finance/RegisterOpening.h"

#include "core/finance/InvoiceOpening.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/finance/InvoiceEditorLink.h"
#include "gui/platform/WindowOpeners.h"

#include <QWidget>

namespace qdl {

bool editorAlreadyOpen(const OpenerContext &c) {
    QWidget *open = InvoiceEditorLink::current().openEditor();
    if (!open)
        return false;
    open->show();
    open->raise();
    open->activateWindow();
    msgBox(InvoiceMessage::AlreadyOpen, c.g.Id_Lg, MsgIcon::Information);
    return true;
}

OpenOutcome openRegisterLine(OpenerContext &c, const QList<RegisterLine> &lines, int row,
                             bool modal, QWidget *parent, bool *numberChanged) {
    Global_State &g = c.g;
    const InvoiceOpening opening = invoiceOpeningOf(lines, row - 1);
    if (opening.kind == InvoiceOpening::Kind::Nothing)
        return OpenOutcome::Nothing;
    if (editorAlreadyOpen(c))
        return OpenOutcome::EditorOpen;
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
    InvoiceEditorLink::current().open(c, opening, modal, parent, numberChanged);
    return OpenOutcome::Opened;
}

} // namespace qdl
