#pragma once
// The options file's defaults: every section and key that a new options file holds, in order.
#include "core/platform/ini/IniFile.h"

#include <QString>

namespace qdl {

struct Global_State;

// Writes the new-file value of every key of the option table that has one, in the table's order
// (sections `Remember`, `Security`, `Ombrelastica`, `AvailabilityOnline`, `Reservation`, `Alarm`,
// `Resource`, `Company`); the other keys are left as they are. `pathPerso` is the value of
// `LastFile`.
void writeDefaultOptions(IniFile &ini, const QString &pathPerso);

// Writes the defaults into the options file at `g.PathIni` (with `g.PathPerso` for `LastFile`),
// in one atomic write. False, with the file left as it was, when it cannot be read or written;
// `why` then tells why (the system's reason when the system refused).
bool Create_DefaultIni(const Global_State &g, FileReason *why = nullptr);
bool Create_DefaultIni(const QString &pathIni, const QString &pathPerso, FileReason *why = nullptr);

// The same reset, keeping the two access codes and the four publishing passwords whose stored
// values can still be read (a well-formed hash or scrambled value); the others get their
// defaults (no code, no password).
bool resetOptionsKeepingSecrets(const Global_State &g, FileReason *why = nullptr);
bool resetOptionsKeepingSecrets(const QString &pathIni, const QString &pathPerso,
                                FileReason *why = nullptr);

} // namespace qdl
