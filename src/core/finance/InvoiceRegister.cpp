/*
 * Reads the invoice register lists from the plan into RegisterRecord values and turns them into
 * RegisterLine rows of formatted cells. registerSource and invoiceAllSource choose the view or
 * procedure name from the list mode and sort key. readRegisterSource opens that source, and
 * FillInvoiceAll runs the procedures that fill the InvoiceAll table in one transaction.
 * keepTableOrderInTies reorders runs of equal sort keys by rowid. registerLines formats each
 * record not excluded by the filter, sharing one DateTexts cache across the list.
 */
#include "core/finance/InvoiceRegister.h"

#include "core/finance/RegisterAmounts.h"
#include "core/platform/NameOrder.h"
#include "core/platform/db/ColumnInfo.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"
#include "core/strings/ResText.h"

#include <QHash>

#include <algorithm>

namespace qdl {

namespace {

// The short-date texts of one list: its days repeat from line to line, and the format is read
// once for each of them.
class DateTexts {
public:
    // The cache lives for one list, so each distinct date is formatted once. Invalid dates give an
    // empty text and are not cached.
    explicit DateTexts(const QString &format) : format_(format) {}
    QString operator()(QDate date) {
        if (!date.isValid())
            return {};
        auto it = texts_.constFind(date);
        if (it == texts_.constEnd())
            it = texts_.insert(date, date.toString(format_));
        return *it;
    }

private:
    QString format_;
    QHash<QDate, QString> texts_;
};

QString textOf(const QVariant &value) {
    return value.isValid() ? value.toString() : QString();
}

CommandPtr commandOf(const Catalog &catalog, const QString &name, DbStatus *status) {
    // A name found among the catalog's view queries, in any letter case, is opened as a view. Any
    // other name is opened as a procedure.
    const bool asView = catalog.viewQueries().contains(name, Qt::CaseInsensitive);
    return asView ? catalog.view(name, status) : catalog.procedure(name, status);
}

// The key of a record for a sort of the lists, compared as the views compare it: rooms and
// names in the program's order of names.
int compareKeys(const RegisterRecord &a, const RegisterRecord &b, const QString &sort,
                const NameOrder &names) {
    // A missing value sorts before a present one, and two missing values are equal. Present texts
    // are compared by the NameOrder passed in.
    auto texts = [&names](const QVariant &x, const QVariant &y) {
        if (!x.isValid() || !y.isValid())
            return int(x.isValid()) - int(y.isValid());
        return names.compare(x.toString(), y.toString());
    };
    if (sort == QLatin1String("Rm"))
        return texts(a.resource, b.resource);
    if (sort == QLatin1String("Nb"))
        return a.invoiceNb < b.invoiceNb ? -1 : (a.invoiceNb > b.invoiceNb ? 1 : 0);
    if (sort == QLatin1String("Nm"))
        return texts(a.lib, b.lib);
    // A missing price sorts before a present one; only two present prices are compared as
    // Currency.
    if (sort == QLatin1String("Tt")) {
        const Currency x = Currency::fromVariant(a.uPriceIncluded);
        const Currency y = Currency::fromVariant(b.uPriceIncluded);
        if (a.uPriceIncluded.isValid() != b.uPriceIncluded.isValid())
            return int(a.uPriceIncluded.isValid()) - int(b.uPriceIncluded.isValid());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Lv, Dt and any other sort key compare by the From date.
    return a.from < b.from ? -1 : (b.from < a.from ? 1 : 0);
}

} // namespace

bool isPostedMode(const QString &mode) {
    return mode == QLatin1String("PtCs") || mode == QLatin1String("PtIv") ||
           mode == QLatin1String("All");
}

bool isCashSaleMode(const QString &mode) {
    return mode == QLatin1String("PdCs") || mode == QLatin1String("PtCs");
}

// The sort key is checked before the mode, so an unknown key gives an empty name even for All.
QString registerSource(const QString &mode, const QString &sort) {
    static const QStringList keys{QStringLiteral("Rm"), QStringLiteral("Nb"), QStringLiteral("Nm"),
                                  QStringLiteral("Lv"), QStringLiteral("Tt")};
    if (!keys.contains(sort))
        return {};
    if (mode == QLatin1String("All"))
        return invoiceAllSource(sort);
    if (mode != QLatin1String("PdCs") && mode != QLatin1String("PdIv") &&
        mode != QLatin1String("PtCs") && mode != QLatin1String("PtIv"))
        return {};
    QString key = sort;
    // Cash-sale lists have no Rm sort and posted lists no Lv one. PtCs with Rm gives
    // "RQ_InvoicePtCsNb", PtIv with Lv gives "RQ_InvoicePtIvDt", and PdIv with Lv stays
    // "RQ_InvoicePdIvLv".
    if (isCashSaleMode(mode) && key == QLatin1String("Rm"))
        key = QStringLiteral("Nb");
    if (isPostedMode(mode) && key == QLatin1String("Lv"))
        key = QStringLiteral("Dt");
    return QStringLiteral("RQ_Invoice") + mode + key;
}

QString invoiceAllSource(const QString &sort) {
    // Lv and Dt both give "InvoiceAllDt"; any other key outside the list gives an empty name.
    const QString key = sort == QLatin1String("Lv") ? QStringLiteral("Dt") : sort;
    static const QStringList keys{QStringLiteral("Rm"), QStringLiteral("Nb"), QStringLiteral("Nm"),
                                  QStringLiteral("Dt"), QStringLiteral("Tt")};
    return keys.contains(key) ? QStringLiteral("InvoiceAll") + key : QString();
}

DbStatus readRegisterSource(const Catalog &catalog, const QString &name, QDate dp,
                            QList<RegisterRecord> *records) {
    // The list is emptied first, so after any failure it holds no records.
    records->clear();
    DbStatus st;
    const CommandPtr command = commandOf(catalog, name, &st);
    if (!command)
        return st;
    // DP is set only for a source that declares it, whatever its letter case.
    if (command->parameterNames().contains(QStringLiteral("DP"), Qt::CaseInsensitive))
        command->setParameter(QStringLiteral("DP"), dp);
    const RecordsetPtr rs = command->open(&st);
    if (!rs)
        return st;
    auto column = [&](const char *field) { return rs->fieldIndex(QLatin1String(field)); };
    // Each field index is looked up once. A column the source lacks has index -1 and reads as an
    // invalid QVariant, which leaves that field null and invoiceNb 0.
    const int cNb = column("InvoiceNb"), cLib = column("Lib"), cFrom = column("From"),
              cTo = column("To"), cUp = column("UPriceIncluded"), cPn = column("PriceNotIncluded"),
              cFixed = column("Fixed"), cRes = column("Resource"), cDeb = column("Date_Deb"),
              cFin = column("Date_Fin"), cSplit = column("Split"), cRem = column("Remarque"),
              cGid = column("GroupId"), cGnb = column("GroupNb");
    auto at = [&](int index) { return index < 0 ? QVariant() : rs->value(index); };
    records->reserve(rs->recordCount());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        RegisterRecord r;
        r.rowid = rs->rowId();
        r.invoiceNb = at(cNb).toLongLong();
        r.lib = at(cLib);
        r.from = storedDate(at(cFrom));
        r.to = storedDate(at(cTo));
        r.uPriceIncluded = at(cUp);
        r.priceNotIncluded = at(cPn);
        r.fixed = at(cFixed);
        r.resource = at(cRes);
        r.dateDeb = storedDate(at(cDeb));
        r.dateFin = storedDate(at(cFin));
        r.split = at(cSplit);
        r.remarque = at(cRem);
        r.groupId = at(cGid);
        r.groupNb = at(cGnb);
        records->append(std::move(r));
    }
    return DbStatus::success();
}

DbStatus FillInvoiceAll(const Catalog &catalog, QDate dp) {
    const ConnectionPtr connection = catalog.connection();
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (connection->readOnly())
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("The plan is open for consultation only."));
    // An invalid dp selects the procedure names without the Pd suffix, and no parameter is given
    // to them.
    const bool sincePeriod = dp.isValid();
    const QStringList steps{
        QStringLiteral("RQ_InvoiceAllDelete"),
        sincePeriod ? QStringLiteral("RQ_InvoiceAllPtCsPd") : QStringLiteral("RQ_InvoiceAllPtCs"),
        sincePeriod ? QStringLiteral("RQ_InvoiceAllPtIvPd") : QStringLiteral("RQ_InvoiceAllPtIv")};
    Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    // The three procedures run in order inside one transaction. The first failure returns before
    // commit, so commit is reached only when all three succeeded.
    for (const QString &name : steps) {
        DbStatus st;
        const CommandPtr command = catalog.procedure(name, &st);
        if (!command)
            return st;
        // DP is set only when the procedure takes parameters.
        if (sincePeriod && command->parameterCount() > 0)
            command->setParameter(QStringLiteral("DP"), dp);
        st = command->execute();
        if (!st)
            return st;
    }
    return transaction.commit();
}

// The records must already be in the order of `sort`. A run is the records whose key equals the
// key of the run's first record, and each run is reordered by rowid. Example: three names that
// compare equal, with rowids 9, 4 and 7, come out as 4, 7, 9.
void keepTableOrderInTies(QList<RegisterRecord> &records, const QString &sort) {
    // The name order in force is taken once for the whole list.
    const std::shared_ptr<const NameOrder> names = NameOrder::inForce();
    qsizetype start = 0;
    while (start < records.size()) {
        qsizetype end = start + 1;
        while (end < records.size() && compareKeys(records[start], records[end], sort, *names) == 0)
            ++end;
        if (end - start > 1)
            std::sort(
                records.begin() + start, records.begin() + end,
                [](const RegisterRecord &a, const RegisterRecord &b) { return a.rowid < b.rowid; });
        start = end;
    }
}

QString registerGroupWord(int lg) {
    return Res_Text(489 + lg).chopped(3);
}

bool excludedByFilter(const RegisterRecord &record, const RegisterFormat &format) {
    // No filter, or a record without a Fixed value, keeps the record, and so does a Fixed value
    // that does not convert to a number. Example: a filter of 1 and a Fixed value of "1" drop the
    // record.
    if (!format.excludedFixed || !record.fixed.isValid())
        return false;
    bool ok = false;
    const double fixed = record.fixed.toDouble(&ok);
    return ok && fixed == double(*format.excludedFixed);
}

namespace {

RegisterLine lineOf(const RegisterRecord &record, const RegisterFormat &format, DateTexts &dates) {
    RegisterLine line;
    line.invoiceNb = record.invoiceNb;
    line.header =
        headerAsShown(record.from, record.to, record.uPriceIncluded, record.priceNotIncluded);
    auto &c = line.cells;
    c[ColNumber] = QString::number(record.invoiceNb);
    c[ColCustomer] = textOf(record.lib);
    c[ColDate] = dates(line.header.date);
    if (line.header.amount) {
        // Rounded half-even to between 0 and 2 decimals, then shown with format.decimals. With 2
        // decimals, 2.345 becomes 2.34, and line.amount keeps the rounded value.
        const Currency value =
            line.header.amount->rounded(std::clamp(format.decimals, 0, 2), Rounding::HalfEven);
        line.amount = value;
        c[ColAmount] = SetTotalDecimal(value, format.decimals, format.regional);
    }
    // Cash-sale lists stop here, with no booking cells or dates.
    if (format.cashSaleLayout)
        return line;
    line.dateDeb = record.dateDeb;
    line.dateFin = record.dateFin;
    c[ColResource] = textOf(record.resource);
    c[ColSplit] = textOf(record.split);
    c[ColDateDeb] = dates(record.dateDeb);
    c[ColDateFin] = dates(record.dateFin);
    c[ColRemarque] = textOf(record.remarque);
    // On a group head the resource cell shows the group word, and only group heads get the group
    // cells.
    if (c[ColSplit] == QLatin1String("3")) {
        c[ColResource] = format.groupWord;
        c[ColGroupId] = textOf(record.groupId);
        c[ColGroupNb] = textOf(record.groupNb);
    }
    return line;
}

} // namespace

RegisterLine registerLineOf(const RegisterRecord &record, const RegisterFormat &format) {
    // A single line gets a cache of its own.
    DateTexts dates(format.regional.shortDateFormat);
    return lineOf(record, format, dates);
}

QList<RegisterLine> registerLines(const QList<RegisterRecord> &records,
                                  const RegisterFormat &format) {
    DateTexts dates(format.regional.shortDateFormat);
    QList<RegisterLine> lines;
    lines.reserve(records.size());
    // Excluded records are skipped, and the date cache is shared by all the lines.
    for (const RegisterRecord &record : records)
        if (!excludedByFilter(record, format))
            lines.append(lineOf(record, format, dates));
    return lines;
}

} // namespace qdl
