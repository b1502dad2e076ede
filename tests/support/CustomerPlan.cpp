#include "CustomerPlan.h"

#include "core/platform/db/Recordset.h"

#include <QFileInfo>

namespace qdltest {

using namespace qdl;

namespace {
QString shown(const QVariant &v) {
    return v.isValid() ? v.toString() : QStringLiteral("<null>");
}
} // namespace

qint64 CustomerPlan::addCustomer(const QString &nom, const QVariant &email, const QVariant &remark,
                                 const QString &groupId) {
    exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                        "Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb) VALUES ('R1', "
                        "'2026-03-01', '2026-03-03', 0, 0, ?, ?, 1, ?, '0', ?, 0)"),
         {nom, email, remark, groupId});
    return writer ? writer->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong() : 0;
}

void CustomerPlan::addBlackList(const QString &nom, const QVariant &remark) {
    exec(QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) VALUES (?, ?)"), {nom, remark});
}

QStringList CustomerPlan::booking(qint64 rowid) const {
    const RecordsetPtr rs = Recordset::openSql(
        writer, QStringLiteral("SELECT Nom, Email, Remarque FROM Reservation WHERE rowid = ?"),
        {rowid});
    if (!rs || rs->eof())
        return {};
    return {shown(rs->value(0)), shown(rs->value(1)), shown(rs->value(2))};
}

QList<QStringList> CustomerPlan::blackList() const {
    QList<QStringList> rows;
    const RecordsetPtr rs = Recordset::openSql(
        writer, QStringLiteral("SELECT Nom, Remark FROM T_BlackList ORDER BY rowid"));
    if (!rs)
        return rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        rows.append({shown(rs->value(0)), shown(rs->value(1))});
    return rows;
}

void CustomerPlan::openStation(Global_State &g, ConnectMode mode) const {
    openFor(g, mode);
    g.Param_Update = mode == ConnectMode::Consult ? QStringLiteral("N") : QStringLiteral("O");
    g.DF_nom = path;
    g.D_nom = folder();
}

QString CustomerPlan::folder() const {
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace qdltest
