/*
 * Works on whole plan files through short-lived engine connections of its own; only vacuumInto
 * borrows the handle of an open connection. openForWriting gives a writable connection with stored
 * triggers and views switched off, and finishInterruptedWrite and leaveWalMode use it;
 * integrityCheckFile and rollbackPending open for reading only. Every function that opens a
 * connection closes it before returning, whether it succeeds or fails. inWalMode reads the header
 * bytes with plain file calls and is consulted before each read-only open, so that no such open
 * touches a file kept on a write-ahead log.
 */
#include "core/platform/db/FileSnapshot.h"

#include "core/platform/db/Engine.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace qdl {

namespace {

// A connection of the engine's own that may write `path` (never creating it); ReadOnly when
// the file cannot be written here.
DbStatus openForWriting(const QString &path, sqlite3 **db) {
    *db = nullptr;
    // Tested before opening, so that a missing path or a folder gives NoFile with the path rather
    // than an engine error.
    if (!QFileInfo(path).isFile())
        return DbStatus::failure(DbError::NoFile, QStringLiteral("%1 does not exist.").arg(path));
    // Without SQLITE_OPEN_CREATE, the engine never makes a new empty file at a wrong path.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return engineStatus(*db, rc, path);
    // These settings keep the statements run here from executing trigger or view code stored in
    // the file, and from changing the schema through ordinary writes.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A statement waits up to one second for another station's lock before it gives SQLITE_BUSY.
    sqlite3_busy_timeout(*db, 1000);
    // The folder must be writable as well, because the rollback journal is created beside the
    // file; a writable file in a read-only folder is still refused.
    if (sqlite3_db_readonly(*db, "main") == 1 ||
        ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0)
        return DbStatus::failure(
            DbError::ReadOnly,
            QStringLiteral("%1 or its folder cannot be written here.").arg(path));
    return DbStatus::success();
}

} // namespace

DbStatus walRefused(const QString &path) {
    return DbStatus::failure(DbError::ReadOnly,
                             QStringLiteral("The plan file %1 keeps a write-ahead log: it cannot "
                                            "be read before a station that can write it puts it "
                                            "back on its journal.")
                                 .arg(path));
}

DbStatus vacuumInto(const ConnectionPtr &connection, const QString &target) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    const QFileInfo there(target);
    // An existing empty regular file passes as the claimed work file; a folder, or a file with
    // content, is refused here before the engine would refuse it.
    if (there.exists() && (!there.isFile() || there.size() > 0))
        return DbStatus::failure(DbError::Exists,
                                 QStringLiteral("The file %1 exists already.").arg(target));
    sqlite3 *db = EngineAccess::handle(*connection);
    // A consult connection refuses every statement that writes, this one included, although it
    // only reads its own file: the refusal is lifted for this statement alone. The file itself
    // stays opened for reading only.
    const bool queryOnly = connection->readOnly();
    if (queryOnly &&
        sqlite3_exec(db, "PRAGMA query_only=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        return engineStatus(db, sqlite3_extended_errcode(db), QStringLiteral("copy"));
    Statement stmt;
    // The target path is bound as a parameter, so it never has to be quoted into the statement
    // text.
    DbStatus st = stmt.prepare(db, QStringLiteral("VACUUM INTO ?1"));
    if (st)
        st = stmt.bind({target});
    if (st) {
        // VACUUM INTO returns no rows, so any code from finish other than SQLITE_DONE is a failure
        // of the copy.
        const int rc = stmt.finish();
        if (rc != SQLITE_DONE)
            st = engineStatus(db, rc, QStringLiteral("copy into %1").arg(target));
    }
    // The refusal is restored even when the copy failed, so on every path a consult connection
    // either reads only again or is closed.
    if (queryOnly &&
        sqlite3_exec(db, "PRAGMA query_only=ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A consult connection that could write is not kept.
        connection->close();
        // A failed copy keeps its own status; only a copy that succeeded is turned into this
        // failure.
        if (st)
            st = DbStatus::failure(DbError::Sql, QStringLiteral("The plan was closed: it could "
                                                                "not be kept for reading only."));
    }
    return st;
}

DbStatus integrityCheckFile(const QString &path) {
    if (!QFile::exists(path))
        return DbStatus::failure(DbError::NoFile, QStringLiteral("%1 does not exist.").arg(path));
    // Tested before opening, because a read-only open of such a file would leave the log's files
    // beside it.
    if (inWalMode(path))
        return walRefused(path);
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DbStatus result;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_busy_timeout(db, 1000);
        // The schema's functions are not trusted during the check, in addition to defensive mode.
        sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        // With a limit of 1, the check stops at its first complaint and returns it as its only
        // row; a sound file gives the single row "ok".
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString answer =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            if (answer != QLatin1String("ok"))
                result = DbStatus::failure(DbError::NotADatabase,
                                           QStringLiteral("%1 is damaged: %2").arg(path, answer));
        } else {
            // A statement that cannot be prepared or stepped, as on a file whose header is not the
            // engine's, is reported as damage with the engine's message.
            result = DbStatus::failure(DbError::NotADatabase,
                                       QStringLiteral("%1 is damaged: %2")
                                           .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
        }
        // Finalizing a null statement does nothing, so this line serves whether or not the prepare
        // succeeded.
        sqlite3_finalize(stmt);
    } else {
        // An open that fails for any reason is reported as a file that is not a plan, without the
        // engine's text.
        result = DbStatus::failure(DbError::NotADatabase,
                                   QStringLiteral("%1 cannot be read as a plan.").arg(path));
    }
    sqlite3_close(db);
    return result;
}

bool hasRollbackJournal(const QString &path) {
    const QFileInfo journal(path + QStringLiteral("-journal"));
    // A zero-length journal holds no write to roll back, so only a journal with content counts.
    return journal.exists() && journal.size() > 0;
}

DbStatus finishInterruptedWrite(const QString &path) {
    sqlite3 *db = nullptr;
    DbStatus st = openForWriting(path, &db);
    if (st) {
        // The first reading of a connection that may write rolls a journal left by a writer
        // that died back into the file, under the engine's own exclusive lock.
        const int rc =
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            st = engineStatus(db, sqlite3_extended_errcode(db), path);
    }
    sqlite3_close(db);
    return st;
}

bool rollbackPending(const QString &path) {
    // The cheap file checks come first, so a file with no journal content, or one on a write-ahead
    // log, is never opened.
    if (!hasRollbackJournal(path) || inWalMode(path))
        return false;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        // A read-only connection that meets a journal left by a dead writer fails with the
        // extended code SQLITE_READONLY_ROLLBACK; a successful read, a busy writer or any other
        // error all give false.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        rc = sqlite3_extended_errcode(db);
    }
    sqlite3_close(db);
    return rc == SQLITE_READONLY_ROLLBACK;
}

bool inWalMode(const QString &path) {
    // Bytes 18 and 19 of the header: the file format versions for writing and reading, 2 for a
    // write-ahead log.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char versions[2] = {};
    // pread reads at an absolute offset; a file shorter than 20 bytes reads short and counts as
    // not on a write-ahead log, as does a file that cannot be opened.
    const bool read = ::pread(fd, versions, 2, 18) == 2;
    ::close(fd);
    return read && (versions[0] == 2 || versions[1] == 2);
}

DbStatus leaveWalMode(const QString &path) {
    sqlite3 *db = nullptr;
    DbStatus st = openForWriting(path, &db);
    if (st) {
        sqlite3_stmt *stmt = nullptr;
        QString mode;
        int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            mode = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        // If the answer is not "delete" and the statement ran, another connection holds the file
        // and the log stays; if the statement failed, the engine's own error is returned.
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            st = rc == SQLITE_ROW || rc == SQLITE_DONE
                     ? DbStatus::failure(DbError::Busy,
                                         QStringLiteral("%1 stays on its write-ahead log: it is "
                                                        "in use.")
                                             .arg(path))
                     : engineStatus(db, sqlite3_extended_errcode(db), path);
    }
    sqlite3_close(db);
    return st;
}

} // namespace qdl
