#pragma once
// Whole-file work on a plan through the engine, never by copying raw bytes: a compacted,
// consistent copy of an open file into a new file, and the engine's full integrity check.
#include "core/platform/db/Connection.h"

namespace qdl {

// Writes a compacted copy of the file open on `connection` into `target`, which must not exist
// (the engine refuses an existing target). Works on a consult connection too: the source is only
// read, under one read transaction, so the copy is consistent even while others write.
DbStatus vacuumInto(const ConnectionPtr &connection, const QString &target);

// Opens `path` for reading only and runs the engine's full integrity check; NotADatabase with
// the engine's first complaint when the file is damaged. Never changes the file.
DbStatus integrityCheckFile(const QString &path);

} // namespace qdl
