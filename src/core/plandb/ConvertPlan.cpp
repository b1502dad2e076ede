#include "core/plandb/ConvertPlan.h"

#include "core/plandb/Connecting.h"
#include "core/plandb/Converting.h"
#include "core/plandb/Creation.h"
#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/planfile/PlanCopy.h"
#include "core/planfile/PlanPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace qdl {

namespace {

// The table of that exact name in the catalogue; nothing when there is none, and the refusal
// when the catalogue cannot be read.
DbRead<std::optional<TableInfo>> exactTable(const CatalogPtr &cat, const QString &name) {
    DbRead<std::optional<TableInfo>> read;
    if (!cat || !cat->tables(&read.status).contains(name) || !read.ok())
        return read;
    read.value = cat->table(name, &read.status);
    return read;
}

DbStatus missingTable(const QString &name) {
    return DbStatus::failure(DbError::UnknownQuery, QStringLiteral("No table %1.").arg(name));
}

bool hasColumn(const TableInfo &t, const QString &name) {
    for (const ColumnInfo &c : t.columns)
        if (c.name == name)
            return true;
    return false;
}

// A value of an old column read as a day: a stored 'YYYY-MM-DD' text.
QDate asDay(const QVariant &v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    const QString text = v.toString().trimmed();
    if (!iso.match(text).hasMatch())
        return QDate();
    return QDate::fromString(text, Qt::ISODate);
}

// A value of an old column read as a number: a stored number or a numeric text.
bool asNumber(const QVariant &v, double *number) {
    if (!v.isValid())
        return false;
    bool ok = false;
    *number = v.toString().trimmed().toDouble(&ok);
    return ok;
}

// The last eight characters of a value (the whole value when shorter).
QString last8(const QVariant &v) {
    const QString text = v.toString();
    return text.size() > 8 ? text.right(8) : text;
}

void removeWorkFiles(ConvertingState &s) {
    for (ConnectionPtr *c : {&s.Cnt_Old, &s.Cnt_New}) {
        if (*c)
            (*c)->close();
        c->reset();
    }
    s.Cat_Old.reset();
    s.Cat_New.reset();
    if (!s.oldPath.isEmpty())
        QFile::remove(s.oldPath);
    if (!s.newPath.isEmpty())
        QFile::remove(s.newPath);
}

// The work files are private to this station: no shared-use mode, no roster.
bool openWork(const QString &path, ConnectionPtr &c, CatalogPtr &cat) {
    const DbStatus st = Connect_DB(path, c, cat, QStringLiteral("U"));
    if (!st)
        qWarning("A conversion's work file cannot be opened: %s", qPrintable(st.message));
    return st.ok();
}

} // namespace

int compareVersions(const QString &a, const QString &b) {
    auto value = [](const QString &text, bool *ok) {
        if (text.trimmed().isEmpty()) {
            *ok = true;
            return -1.0;
        }
        return text.trimmed().toDouble(ok);
    };
    bool okA = false, okB = false;
    const double va = value(a, &okA), vb = value(b, &okB);
    if (!okA || !okB)
        return okA == okB ? 0 : (okA ? -1 : 1);
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

// ---- Structural steps on the old plan's copy -----------------------------------------------

DbStatus Conv_InvoiceFromTo(ConvertingState &s) {
    const ConnectionPtr &c = s.Cnt_Old;
    const auto [invoice, read] = exactTable(s.Cat_Old, QStringLiteral("Invoice"));
    if (!read)
        return read;
    if (!invoice || hasColumn(*invoice, QStringLiteral("From")))
        return DbStatus::success();
    Transaction tx(c);
    DbStatus st = tx.status();
    for (const char *column : {"\"From\" DATETEXT", "\"To\" DATETEXT",
                               "Fixed FLOAT NOT NULL "
                               "DEFAULT 0",
                               "Rate FLOAT NOT NULL DEFAULT 0"}) {
        if (st)
            st = c->execute(QStringLiteral("ALTER TABLE Invoice ADD COLUMN ") +
                            QLatin1String(column));
    }
    RecordsetPtr rows;
    if (st)
        rows = Recordset::openSql(c,
                                  QStringLiteral("SELECT rowid, FromFixed, ToRate FROM Invoice "
                                                 "ORDER BY rowid"),
                                  {}, &st);
    for (rows &&st ? rows->moveFirst() : void(); st && rows && !rows->eof(); rows->moveNext()) {
        QVariant from, to;
        double fixed = 0, rate = 0, number = 0;
        const QVariant ff = rows->value(1), tr = rows->value(2);
        if (const QDate d = asDay(ff); d.isValid())
            from = d;
        if (asNumber(ff, &number))
            fixed = number;
        if (const QDate d = asDay(tr); d.isValid())
            to = d;
        if (asNumber(tr, &number))
            rate = number;
        st = c->execute(QStringLiteral("UPDATE Invoice SET \"From\" = ?, \"To\" = ?, Fixed = ?, "
                                       "Rate = ? WHERE rowid = ?"),
                        {from.isValid() ? QVariant(from.toDate().toString(Qt::ISODate)) : from,
                         to.isValid() ? QVariant(to.toDate().toString(Qt::ISODate)) : to, fixed,
                         rate, rows->value(0)});
    }
    if (st)
        st = c->execute(QStringLiteral("ALTER TABLE Invoice DROP COLUMN FromFixed"));
    if (st)
        st = c->execute(QStringLiteral("ALTER TABLE Invoice DROP COLUMN ToRate"));
    if (st)
        st = tx.commit();
    return st;
}

DbStatus Conv_InvoiceNbInteger(ConvertingState &s) {
    const ConnectionPtr &c = s.Cnt_Old;
    const auto [reservation, read] = exactTable(s.Cat_Old, QStringLiteral("Reservation"));
    if (!read)
        return read;
    if (!reservation)
        return missingTable(QStringLiteral("Reservation"));
    const ColumnInfo *invNb = nullptr;
    for (const ColumnInfo &col : reservation->columns)
        if (col.name == QLatin1String("InvNb"))
            invNb = &col;
    if (!invNb || invNb->type == ColumnType::Long)
        return DbStatus::success();
    Transaction tx(c);
    DbStatus st = tx.status();
    // Cut to the last eight characters; the retyping below then needs whole numbers.
    auto cut = [&](const QString &table, const QString &column, bool retype) {
        RecordsetPtr rows = Recordset::openSql(
            c,
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY rowid")
                .arg(column, table),
            {}, &st);
        for (rows ? rows->moveFirst() : void(); st && rows && !rows->eof(); rows->moveNext()) {
            QVariant value = last8(rows->value(1));
            if (retype) {
                bool ok = false;
                const int n = value.toString().trimmed().toInt(&ok);
                if (!ok) { // the engine cannot retype such a value: the step fails
                    st = DbStatus::failure(DbError::Sql,
                                           table + QStringLiteral(": ") + value.toString());
                    return;
                }
                value = n;
            }
            st = c->execute(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, column),
                {value, rows->value(0)});
        }
    };
    const auto invoice = exactTable(s.Cat_Old, QStringLiteral("Invoice"));
    if (!invoice.ok())
        return invoice.status;
    const bool hasInvoice = invoice.value.has_value();
    // Without an Invoice table the values are cut only; the column keeps its type.
    cut(QStringLiteral("Reservation"), QStringLiteral("InvNb"), hasInvoice);
    if (st && hasInvoice)
        cut(QStringLiteral("Invoice"), QStringLiteral("InvoiceNb"), true);
    if (st)
        st = tx.commit();
    return st;
}

DbStatus Conv_DataBaseInfo(ConvertingState &s) {
    const ConnectionPtr &c = s.Cnt_Old;
    Transaction tx(c);
    DbStatus st = tx.status();
    QStringList added;
    const auto [info, read] = exactTable(s.Cat_Old, QStringLiteral("DataBaseInfo"));
    if (!read)
        return read;
    if (!info) {
        if (st)
            st = c->execute(QStringLiteral("CREATE TABLE DataBaseInfo (Version VARCHAR(6), "
                                           "MaxInvNb INTEGER, MaxWaitNb INTEGER, "
                                           "MaxGroupNb INTEGER)"));
        added << QStringLiteral("MaxInvNb") << QStringLiteral("MaxWaitNb")
              << QStringLiteral("MaxGroupNb");
    } else {
        for (const char *name : {"MaxInvNb", "MaxWaitNb", "MaxGroupNb"}) {
            if (!st || hasColumn(*info, QLatin1String(name)))
                continue;
            st = c->execute(QStringLiteral("ALTER TABLE DataBaseInfo ADD COLUMN %1 INTEGER")
                                .arg(QLatin1String(name)));
            added << QLatin1String(name);
        }
    }
    if (st) {
        const QVariant first = c->scalar(
            QStringLiteral("SELECT rowid FROM DataBaseInfo ORDER BY rowid LIMIT 1"), {}, &st);
        if (st && first.isValid()) {
            QString set = QStringLiteral("Version = '5.20'");
            for (const QString &a : added)
                set += QStringLiteral(", %1 = 0").arg(a);
            st = c->execute(QStringLiteral("UPDATE DataBaseInfo SET %1 WHERE rowid = ?").arg(set),
                            {first});
        } else if (st) {
            st = c->execute(QStringLiteral("INSERT INTO DataBaseInfo (Version, MaxInvNb, "
                                           "MaxWaitNb, MaxGroupNb) VALUES ('5.20', 0, 0, 0)"));
        }
    }
    if (st)
        st = tx.commit();
    return st;
}

DbStatus Conv_ReservationGroups(ConvertingState &s) {
    const auto [reservation, read] = exactTable(s.Cat_Old, QStringLiteral("Reservation"));
    if (!read)
        return read;
    if (!reservation)
        return missingTable(QStringLiteral("Reservation"));
    if (hasColumn(*reservation, QStringLiteral("GroupId")))
        return DbStatus::success();
    const ConnectionPtr &c = s.Cnt_Old;
    Transaction tx(c);
    DbStatus st = tx.status();
    if (st)
        st = c->execute(QStringLiteral("ALTER TABLE Reservation ADD COLUMN GroupId VARCHAR(1)"));
    if (st)
        st = c->execute(QStringLiteral("ALTER TABLE Reservation ADD COLUMN GroupNb INTEGER"));
    if (st)
        st = tx.commit();
    return st;
}

DbStatus Conv_CountersNC(ConvertingState &s) {
    const auto [designation, read] = exactTable(s.Cat_Old, QStringLiteral("Designation"));
    if (!read)
        return read;
    if (!designation)
        return DbStatus::success();
    const ConnectionPtr &c = s.Cnt_Old;
    Transaction tx(c);
    DbStatus st = tx.status();
    for (const ColumnInfo &col : designation->columns) {
        if (col.name == QLatin1String("Day_NC"))
            return tx.rollback(); // the tables are current
        if (col.name == QLatin1String("Waiting")) {
            for (const char *table : {"Designation", "Modification", "Payment"})
                if (st)
                    st = c->execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN Waiting")
                                        .arg(QLatin1String(table)));
        }
    }
    for (const char *table : {"Designation", "Modification", "Payment"})
        for (const char *column : {"Day_NC", "Month_NC", "Year_NC"})
            if (st)
                st = c->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 DOUBLE")
                                    .arg(QLatin1String(table), QLatin1String(column)));
    if (st)
        st = tx.commit();
    return st;
}

DbStatus Update_OldTables(ConvertingState &s) {
    // The catalogue is read afresh by every step: the one before may have changed it.
    for (auto step : {Conv_InvoiceFromTo, Conv_InvoiceNbInteger, Conv_DataBaseInfo,
                      Conv_ReservationGroups, Conv_CountersNC})
        if (const DbStatus st = step(s); !st)
            return st;
    return DbStatus::success();
}

// ---- Copy into the fresh plan --------------------------------------------------------------

DbStatus Copy_TablesToNew(ConvertingState &s) {
    const ConnectionPtr &c = s.Cnt_Old;
    // The fresh plan is reached through a bound path, never a path inside the SQL text.
    DbStatus st = c->attach(s.newPath, QStringLiteral("fresh"));
    if (!st)
        return st;
    const QStringList always = {QStringLiteral("DataBaseInfo"), QStringLiteral("Reservation"),
                                QStringLiteral("Resource")};
    const QStringList whenPresent = {QStringLiteral("T_BlackList"), QStringLiteral("Invoice"),
                                     QStringLiteral("Designation"), QStringLiteral("Modification"),
                                     QStringLiteral("Payment"),     QStringLiteral("AccountGroup"),
                                     QStringLiteral("Header")};
    const QStringList oldTables = s.Cat_Old->tables(&st);
    {
        Transaction tx(c);
        st = tx.status();
        for (const QString &name : always + whenPresent) {
            if (!st)
                break;
            if (!oldTables.contains(name)) {
                if (always.contains(name))
                    st = DbStatus::failure(DbError::UnknownQuery, name);
                continue;
            }
            // Columns matched by name: every column of the old table must exist in the new one.
            const auto oldTable = s.Cat_Old->table(name, &st);
            if (!oldTable)
                break;
            const TableInfo *fresh = planTable(name);
            QStringList columns;
            for (const ColumnInfo &col : oldTable->columns) {
                if (!fresh->column(col.name)) {
                    st = DbStatus::failure(DbError::UnknownField,
                                           name + QLatin1Char('.') + col.name);
                    break;
                }
                columns << quoted(col.name);
            }
            if (!st)
                break;
            const QString list = columns.join(QLatin1Char(','));
            st = c->execute(QStringLiteral("INSERT INTO fresh.%1 (%2) SELECT %2 FROM main.%1 "
                                           "ORDER BY rowid")
                                .arg(quoted(name), list));
        }
        if (st)
            st = tx.commit();
    }
    // The fresh plan stays attached until the connection closes when it cannot be let go.
    const DbStatus detached = c->detach(QStringLiteral("fresh"));
    return st ? detached : st;
}

// ---- Fix-ups of the fresh plan -------------------------------------------------------------

DbStatus Fix_ResourceOrder(ConvertingState &s) {
    // A fresh plan's Resource table has its three columns: resources keep the Color and Order
    // they arrived with (the column defaults where the old plan had none).
    const auto [resource, read] = exactTable(s.Cat_New, QStringLiteral("Resource"));
    if (!read)
        return read;
    return resource ? DbStatus::success() : missingTable(QStringLiteral("Resource"));
}

DbStatus Fix_ReservationGroups(ConvertingState &s) {
    // Every booking without group values becomes a single booking outside any group; a booking
    // that has one keeps it.
    return s.Cnt_New->execute(
        QStringLiteral("UPDATE Reservation SET GroupId = 'C', GroupNb = 0 WHERE GroupId IS NULL"));
}

DbStatus Fix_Header(ConvertingState &s) {
    const ConnectionPtr &c = s.Cnt_New;
    DbStatus st;
    const QVariant count = c->scalar(QStringLiteral("SELECT count(*) FROM Header"), {}, &st);
    if (st && count.toInt() == 0)
        st = c->execute(QStringLiteral("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, "
                                       "LgPath, LgTop, LgLeft, LgHeight, LgWidth) "
                                       "VALUES (200, 200, 2000, 8000, '', 0, 0, 0, 0)"));
    return st;
}

DbStatus Fix_InvoiceNumbers(ConvertingState &s) {
    // A fresh plan's DataBaseInfo always has MaxWaitNb: the numbers stay as copied, the counters
    // as the structural update left them.
    const auto [info, read] = exactTable(s.Cat_New, QStringLiteral("DataBaseInfo"));
    if (!read)
        return read;
    return info && hasColumn(*info, QStringLiteral("MaxWaitNb"))
               ? DbStatus::success()
               : missingTable(QStringLiteral("DataBaseInfo.MaxWaitNb"));
}

DbStatus Add_ToCounters(const ConnectionPtr &plan, const QString &type, const QString &label,
                        double amount, const QDate &date) {
    QString name = label;
    if (const qsizetype bracket = name.indexOf(QLatin1String(" [")); bracket >= 0)
        name = name.left(bracket);
    QString table;
    if (type == QLatin1String("1")) {
        table = QStringLiteral("Designation");
    } else if (type == QLatin1String("2")) {
        if (name.size() < 4) // no modifier name can be taken from it
            return DbStatus::failure(
                DbError::Sql, QStringLiteral("The pending line %1 names no modifier.").arg(label));
        name = name.mid(4);
        table = QStringLiteral("Modification");
    } else if (type == QLatin1String("3")) {
        table = QStringLiteral("Payment");
    } else {
        return DbStatus::success();
    }
    DbStatus st;
    // The first account in stored order whose name is exactly the name (case counts).
    RecordsetPtr rows = Recordset::openSql(
        plan, QStringLiteral("SELECT rowid, %1 FROM %1 ORDER BY rowid").arg(table), {}, &st);
    if (!rows)
        return st;
    if (!rows->find([&](const Recordset &r) { return r.value(1).toString() == name; }, true))
        return DbStatus::success();
    const QDate now = today();
    QStringList set;
    if (date.isValid() && date == now)
        set << QStringLiteral("Day_NC = coalesce(Day_NC, 0) + ?1");
    const int months =
        date.isValid() ? (now.year() * 12 + now.month()) - (date.year() * 12 + date.month()) : 2;
    set << (date.isValid() && months <= 1 ? QStringLiteral("Month_NC = coalesce(Month_NC, 0) + ?1")
                                          : QStringLiteral("Year_NC = coalesce(Year_NC, 0) + ?1"));
    return plan->execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?2").arg(table, set.join(", ")),
        {amount, rows->value(0)});
}

DbStatus Fix_PendingCounters(ConvertingState &s) {
    const ConnectionPtr &c = s.Cnt_New;
    // Phase 1: rebuild only when every not-posted total of every account is 0 (a Null counts
    // as 0 and is written so, up to the first account that holds a total).
    for (const char *table : {"Designation", "Modification", "Payment"}) {
        DbStatus st;
        RecordsetPtr rows = Recordset::openSql(
            c,
            QStringLiteral("SELECT rowid, Day_NC, Month_NC, Year_NC FROM %1 ORDER BY rowid")
                .arg(QLatin1String(table)),
            {}, &st);
        if (!rows)
            return st;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            bool any = false;
            for (int k = 1; k <= 3; ++k) {
                const QVariant v = rows->value(k);
                if (!v.isValid()) {
                    st = c->execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE rowid = ?")
                                        .arg(QLatin1String(table), rows->fieldName(k)),
                                    {rows->value(0)});
                    if (!st)
                        return st;
                } else if (v.toDouble() != 0) {
                    any = true;
                }
            }
            if (any)
                return DbStatus::success();
        }
    }
    // Phase 2: the pending invoices, header row first, give the totals.
    DbStatus st;
    CommandPtr query = s.Cat_New->view(QStringLiteral("RQ_InvoiceAllPending"), &st);
    RecordsetPtr rows = query ? query->open(&st) : nullptr;
    if (!rows)
        return st;
    QDate invoiceDate;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const QString typ = rows->value(QStringLiteral("Typ")).toString();
        if (typ == QLatin1String("0"))
            invoiceDate = rows->value(QStringLiteral("To")).toDate();
        QDate lineDate = invoiceDate;
        const QVariant from = rows->value(QStringLiteral("From"));
        if (typ == QLatin1String("3") && from.isValid() && from.toDate().isValid())
            lineDate = from.toDate();
        const double notIncluded = rows->value(QStringLiteral("PriceNotIncluded")).toDouble();
        const double amount =
            notIncluded != 0 ? std::fabs(notIncluded)
                             : std::fabs(rows->value(QStringLiteral("UPriceIncluded")).toDouble());
        st =
            Add_ToCounters(c, typ, rows->value(QStringLiteral("Lib")).toString(), amount, lineDate);
        if (!st)
            return st;
    }
    return DbStatus::success();
}

DbStatus Update_NewTables(ConvertingState &s) {
    Transaction tx(s.Cnt_New);
    if (!tx.status())
        return tx.status();
    for (auto step : {Fix_ResourceOrder, Fix_ReservationGroups, Fix_Header, Fix_InvoiceNumbers,
                      Fix_PendingCounters})
        if (const DbStatus st = step(s); !st)
            return st; // the transaction rolls back
    return tx.commit();
}

// ---- The driver ----------------------------------------------------------------------------

bool Convert_Plan(Global_State &g, const QString &path, const QString &versionText) {
    ConvertingState s;
    s.Version_DB = versionText;
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);

    // The one back-up of the plan as it is, named after its format version. The conversion
    // itself never harms the plan, which it replaces only once complete: it goes on without.
    if (!SilentSave(g.Id_Lg, path, s.Version_DB))
        qWarning("No back-up was kept before the conversion of %s", qPrintable(path));

    s.oldPath = folder + name + QStringLiteral("~Old.qdl");
    s.newPath = folder + name + QStringLiteral("~New.qdl");
    // Left by a conversion that was stopped (nobody else converts while this station holds the
    // plan in exclusive mode); the old plan's copy is replaced when it is made below.
    QFile::remove(s.newPath);
    auto failWith = [&](int id, const DbStatus &why = DbStatus::success()) {
        if (!why)
            qWarning("The conversion of %s failed: %s", qPrintable(path), qPrintable(why.message));
        removeWorkFiles(s);
        if (id)
            msgBox(id, g.Id_Lg, MsgIcon::Critical);
        return false;
    };

    // The old plan's copy, with the plan's rights (never any for others).
    WorkFile old(s.oldPath, path);
    if (!old.copyFrom(path))
        return failWith(318);

    g.Flg_FromConvert = true;
    if (!Create_DB(g, s.newPath))
        return failWith(0);

    if (!openWork(s.oldPath, s.Cnt_Old, s.Cat_Old))
        return failWith(252);
    if (const DbStatus st = Update_OldTables(s); !st)
        return failWith(254, st);
    if (const DbStatus st = Copy_TablesToNew(s); !st)
        return failWith(253, st);
    s.Cnt_Old->close();
    s.Cnt_Old.reset();
    s.Cat_Old.reset();

    if (!openWork(s.newPath, s.Cnt_New, s.Cat_New))
        return failWith(252);
    if (const DbStatus st = Update_NewTables(s); !st)
        return failWith(255, st);
    s.Cnt_New->close();
    s.Cnt_New.reset();
    s.Cat_New.reset();

    // The fresh plan, with the plan's rights and on the disk, takes the old one's place in one
    // step; the old file is never deleted first.
    const QByteArray fresh = QFile::encodeName(s.newPath);
    if (::chmod(fresh.constData(), sharedFileMode(path)) != 0 || !syncFile(s.newPath) ||
        std::rename(fresh.constData(), QFile::encodeName(path).constData()) != 0)
        return failWith(318);
    syncFolderOf(path);
    QFile::remove(s.oldPath);
    return true;
}

} // namespace qdl
