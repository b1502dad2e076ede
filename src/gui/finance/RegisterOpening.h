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
// open it is brought to the front as it is, with a message (string 917), and nothing is written
// into it. The invoice's header row must still be stored (else string 918). A split booking
// whose other part is not in the list is said (string 629) and opened on the selected part.
OpenOutcome openRegisterLine(OpenerContext &c, const QList<RegisterLine> &lines, int row,
                             bool modal, QWidget *parent);

} // namespace qdl
