#include "core/invoice/InvoiceStorage.h"

#include "core/invoice/AccountTotals.h"
#include "core/invoice/InvoiceDeletion.h"
#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredQueries.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/Clock.h"
#include "core/platform/db/ColumnInfo.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"
#include "core/strings/MsgBox.h"

#include <QVariantMap>
#include <algorithm>
#include <limits>

namespace qdl {

InvoiceOutcome checkLabels(const InvoiceDocument &invoice) {
    if (invoice.Nom.size() > MaxLabelLength)
        return InvoiceOutcome::failed(InvoiceMessage::LabelTooLong, invoice.Nom);
    for (const InvoiceLine &line : invoice.lines)
        if (line.carriesMoney() && line[0].size() > MaxLabelLength)
            return InvoiceOutcome::failed(InvoiceMessage::LabelTooLong, line[0]);
    StoredValues entered;
    entered.line(QStringLiteral("Nom"), invoice.Nom);
    for (const InvoiceLine &line : invoice.lines)
        if (line.label != InvoiceLine::Label::Kept)
            entered.line(QStringLiteral("Lib"), line[0]);
    if (const std::optional<StoredRefusal> &refused = entered.refusal())
        return InvoiceOutcome::failed(refused->messageId, refused->insert);
    return {};
}

InvoiceOutcome checkInvoice(const InvoiceDocument &invoice, const QString &InvNb, bool posted) {
    if (InvoiceOutcome checked = checkLabels(invoice); !checked)
        return checked;
    StoredValues stored;
    stored.givenInvoiceNumber(QStringLiteral("InvoiceNb"), InvNb);
    if (posted)
        stored.date(QStringLiteral("From"), invoice.postingDate);
    else if (!invoice.cashSale && !invoice.leavingDate.isNull())
        stored.date(QStringLiteral("To"), invoice.leavingDate);
    if (const std::optional<StoredRefusal> &refused = stored.refusal())
        return InvoiceOutcome::failed(refused->messageId, refused->insert);
    return {};
}

namespace {

const QString Posted = QStringLiteral("O");
const QString NotPosted = QStringLiteral("N");

// The amount a line adds to its account: cell 5, or cell 4 when cell 5 is 0.
Currency accountAmount(const InvoiceLine &line, const InvoiceFormats &f) {
    const Currency price = lineAmount(line, 5, f);
    return price.isZero() ? lineAmount(line, 4, f) : price;
}

DbStatus addToAccount(const ConnectionPtr &plan, const InvoiceLine &line, Currency amount,
                      bool posted) {
    return AddInAccount(plan, line.Typ(), line[0], amount, QStringLiteral("A"),
                        posted ? Posted : NotPosted);
}

// The payments of a posted invoice's header, made positive: the sum of the payment lines built
// at this station rounded as it shows amounts (unless whole under OnlyIfDecExist), plus those of
// the lines kept as the plan holds them, unrounded: a station that shows fewer decimals than
// the one that stored them takes no cent off the header.
Currency postedPayments(const InvoiceLines &lines, const InvoiceFormats &f) {
    Currency built, kept;
    for (const InvoiceLine &line : lines)
        if (line.Typ() == QLatin1String("3") && !line[5].isEmpty())
            (line.storedAmounts ? kept : built) += lineAmount(line, 5, f);
    const bool whole = built.units() % Currency::Scale == 0;
    if (!built.isZero() && !(f.OnlyIfDecExist && whole) && f.NbDecimal >= 0 && f.NbDecimal <= 4)
        built = built.rounded(f.NbDecimal, Rounding::HalfEven);
    return (built + kept).abs();
}

QString insertSql() {
    QStringList columns{quoted(QStringLiteral("InvoiceNb"))};
    QStringList marks{QStringLiteral("?1")};
    const QStringList rest = lineRowColumns();
    for (int i = 0; i < rest.size(); ++i) {
        columns << quoted(rest.at(i));
        marks << QStringLiteral("?%1").arg(i + 2);
    }
    return QStringLiteral("INSERT INTO Invoice (%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

InvoiceOutcome failure(const DbStatus &st) {
    return InvoiceOutcome::refusedByThePlan(InvoiceMessage::WriteFailed, st);
}

// Runs `steps` in one transaction; their outcome, or the failure of the transaction itself.
InvoiceOutcome inOneTransaction(const ConnectionPtr &plan,
                                const std::function<InvoiceOutcome()> &steps) {
    InvoiceOutcome outcome;
    const DbStatus st = writeInOneTransaction(plan, [&] {
        outcome = steps();
        return outcome ? DbStatus::success()
                       : DbStatus::failure(DbError::Constraint, QStringLiteral("refused"));
    });
    if (!outcome)
        return outcome;
    if (!st)
        return failure(st);
    return outcome;
}

// A counter as the plan holds it, in 64 bits: an edited plan may hold any whole number.
std::optional<qint64> readCounter(const ConnectionPtr &plan, const char *column, DbStatus *status) {
    const QVariant v = plan->scalar(
        QStringLiteral("SELECT %1 FROM DataBaseInfo LIMIT 1").arg(QLatin1String(column)), {},
        status);
    if (status && !status->ok())
        return std::nullopt;
    return v.isValid() ? v.toLongLong() : 0; // a counter without a value counts as 0
}

DbStatus writeCounter(const ConnectionPtr &plan, const char *column, int value) {
    int changed = 0;
    DbStatus st =
        plan->execute(QStringLiteral("UPDATE DataBaseInfo SET %1 = ?1").arg(QLatin1String(column)),
                      {value}, &changed);
    if (st && changed == 0)
        st = DbStatus::failure(DbError::Constraint, QStringLiteral("DataBaseInfo has no row"));
    return st;
}

// Whether `number` is in use: a row of an invoice or a booking carries it.
bool storedAnywhere(const ConnectionPtr &plan, int number, DbStatus *status) {
    return plan
        ->scalar(QStringLiteral("SELECT 1 FROM Invoice WHERE InvoiceNb = ?1 UNION ALL SELECT 1 "
                                "FROM Reservation WHERE InvNb = ?1 LIMIT 1"),
                 {number}, status)
        .isValid();
}

// The number a text names, as the sequences take it once checked.
std::optional<int> numberOfText(const QString &InvNb) {
    if (InvNb.trimmed().isEmpty() || !isInvoiceNumberText(InvNb))
        return std::nullopt;
    return InvNb.trimmed().toInt();
}

// Takes a number through `take` and carries it into the bookings.
InvoiceOutcome numberChange(const QString &oldNumber, const std::optional<int> &taken,
                            const DbStatus &st, const NumberWriter &writer) {
    if (!taken)
        return st.ok() ? InvoiceOutcome::failed(InvoiceMessage::NoNumberLeft) : failure(st);
    InvoiceOutcome o;
    o.oldNumber = oldNumber;
    o.number = QString::number(*taken);
    if (writer) {
        const InvoiceOutcome written = writer(oldNumber, o.number);
        if (!written)
            return written;
    }
    return o;
}

// Whether the rows stored under `InvNb` are still those the station read.
InvoiceOutcome stillAsRead(const ConnectionPtr &plan, const QString &InvNb,
                           const InvoiceIdentity &read) {
    const DbRead<InvoiceIdentity> now = readInvoiceIdentity(plan, InvNb);
    if (!now.ok())
        return failure(now.status);
    if (!now.value.sameRows(read))
        return InvoiceOutcome::failed(InvoiceMessage::ChangedMeanwhile);
    return {};
}

// The header stored under `number` as a register line names it: its customer and what a list
// shows of it. Nothing (and `status` set) when the plan fails; `found` false when there is no
// header.
struct StoredHeader {
    bool found = false;
    QString Lib;
    HeaderAsShown shown;
};

std::optional<StoredHeader> headerOf(const ConnectionPtr &plan, int number, DbStatus *status) {
    const RecordsetPtr header = Recordset::openSql(
        plan,
        QStringLiteral("SELECT coalesce(Lib, '') AS Lib, \"From\", \"To\", UPriceIncluded, "
                       "PriceNotIncluded FROM Invoice WHERE InvoiceNb = ?1 AND Typ = '0' ORDER "
                       "BY rowid LIMIT 1"),
        {number}, status);
    if (!header)
        return std::nullopt;
    StoredHeader stored;
    header->moveFirst();
    if (header->eof())
        return stored;
    stored.found = true;
    stored.Lib = header->value(0).toString();
    stored.shown = headerAsShown(storedDate(header->value(1)), storedDate(header->value(2)),
                                 header->value(3), header->value(4));
    return stored;
}

// Whether the plan holds under `number` the invoice a register line named: its customer in the
// header, and a cash sale's number carried by no booking and its header as the line showed it,
// or an invoice of bookings' number carried by the booking rows found for the line. Nothing (and
// `status` set) when the plan fails.
std::optional<bool> holdsAsNamed(const ConnectionPtr &plan, int number, const NamedInvoice &named,
                                 DbStatus *status) {
    const std::optional<StoredHeader> header = headerOf(plan, number, status);
    if (!header)
        return std::nullopt;
    if (!header->found || header->Lib != named.Lib)
        return false;
    if (named.cashSale) {
        if (header->shown != named.header)
            return false;
        const QVariant carried = plan->scalar(
            QStringLiteral("SELECT 1 FROM Reservation WHERE InvNb = ?1 LIMIT 1"), {number}, status);
        if (!status->ok())
            return std::nullopt;
        return !carried.isValid();
    }
    if (named.carriers.isEmpty())
        return false;
    for (const qint64 row : named.carriers) {
        const QVariant carried = plan->scalar(
            QStringLiteral("SELECT 1 FROM Reservation WHERE rowid = ?1 AND InvNb = ?2"),
            {row, number}, status);
        if (!status->ok())
            return std::nullopt;
        if (!carried.isValid())
            return false;
    }
    return true;
}

// The same as a step of a sequence: ChangedMeanwhile when the plan no longer holds it.
InvoiceOutcome stillAsNamed(const ConnectionPtr &plan, const QString &InvNb,
                            const NamedInvoice &named) {
    const std::optional<int> number = numberOfText(InvNb);
    if (!number)
        return InvoiceOutcome::failed(InvoiceMessage::ChangedMeanwhile);
    DbStatus st;
    const std::optional<bool> holds = holdsAsNamed(plan, *number, named, &st);
    if (!holds)
        return failure(st);
    return *holds ? InvoiceOutcome() : InvoiceOutcome::failed(InvoiceMessage::ChangedMeanwhile);
}

// Which way a counter gives its numbers: final numbers upwards, waiting numbers downwards.
enum class Direction { Up, Down };

// The highest number in use (`Up`) or the lowest (`Down`), invoices' rows and bookings' alike;
// 0 when none is. Nothing (and `status` set) when the plan fails.
std::optional<qint64> extremeInUse(const ConnectionPtr &plan, Direction way, DbStatus *status) {
    const QVariant extreme = plan->scalar(
        way == Direction::Up
            ? QStringLiteral("SELECT max(n) FROM (SELECT max(InvoiceNb) AS n FROM Invoice UNION "
                             "ALL SELECT max(InvNb) FROM Reservation)")
            : QStringLiteral("SELECT min(n) FROM (SELECT min(InvoiceNb) AS n FROM Invoice UNION "
                             "ALL SELECT min(InvNb) FROM Reservation)"),
        {}, status);
    if (!status->ok())
        return std::nullopt;
    return extreme.toLongLong();
}

// The counter's next number `next` when it is not in use; otherwise the number beyond every
// number in use the way the counter goes (one above the highest, or one below the lowest): a
// counter set back among the numbers in use (an edited or converted plan, or the options) never
// gives one again, and no old gap is filled. Nothing (and `status` set) when the plan fails.
std::optional<qint64> numberNotCarried(const ConnectionPtr &plan, qint64 next, Direction way,
                                       DbStatus *status) {
    if (next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min())
        return next;
    const bool taken = storedAnywhere(plan, int(next), status);
    if (!status->ok())
        return std::nullopt;
    if (!taken)
        return next;
    const std::optional<qint64> beyond = extremeInUse(plan, way, status);
    if (!beyond)
        return std::nullopt;
    return *beyond + (way == Direction::Up ? 1 : -1);
}

// The next number of a counter, written back, as a step of the caller's transaction: final
// numbers upwards from MaxInvNb (`Up`), from 1 to the top of 32 bits, a counter below 0 counting
// as 0; waiting numbers downwards from MaxWaitNb (`Down`), from -1 to one above the bottom of 32
// bits, a counter above 0 counting as 0, and a counter at or beyond the bottom starting again
// below the lowest waiting number in use. Never a number in use (numberNotCarried). Nothing, with
// `status` a success, when no number is left in the range; with `status` set when the plan fails.
std::optional<int> takeFromCounter(const ConnectionPtr &plan, const char *column, Direction way,
                                   DbStatus *status) {
    DbStatus st;
    const auto fail = [&](const DbStatus &why) -> std::optional<int> {
        if (status)
            *status = why;
        return std::nullopt;
    };
    const bool up = way == Direction::Up;
    const qint64 first = up ? 1 : -1;
    const qint64 last =
        up ? qint64(std::numeric_limits<int>::max()) : qint64(std::numeric_limits<int>::min()) + 1;
    const std::optional<qint64> counter = readCounter(plan, column, &st);
    if (!counter)
        return fail(st);
    qint64 next = 0;
    if (up) {
        if (*counter >= last)
            return fail(DbStatus::success());
        next = std::max(*counter, qint64(0)) + 1;
    } else if (*counter > last) {
        next = std::min(*counter, qint64(0)) - 1;
    } else {
        const std::optional<qint64> lowest = extremeInUse(plan, way, &st);
        if (!lowest)
            return fail(st);
        next = std::min(*lowest, qint64(0)) - 1;
    }
    const std::optional<qint64> free = numberNotCarried(plan, next, way, &st);
    if (!free)
        return fail(st);
    if (*free < std::min(first, last) || *free > std::max(first, last))
        return fail(DbStatus::success());
    if (st = writeCounter(plan, column, int(*free)); !st)
        return fail(st);
    if (status)
        *status = DbStatus::success();
    return int(*free);
}

// A number that held no row when it was read is still the invoice's: some booking carries it,
// and the bookings the writer holds are as it read them (the number written unchanged).
InvoiceOutcome stillCarried(const ConnectionPtr &plan, const QString &InvNb,
                            const NumberWriter &writer) {
    DbStatus st;
    const QVariant carriers =
        plan->scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE InvNb = ?1"),
                     {InvNb.trimmed().toInt()}, &st);
    if (!st)
        return failure(st);
    if (carriers.toInt() == 0 || !writer)
        return InvoiceOutcome::failed(InvoiceMessage::ChangedMeanwhile);
    return writer(InvNb, InvNb);
}

// Every line picked from an account list still names an account, as a step of the transaction.
InvoiceOutcome pickedAccountsThere(const ConnectionPtr &plan, const InvoiceDocument &invoice) {
    for (const InvoiceLine &line : invoice.lines) {
        if (line.label != InvoiceLine::Label::Picked || !line.carriesMoney())
            continue;
        DbStatus st;
        const std::optional<bool> there = lineHasAccount(plan, line.Typ(), line[0], &st);
        if (!there)
            return failure(st);
        if (!*there)
            return InvoiceOutcome::failed(InvoiceMessage::AccountGone,
                                          accountNameOfLine(line.Typ(), line[0]));
    }
    return {};
}

// The rows of `InvNb` deleted (their amounts leaving the totals) while they are still those read.
InvoiceOutcome deleteAsRead(const ConnectionPtr &plan, const QString &InvNb,
                            const InvoiceIdentity &read, const NumberWriter &writer) {
    if (InvoiceOutcome same = stillAsRead(plan, InvNb, read); !same)
        return same;
    if (read.named)
        if (InvoiceOutcome named = stillAsNamed(plan, InvNb, *read.named); !named)
            return named;
    if (read.nothingStored)
        if (InvoiceOutcome carried = stillCarried(plan, InvNb, writer); !carried)
            return carried;
    if (const DbStatus st = DeleteInvoice(plan, InvNb); !st)
        return failure(st);
    return {};
}

// The invoice stored under the outcome's number; what a register line named of the invoice read
// goes on, with the customer and a cash sale's header as they are stored now.
InvoiceOutcome storeUnder(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                          const InvoiceIdentity &read, InvoiceOutcome o) {
    if (const DbStatus st = SaveInvoice(plan, invoice, o.number.toInt()); !st)
        return failure(st);
    DbRead<InvoiceIdentity> stored = readInvoiceIdentity(plan, o.number);
    if (!stored.ok())
        return failure(stored.status);
    o.identity = std::move(stored.value);
    DbStatus st;
    if (read.named) {
        const std::optional<StoredHeader> header = headerOf(plan, o.number.toInt(), &st);
        if (!header)
            return failure(st);
        o.identity.named = read.named;
        o.identity.named->Lib = header->Lib;
        if (read.named->cashSale)
            o.identity.named->header = header->shown;
    }
    return o;
}

InvoiceIdentity identityOf(const ConnectionPtr &plan, int number, DbStatus *st) {
    InvoiceIdentity identity;
    const RecordsetPtr rows = Recordset::openSql(
        plan, QStringLiteral("SELECT rowid, * FROM Invoice WHERE InvoiceNb = ?1 ORDER BY rowid"),
        {number}, st);
    for (rows ? rows->moveFirst() : void(); rows && !rows->eof(); rows->moveNext()) {
        QVariantList row;
        for (int i = 0; i < rows->fieldCount(); ++i)
            row << rows->value(i);
        identity.rows << row;
    }
    identity.nothingStored = identity.rows.isEmpty();
    return identity;
}

// The walk of the gap search row by row, skipping every number in use.
std::optional<int> gapWalk(const ConnectionPtr &plan, const QDate &BgAcPeriod, DbStatus *st) {
    const RecordsetPtr rows = Recordset::openSql(
        plan,
        QStringLiteral("SELECT Invoice.InvoiceNb FROM Invoice WHERE Invoice.Typ = '0' AND "
                       "Invoice.\"From\" >= ?1 ORDER BY Invoice.InvoiceNb"),
        {BgAcPeriod}, st);
    if (!rows)
        return std::nullopt;
    rows->moveFirst();
    if (rows->eof())
        return std::nullopt;
    qint64 candidate = rows->value(0).toLongLong();
    for (; !rows->eof(); rows->moveNext()) {
        const qint64 nb = rows->value(0).toLongLong();
        while (nb > candidate) {
            const bool taken = storedAnywhere(plan, int(candidate), st);
            if (!st->ok())
                return std::nullopt;
            if (!taken)
                return int(candidate);
            ++candidate;
        }
        ++candidate;
    }
    return std::nullopt;
}

} // namespace

QDate leavingDateOf(const std::optional<QDate> &firstTo, const std::optional<QDate> &secondTo) {
    if (secondTo && (!firstTo || *secondTo > *firstTo))
        return *secondTo;
    return firstTo.value_or(QDate());
}

QVariantList invoiceHeaderRow(const InvoiceDocument &invoice, int number) {
    const InvoiceFormats &f = invoice.formats;
    const bool posted = number > 0;
    QVariant from, to;
    Currency payments;
    if (posted) {
        from = invoice.postingDate;
        payments = postedPayments(invoice.lines, f);
    } else {
        const QDate leaving = invoice.cashSale ? today() : invoice.leavingDate;
        if (leaving.isValid())
            to = leaving;
    }
    return {number,
            QStringLiteral("0"),
            invoice.Nom,
            from,
            to,
            invoice.unpaid ? 1.0 : 0.0,
            0.0,
            0.0,
            payments.toVariant(),
            invoiceTotal(invoice.lines, f).toVariant(),
            invoice.cashSale ? QStringLiteral("Y") : QStringLiteral("N"),
            QStringLiteral("N")};
}

DbStatus SaveInvoice(const ConnectionPtr &plan, const InvoiceDocument &invoice, int number) {
    return writeInOneTransaction(plan, [&] {
        const QString sql = insertSql();
        DbStatus st = plan->execute(sql, invoiceHeaderRow(invoice, number));
        if (!st)
            return st;
        // The amounts go to their accounts summed by account: one change per account, the same
        // totals as one per line (each line counts by its absolute value).
        QList<QPair<InvoiceLine, Currency>> perAccount;
        for (const InvoiceLine &line : invoice.lines) {
            QVariantList values{number};
            values << lineRowValues(line, invoice.formats);
            if (st = plan->execute(sql, values); !st)
                return st;
            if (!line.carriesMoney())
                continue;
            const Currency amount = accountAmount(line, invoice.formats).abs();
            const QString name = accountNameOfLine(line.Typ(), line[0]);
            auto same = std::find_if(perAccount.begin(), perAccount.end(), [&](const auto &p) {
                return p.first.Typ() == line.Typ() &&
                       accountNameOfLine(p.first.Typ(), p.first[0]) == name;
            });
            if (same == perAccount.end())
                perAccount.append({line, amount});
            else
                same->second += amount;
        }
        const bool posted = number >= 0;
        for (const auto &[line, amount] : perAccount)
            if (st = addToAccount(plan, line, amount, posted); !st)
                return st;
        return DbStatus::success();
    });
}

std::optional<int> nextWaitingNumber(const ConnectionPtr &plan, DbStatus *status) {
    return takeFromCounter(plan, "MaxWaitNb", Direction::Down, status);
}

std::optional<int> ChangeWaitNbToInvNb(const ConnectionPtr &plan, bool stopgap,
                                       const QDate &BgAcPeriod, DbStatus *status) {
    DbStatus st;
    const auto fail = [&](const DbStatus &why) -> std::optional<int> {
        if (status)
            *status = why;
        return std::nullopt;
    };
    if (stopgap && BgAcPeriod.isValid()) {
        // The walk over the numbers of RQ_InvoicePtNb (headers posted since the period began,
        // in number order): the candidate starts at the first number and grows by one for each
        // number visited; the first number above the candidate frees it. So the number is the
        // smallest one between the period's first and last that no header carries: the one
        // after a header whose next number is free. The engine finds it along the headers'
        // index; a candidate still in use (lines without a header, or a booking alone, carry
        // it) goes on with the walk itself.
        const QVariant found = plan->scalar(
            QStringLiteral(
                "SELECT h.InvoiceNb + 1 FROM Invoice AS h WHERE h.Typ = '0' AND h.InvoiceNb >= "
                "(SELECT MIN(InvoiceNb) FROM Invoice WHERE Typ = '0' AND \"From\" >= ?1) AND "
                "h.InvoiceNb + 1 < (SELECT MAX(InvoiceNb) FROM Invoice WHERE Typ = '0' AND "
                "\"From\" >= ?1) AND NOT EXISTS (SELECT 1 FROM Invoice AS j WHERE j.Typ = '0' "
                "AND j.InvoiceNb = h.InvoiceNb + 1) ORDER BY h.InvoiceNb LIMIT 1"),
            {BgAcPeriod}, &st);
        if (!st)
            return fail(st);
        if (found.isValid()) {
            const bool taken = storedAnywhere(plan, found.toInt(), &st);
            if (!st)
                return fail(st);
            if (!taken) {
                if (status)
                    *status = DbStatus::success();
                return found.toInt();
            }
            const std::optional<int> walked = gapWalk(plan, BgAcPeriod, &st);
            if (!st)
                return fail(st);
            if (walked) {
                if (status)
                    *status = DbStatus::success();
                return walked;
            }
        }
    }
    return takeFromCounter(plan, "MaxInvNb", Direction::Up, status);
}

QString invoiceNumberOfBooking(const QString &InvNb) {
    const std::optional<int> number = numberOfText(InvNb);
    return number && *number == 0 ? QString() : InvNb;
}

DbRead<InvoiceIdentity> readInvoiceIdentity(const ConnectionPtr &plan, const QString &InvNb) {
    DbRead<InvoiceIdentity> identity;
    if (const std::optional<int> number = numberOfText(InvNb))
        identity.value = identityOf(plan, *number, &identity.status);
    return identity;
}

InvoiceOutcome saveInvoiceSequence(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                   const QString &InvNb, const InvoiceIdentity &read,
                                   const NumberWriter &writer) {
    const std::optional<int> number = numberOfText(InvNb);
    if (InvoiceOutcome checked = checkInvoice(invoice, InvNb, number && *number > 0); !checked)
        return checked;
    return inOneTransaction(plan, [&] {
        if (InvoiceOutcome deleted = deleteAsRead(plan, InvNb, read, writer); !deleted)
            return deleted;
        if (InvoiceOutcome accounts = pickedAccountsThere(plan, invoice); !accounts)
            return accounts;
        InvoiceOutcome o;
        o.oldNumber = InvNb;
        if (number) {
            o.number = QString::number(*number);
        } else {
            DbStatus st;
            const std::optional<int> waiting = nextWaitingNumber(plan, &st);
            o = numberChange(InvNb, waiting, st, writer);
            if (!o)
                return o;
        }
        return storeUnder(plan, invoice, read, o);
    });
}

InvoiceOutcome postInvoiceSequence(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                   const QString &InvNb, const InvoiceIdentity &read, bool stopgap,
                                   const QDate &BgAcPeriod, const NumberWriter &writer) {
    if (InvoiceOutcome checked = checkInvoice(invoice, InvNb, true); !checked)
        return checked;
    return inOneTransaction(plan, [&] {
        if (InvoiceOutcome deleted = deleteAsRead(plan, InvNb, read, writer); !deleted)
            return deleted;
        if (InvoiceOutcome accounts = pickedAccountsThere(plan, invoice); !accounts)
            return accounts;
        DbStatus st;
        const std::optional<int> final = ChangeWaitNbToInvNb(plan, stopgap, BgAcPeriod, &st);
        const InvoiceOutcome o = numberChange(InvNb, final, st, writer);
        if (!o)
            return o;
        return storeUnder(plan, invoice, read, o);
    });
}

InvoiceOutcome unpostInvoiceSequence(const ConnectionPtr &plan, const InvoiceDocument &invoice,
                                     const QString &InvNb, const InvoiceIdentity &read,
                                     const NumberWriter &writer) {
    InvoiceDocument waiting = invoice;
    waiting.unpaid = false;
    if (InvoiceOutcome checked = checkInvoice(waiting, InvNb, false); !checked)
        return checked;
    return inOneTransaction(plan, [&] {
        if (InvoiceOutcome deleted = deleteAsRead(plan, InvNb, read, writer); !deleted)
            return deleted;
        DbStatus st;
        const std::optional<int> number = nextWaitingNumber(plan, &st);
        const InvoiceOutcome o = numberChange(InvNb, number, st, writer);
        if (!o)
            return o;
        return storeUnder(plan, waiting, read, o);
    });
}

InvoiceOutcome deleteInvoiceSequence(const ConnectionPtr &plan, const QString &InvNb,
                                     const InvoiceIdentity &read, const NumberWriter &writer) {
    StoredValues number;
    if (const auto &refused =
            number.givenInvoiceNumber(QStringLiteral("InvoiceNb"), InvNb).refusal())
        return InvoiceOutcome::failed(refused->messageId, refused->insert);
    return inOneTransaction(plan, [&] {
        if (InvoiceOutcome deleted = deleteAsRead(plan, InvNb, read, writer); !deleted)
            return deleted;
        InvoiceOutcome o;
        o.oldNumber = InvNb;
        if (writer)
            if (InvoiceOutcome written = writer(InvNb, QString()); !written)
                return written;
        return o;
    });
}

namespace {

// The booking rows that carry `number` as `named` names them: for each named booking, those of
// its part, days and resource; none when one of them is carried by no row.
QList<qint64> carriersOf(const ConnectionPtr &plan, int number, const NamedInvoice &named,
                         DbStatus *status) {
    QList<qint64> rows;
    for (const NamedBooking &booking : named.bookings) {
        const RecordsetPtr found = Recordset::openSql(
            plan,
            QStringLiteral("SELECT rowid FROM Reservation WHERE InvNb = ?1 AND Split = ?2 AND "
                           "substr(Date_Deb, 1, 10) IS ?3 AND substr(Date_Fin, 1, 10) IS ?4 AND "
                           "(coalesce(?5, '') = '' OR Resource = ?5) ORDER BY rowid"),
            {number, booking.Split, booking.Date_Deb, booking.Date_Fin, booking.Resource}, status);
        if (!found)
            return {};
        bool any = false;
        for (found->moveFirst(); !found->eof(); found->moveNext()) {
            any = true;
            if (const qint64 row = found->value(0).toLongLong(); !rows.contains(row))
                rows << row;
        }
        if (!any)
            return {};
    }
    return rows;
}

// The rows of `number` through RQ_Invoice, in the order stored.
StoredInvoice readRowsOf(const ConnectionPtr &plan, int number, const InvoiceFormats &f,
                         DbStatus *status) {
    StoredInvoice stored;
    const CommandPtr query = planQuery(plan, QStringLiteral("RQ_Invoice"), status);
    RecordsetPtr rows;
    if (query) {
        query->setParameter(0, number);
        rows = query->open(status);
    }
    if (!rows)
        return stored;
    const QStringList columns = lineRowColumns();
    bool headerSeen = false;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        stored.found = true;
        const QString typ = rows->value(QStringLiteral("Typ")).toString();
        if (typ == QLatin1String("0")) {
            if (!headerSeen) {
                headerSeen = true;
                stored.hasHeader = true;
                stored.postingDate = rows->value(QStringLiteral("From")).toDate();
                const QVariant fixed = rows->value(QStringLiteral("Fixed"));
                stored.unpaid = !fixed.isValid() || fixed.toDouble() != 0;
            }
            continue;
        }
        QVariantMap row;
        for (const QString &c : columns)
            row.insert(c, rows->value(c));
        stored.lines << lineOfRow(row, f, stored.DecExist);
    }
    return stored;
}

} // namespace

StoredInvoice readStoredInvoice(const ConnectionPtr &plan, const QString &InvNb,
                                const InvoiceFormats &f, const NamedInvoice *named) {
    StoredInvoice stored;
    DbStatus st;
    QList<qint64> carriers;
    if (const std::optional<int> number = invoiceNumberOf(InvNb)) {
        // The rows, their identity and the bookings that carry the number from one state of the
        // plan: no other station's write reaches the file between the reads.
        Transaction reading(plan, Transaction::Purpose::Reading);
        st = reading.status();
        if (st)
            stored = readRowsOf(plan, *number, f, &st);
        PlanSteps::current().reached(PlanMoment::InvoiceRowsRead);
        if (st)
            stored.identity = identityOf(plan, *number, &st);
        if (st && named && !named->cashSale)
            carriers = carriersOf(plan, *number, *named, &st);
        if (st && named) {
            NamedInvoice found = *named;
            found.carriers = carriers;
            const std::optional<bool> holds = holdsAsNamed(plan, *number, found, &st);
            stored.asNamed = holds.value_or(false);
        }
        if (st)
            st = reading.commit();
    } else if (named) {
        stored.asNamed = false; // a line always names a number
    }
    if (named) {
        stored.identity.named = *named;
        stored.identity.named->carriers = carriers;
    }
    stored.status = st;
    return stored;
}

void showInvoiceOutcome(const InvoiceOutcome &outcome, int lg) {
    if (outcome.ok || outcome.messageId == 0)
        return;
    if (outcome.status.ok())
        msgBox(outcome.messageId, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               outcome.insert);
    else
        msgBoxRefusedWrite(outcome.messageId, lg, MsgIcon::Critical, outcome.status);
}

} // namespace qdl
