#pragma once
// Whole-file work on a plan through the engine, never by copying raw bytes: a compacted,
// consistent copy of an open file into a new file, and the engine's full integrity check.
#include "core/platform/db/Connection.h"

namespace qdl {

// Writes a compacted copy of the file open on `connection` into `target`, which must not exist
// or be empty (a work file claimed for it); the engine refuses any other. Works on a consult
// connection too: the source is only read, under one read transaction, so the copy is consistent
// even while others write.
DbStatus vacuumInto(const ConnectionPtr &connection, const QString &target);

// Opens `path` for reading only and runs the engine's full integrity check; NotADatabase with
// the engine's first complaint when the file is damaged. Never changes the file.
DbStatus integrityCheckFile(const QString &path);

// Whether a write to the database at `path` was left unfinished or is under way: the engine's
// rollback journal is beside it. Only the engine can tell whether its writer still lives.
bool hasRollbackJournal(const QString &path);
// Lets the engine finish what a writer that died left half done: it opens `path` for reading
// and writing, which rolls the file back to its last complete write, and closes it. A writer
// still at work is waited for, then left alone. ReadOnly when the file or its folder cannot be
// written here.
DbStatus finishInterruptedWrite(const QString &path);
// Whether the engine refuses to read `path` for reading only because a writer that died left a
// write half done, which only a connection that may write can roll back. A writer at work is
// no such case. Never changes the file.
bool rollbackPending(const QString &path);

// Whether the database at `path` keeps a write-ahead log in place of the rollback journal (set
// by an outside tool): its header says so. Such a file must never be opened for reading only,
// which would leave the log's files beside it.
bool inWalMode(const QString &path);
// Puts the database at `path` back on the rollback journal, its log written into it first;
// the caller makes sure that nobody else has the file open.
DbStatus leaveWalMode(const QString &path);

} // namespace qdl
