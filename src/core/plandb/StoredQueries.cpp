// The catalogue of the plan's stored queries, in creation order. The texts are written here with
// named markers (:P_DD, :R1, :Today...) for readability; the catalogue turns them into numbered
// positional placeholders (?1, ?2...) in the order of each query's parameter list, so that a
// parameter used several times in a text is still one value. ":Today" is the program's today,
// bound after the query's own parameters.
//
// Dates are stored as 'YYYY-MM-DD' texts, so date comparisons are text comparisons. Text columns
// compare without case (their collation), as the rest of the program expects. Lists ordered by a
// name follow the program's order of names (collation NAMES, core/platform/NameOrder.h); the
// views that a plan keeps for outside tools, which know no such order, are written without it
// and order by the columns' own collation.
#include "core/plandb/StoredQueries.h"

#include "core/plandb/Schema.h"

#include <QRegularExpression>

namespace qdl {

namespace {

enum class Kind {
    View,      // a parameterless SELECT, also created in each plan as a view
    Procedure, // a SELECT with parameters, or a UNION
    Action,    // DELETE / INSERT
};

const QString todayMarker = QStringLiteral("Today");
// Follows a name in an ORDER BY: the program's order of names.
const QString byNames = QStringLiteral(" COLLATE NAMES");

// Turns the named markers of `text` into ?N placeholders; sets usesToday when ":Today" is used.
StoredQuery make(int number, const char *name, const QStringList &params, const QString &text,
                 Kind kind) {
    StoredQuery q;
    q.name = QString::fromLatin1(name);
    q.number = number;
    q.params = params;
    q.isView = kind == Kind::View;
    q.isAction = kind == Kind::Action;

    static const QRegularExpression marker(QStringLiteral(R"(:([A-Za-z_][A-Za-z0-9_]*))"));
    QString sql;
    qsizetype from = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sql += text.mid(from, m.capturedStart() - from);
        const QString id = m.captured(1);
        int index = int(params.indexOf(id));
        if (index < 0 && id == todayMarker) {
            q.usesToday = true;
            index = int(params.size());
        }
        Q_ASSERT_X(index >= 0, name, "unknown parameter marker");
        sql += QLatin1Char('?') + QString::number(index + 1);
        from = m.capturedEnd();
    }
    sql += text.mid(from);
    q.sql = sql;

    if (q.isView) {
        // A view has no parameter of its own: its only placeholder can be today.
        q.viewSql = sql;
        q.viewSql.remove(byNames);
        if (q.usesToday)
            q.viewSql.replace(QStringLiteral("?1"), QStringLiteral("date('now','localtime')"));
    }
    return q;
}

QStringList reservationParams() {
    QStringList p{QStringLiteral("P_DD"), QStringLiteral("P_DF")};
    for (int i = 1; i <= 40; ++i)
        p << QStringLiteral("R%1").arg(i);
    return p;
}

QString reservationResourceList() {
    QStringList r;
    for (int i = 1; i <= 40; ++i)
        r << QStringLiteral(":R%1").arg(i);
    return r.join(QStringLiteral(", "));
}

// Bookings that overlap the period from `dd` to `df`: arrival inside it, departure inside it, or
// arrival before and departure after it.
QString overlap(const QString &dd, const QString &df) {
    return QStringLiteral("((Reservation.Date_Deb >= :%1 AND Reservation.Date_Deb <= :%2) "
                          "OR (Reservation.Date_Fin >= :%1 AND Reservation.Date_Fin <= :%2) "
                          "OR (Reservation.Date_Deb < :%1 AND Reservation.Date_Fin > :%2))")
        .arg(dd, df);
}

// The bookings of a window of days, read through the plan's index on their later date.
//
// The added condition changes nothing: a booking that overlaps has its arrival on or after `dd`,
// or its departure on or after `dd`, or its departure after `df`; so the later of its two dates
// is on or after the earlier of `dd` and `df`. It is there so that the index serves the query,
// which then reads the bookings from the window on rather than the whole table.
QString overlapByIndex(const QString &dd, const QString &df) {
    return overlap(dd, df) + QStringLiteral(" AND %3 >= min(:%1, :%2)")
                                 .arg(dd, df, bookingLastDay(QStringLiteral("Reservation")));
}

// Bookings by arrival; those that arrive on the same day in the table's order, as a reading of
// the whole table gives them.
const QString byArrivalInTableOrder =
    QStringLiteral(" ORDER BY Reservation.Date_Deb, Reservation.rowid");

// The booking history: customer bookings of one period, in one order.
QString review(const QString &condition, const QString &order) {
    return QStringLiteral("SELECT Reservation.* FROM Reservation WHERE ") + condition +
           QStringLiteral("Reservation.GroupId = 'C' ORDER BY ") + order;
}

const QString byName = QStringLiteral("Reservation.Nom COLLATE NAMES, Reservation.Date_Deb");
const QString byArrival = QStringLiteral("Reservation.Date_Deb, Reservation.Nom COLLATE NAMES");
const QString past = QStringLiteral("Reservation.Date_Fin < :Today AND ");
const QString present =
    QStringLiteral("Reservation.Date_Deb <= :Today AND Reservation.Date_Fin >= :Today AND ");
const QString futur = QStringLiteral("Reservation.Date_Deb > :Today AND ");

// A sorted view that reads its base query, carried inline.
QString sorted(const QString &base, const QString &baseSql, const QString &order) {
    return QStringLiteral("WITH %1 AS (%2) SELECT %1.* FROM %1 ORDER BY %3")
        .arg(base, baseSql, order);
}

const QString invoiceAllColumnsCs =
    QStringLiteral("INSERT INTO InvoiceAll (InvoiceNb, Lib, \"From\", \"To\", UPriceIncluded, "
                   "PriceNotIncluded, AddUp, Fixed) "
                   "SELECT Invoice.InvoiceNb, Invoice.Lib, Invoice.\"From\", Invoice.\"To\", "
                   "Invoice.UPriceIncluded, Invoice.PriceNotIncluded, Invoice.AddUp, "
                   "Invoice.Fixed FROM Invoice "
                   "WHERE Invoice.Typ = '0' AND Invoice.AddUp = 'Y' AND ");

const QString invoiceAllColumnsIv = QStringLiteral(
    "INSERT INTO InvoiceAll (InvoiceNb, Lib, \"From\", \"To\", UPriceIncluded, PriceNotIncluded, "
    "AddUp, Resource, Date_Deb, Date_Fin, Split, Remarque, GroupId, GroupNb, Fixed) "
    "SELECT Invoice.InvoiceNb, Invoice.Lib, Invoice.\"From\", Invoice.\"To\", "
    "Invoice.UPriceIncluded, Invoice.PriceNotIncluded, Invoice.AddUp, Reservation.Resource, "
    "Reservation.Date_Deb, Reservation.Date_Fin, Reservation.Split, Reservation.Remarque, "
    "Reservation.GroupId, Reservation.GroupNb, Invoice.Fixed "
    "FROM Invoice INNER JOIN Reservation ON Invoice.InvoiceNb = Reservation.InvNb "
    "WHERE Invoice.Typ = '0' AND Invoice.AddUp = 'N' AND ");

const QString invoiceWithBooking = QStringLiteral(
    "SELECT Invoice.*, Reservation.Resource, Reservation.Date_Deb, Reservation.Date_Fin, "
    "Reservation.Split, Reservation.Remarque, Reservation.GroupId, Reservation.GroupNb "
    "FROM Reservation INNER JOIN Invoice ON Reservation.InvNb = Invoice.InvoiceNb ");

QList<StoredQuery> build() {
    const QStringList none;
    const QStringList dp{QStringLiteral("DP")};
    const QStringList gnb{QStringLiteral("P_GNb")};
    const QStringList grp{QStringLiteral("Grp")};
    const QStringList invNb{QStringLiteral("InvNb")};

    const QString pdCs = QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.Typ = '0' AND "
                                        "Invoice.AddUp = 'Y' AND Invoice.\"From\" IS NULL");
    const QString pdIv = invoiceWithBooking + QStringLiteral("WHERE Invoice.Typ = '0' AND "
                                                             "Invoice.AddUp = 'N' AND "
                                                             "Invoice.\"From\" IS NULL");
    const QString ptCs = QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.Typ = '0' AND "
                                        "Invoice.AddUp = 'Y' AND Invoice.\"From\" >= :DP");
    const QString ptIv = invoiceWithBooking + QStringLiteral("WHERE Invoice.Typ = '0' AND "
                                                             "Invoice.AddUp = 'N' AND "
                                                             "Invoice.\"From\" >= :DP");
    const QString overStayInvNbNull =
        QStringLiteral("SELECT DISTINCT Reservation.* FROM Reservation "
                       "WHERE Reservation.InvNb IS NULL AND Reservation.Date_Fin < :Today");
    const QString overStayFromNull = QStringLiteral(
        "SELECT DISTINCT Reservation.* "
        "FROM Reservation INNER JOIN Invoice ON Reservation.InvNb = Invoice.InvoiceNb "
        "WHERE Invoice.Typ = '0' AND Invoice.\"From\" IS NULL AND Reservation.Date_Fin < :Today");

    const auto V = Kind::View;
    const auto P = Kind::Procedure;
    const auto A = Kind::Action;

    QList<StoredQuery> q;
    // Bookings.
    q << make(1, "RQ_Reservation", reservationParams(),
              QStringLiteral("SELECT Reservation.* FROM Reservation "
                             "WHERE Reservation.GroupId = 'C' AND ") +
                  overlapByIndex(QStringLiteral("P_DD"), QStringLiteral("P_DF")) +
                  QStringLiteral(" AND Reservation.Resource IN (") + reservationResourceList() +
                  QStringLiteral(")") + byArrivalInTableOrder,
              P);
    q << make(2, "RQ_PossibleUsers", {QStringLiteral("PU_DD"), QStringLiteral("PU_DF")},
              QStringLiteral("SELECT Reservation.* FROM Reservation "
                             "WHERE Reservation.GroupId = 'C' AND Reservation.GroupNb = 0 "
                             "AND (Reservation.Date_Deb >= :PU_DD "
                             "AND Reservation.Date_Fin <= :PU_DF) "
                             "ORDER BY Reservation.Nom COLLATE NAMES"),
              P);
    q << make(3, "RQ_GroupResponsible", gnb,
              QStringLiteral("SELECT Reservation.* FROM Reservation "
                             "WHERE Reservation.GroupNb = :P_GNb AND Reservation.GroupId <> 'C'"),
              P);
    q << make(4, "RQ_GroupUsers", gnb,
              QStringLiteral("SELECT Reservation.* FROM Reservation "
                             "WHERE Reservation.GroupNb = :P_GNb AND Reservation.GroupId = 'C'"),
              P);
    q << make(5, "RQ_Free", {QStringLiteral("P_DD"), QStringLiteral("P_DF")},
              QStringLiteral("SELECT Reservation.* FROM Reservation WHERE ") +
                  overlapByIndex(QStringLiteral("P_DD"), QStringLiteral("P_DF")) +
                  byArrivalInTableOrder,
              P);
    q << make(6, "RQ_Resource", none,
              QStringLiteral("SELECT Resource.* FROM Resource ORDER BY Resource.\"Order\""), V);
    q << make(
        7, "RQ_Customer", none,
        QStringLiteral("SELECT DISTINCT Reservation.Nom, Reservation.Email, "
                       "Reservation.Remarque, Reservation.GroupId FROM Reservation "
                       "WHERE Reservation.GroupId <> 'A' ORDER BY Reservation.Nom COLLATE NAMES"),
        V);
    q << make(
        8, "RQ_Agent", none,
        QStringLiteral("SELECT DISTINCT Reservation.Nom, Reservation.Email, "
                       "Reservation.Remarque, Reservation.GroupId FROM Reservation "
                       "WHERE Reservation.GroupId = 'A' ORDER BY Reservation.Nom COLLATE NAMES"),
        V);
    // Booking history.
    q << make(9, "RQ_Review_N_All", none, review(QString(), byName), V);
    q << make(10, "RQ_Review_D_All", none, review(QString(), byArrival), V);
    q << make(11, "RQ_Review_N_Past", none, review(past, byName), V);
    q << make(12, "RQ_Review_D_Past", none, review(past, byArrival), V);
    q << make(13, "RQ_Review_N_Present", none, review(present, byName), V);
    q << make(14, "RQ_Review_D_Present", none, review(present, byArrival), V);
    q << make(15, "RQ_Review_N_Futur", none, review(futur, byName), V);
    q << make(16, "RQ_Review_D_Futur", none, review(futur, byArrival), V);
    // Results and alarms.
    q << make(17, "RQ_Result", {QStringLiteral("R_DD"), QStringLiteral("R_DF")},
              QStringLiteral("SELECT Reservation.Resource, Reservation.Date_Deb, "
                             "Reservation.Date_Fin, Reservation.HowMany FROM Reservation WHERE ") +
                  overlapByIndex(QStringLiteral("R_DD"), QStringLiteral("R_DF")),
              P);
    q << make(18, "RQ_Alarm",
              {QStringLiteral("P_Date"), QStringLiteral("P_DA0"), QStringLiteral("P_DA1"),
               QStringLiteral("P_DA2"), QStringLiteral("P_DA3")},
              QStringLiteral("SELECT Reservation.* FROM Reservation "
                             "WHERE ((Reservation.Date_Fin >= :P_Date "
                             "AND Reservation.Date_Fin <= :P_DA0) "
                             "OR (Reservation.Date_Deb >= :P_Date "
                             "AND Reservation.Date_Deb <= :P_DA1) "
                             "OR Reservation.Date_Deb = :P_DA2 OR Reservation.Date_Deb = :P_DA3) "
                             // Changes nothing (each condition above puts the later date of
                             // a booking on or after one of these days): it lets the index on
                             // the later date pass over the bookings of the past.
                             "AND %1 >= min(:P_Date, :P_DA2, :P_DA3) "
                             "ORDER BY Reservation.Date_Deb, Reservation.Resource COLLATE NAMES")
                  .arg(bookingLastDay(QStringLiteral("Reservation"))),
              P);
    // Black list, accounts and groups.
    q << make(19, "BlackList", none,
              QStringLiteral(
                  "SELECT T_BlackList.* FROM T_BlackList ORDER BY T_BlackList.Nom COLLATE NAMES"),
              V);
    q << make(20, "DesignationSort", none,
              QStringLiteral("SELECT Designation.* FROM Designation "
                             "ORDER BY Designation.Designation COLLATE NAMES"),
              V);
    q << make(21, "ModificationSort", none,
              QStringLiteral("SELECT Modification.* FROM Modification "
                             "ORDER BY Modification.Modification COLLATE NAMES"),
              V);
    q << make(
        22, "PaymentSort", none,
        QStringLiteral("SELECT Payment.* FROM Payment ORDER BY Payment.Payment COLLATE NAMES"), V);
    q << make(23, "InvoiceGroupSort", none,
              QStringLiteral(
                  "SELECT DISTINCT AccountGroup.\"Group\" FROM AccountGroup "
                  "WHERE AccountGroup.Sign = ' ' ORDER BY AccountGroup.\"Group\" COLLATE NAMES"),
              V);
    q << make(24, "ResultGroupSort", none,
              QStringLiteral(
                  "SELECT DISTINCT AccountGroup.\"Group\" FROM AccountGroup "
                  "WHERE AccountGroup.Sign <> ' ' ORDER BY AccountGroup.\"Group\" COLLATE NAMES"),
              V);
    q << make(25, "InvoiceAccountSort", grp,
              QStringLiteral("SELECT AccountGroup.Account, AccountGroup.Sign FROM AccountGroup "
                             "WHERE AccountGroup.\"Group\" = :Grp AND AccountGroup.Sign = ' ' "
                             "ORDER BY AccountGroup.Account COLLATE NAMES"),
              P);
    q << make(26, "ResultAccountSort", grp,
              QStringLiteral("SELECT AccountGroup.Account, AccountGroup.Sign FROM AccountGroup "
                             "WHERE AccountGroup.\"Group\" = :Grp AND AccountGroup.Sign <> ' ' "
                             "ORDER BY AccountGroup.Account COLLATE NAMES"),
              P);
    // Single invoices.
    q << make(27, "RQ_Invoice", invNb,
              QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.InvoiceNb = :InvNb "
                             "ORDER BY Invoice.rowid"),
              P);
    q << make(28, "RQ_InvoiceAllPending", none,
              QStringLiteral("SELECT Invoice.InvoiceNb, Invoice.Typ, Invoice.\"From\", "
                             "Invoice.\"To\", Invoice.Lib, Invoice.UPriceIncluded, "
                             "Invoice.PriceNotIncluded FROM Invoice WHERE Invoice.InvoiceNb < 0 "
                             "ORDER BY Invoice.InvoiceNb, Invoice.Typ"),
              V);
    // Filling the registers' work table, in the invoices' table order (the lists' ties keep it).
    q << make(29, "RQ_InvoiceAllDelete", none, QStringLiteral("DELETE FROM InvoiceAll"), A);
    q << make(30, "RQ_InvoiceAllPtCs", none,
              invoiceAllColumnsCs +
                  QStringLiteral("Invoice.\"From\" IS NOT NULL ORDER BY Invoice.rowid"),
              A);
    q << make(
        31, "RQ_InvoiceAllPtCsPd", dp,
        invoiceAllColumnsCs + QStringLiteral("Invoice.\"From\" >= :DP ORDER BY Invoice.rowid"), A);
    q << make(32, "RQ_InvoiceAllPtIv", none,
              invoiceAllColumnsIv +
                  QStringLiteral("Invoice.\"From\" IS NOT NULL ORDER BY Invoice.rowid"),
              A);
    q << make(
        33, "RQ_InvoiceAllPtIvPd", dp,
        invoiceAllColumnsIv + QStringLiteral("Invoice.\"From\" >= :DP ORDER BY Invoice.rowid"), A);
    // Sorted views of the work table.
    const auto invoiceAll = [](const char *order) {
        return QStringLiteral("SELECT InvoiceAll.* FROM InvoiceAll ORDER BY ") +
               QLatin1String(order);
    };
    q << make(34, "InvoiceAllRm", none, invoiceAll("InvoiceAll.Resource COLLATE NAMES"), V);
    q << make(35, "InvoiceAllNb", none, invoiceAll("InvoiceAll.InvoiceNb"), V);
    q << make(36, "InvoiceAllNm", none, invoiceAll("InvoiceAll.Lib COLLATE NAMES"), V);
    q << make(37, "InvoiceAllDt", none, invoiceAll("InvoiceAll.\"From\""), V);
    q << make(38, "InvoiceAllTt", none, invoiceAll("InvoiceAll.UPriceIncluded DESC"), V);
    // Waiting cash sales.
    const QString pdCsName = QStringLiteral("RQ_InvoicePdCS");
    q << make(39, "RQ_InvoicePdCS", none, pdCs, V);
    q << make(40, "RQ_InvoicePdCsNb", none,
              sorted(pdCsName, pdCs, QStringLiteral("RQ_InvoicePdCS.InvoiceNb")), V);
    q << make(41, "RQ_InvoicePdCsNm", none,
              sorted(pdCsName, pdCs, QStringLiteral("RQ_InvoicePdCS.Lib COLLATE NAMES")), V);
    q << make(42, "RQ_InvoicePdCsLv", none,
              sorted(pdCsName, pdCs, QStringLiteral("RQ_InvoicePdCS.\"To\"")), V);
    q << make(43, "RQ_InvoicePdCsTt", none,
              sorted(pdCsName, pdCs, QStringLiteral("RQ_InvoicePdCS.PriceNotIncluded DESC")), V);
    // Waiting booking invoices.
    const QString pdIvName = QStringLiteral("RQ_InvoicePdIv");
    q << make(44, "RQ_InvoicePdIv", none, pdIv, V);
    q << make(
        45, "RQ_InvoicePdIvNb", none,
        sorted(pdIvName, pdIv, QStringLiteral("RQ_InvoicePdIv.InvoiceNb, RQ_InvoicePdIv.Split")),
        V);
    q << make(46, "RQ_InvoicePdIvNm", none,
              sorted(pdIvName, pdIv,
                     QStringLiteral("RQ_InvoicePdIv.Lib COLLATE NAMES, RQ_InvoicePdIv.Split")),
              V);
    q << make(47, "RQ_InvoicePdIvLv", none,
              sorted(pdIvName, pdIv, QStringLiteral("RQ_InvoicePdIv.\"To\", RQ_InvoicePdIv.Split")),
              V);
    q << make(48, "RQ_InvoicePdIvTt", none,
              sorted(pdIvName, pdIv,
                     QStringLiteral("RQ_InvoicePdIv.PriceNotIncluded DESC, RQ_InvoicePdIv.Split")),
              V);
    q << make(49, "RQ_InvoicePdIvRm", none,
              sorted(pdIvName, pdIv,
                     QStringLiteral("RQ_InvoicePdIv.Resource COLLATE NAMES, RQ_InvoicePdIv.Split")),
              V);
    // Posted cash sales.
    const QString ptCsName = QStringLiteral("RQ_InvoicePtCS");
    q << make(50, "RQ_InvoicePtCS", dp, ptCs, P);
    q << make(51, "RQ_InvoicePtCsNb", dp,
              sorted(ptCsName, ptCs, QStringLiteral("RQ_InvoicePtCS.InvoiceNb")), P);
    q << make(52, "RQ_InvoicePtCsDt", dp,
              sorted(ptCsName, ptCs, QStringLiteral("RQ_InvoicePtCS.\"From\"")), P);
    q << make(53, "RQ_InvoicePtCsNm", dp,
              sorted(ptCsName, ptCs, QStringLiteral("RQ_InvoicePtCS.Lib COLLATE NAMES")), P);
    q << make(54, "RQ_InvoicePtCsTt", dp,
              sorted(ptCsName, ptCs, QStringLiteral("RQ_InvoicePtCS.UPriceIncluded DESC")), P);
    // Posted booking invoices.
    const QString ptIvName = QStringLiteral("RQ_InvoicePtIv");
    q << make(55, "RQ_InvoicePtIv", dp, ptIv, P);
    q << make(56, "RQ_InvoicePtIvNb", dp,
              sorted(ptIvName, ptIv, QStringLiteral("RQ_InvoicePtIv.InvoiceNb")), P);
    q << make(57, "RQ_InvoicePtIvRm", dp,
              sorted(ptIvName, ptIv, QStringLiteral("RQ_InvoicePtIv.Resource COLLATE NAMES")), P);
    q << make(58, "RQ_InvoicePtIvNm", dp,
              sorted(ptIvName, ptIv, QStringLiteral("RQ_InvoicePtIv.Lib COLLATE NAMES")), P);
    q << make(59, "RQ_InvoicePtIvDt", dp,
              sorted(ptIvName, ptIv, QStringLiteral("RQ_InvoicePtIv.\"From\"")), P);
    q << make(60, "RQ_InvoicePtIvTt", dp,
              sorted(ptIvName, ptIv, QStringLiteral("RQ_InvoicePtIv.UPriceIncluded DESC")), P);
    // Numbering and purge.
    q << make(61, "RQ_InvoicePtDt", dp,
              QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.Typ = '0' AND "
                             "Invoice.\"From\" >= :DP ORDER BY Invoice.\"From\""),
              P);
    q << make(62, "RQ_InvoicePtNb", dp,
              QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.Typ = '0' AND "
                             "Invoice.\"From\" >= :DP ORDER BY Invoice.InvoiceNb"),
              P);
    q << make(63, "InvoiceCsToPurge", dp,
              QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.Typ = '0' AND "
                             "Invoice.AddUp = 'Y' AND Invoice.\"From\" < :DP"),
              P);
    // Bookings of one invoice, and the overstays.
    q << make(64, "RQ_ReservationInvNb", invNb,
              QStringLiteral("SELECT Reservation.* FROM Reservation "
                             "WHERE Reservation.InvNb = :InvNb"),
              P);
    q << make(65, "OverStayInvNbNull", none, overStayInvNbNull, V);
    q << make(66, "OverStayFromNull", none, overStayFromNull, V);
    q << make(67, "OverStayUnion", none,
              QStringLiteral("WITH OverStayInvNbNull AS (%1), OverStayFromNull AS (%2) "
                             "SELECT OverStayInvNbNull.* FROM OverStayInvNbNull "
                             "UNION SELECT OverStayFromNull.* FROM OverStayFromNull "
                             "ORDER BY Date_Fin DESC")
                  .arg(overStayInvNbNull, overStayFromNull),
              P);
    // Day colours and the invoice print table.
    q << make(68, "RQ_DayColor", {QStringLiteral("B_Dy"), QStringLiteral("E_Dy")},
              QStringLiteral("SELECT DayColor.* FROM DayColor WHERE DayColor.IdDay >= :B_Dy "
                             "AND DayColor.IdDay <= :E_Dy ORDER BY DayColor.IdDay"),
              P);
    q << make(69, "RQ_Report", none,
              QStringLiteral("SELECT Report.* FROM Report ORDER BY Report.\"Group\""), V);
    return q;
}

} // namespace

const QList<StoredQuery> &storedQueries() {
    static const QList<StoredQuery> all = build();
    return all;
}

const StoredQuery *findStoredQuery(const QString &name) {
    for (const StoredQuery &q : storedQueries())
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

const CatalogSchema &planSchema() {
    static const CatalogSchema schema{planTables(), storedQueries()};
    return schema;
}

CatalogPtr planCatalog(const ConnectionPtr &connection) {
    return std::make_shared<Catalog>(connection, &planSchema());
}

CommandPtr planQuery(const ConnectionPtr &connection, const QString &name, DbStatus *status) {
    const StoredQuery *q = findStoredQuery(name);
    if (!q) {
        if (status)
            *status = DbStatus::failure(DbError::UnknownQuery,
                                        QStringLiteral("There is no stored query %1.").arg(name));
        return nullptr;
    }
    if (status)
        *status = DbStatus::success();
    return Command::fromQuery(connection, *q);
}

} // namespace qdl
