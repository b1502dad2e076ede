/*
 * Builds what the invoice editor offers: the invoicing groups in its group box, and the text
 * entries of its service, modifier and payment lists. readEntries runs one stored sort query per
 * kind and formats each row's entry. It keeps the entries both in list order and by kind letter
 * and rowid. groupAccountLists then walks a group's account names and uses the account directory's
 * kind and rowid to pick each entry from that map. Queries are opened through planQuery, with
 * parameters bound by position.
 */
#include "core/invoice/InvoiceAccountLists.h"

#include "core/accounts/AccountKinds.h"
#include "core/accounts/VerifyAccount.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"

#include <QHash>

namespace qdl {

namespace {

// An invalid or Null value gives the empty text, so "[]" shows that no price is set; any other
// value is formatted as Currency.
QString numberText(const QVariant &value, QChar decimalSymbol) {
    if (!value.isValid() || value.isNull())
        return QString();
    return generalNumberText(Currency::fromVariant(value), decimalSymbol);
}

// An invalid or false value shows "N".
QString flag(const QVariant &value) {
    return value.isValid() && value.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
}

// Binds `params` by index 0, 1, …, in the order the stored query expects them; a query that cannot
// be found or opened leaves its reason in `st`.
RecordsetPtr openQuery(const ConnectionPtr &plan, const QString &name, const QVariantList &params,
                       DbStatus &st) {
    const CommandPtr query = planQuery(plan, name, &st);
    if (!query)
        return nullptr;
    for (int i = 0; i < params.size(); ++i)
        query->setParameter(i, params.at(i));
    return query->open(&st);
}

// The entry of every account of each kind, by the kind's letter and the row's identity, and the
// lists in name order.
struct Entries {
    QHash<QString, QHash<qint64, QString>> byRow; // kind letter -> rowid -> entry
    InvoiceAccountLists all;
};

// The kinds are read in the order S, M, P. A failing query stops at that kind and returns the
// entries already read, with the failure in e.all.status.
Entries readEntries(const ConnectionPtr &plan, QChar dec) {
    Entries e;
    const struct {
        const char *query, *letter;
        QStringList InvoiceAccountLists::*list;
    } kinds[] = {{"DesignationSort", "S", &InvoiceAccountLists::Designation},
                 {"ModificationSort", "M", &InvoiceAccountLists::Modification},
                 {"PaymentSort", "P", &InvoiceAccountLists::Payment}};
    for (const auto &k : kinds) {
        const RecordsetPtr rows = openQuery(plan, QLatin1String(k.query), {}, e.all.status);
        if (!rows)
            return e;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            QString entry;
            if (QLatin1String(k.letter) == QLatin1String("S")) {
                entry = serviceEntryText(rows->value(QStringLiteral("Designation")).toString(),
                                         rows->value(QStringLiteral("UnitPrice")), dec);
            } else if (QLatin1String(k.letter) == QLatin1String("M")) {
                entry = modifierEntryText(
                    rows->value(QStringLiteral("Modification")).toString(),
                    rows->value(QStringLiteral("Fixed")), rows->value(QStringLiteral("Rate")),
                    rows->value(QStringLiteral("Included")), rows->value(QStringLiteral("AddUp")),
                    rows->value(QStringLiteral("Printed")), dec);
            } else {
                entry = rows->value(QStringLiteral("Payment")).toString();
            }
            (e.all.*k.list) << entry;
            // The rowid key lets groupAccountLists reuse this exact entry text for an account the
            // directory finds.
            e.byRow[QLatin1String(k.letter)].insert(rows->rowId(), entry);
        }
    }
    return e;
}

} // namespace

// With decimal symbol ',' and UnitPrice 12.5, the name "Cut" gives "Cut [12,5]".
QString serviceEntryText(const QString &name, const QVariant &UnitPrice, QChar decimalSymbol) {
    return name + QStringLiteral(" [") + numberText(UnitPrice, decimalSymbol) + QLatin1Char(']');
}

QString modifierEntryText(const QString &name, const QVariant &Fixed, const QVariant &Rate,
                          const QVariant &Included, const QVariant &AddUp, const QVariant &Printed,
                          QChar decimalSymbol) {
    // Fields are separated by a backslash. For example, Fixed Null, Rate 10, Included true and the
    // other two flags Null give "Tip [\10\Y\N\N]".
    const QChar sep = QLatin1Char('\\');
    return name + QStringLiteral(" [") + numberText(Fixed, decimalSymbol) + sep +
           numberText(Rate, decimalSymbol) + sep + flag(Included) + sep + flag(AddUp) + sep +
           flag(Printed) + QLatin1Char(']');
}

InvoiceGroupChoice invoiceGroupChoice(const ConnectionPtr &plan, const QString &UseGroups,
                                      const QString &LockGroups, const QString &LockedGroup) {
    InvoiceGroupChoice c;
    // Each early exit shows every account, with a red caption and the group box disabled; only the
    // caption string differs.
    const auto everyAccount = [&](int captionId) {
        c.captionId = captionId;
        c.captionRed = true;
        c.enabled = false;
        c.allAccounts = true;
        return c;
    };
    // Only the exact text "N" turns groups off; any other value, including empty, uses groups.
    if (UseGroups == QLatin1String("N"))
        return everyAccount(758);
    const RecordsetPtr groups = openQuery(plan, QStringLiteral("InvoiceGroupSort"), {}, c.status);
    if (!groups)
        return c;
    groups->moveFirst();
    if (groups->eof())
        return everyAccount(759);
    for (; !groups->eof(); groups->moveNext()) {
        const QString name = groups->value(QStringLiteral("Group")).toString();
        // With locking on, the scan stops at the first group whose name equals LockedGroup
        // exactly. If no group matches, the list stays empty, while the box stays enabled and
        // allAccounts stays false.
        if (LockGroups == QLatin1String("N")) {
            c.groups << name;
        } else if (name == LockedGroup) {
            c.groups << name;
            break;
        }
    }
    return c;
}

InvoiceAccountLists allAccountLists(const ConnectionPtr &plan, QChar decimalSymbol) {
    return readEntries(plan, decimalSymbol).all;
}

InvoiceAccountLists groupAccountLists(const ConnectionPtr &plan, const QString &group,
                                      QChar decimalSymbol) {
    InvoiceAccountLists lists;
    const Entries e = readEntries(plan, decimalSymbol);
    // The group lists are made from the entries read here, so a failed read returns its status
    // with no lists.
    if (!e.all.status.ok()) {
        lists.status = e.all.status;
        return lists;
    }
    const RecordsetPtr accounts =
        openQuery(plan, QStringLiteral("InvoiceAccountSort"), {group}, lists.status);
    if (!accounts)
        return lists;
    const DbRead<AccountDirectory> directory = AccountDirectory::read(plan);
    lists.status = directory.status;
    if (!lists.status.ok())
        return lists;
    for (accounts->moveFirst(); !accounts->eof(); accounts->moveNext()) {
        const QVariant name = accounts->value(QStringLiteral("Account"));
        // A row without an Account value is skipped.
        if (!name.isValid())
            continue;
        const AccountPlace place = directory.value.find(name.toString());
        if (!place.found)
            continue;
        // If the kind or rowid has no entry, QHash::value gives an empty string, which is still
        // added to the list.
        const QString entry = e.byRow.value(place.Acc_Kind).value(place.rowId);
        // Any kind other than "S" or "M" goes to the payment list.
        if (place.Acc_Kind == QLatin1String("S"))
            lists.Designation << entry;
        else if (place.Acc_Kind == QLatin1String("M"))
            lists.Modification << entry;
        else
            lists.Payment << entry;
    }
    return lists;
}

} // namespace qdl
