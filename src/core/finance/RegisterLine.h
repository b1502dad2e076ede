#pragma once
// One line of an invoice register: the eleven text cells its grid shows and the opening of an
// invoice reads, with the values they were made from, so that nothing is read back from a text.
#include "core/invoice/HeaderAsShown.h"
#include "core/platform/Currency.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace qdl {

// The cells of a register line, by column.
enum RegisterColumn {
    ColResource = 0, // the booking's resource; the group word on a group head; empty: cash sale
    ColNumber = 1,   // the invoice number
    ColCustomer = 2, // Lib
    ColDate = 3,     // the posting date, else the leaving date
    ColAmount = 4,   // the amount, rounded and formatted
    ColSplit = 5,    // the booking's Split code
    ColDateDeb = 6,  // the booking's first day
    ColDateFin = 7,  // the booking's last day
    ColRemarque = 8, // the booking's remark
    ColGroupId = 9,  // GroupId of a group head
    ColGroupNb = 10, // GroupNb of a group head
    RegisterColumns = 11,
};

struct RegisterLine {
    std::array<QString, RegisterColumns> cells;
    qint64 invoiceNb = 0;
    std::optional<Currency> amount; // as shown: rounded to the register's decimals
    HeaderAsShown header;           // the date of ColDate, and the amount as read, unrounded
    QDate dateDeb;                  // the booking's days, null when none
    QDate dateFin;

    const QString &cell(int column) const { return cells[std::size_t(column)]; }
    bool isEmpty() const { return cells[ColNumber].isEmpty(); }
};

} // namespace qdl

Q_DECLARE_TYPEINFO(qdl::RegisterLine, Q_RELOCATABLE_TYPE);
