/*
 * Translates engine result codes into DbStatus values with readable texts, turns stored values
 * into QVariant, and wraps one prepared statement. The plan-database classes use a Statement in
 * one order: prepare, then bind with exactly the statement's parameter count, then step or finish.
 * engineStatus turns any failing code along that path into the status they return. Values cross in
 * both directions: bindOne turns a QVariant into an engine parameter, and columnValue turns a
 * stored value back into a QVariant.
 */
#include "core/platform/db/Engine.h"

#include <QDate>
#include <QDateTime>

#include <limits>

namespace qdl {

DbStatus engineStatus(sqlite3 *db, int rc, const QString &context) {
    // An extended code keeps its primary code in the low eight bits, so SQLITE_CONSTRAINT_NOTNULL,
    // for instance, lands in the SQLITE_CONSTRAINT case below, where the full `rc` still tells the
    // kinds of constraint apart.
    const int base = rc & 0xff;
    // With a handle, the connection's latest error message is used; without one (an open that gave
    // no handle), only the generic text of the code is available.
    const QString engineText =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // A context "copy", for example, gives texts that begin "copy: ".
    const QString where = context.isEmpty() ? QString() : context + QStringLiteral(": ");
    switch (base) {
    // A lock held by another connection and a conflict inside the same connection are both
    // reported to the user as one Busy case.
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
        // The checks of a plan's own tables are text lengths; a rule of another kind that a
        // table was given elsewhere is a rule broken, not a text too long.
        if (rc == SQLITE_CONSTRAINT_CHECK && engineText.contains(QLatin1String("length(")))
            return DbStatus::failure(DbError::TextTooLong,
                                     where +
                                         QStringLiteral("a text is longer than its column "
                                                        "allows (") +
                                         engineText + QLatin1Char(')'));
        // A missing required value gets its own lead text; every other kind of constraint, such as
        // unique or foreign key, falls through to the engine's text alone.
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            return DbStatus::failure(DbError::Constraint,
                                     where + QStringLiteral("a required value is missing (") +
                                         engineText + QLatin1Char(')'));
        return DbStatus::failure(DbError::Constraint, where + engineText);
    default:
        // Any other code, including a plain SQLITE_ERROR from a bad statement, becomes a generic
        // Sql failure.
        return DbStatus::failure(DbError::Sql, where + engineText);
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int col) {
    // The QVariant type follows the storage class of this row's value, not the column's declared
    // type; NULL and any unknown class give an invalid QVariant, which the readers treat as Null.
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, col);
        // An integer that fits an int is returned as int, so 42 comes back as int and 3000000000
        // as qlonglong.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        // The length is taken from the engine rather than from a terminator, so the text is read
        // exactly as stored.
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

DbStatus Statement::prepare(sqlite3 *db, const QString &sql, bool *tail) {
    // Preparing again reuses the object: the earlier statement is finalized first, so one
    // Statement never holds two.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    db_ = db;
    if (tail)
        *tail = false;
    const QByteArray text = sql.toUtf8();
    const char *rest = nullptr;
    // The length is passed in bytes of the UTF-8 text; `rest` is set to where the first statement
    // ends.
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, &rest);
    if (rc != SQLITE_OK) {
        // On failure the handle is cleared, so get() is null after an error.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return engineStatus(db, rc);
    }
    if (tail && rest)
        *tail = !QByteArray(rest).trimmed().isEmpty();
    return DbStatus::success();
}

namespace {

int bindText(sqlite3_stmt *stmt, int n, const QByteArray &text) {
    // SQLITE_TRANSIENT makes the engine copy the bytes at once, so the temporary QByteArray built
    // by the callers may go right after the call.
    return sqlite3_bind_text(stmt, n, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

int bindDay(sqlite3_stmt *stmt, int n, const QDate &day) {
    // A valid day is stored as yyyy-MM-dd text; an invalid QDate is stored as NULL rather than as
    // an empty text.
    return day.isValid() ? bindText(stmt, n, day.toString(Qt::ISODate).toUtf8())
                         : sqlite3_bind_null(stmt, n);
}

int bindOne(sqlite3_stmt *stmt, int n, const QVariant &v) {
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, n);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, n, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // All integer kinds go through 64 bits, so a short, an int and a long are stored alike.
        return sqlite3_bind_int64(stmt, n, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, n, v.toDouble());
    case QMetaType::QDate:
        return bindDay(stmt, n, v.toDate());
    case QMetaType::QDateTime:
        // Only the day of a date-time is kept; its time of day is dropped.
        return bindDay(stmt, n, v.toDateTime().date());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default:
        // Anything else, QString included, is stored as its text form.
        return bindText(stmt, n, v.toString().toUtf8());
    }
}

} // namespace

DbStatus Statement::bind(const QVariantList &values) {
    // Without a prepared statement the count is 0, so only an empty list passes.
    const int expected = stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
    // The count is checked before any binding, so a mismatch leaves every parameter as it was.
    if (values.size() != expected)
        return DbStatus::failure(DbError::Parameters,
                                 QStringLiteral("%1 parameter(s) in the statement, %2 value(s) "
                                                "given.")
                                     .arg(expected)
                                     .arg(values.size()));
    for (int i = 0; i < expected; ++i) {
        // Engine parameters are numbered from 1, hence i + 1.
        const int rc = bindOne(stmt_, i + 1, values.at(i));
        if (rc != SQLITE_OK)
            return engineStatus(db_, rc, QStringLiteral("parameter %1").arg(i));
    }
    return DbStatus::success();
}

int Statement::finish() {
    int rc = SQLITE_DONE;
    // Rows are stepped over and discarded; the loop stops at the first code that is not a row, and
    // that code is what is returned.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    return rc;
}

} // namespace qdl
