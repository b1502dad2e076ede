#pragma once
// Opening the invoice of a register line (`cdOpen_Click` of the three register windows): the
// line's kind of invoice and its booking zones (core/finance/InvoiceOpening.h), handed to the
// invoice editor, modally from the register by period and modeless from the lists.
#include "core/finance/RegisterLine.h"

#include <QList>

class QWidget;

namespace qdl {

struct OpenerContext;

enum class OpenOutcome {
    Nothing,    // the empty line: nothing to open
    Opened,     // the editor was shown on the line's invoice
    EditorOpen, // an editor is open already: brought to the front unchanged, and said so
    Gone,       // the invoice's header row is no longer stored: said so, the list is stale
    Failed,     // the plan could not be read: said so
};

// Opens the invoice of line `row` (1 the first) of `lines`. One editor at a time: when one is
// open it is brought to the front as it is, with the editor's message (string 989), and nothing
// is written into it; `numberChanged` goes to a modal editor (the register by period's
// Flg_InvNbChanged). The invoice's header row must still be stored (else string 918). A split
// booking whose other part is not in the list is said (string 629) and opened on the selected part.
OpenOutcome openRegisterLine(OpenerContext &c, const QList<RegisterLine> &lines, int row,
                             bool modal, QWidget *parent, bool *numberChanged = nullptr);
// The open editor, when there is one, brought to the front and said (string 989): true.
bool editorAlreadyOpen(const OpenerContext &c);

} // namespace qdl
