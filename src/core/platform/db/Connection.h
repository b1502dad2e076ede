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
//   Recordsets over a grouped or aggregate query, a compound select (UNION...) or a DISTINCT
//   list are read only: their rows do not stand for single rows of one table.
// Every operation answers in one way: a DbStatus it returns, or, for one that returns an object
// or a value, a null object and the status it fills in. Nothing throws. A statement runs only
// with exactly as many values as it has parameters. Values: Text/Memo QString, Long/Integer
// int, Single/Double double, Date QDate, Yes/No bool, Null an invalid QVariant. A QDate written
// becomes 'YYYY-MM-DD', a bool 0 or 1. A text longer than its column is refused with TextTooLong
// and the caller's transaction stays open for it to roll back.
#include "core/platform/db/DbStatus.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;

namespace qdl {

class Connection;
class Command;
class Recordset;
class Catalog;
struct EngineAccess;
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
    // Opens an existing plan file. Null when it fails; `status` says why (NoFile, NotADatabase,
    // ReadOnly for a read-only file asked for update, Busy...). A failed open leaves the file as
    // it was. A connection takes no shared-use mode: the caller requests it first.
    [[nodiscard]] static ConnectionPtr open(const QString &path, ConnectMode mode,
                                            DbStatus *status = nullptr);

    // Creates a new, empty database file and opens it in update mode. Fails with Exists when
    // anything exists at `path` (it never works on an existing file).
    [[nodiscard]] static ConnectionPtr create(const QString &path, DbStatus *status = nullptr);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void close(); // rolls back an unfinished transaction
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    ConnectMode mode() const { return mode_; }
    bool readOnly() const { return mode_ == ConnectMode::Consult; }

    // Runs one statement (the program's own text; parameters by position, ?1 or ?), with
    // exactly as many values as it has parameters. `rowsAffected` receives the number of rows
    // written.
    DbStatus execute(const QString &sql, const QVariantList &params = {},
                     int *rowsAffected = nullptr);
    // Runs several statements without parameters (schema creation).
    DbStatus executeScript(const QString &sql);
    // The first column of the first row of a query; invalid when there is no row or the value
    // is Null, and when it fails: `status` tells which. Every reader of the plan (this one, the
    // recordsets' openers, Command::open, the catalogue's lists) takes a status and no default
    // for it, so that a read the plan refused (another station holding it, say) is never taken
    // for an empty answer.
    [[nodiscard]] QVariant scalar(const QString &sql, const QVariantList &params, DbStatus *status);

    // Reaches a second, existing file under `alias` (path and alias bound, never in the SQL
    // text; never creates the file) / lets it go.
    DbStatus attach(const QString &filePath, const QString &alias, bool readOnlyFile = false);
    DbStatus detach(const QString &alias);

    bool inTransaction() const;

private:
    friend struct EngineAccess; // the layer's own classes reach the engine handle through it
    Connection() = default;
    static ConnectionPtr openWith(const QString &path, ConnectMode mode, int flags,
                                  DbStatus *status);

    sqlite3 *db_ = nullptr;
    QString path_;
    ConnectMode mode_ = ConnectMode::Consult;
};

} // namespace qdl
