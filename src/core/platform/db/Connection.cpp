#include "core/platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace qdl {

namespace {

Connection::JoinHook &joinHook() {
    static Connection::JoinHook hook;
    return hook;
}

Connection::LeaveHook &leaveHook() {
    static Connection::LeaveHook hook;
    return hook;
}

// The engine's own SQL for connections of the program: a statement or a pragma of this file.
DbStatus runPlain(sqlite3 *db, const char *sql) {
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    DbStatus st;
    if (rc != SQLITE_OK)
        st = DbStatus::failure(DbError::Sql, QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
    sqlite3_free(err);
    return st;
}

DbStatus engineStatus(sqlite3 *db, int rc, const QString &context) {
    const int base = rc & 0xff;
    const QString engineText =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString where = context.isEmpty() ? QString() : context + QStringLiteral(": ");
    switch (base) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbStatus::failure(DbError::Busy,
                                 where + QStringLiteral("the plan is in use by another station; "
                                                        "try again in a moment."));
    case SQLITE_READONLY:
        return DbStatus::failure(DbError::ReadOnly,
                                 where + QStringLiteral("the plan is open for reading only."));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbStatus::failure(DbError::NotADatabase,
                                 where + QStringLiteral("the file is not a plan database or "
                                                        "it is damaged."));
    case SQLITE_CANTOPEN:
        return DbStatus::failure(DbError::NoFile,
                                 where + QStringLiteral("the file cannot be opened (") +
                                     engineText + QLatin1Char(')'));
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_CHECK)
            // Every check of a plan's table is a text length.
            return DbStatus::failure(DbError::TextTooLong,
                                     where +
                                         QStringLiteral("a text is longer than its column "
                                                        "allows (") +
                                         engineText + QLatin1Char(')'));
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            return DbStatus::failure(DbError::Constraint,
                                     where + QStringLiteral("a required value is missing (") +
                                         engineText + QLatin1Char(')'));
        return DbStatus::failure(DbError::Constraint, where + engineText);
    default:
        return DbStatus::failure(DbError::Sql, where + engineText);
    }
}

} // namespace

QString quoted(const QString &identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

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

void Connection::setRosterHooks(JoinHook join, LeaveHook leave) {
    joinHook() = std::move(join);
    leaveHook() = std::move(leave);
}

ConnectionPtr Connection::open(const QString &path, ConnectMode mode, DbStatus *status,
                               bool useRoster) {
    const QFileInfo info(path);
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
    const int flags = mode == ConnectMode::Consult ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    return openWith(info.absoluteFilePath(), mode, flags, status, useRoster);
}

ConnectionPtr Connection::create(const QString &path, DbStatus *status) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists() || info.isSymLink()) {
        if (status)
            *status =
                DbStatus::failure(DbError::Exists, QStringLiteral("%1 exists already.").arg(path));
        return nullptr;
    }
    const QString absolute = info.absoluteFilePath();
    // Made here exclusively, so that an existing file is never taken over.
    const QByteArray native = QFile::encodeName(absolute);
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (status)
            *status = DbStatus::failure(errno == EEXIST ? DbError::Exists : DbError::NoFile,
                                        QStringLiteral("%1 cannot be created (%2).")
                                            .arg(path, QString::fromLocal8Bit(strerror(errno))));
        return nullptr;
    }
    ::close(fd);
    DbStatus st;
    ConnectionPtr c = openWith(absolute, ConnectMode::Update, SQLITE_OPEN_READWRITE, &st, false);
    if (!c)
        QFile::remove(absolute);
    if (status)
        *status = st;
    return c;
}

ConnectionPtr Connection::openWith(const QString &path, ConnectMode mode, int flags,
                                   DbStatus *status, bool useRoster) {
    auto fail = [&](sqlite3 *db, DbStatus st) -> ConnectionPtr {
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
    sqlite3_extended_result_codes(db, 1);
    // Nothing stored in the file runs: no triggers, no views, no functions of the schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_busy_timeout(db, 1000);
    DbStatus st = runPlain(db, "PRAGMA trusted_schema=OFF");
    if (!st)
        return fail(db, st);

    if (mode != ConnectMode::Consult && sqlite3_db_readonly(db, "main") == 1)
        return fail(db, DbStatus::failure(DbError::ReadOnly,
                                          QStringLiteral("The plan file %1 is read-only: it "
                                                         "cannot be opened for update.")
                                              .arg(path)));
    // The first read tells whether the file is a database at all.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        DbStatus e = engineStatus(db, rc, QString());
        if (e.error == DbError::Sql || e.error == DbError::NotADatabase)
            e = DbStatus::failure(DbError::NotADatabase,
                                  QStringLiteral("The file %1 is not a plan database or it is "
                                                 "damaged.")
                                      .arg(path));
        return fail(db, e);
    }
    if (mode == ConnectMode::Consult) {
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
        if (current.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            st = runPlain(db, "PRAGMA journal_mode=DELETE");
    }
    if (!st)
        return fail(db, engineStatus(db, sqlite3_errcode(db), QString()));

    ConnectionPtr c(new Connection);
    c->db_ = db;
    c->path_ = path;
    c->mode_ = mode;
    if (useRoster && joinHook()) {
        if (!joinHook()(path, mode)) {
            c->close();
            if (status)
                *status = DbStatus::failure(
                    DbError::Refused,
                    QStringLiteral("The plan %1 cannot be shared now.").arg(path));
            return nullptr;
        }
        c->joined_ = true;
    }
    if (status)
        *status = DbStatus::success();
    return c;
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    if (!db_)
        return;
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    if (joined_) {
        joined_ = false;
        if (leaveHook())
            leaveHook()(path_, mode_);
    }
}

DbStatus Connection::statusFromEngine(int rc, const QString &context) {
    last_ = engineStatus(db_, rc, context);
    return last_;
}

QVariant Connection::columnValue(sqlite3_stmt *stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, col);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                              sqlite3_column_bytes(stmt, col)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, col)),
                                   sqlite3_column_bytes(stmt, col)));
    default:
        return QVariant();
    }
}

DbStatus Connection::bind(sqlite3_stmt *stmt, const QVariantList &params) {
    const int count = std::min<int>(int(params.size()), sqlite3_bind_parameter_count(stmt));
    for (int i = 0; i < count; ++i) {
        const QVariant &v = params.at(i);
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, n, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(stmt, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, n, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                rc = d.isValid()
                         ? sqlite3_bind_text(stmt, n, d.toString(Qt::ISODate).toUtf8().constData(),
                                             -1, SQLITE_TRANSIENT)
                         : sqlite3_bind_null(stmt, n);
                break;
            }
            case QMetaType::QDateTime: {
                const QDate d = v.toDateTime().date();
                rc = d.isValid()
                         ? sqlite3_bind_text(stmt, n, d.toString(Qt::ISODate).toUtf8().constData(),
                                             -1, SQLITE_TRANSIENT)
                         : sqlite3_bind_null(stmt, n);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            return statusFromEngine(rc, QStringLiteral("parameter %1").arg(i));
    }
    return DbStatus::success();
}

DbStatus Connection::execute(const QString &sql, const QVariantList &params, int *rowsAffected) {
    if (rowsAffected)
        *rowsAffected = 0;
    if (!db_)
        return last_ = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return statusFromEngine(rc);
    }
    if (!stmt) // only blanks or comments
        return last_ = DbStatus::success();
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        // One statement at a time: nothing after the first is left unrun without a word.
        sqlite3_finalize(stmt);
        return last_ = DbStatus::failure(DbError::Sql,
                                         QStringLiteral("One statement at a time, please."));
    }
    if (readOnly() && !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        return last_ = DbStatus::failure(DbError::ReadOnly,
                                         QStringLiteral("The plan is open in consult mode: it "
                                                        "cannot be changed."));
    }
    DbStatus st = bind(stmt, params);
    if (!st) {
        sqlite3_finalize(stmt);
        return st;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return statusFromEngine(rc);
    if (rowsAffected)
        *rowsAffected = sqlite3_changes(db_);
    return last_ = DbStatus::success();
}

DbStatus Connection::executeScript(const QString &sql) {
    if (!db_)
        return last_ = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (readOnly())
        return last_ = DbStatus::failure(DbError::ReadOnly,
                                         QStringLiteral("The plan is open in consult mode: it "
                                                        "cannot be changed."));
    char *err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        return statusFromEngine(sqlite3_extended_errcode(db_));
    return last_ = DbStatus::success();
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params, DbStatus *status) {
    auto done = [&](DbStatus st, QVariant v = QVariant()) {
        last_ = st;
        if (status)
            *status = st;
        return v;
    };
    if (!db_)
        return done(DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open.")));
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return done(engineStatus(db_, rc, QString()));
    }
    if (readOnly() && !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        return done(DbStatus::failure(DbError::ReadOnly,
                                      QStringLiteral("The plan is open in consult mode: it "
                                                     "cannot be changed.")));
    }
    DbStatus st = bind(stmt, params);
    if (!st) {
        sqlite3_finalize(stmt);
        return done(st);
    }
    QVariant v;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        v = columnValue(stmt, 0);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return done(engineStatus(db_, rc, QString()));
    return done(DbStatus::success(), v);
}

DbStatus Connection::attach(const QString &filePath, const QString &alias, bool readOnlyFile) {
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.isFile())
        return last_ = DbStatus::failure(
                   DbError::NoFile, QStringLiteral("The file %1 does not exist.").arg(filePath));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(alias).hasMatch())
        return last_ = DbStatus::failure(DbError::Sql, QStringLiteral("Bad schema name."));
    // A URI that names an existing file only: mode=rw or ro never creates it.
    QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    uri += (readOnlyFile || readOnly()) ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    return execute(QStringLiteral("ATTACH DATABASE ? AS ?"), {uri, alias});
}

DbStatus Connection::detach(const QString &alias) {
    return execute(QStringLiteral("DETACH DATABASE ?"), {alias});
}

bool Connection::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

} // namespace qdl
