#pragma once
// The plan-database layer. The rest of the program reaches a plan file only through these
// classes, never through the engine's own calls:
//   Connection  the open plan file (as the program's ADO connection was): consult "C" read-only,
//               update "U" and exclusive "E" read-write; never creates a file when it connects;
//               waits 1 s on a busy plan; rollback journal; runs no SQL stored in the file
//               (untrusted schema, defensive mode, triggers and views off).
//   Command     a statement with parameters by position, usually a stored query of the
//               program's catalogue; executes, or opens a Recordset on itself.
//   Recordset   a static snapshot for its caller: navigation, BOF/EOF, RecordCount, Find,
//               Filter/Sort, fields by name without case as QVariant; AddNew/Update/Delete go
//               straight to the file, by rowid and with the original values as an optimistic
//               lock (a row changed or gone meanwhile is not written: RowChanged); Requery.
//   Catalog     the tables with their columns and properties, the views and procedures.
//   Transaction RAII: rolls back unless committed.
// Every operation answers a DbStatus (or sets the recordset's/connection's lastStatus); nothing
// throws. Values: Text/Memo QString, Long/Integer int, Single/Double double, Date QDate,
// Yes/No bool, Null an invalid QVariant. A QDate written becomes 'YYYY-MM-DD', a bool 0 or 1.
// A text longer than its column is refused with TextTooLong and the caller's transaction stays
// open for it to roll back.
#include "core/platform/db/DbStatus.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace qdl {

class Connection;
class Command;
class Recordset;
class Catalog;
using ConnectionPtr = std::shared_ptr<Connection>;
using CommandPtr = std::shared_ptr<Command>;
using RecordsetPtr = std::shared_ptr<Recordset>;
using CatalogPtr = std::shared_ptr<Catalog>;

enum class ConnectMode { Consult, Update, Exclusive };

// "C", "U", "E" (anything else: Consult) and back.
ConnectMode connectModeFromLetter(const QString &letter);
QString connectModeLetter(ConnectMode mode);

// An SQL identifier (table, column, view name) in double quotes, inner quotes doubled.
QString quoted(const QString &identifier);

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Called after a connection to `path` opened (join; false refuses the connection, which is
    // then closed) and when it closes (leave). Installed once by the shared-use code; empty
    // functions mean no roster.
    using JoinHook = std::function<bool(const QString &path, ConnectMode mode)>;
    using LeaveHook = std::function<void(const QString &path, ConnectMode mode)>;
    static void setRosterHooks(JoinHook join, LeaveHook leave);

    // Opens an existing plan file. Null when it fails; `status` says why (NoFile, NotADatabase,
    // ReadOnly for a read-only file asked for update, Busy, Refused...). A failed open leaves
    // the file as it was.
    // `useRoster` false: a short look at the file (a check) that the roster does not count.
    static ConnectionPtr open(const QString &path, ConnectMode mode, DbStatus *status = nullptr,
                              bool useRoster = true);

    // Creates a new, empty database file and opens it in update mode. Fails with Exists when
    // anything exists at `path` (it never works on an existing file).
    static ConnectionPtr create(const QString &path, DbStatus *status = nullptr);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void close(); // rolls back an unfinished transaction; the roster's leave runs once
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    ConnectMode mode() const { return mode_; }
    bool readOnly() const { return mode_ == ConnectMode::Consult; }

    // Runs one statement (the program's own text; parameters by position, ?1 or ?).
    // `rowsAffected` receives the number of rows written.
    DbStatus execute(const QString &sql, const QVariantList &params = {},
                     int *rowsAffected = nullptr);
    // Runs several statements without parameters (schema creation).
    DbStatus executeScript(const QString &sql);
    // The first column of the first row of a query; invalid when none (see `status`).
    QVariant scalar(const QString &sql, const QVariantList &params = {},
                    DbStatus *status = nullptr);

    // Reaches a second, existing file under `alias` (path and alias bound, never in the SQL
    // text; never creates the file) / lets it go.
    DbStatus attach(const QString &filePath, const QString &alias, bool readOnlyFile = false);
    DbStatus detach(const QString &alias);

    bool inTransaction() const;
    DbStatus lastStatus() const { return last_; }

    // For the layer's own classes only.
    sqlite3 *handle() const { return db_; }
    DbStatus statusFromEngine(int rc, const QString &context = QString());
    static QVariant columnValue(sqlite3_stmt *stmt, int col);
    DbStatus bind(sqlite3_stmt *stmt, const QVariantList &params);

private:
    Connection() = default;
    static ConnectionPtr openWith(const QString &path, ConnectMode mode, int flags,
                                  DbStatus *status, bool useRoster);

    sqlite3 *db_ = nullptr;
    QString path_;
    ConnectMode mode_ = ConnectMode::Consult;
    bool joined_ = false;
    DbStatus last_;
};

} // namespace qdl
