/*
 * Opens and creates plan files through SQLite and runs the program's statements on them. open and
 * create check the path first, then both go through openWith. openWith opens the engine handle,
 * turns off everything the file's schema could run, adds the NAMES collation, proves the file is a
 * database and sets consult or journal mode before it wraps the handle in a Connection. execute,
 * scalar and attach each run one prepared statement and refuse a writing statement on a consult
 * connection; executeScript runs several statements at once. close rolls back an open transaction
 * before it lets the handle go, and the destructor calls it.
 */
#include "core/platform/db/Connection.h"

#include "core/platform/NameOrder.h"
#include "core/platform/db/Engine.h"
#include "core/platform/db/FileSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qdl {

namespace {

// The engine's own SQL for connections of the program: a statement or a pragma of this file.
DbStatus runPlain(sqlite3 *db, const char *sql) {
    char *err = nullptr;
    // The engine allocates err only on failure; sqlite3_free below accepts null.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    DbStatus st;
    if (rc != SQLITE_OK)
        st = DbStatus::failure(DbError::Sql, QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
    sqlite3_free(err);
    return st;
}

// The collation NAMES: the program's order of names in the region of the station (NameOrder.h),
// which its own queries name; nothing stored in a plan uses it.
int compareNames(void *order, int aSize, const void *a, int bSize, const void *b) {
    // `order` is the heap shared_ptr made by addNameOrder; the copy keeps the NameOrder alive as
    // long as the collation exists.
    return (*static_cast<const std::shared_ptr<const NameOrder> *>(order))
        ->compareUtf8(static_cast<const char *>(a), aSize, static_cast<const char *>(b), bSize);
}

// Called by the engine when the collation is replaced or the connection closes.
void releaseNameOrder(void *order) {
    delete static_cast<const std::shared_ptr<const NameOrder> *>(order);
}

int addNameOrder(sqlite3 *db) {
    auto *order = new std::shared_ptr<const NameOrder>(NameOrder::inForce());
    const int rc = sqlite3_create_collation_v2(db, "NAMES", SQLITE_UTF8, order, compareNames,
                                               releaseNameOrder);
    if (rc != SQLITE_OK) // the engine releases the order only once it took it
        releaseNameOrder(order);
    return rc;
}

DbStatus notOpen() {
    return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
}

DbStatus consultRefuses() {
    return DbStatus::failure(DbError::ReadOnly, QStringLiteral("The plan is open in consult mode: "
                                                               "it cannot be changed."));
}

} // namespace

QString quoted(const QString &identifier) {
    // For example, a"b becomes "a""b".
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Compared without case: "u" gives Update, while "" or "X" gives Consult.
ConnectMode connectModeFromLetter(const QString &letter) {
    if (letter.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
        return ConnectMode::Update;
    if (letter.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
        return ConnectMode::Exclusive;
    return ConnectMode::Consult;
}

QString connectModeLetter(ConnectMode mode) {
    switch (mode) {
    case ConnectMode::Update:
        return QStringLiteral("U");
    case ConnectMode::Exclusive:
        return QStringLiteral("E");
    case ConnectMode::Consult:
        break;
    }
    return QStringLiteral("C");
}

ConnectionPtr Connection::open(const QString &path, ConnectMode mode, DbStatus *status) {
    const QFileInfo info(path);
    // A missing path gives NoFile, and an existing one that is not a regular file (a folder) gives
    // NotADatabase.
    if (path.isEmpty() || !info.exists()) {
        if (status)
            *status = DbStatus::failure(
                DbError::NoFile, QStringLiteral("The plan file %1 does not exist.").arg(path));
        return nullptr;
    }
    if (!info.isFile()) {
        if (status)
            *status = DbStatus::failure(DbError::NotADatabase,
                                        QStringLiteral("%1 is not a plan file.").arg(path));
        return nullptr;
    }
    // A connection for reading only would leave a write-ahead log's files beside the plan.
    if (mode == ConnectMode::Consult && inWalMode(path)) {
        if (status)
            *status = walRefused(path);
        return nullptr;
    }
    // Neither flag includes SQLITE_OPEN_CREATE, so a file removed after the checks above is not
    // made again.
    const int flags = mode == ConnectMode::Consult ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    return openWith(info.absoluteFilePath(), mode, flags, status);
}

ConnectionPtr Connection::create(const QString &path, DbStatus *status) {
    const QFileInfo info(path);
    // A dangling symbolic link reports exists() false, so isSymLink() is tested as well.
    if (path.isEmpty() || info.exists() || info.isSymLink()) {
        if (status)
            *status =
                DbStatus::failure(DbError::Exists, QStringLiteral("%1 exists already.").arg(path));
        return nullptr;
    }
    const QString absolute = info.absoluteFilePath();
    // Made here exclusively, so that an existing file is never taken over.
    const QByteArray native = QFile::encodeName(absolute);
    // Read and write for the owner and the group only, as the options file.
    const int fd =
        ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0660);
    if (fd < 0) {
        // EEXIST means a file appeared after the check above (Exists); every other error is
        // reported as NoFile.
        if (status)
            *status = DbStatus::failure(errno == EEXIST ? DbError::Exists : DbError::NoFile,
                                        QStringLiteral("%1 cannot be created (%2).")
                                            .arg(path, QString::fromLocal8Bit(strerror(errno))));
        return nullptr;
    }
    (void)!::fchmod(fd, 0660);
    ::close(fd);
    DbStatus st;
    // The empty file just made is opened like any other; create always asks for update mode.
    ConnectionPtr c = openWith(absolute, ConnectMode::Update, SQLITE_OPEN_READWRITE, &st);
    if (!c)
        QFile::remove(absolute);
    if (status)
        *status = st;
    return c;
}

ConnectionPtr Connection::openWith(const QString &path, ConnectMode mode, int flags,
                                   DbStatus *status) {
    auto fail = [&](sqlite3 *db, DbStatus st) -> ConnectionPtr {
        // sqlite3_open_v2 can return a handle even when it fails, so fail closes whatever handle
        // there is.
        if (db)
            sqlite3_close_v2(db);
        if (status)
            *status = st;
        return nullptr;
    };
    sqlite3 *db = nullptr;
    // URI names let attach() ask for an existing file only; the path here is absolute, so it
    // is never read as a URI.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return fail(db, engineStatus(db, rc, QString()));
    // Error codes now come in their extended form for engineStatus.
    sqlite3_extended_result_codes(db, 1);
    // Nothing stored in the file runs: no triggers, no views, no functions of the schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Waits up to 1000 ms on a locked plan before a call gives up busy.
    sqlite3_busy_timeout(db, 1000);
    rc = addNameOrder(db);
    if (rc != SQLITE_OK)
        return fail(db, engineStatus(db, rc, QString()));
    DbStatus st = runPlain(db, "PRAGMA trusted_schema=OFF");
    if (!st)
        return fail(db, st);

    // A READWRITE open of a file the system lets only be read succeeds read-only;
    // sqlite3_db_readonly then returns 1.
    if (mode != ConnectMode::Consult && sqlite3_db_readonly(db, "main") == 1)
        return fail(db, DbStatus::failure(DbError::ReadOnly,
                                          QStringLiteral("The plan file %1 is read-only: it "
                                                         "cannot be opened for update.")
                                              .arg(path)));
    // The first read tells whether the file is a database at all.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        DbStatus e = engineStatus(db, rc, QString());
        // Sql or NotADatabase from this first read becomes NotADatabase with the path; other
        // failures, such as Busy, keep their own status.
        if (e.error == DbError::Sql || e.error == DbError::NotADatabase)
            e = DbStatus::failure(DbError::NotADatabase,
                                  QStringLiteral("The file %1 is not a plan database or it is "
                                                 "damaged.")
                                      .arg(path));
        return fail(db, e);
    }
    if (mode == ConnectMode::Consult) {
        // Makes the engine itself refuse writes, besides the readOnly() checks in this file.
        st = runPlain(db, "PRAGMA query_only=ON");
    } else {
        // The rollback journal: shared folders do not carry the write-ahead log's memory.
        sqlite3_stmt *stmt = nullptr;
        QString current;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            current =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        // For example, a file left in WAL is switched back to delete; a file already in delete is
        // not touched.
        if (current.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            st = runPlain(db, "PRAGMA journal_mode=DELETE");
    }
    if (!st)
        return fail(db, engineStatus(db, sqlite3_errcode(db), QString()));

    // The Connection is built only once every step above succeeded; until here each failure closes
    // the handle through fail.
    ConnectionPtr c(new Connection);
    c->db_ = db;
    c->path_ = path;
    c->mode_ = mode;
    if (status)
        *status = DbStatus::success();
    return c;
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    // Returns at once when already closed, so the destructor after an explicit close() does
    // nothing.
    if (!db_)
        return;
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // sqlite3_close_v2 puts off the real close until any statements still open are finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

DbStatus Connection::execute(const QString &sql, const QVariantList &params, int *rowsAffected) {
    if (rowsAffected)
        *rowsAffected = 0;
    if (!db_)
        return notOpen();
    Statement stmt;
    bool tail = false;
    DbStatus st = stmt.prepare(db_, sql, &tail);
    if (!st)
        return st;
    // A successful prepare that yields no statement means the text held only blanks or comments.
    if (!stmt.get()) // only blanks or comments
        return DbStatus::success();
    if (tail) // one statement at a time: nothing after the first is left unrun without a word
        return DbStatus::failure(DbError::Sql, QStringLiteral("One statement at a time, please."));
    // sqlite3_stmt_readonly tells whether the statement writes; on a consult connection one that
    // does is refused before any value is bound.
    if (readOnly() && !sqlite3_stmt_readonly(stmt.get()))
        return consultRefuses();
    if (!(st = stmt.bind(params)))
        return st;
    const int rc = stmt.finish();
    if (rc != SQLITE_DONE)
        return engineStatus(db_, rc);
    if (rowsAffected)
        *rowsAffected = sqlite3_changes(db_);
    return DbStatus::success();
}

DbStatus Connection::executeScript(const QString &sql) {
    if (!db_)
        return notOpen();
    // The whole script is refused on a consult connection, with no check of each statement in it.
    if (readOnly())
        return consultRefuses();
    char *err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    // The engine's error text is dropped; the status is built from the extended error code.
    if (rc != SQLITE_OK)
        return engineStatus(db_, sqlite3_extended_errcode(db_));
    return DbStatus::success();
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params, DbStatus *status) {
    // done() fills `status` and returns v, which is invalid unless a value is given.
    auto done = [&](DbStatus st, QVariant v = QVariant()) {
        if (status)
            *status = st;
        return v;
    };
    if (!db_)
        return done(notOpen());
    Statement stmt;
    DbStatus st = stmt.prepare(db_, sql);
    if (st && !stmt.get())
        st = DbStatus::failure(DbError::Sql, QStringLiteral("There is no statement to run."));
    if (!st)
        return done(st);
    if (readOnly() && !sqlite3_stmt_readonly(stmt.get()))
        return done(consultRefuses());
    if (!(st = stmt.bind(params)))
        return done(st);
    QVariant v;
    int rc = stmt.step();
    // Only the first row's first column is kept; a query that gives no row succeeds with an
    // invalid value.
    if (rc == SQLITE_ROW) {
        v = columnValue(stmt.get(), 0);
        rc = stmt.finish();
    }
    // rc is the step's code when there was no row, or else the finish's code.
    if (rc != SQLITE_DONE)
        return done(engineStatus(db_, rc));
    return done(DbStatus::success(), v);
}

DbStatus Connection::attach(const QString &filePath, const QString &alias, bool readOnlyFile) {
    const QFileInfo info(filePath);
    // isFile() also refuses a folder and a missing path.
    if (filePath.isEmpty() || !info.isFile())
        return DbStatus::failure(DbError::NoFile,
                                 QStringLiteral("The file %1 does not exist.").arg(filePath));
    // The alias is a letter or underscore and then letters, digits or underscores: "prev_1"
    // passes, "1x" or "a b" does not.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(alias).hasMatch())
        return DbStatus::failure(DbError::Sql, QStringLiteral("Bad schema name."));
    // A URI that names an existing file only: mode=rw or ro never creates it.
    QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    uri += (readOnlyFile || readOnly()) ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    // The URI is only read as one because openWith opened the handle with SQLITE_OPEN_URI.
    return execute(QStringLiteral("ATTACH DATABASE ? AS ?"), {uri, alias});
}

DbStatus Connection::detach(const QString &alias) {
    // The alias is bound as a value, never spliced into the text.
    return execute(QStringLiteral("DETACH DATABASE ?"), {alias});
}

bool Connection::inTransaction() const {
    // Autocommit is off only while a BEGIN is still open, neither committed nor rolled back.
    return db_ && !sqlite3_get_autocommit(db_);
}

} // namespace qdl
