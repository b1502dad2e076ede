/*
 * Opens the invoice of a register line after checks run in a fixed order. The line must name
 * something, no editor may be open yet, earlier writes must still be followed, and the plan must
 * be readable and match what the line names. Only then is the editor opened, with a callback that
 * records each of its writes into `writes`. The returned outcome tells the caller which of these
 * steps stopped it.
 */
#include "gui/finance/RegisterOpening.h"

#include "core/finance/InvoiceOpening.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "gui/finance/InvoiceEditorLink.h"
#include "gui/platform/WindowOpeners.h"

#include <QPointer>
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
                             bool modal, QWidget *parent, WritesFromLines &writes,
                             bool *numberChanged) {
    Global_State &g = c.g;
    // `row` counts from 1; `invoiceOpeningOf` takes a 0-based index.
    InvoiceOpening opening = invoiceOpeningOf(lines, row - 1);
    if (opening.kind == InvoiceOpening::Kind::Nothing)
        return OpenOutcome::Nothing;
    if (editorAlreadyOpen(c))
        return OpenOutcome::EditorOpen;
    // Shared by the two out-of-date paths; message 992 shows the invoice number.
    const auto outOfDate = [&] {
        msgBox(992, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, opening.InvNb);
        return OpenOutcome::OutOfDate;
    };
    // Taken before `follow` brings what the line names up to date with earlier writes, so the
    // callback records the line's own value.
    const QString lineLib = opening.named.Lib;
    if (!writes.follow(opening))
        return outOfDate();
    // A missing plan connection takes the same message-921 path as a failed read.
    DbStatus st = g.Cnt_DB ? DbStatus::success() : DbStatus::failure(DbError::NotOpen, QString());
    LineEditing editing;
    if (st) {
        editing.read = readStoredInvoice(g.Cnt_DB, opening.InvNb,
                                         InvoiceFormats::ofOptions(g.PathIni), &opening.named);
        st = editing.read.status;
    }
    if (!st) {
        msgBox(921, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               reasonText(st, g.Id_Lg));
        return OpenOutcome::Failed;
    }
    // The stored invoice no longer matches what the line named.
    if (!editing.read.asNamed)
        return outOfDate();
    // Said, but the opening goes on with the selected part.
    if (opening.partMissing)
        msgBox(629, g.Id_Lg, MsgIcon::Critical);
    editing.numberChanged = numberChanged;
    // `writes` belongs to `parent`, so a write is recorded only while that window still exists;
    // after it is destroyed the callback does nothing.
    editing.written = [window = QPointer<QWidget>(parent), &writes, nb = opening.invoiceNb,
                       lineLib](const QString &number, const NamedInvoice &stored) {
        if (window)
            writes.wrote(nb, lineLib, number, stored);
    };
    InvoiceEditorLink::current().open(c, opening, editing, modal, parent);
    return OpenOutcome::Opened;
}

} // namespace qdl
