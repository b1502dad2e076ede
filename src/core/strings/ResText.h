#pragma once
// The string table: English texts at ids 110 to 842, French at the same id plus 1000; the
// language offset of the interface is `Id_Lg` (0 or 1000). Ids 115 to 120 and 125 to 130 hold
// numeric layout rows, in the English block only.
//
// The table is the data file strings.txt compiled into the program: one entry per line, the id,
// a tab and the text; a line that starts with a tab continues the text above after a line break.
#include <QList>
#include <QString>

namespace qdl {

// The text at `id` exactly (callers add the language offset); empty when the id is unknown.
QString Res_Text(int id);

// Whether the table has an entry at `id`.
bool hasResText(int id);

// Every id of the table, in increasing order.
QList<int> resTextIds();

// `text` with its first "|" replaced by `value`; a null `value` leaves the text as it is.
QString withValue(const QString &text, const QString &value);

// `text` as printed or shown outside a control: the mnemonic marks "&" dropped, "&&" one "&".
QString withoutMnemonic(const QString &text);

} // namespace qdl
