#pragma once
// The sources of the invoice registers and how their records become register lines.
//
// The register by period lists one of five modes: "PdCs" cash sales not posted, "PdIv" invoices
// of bookings not posted, "PtCs" and "PtIv" the same posted since the begin of the accounting
// period, "All" both posted kinds from the work table InvoiceAll. Each mode reads one stored
// query per sort key ("Rm" resource, "Nb" number, "Nm" customer, "Lv" date, "Tt" amount). The
// lists of posted invoices read the five sorted views of InvoiceAll ("Dt" their date key), after
// rebuilding it with every posted invoice.
#include "core/finance/RegisterLine.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Catalog.h"

#include <QList>
#include <QVariant>
#include <optional>

namespace qdl {

bool isPostedMode(const QString &mode);   // "PtCs", "PtIv", "All"
bool isCashSaleMode(const QString &mode); // "PdCs", "PtCs"

// The stored query of the register by period for `mode` and `sort`: in the cash-sale modes "Rm"
// reads the number order; "Lv" is the leaving date of the modes not posted and the posting date
// of the others. Empty for an unknown mode or key.
QString registerSource(const QString &mode, const QString &sort);
// The sorted view of InvoiceAll for a key of the lists ("Rm", "Nb", "Nm", "Dt", "Tt"); the
// register's "Lv" is taken as "Dt". Empty for an unknown key.
QString invoiceAllSource(const QString &sort);

// One record of a source: an invoice's header row and, for an invoice of bookings, one booking
// row that carries its number. Null columns stay invalid.
struct RegisterRecord {
    qint64 rowid = -1; // the row's place in InvoiceAll (the table's order), -1 for a join
    qint64 invoiceNb = 0;
    QVariant lib;
    QDate from; // the posting date; null while not posted
    QDate to;
    QVariant uPriceIncluded;
    QVariant priceNotIncluded;
    QVariant fixed; // 1 posted as unpaid
    QVariant resource;
    QDate dateDeb;
    QDate dateFin;
    QVariant split;
    QVariant remarque;
    QVariant groupId;
    QVariant groupNb;
};

// Every record of the stored query `name` of `catalog` (views and procedures alike), `dp` bound
// to its parameter DP when it has one.
DbStatus readRegisterSource(const Catalog &catalog, const QString &name, QDate dp,
                            QList<RegisterRecord> *records);

// Rebuilds the work table InvoiceAll in one transaction: emptied, then filled with the headers
// of the cash sales and of the invoices of bookings (one row per booking row that carries the
// number) posted on or after `dp`, or every posted one when `dp` is null. A failure leaves the
// table as it was. Refused (ReadOnly) on a connection that may not write.
DbStatus FillInvoiceAll(const Catalog &catalog, QDate dp = QDate());

// Records of one sort key in the order of their view, and equal keys in the order of the table
// (the view's own order of ties is the engine's).
void keepTableOrderInTies(QList<RegisterRecord> &records, const QString &sort);

// How records become lines.
struct RegisterFormat {
    int decimals = 2;
    RegionalFacts regional;
    QString groupWord;           // the resource cell of a group head
    bool cashSaleLayout = false; // cells 1 to 4 only
    // The records whose Fixed equals this are left out (a Null Fixed never is); none: all kept.
    std::optional<int> excludedFixed;
};

// The group word of the resource cell: string 489 without its last three characters.
QString registerGroupWord(int lg);

// Whether the filter of `format` leaves `record` out.
bool excludedByFilter(const RegisterRecord &record, const RegisterFormat &format);

// The line of `record`: when its `From` holds a date, that date and `UPriceIncluded`; otherwise
// `To` (or nothing) and `PriceNotIncluded`; the amount rounded to the decimals.
RegisterLine registerLineOf(const RegisterRecord &record, const RegisterFormat &format);

// The lines of the records the filter keeps, in their order.
QList<RegisterLine> registerLines(const QList<RegisterRecord> &records,
                                  const RegisterFormat &format);

} // namespace qdl

Q_DECLARE_TYPEINFO(qdl::RegisterRecord, Q_RELOCATABLE_TYPE);
