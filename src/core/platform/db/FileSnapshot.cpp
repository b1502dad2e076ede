#include "core/platform/db/FileSnapshot.h"

#include "core/platform/db/Engine.h"

#include <QFile>

namespace qdl {

DbStatus vacuumInto(const ConnectionPtr &connection, const QString &target) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (QFile::exists(target))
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
    DbStatus st = stmt.prepare(db, QStringLiteral("VACUUM INTO ?1"));
    if (st)
        st = stmt.bind({target});
    if (st) {
        const int rc = stmt.finish();
        if (rc != SQLITE_DONE)
            st = engineStatus(db, rc, QStringLiteral("copy into %1").arg(target));
    }
    if (queryOnly &&
        sqlite3_exec(db, "PRAGMA query_only=ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A consult connection that could write is not kept.
        connection->close();
        if (st)
            st = DbStatus::failure(DbError::Sql, QStringLiteral("The plan was closed: it could "
                                                                "not be kept for reading only."));
    }
    return st;
}

DbStatus integrityCheckFile(const QString &path) {
    if (!QFile::exists(path))
        return DbStatus::failure(DbError::NoFile, QStringLiteral("%1 does not exist.").arg(path));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DbStatus result;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_busy_timeout(db, 1000);
        sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString answer =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            if (answer != QLatin1String("ok"))
                result = DbStatus::failure(DbError::NotADatabase,
                                           QStringLiteral("%1 is damaged: %2").arg(path, answer));
        } else {
            result = DbStatus::failure(DbError::NotADatabase,
                                       QStringLiteral("%1 is damaged: %2")
                                           .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
        }
        sqlite3_finalize(stmt);
    } else {
        result = DbStatus::failure(DbError::NotADatabase,
                                   QStringLiteral("%1 cannot be read as a plan.").arg(path));
    }
    sqlite3_close(db);
    return result;
}

} // namespace qdl
