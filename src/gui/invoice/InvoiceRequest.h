#pragma once
// What a window hands to the invoice editor when it opens it: the kind of invoice, the booking
// frame's values, and where the invoice's number goes each time it changes. Every opener
// (booking dialogs, group editor, registers, the cash-sale menu) fills one of these and calls
// openInvoiceEditor (gui/invoice/InvoiceOpening.h).
#include "core/invoice/InvoiceStorage.h"
#include "core/state/RowIdentity.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <functional>

namespace qdl {

struct InvoiceRequest {
    enum class Kind {
        CashSale, // the booking frame hidden
        Booking,  // the first row of the booking frame
        Split,    // both rows of the booking frame
        Group,    // the member list; the frame shows the chosen member
    };
    Kind kind = Kind::CashSale;

    QString Nom;               // the customer's name
    QColor nameBack, nameFore; // its colours (invalid: the zone's own)
    QString Remark;            // the booking's remark
    QString InvNb;             // the invoice's number text; empty (or a booking's 0): a new one
    QDate DtFrom, DtTo;        // the booking, or its first part
    QString Days;              // as the dialog shows it
    QString Resource;          // a trailing "*" is taken off
    QDate DtFromS, DtToS;      // the second part of a split booking
    QString DaysS, ResourceS;  //
    int GrpNb = 0;             // the group
    QDate GrpDtFrom, GrpDtTo;  //

    // Where a new number goes, in the same transaction as the invoice:
    //   the booking rows the opening window holds (by identity; they follow the write): the
    //   booking (`row`), both parts of a split booking (`row`, `other`), a group's head (`row`);
    //   without them, every booking that carried the previous number.
    RowIdentity *row = nullptr;
    RowIdentity *other = nullptr;
    // Once the number is written, the opening window shows it (its own InvNb box).
    std::function<void(const QString &number)> showNumber;
    // A register to tell that an invoice's number changed.
    bool *registerChanged = nullptr;

    bool modeless = false; // the registers of paid and unpaid invoices

    // Opened from a register line: what the line says of the invoice. Each write then checks
    // that the plan still holds it (core/invoice/InvoiceStorage.h).
    std::optional<NamedInvoice> named;
    // The stored invoice as the register read it for the line, found as the line named it: the
    // editor shows it as its first restore, without reading again.
    std::optional<StoredInvoice> read;
    // Told after each write: the invoice's number now (empty once deleted) and what the line
    // names of it as stored (the customer, a cash sale's header), so that the register's line
    // follows what its own editor wrote.
    std::function<void(const QString &number, const NamedInvoice &stored)> written;
};

// The resource as the invoice shows it: one trailing "*" taken off.
inline QString resourceWithoutStar(const QString &resource) {
    return resource.endsWith(QLatin1Char('*')) ? resource.chopped(1) : resource;
}

} // namespace qdl
