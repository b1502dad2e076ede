#pragma once
// Printing the customer, agent and black lists: the print dialogue, then the lines of the
// printout in Arial on portrait pages, the heading once at the top of the first page.
#include "core/customers/ListPrintout.h"

class QWidget;

namespace qdl {

struct Global_State;

// Prints `rows` (the list's rows as its window shows them, 1 the first) under the heading of
// string `headingId`. `topVisibleRow` is the first row the window shows, for a print of the
// selection only. Nothing happens for an empty list. Flg_OkCl false when the user cancelled
// or the printer failed (said with string 895).
void printList(Global_State &g, QWidget *parent, ListPrintStyle style, int headingId,
               const QList<ListPrintRow> &rows, int topVisibleRow);

} // namespace qdl
