/*
 * Reads and writes the marks of single days through the plan's stored query RQ_DayColor, which
 * dayColorRows opens for a range of days. storeDayColor opens it for one day inside a transaction
 * and edits that recordset in place, while dayMarks walks it over a range into a list.
 * dayColorPair maps a code to its fixed header colours without touching the plan.
 */
#include "core/board/DayColors.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"
#include "core/state/GlobalState.h"

namespace qdl {

namespace {
constexpr int White = 16777215;
constexpr int Black = 0;

// The rows of DayColor from `from` to `to` through the plan's stored query, in day order.
RecordsetPtr dayColorRows(const ConnectionPtr &connection, const QDate &from, const QDate &to,
                          DbStatus *status) {
    // A query that cannot be had leaves its reason in `status`; the null result then makes each
    // caller return that status unchanged.
    const CommandPtr query = planQuery(connection, QStringLiteral("RQ_DayColor"), status);
    if (!query)
        return nullptr;
    query->setParameter(0, from);
    query->setParameter(1, to);
    return query->open(status);
}
} // namespace

std::optional<DayColorPair> dayColorPair(int code) {
    switch (code) {
    case DayRed:
        return DayColorPair{255, White};
    case DayBlue:
        return DayColorPair{16711680, White};
    case DayGreen:
        return DayColorPair{65280, Black};
    case DayYellow:
        return DayColorPair{65535, Black};
    default:
        return std::nullopt;
    }
}

DbStatus storeDayColor(const Global_State &g, const QDate &day, int code) {
    // The checks run in this order, so with no plan open the answer is NotOpen even when the day
    // or code is also bad.
    if (!g.DB_Open || !g.Cnt_DB || !g.Cnt_DB->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
    if (g.Param_Update == QLatin1String("N") || g.Cnt_DB->readOnly())
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("the planning is open for consultation"));
    // Only the codes of DayColorCode pass: 5 or -1 is refused before any transaction starts.
    if (!day.isValid() || code < DayStandard || code > DayYellow)
        return DbStatus::failure(DbError::Constraint, QStringLiteral("no such day colour"));

    // Every return below that comes before commit() ends without committing.
    Transaction t(g.Cnt_DB);
    DbStatus st = t.status();
    if (!st)
        return st;
    // The same day is both bounds, so `rows` holds only that day's marks. With a row there, code 0
    // deletes it; with no row, code 0 writes nothing and still commits.
    const RecordsetPtr rows = dayColorRows(g.Cnt_DB, day, day, &st);
    if (!rows)
        return st;
    rows->moveFirst();
    if (!rows->eof()) {
        if (code == DayStandard) {
            st = rows->deleteCurrent();
        } else {
            st = rows->setValue(QStringLiteral("Color"), code);
            if (st)
                st = rows->update();
        }
    } else if (code != DayStandard) {
        // Each step runs only while the one before succeeded, so `st` keeps the first failure.
        st = rows->addNew();
        if (st)
            st = rows->setValue(QStringLiteral("IdDay"), day);
        if (st)
            st = rows->setValue(QStringLiteral("Color"), code);
        if (st)
            st = rows->update();
    }
    if (!st)
        return st;
    return t.commit();
}

DbRead<QList<DayMark>> dayMarks(const ConnectionPtr &connection, const QDate &from,
                                const QDate &to) {
    DbRead<QList<DayMark>> marks;
    if (!connection) {
        marks.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
        return marks;
    }
    // A failed open leaves an empty list with the reason; a range without marks gives an empty
    // list with a success status.
    const RecordsetPtr rows = dayColorRows(connection, from, to, &marks.status);
    if (rows) {
        const int fDay = rows->fieldIndex(QStringLiteral("IdDay"));
        const int fColor = rows->fieldIndex(QStringLiteral("Color"));
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            marks.value.append({rows->value(fDay).toDate(), rows->value(fColor).toInt()});
    }
    return marks;
}

} // namespace qdl
