#pragma once
// The database engine beneath the plan-database layer, for the layer's own classes only: no file
// outside core/platform/db includes this header, and no public header of the layer shows the
// engine's statements. The rest of the program sees Connection, Command, Recordset, Catalog.
#include "core/platform/db/Connection.h"

#include <sqlite3.h>

#include <utility>

namespace qdl {

// The engine handle of a connection (null once it is closed).
struct EngineAccess {
    static sqlite3 *handle(const Connection &connection) { return connection.db_; }
};

// The status of the engine's result code `rc` on `db`, with a clear text; `context`, when given,
// leads the text.
DbStatus engineStatus(sqlite3 *db, int rc, const QString &context = QString());

// The refusal of a database at `path` that keeps a write-ahead log, for a reading that would
// leave the log's files beside it.
DbStatus walRefused(const QString &path);

// The value of column `col` of the statement's current row, as the engine stores it.
QVariant columnValue(sqlite3_stmt *stmt, int col);

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Prepares the first statement of `sql`; `tail` (when given) receives whether anything but
    // blanks and comments follows it. An empty statement (only blanks or comments) prepares to
    // nothing: get() stays null.
    DbStatus prepare(sqlite3 *db, const QString &sql, bool *tail = nullptr);
    // Binds `values` to the parameters in order: exactly as many values as the statement has
    // parameters, else Parameters and nothing is bound.
    DbStatus bind(const QVariantList &values);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }
    // Steps to the end; the engine's last code (SQLITE_DONE when all went well).
    int finish();

    sqlite3_stmt *get() const { return stmt_; }
    void swap(Statement &other) {
        std::swap(db_, other.db_);
        std::swap(stmt_, other.stmt_);
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace qdl
