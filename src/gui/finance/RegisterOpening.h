#pragma once
// Opening the invoice of a register line (`cdOpen_Click` of the three register windows): the
// line's kind of invoice and its booking zones (core/finance/InvoiceOpening.h), handed to the
// invoice editor, modally from the register by period and modeless from the lists.
#include "core/finance/RegisterLine.h"

#include <QList>

class QWidget;

namespace qdl {

struct OpenerContext;
class WritesFromLines;

enum class OpenOutcome {
    Nothing,    // the empty line: nothing to open
    Opened,     // the editor was shown on the line's invoice
    EditorOpen, // an editor is open already: brought to the front unchanged, and said so
    OutOfDate,  // the plan no longer holds what the line named: said, nothing opened
    Failed,     // the plan could not be read: said so
};

// Opens the invoice of line `row` (1 the first) of `lines`. One editor at a time: when one is
// open it is brought to the front as it is, with the editor's message (string 989), and nothing
// is written into it; `numberChanged` goes to a modal editor (the register by period's
// Flg_InvNbChanged). What the line names follows `writes`, the writes of the editors opened from
// the window's lines (the customer stored there goes into the editor's Nom, and a cash sale's
// header as stored into what it names); each write of the editor opened now goes into `writes`,
// which belongs to `parent`. The stored invoice is read and checked, in one read, against what
// the line names (a cash sale also by what the line shows of its header: posted or not, its date
// and its amount), as every write checks it: when the plan no longer holds it (or the line names
// no invoice any more), the list is out of date (string 992) and nothing is opened. A split booking
// whose other part is not in the list is said (string 629) and opened on the selected part.
OpenOutcome openRegisterLine(OpenerContext &c, const QList<RegisterLine> &lines, int row,
                             bool modal, QWidget *parent, WritesFromLines &writes,
                             bool *numberChanged = nullptr);
// The open editor, when there is one, brought to the front and said (string 989): true.
bool editorAlreadyOpen(const OpenerContext &c);

} // namespace qdl
