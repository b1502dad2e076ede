#pragma once
// The outcome of a plan-database operation: callers test it and show the message when they need
// to; the layer never throws and never crashes on a bad file. A status is the one answer of the
// call that returns it, so it cannot be dropped unread: a caller that means to go on whatever
// happened says so.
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
    Parameters,   // a statement given fewer or more values than it has parameters
    NotUpdatable, // a write through a list whose rows are not single rows of one table
    Sql,          // any other engine error
};

struct [[nodiscard]] DbStatus {
    DbError error = DbError::None;
    QString message; // a clear text for the user or the log; empty when ok
    // A writer that refused the values it was given says which of the program's messages tells
    // the user why: its id without the language offset (0: none) and the value for its "|".
    int messageId = 0;
    QString insert;

    bool ok() const { return error == DbError::None; }
    explicit operator bool() const { return ok(); }

    static DbStatus success() { return {}; }
    static DbStatus failure(DbError e, const QString &text) { return {e, text, 0, {}}; }
};

// Whether a window reads its rows again after a write that gave `status`. A write refused because
// another station holds the plan changed nothing, and the plan would refuse the read as well: the
// window says the refusal once and keeps the rows and figures it showed. A write done, or refused
// for any other reason (a row changed or gone meanwhile among them), is followed by a fresh read,
// whose own refusal the window says at most once for the user's action.
inline bool readAgainAfterWrite(const DbStatus &status) {
    return status.error != DbError::Busy;
}

// Whether a drawing reads what it shows from the plan afresh, or reads nothing (a read of the same
// action was refused and said already) and shows what it keeps. Every call of such a drawing says
// which.
enum class Reading { Afresh, None };

// The reading of the next list of one action: afresh while each read before it was given.
constexpr Reading readingAfter(bool given) {
    return given ? Reading::Afresh : Reading::None;
}

// What a reader of the plan read, with whether the plan answered. A refused read (another station
// holding the plan past the wait, above all) gives no answer: its `value` is the empty or default
// one and stands for nothing the plan holds, so a caller looks at `status` before it shows, keeps
// or writes anything from it.
template <typename T> struct [[nodiscard]] DbRead {
    T value{};
    DbStatus status;

    bool ok() const { return status.ok(); }
    bool busy() const { return status.error == DbError::Busy; }
};

} // namespace qdl
