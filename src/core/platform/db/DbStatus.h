#pragma once
// The outcome of a plan-database operation: callers test it (like Flg_OkCl) and show the
// message when they need to; the layer never throws and never crashes on a bad file.
#include <QString>

namespace qdl {

enum class DbError {
    None,
    NotOpen,      // no open connection, or a recordset/command without one
    NoFile,       // the file does not exist (a connection never creates one)
    NotADatabase, // the file is not a database, or is damaged
    ReadOnly,     // a write on a consult connection, or a read-only file asked for update
    Busy,         // the plan stayed locked by another station past the busy time-out
    TextTooLong,  // a text longer than its column allows
    Constraint,   // a required value missing or another rule of the table broken
    RowChanged,   // the row a recordset wants to write back changed or went meanwhile
    NoCurrentRow, // BOF or EOF where a current row is needed
    UnknownField, // no field of that name
    UnknownQuery, // no stored query, table or view of that name
    Exists,       // the file to create exists already
    Refused,      // the shared-use roster refused the connection
    Sql,          // any other engine error
};

struct DbStatus {
    DbError error = DbError::None;
    QString message; // a clear text for the user or the log; empty when ok

    bool ok() const { return error == DbError::None; }
    explicit operator bool() const { return ok(); }

    static DbStatus success() { return {}; }
    static DbStatus failure(DbError e, const QString &text) { return {e, text}; }
};

} // namespace qdl
