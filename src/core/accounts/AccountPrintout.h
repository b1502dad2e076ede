#pragma once
// The printed account lists: services, then modifiers, then payments, one block after the other
// in character columns, with no title, date or page number. Each block: two empty lines, a rule
// of 130 "-", the heading in Arial 12 bold, an empty line, then (when the kind has accounts)
// one line per account in Courier New 10. A font stays in force until the next change, so the
// empty lines and the rule take the font in force when they come.
#include "core/accounts/AccountKinds.h"
#include "core/platform/PrintedLine.h"

namespace qdl {

// The lines of the printout in the language of offset `Id_Lg`; numbers by the general conversion
// with `decimalSeparator`, each right-aligned in a field of 10 characters printed from the
// field's first column (a wider number printed whole from there), flags as "Y" / "N" of the
// language.
QList<PrintedLine> accountsPrintout(const QList<AccountEntry> &services,
                                    const QList<AccountEntry> &modifiers,
                                    const QList<AccountEntry> &payments, int Id_Lg,
                                    QChar decimalSeparator);

// "Y" or "N" of the language of offset `Id_Lg` (strings 465, 466), as the lists show flags.
QString accountFlagText(bool flag, int Id_Lg);

} // namespace qdl
