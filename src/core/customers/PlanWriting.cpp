/*
 * Holds the checks made before writes to the plan, and the conversions needed for a remark and a
 * column width. beginWrite runs connectionMayWrite and only then opens a Transaction, which it
 * hands to the caller. stationMayWrite tests the global state's own flags before making the same
 * connection test.
 */
#include "core/customers/PlanWriting.h"

#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"
#include "core/state/GlobalState.h"

namespace qdl {

// A high surrogate followed by a low one counts once, and a lone surrogate also counts once. A
// text of "a" and one character outside the basic plane has size 3 and length 2.
int textLength(const QString &text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString leftCharacters(const QString &text, int length) {
    qsizetype i = 0;
    // i moves by UTF-16 units while n counts characters, so left(i) never ends between the halves
    // of a pair. A length beyond the text returns the whole text.
    for (int n = 0; n < length && i < text.size(); ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    return text.left(i);
}

DbStatus connectionMayWrite(const ConnectionPtr &connection) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (connection->readOnly())
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("This station consults the plan."));
    return DbStatus::success();
}

RecordsetPtr readRows(const ConnectionPtr &connection, const QString &sql, DbStatus &status) {
    status = DbStatus::success();
    RecordsetPtr rows = Recordset::openSql(connection, sql, {}, &status);
    // openSql may give no rows without reporting a failure. That case is turned into NotOpen, so a
    // null result always comes with a failing status.
    if (!rows && status.ok())
        status = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    return rows;
}

std::unique_ptr<Transaction> beginWrite(const ConnectionPtr &connection, DbStatus &status) {
    status = connectionMayWrite(connection);
    if (!status)
        return nullptr;
    auto t = std::make_unique<Transaction>(connection);
    status = t->status();
    if (!status)
        return nullptr;
    return t;
}

DbStatus stationMayWrite(const Global_State &g) {
    if (!g.DB_Open)
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (g.Param_Update == QLatin1String("N"))
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("This station consults the plan."));
    return connectionMayWrite(g.Cnt_DB);
}

QString shownRemark(const QString &stored) {
    QString s = stored;
    // CR LF is replaced first so that it becomes one line break, not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString storedRemark(const QString &shown) {
    QString s = shown;
    // Every break is first brought to "\n", so a CR LF already in the text is not doubled to CR CR
    // LF. For example, "a\r\nb\rc" becomes "a\r\nb\r\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

} // namespace qdl
