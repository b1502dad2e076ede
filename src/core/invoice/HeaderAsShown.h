#pragma once
// What a register line shows of an invoice's header row: the date and the amount, each as the
// list read it from the header field it was made from.
#include "core/platform/Currency.h"

#include <QDate>
#include <QVariant>
#include <optional>

namespace qdl {

// A posted invoice shows its `From` (the posting date) and `UPriceIncluded` (the payments); one
// not posted its `To` (a cash sale: the day of its last save) and `PriceNotIncluded` (the
// total). The amount is the one stored, unrounded (to the ten-thousandth money holds); nothing
// for Null.
struct HeaderAsShown {
    bool posted = false;
    QDate date;
    std::optional<Currency> amount;
    bool operator==(const HeaderAsShown &) const = default;
};

// The header with these values shown (the dates as core/platform/db/ColumnInfo.h's storedDate
// reads them): posted when `From` is a date.
inline HeaderAsShown headerAsShown(QDate From, QDate To, const QVariant &UPriceIncluded,
                                   const QVariant &PriceNotIncluded) {
    HeaderAsShown shown;
    shown.posted = From.isValid();
    shown.date = shown.posted ? From : To;
    const QVariant &amount = shown.posted ? UPriceIncluded : PriceNotIncluded;
    if (amount.isValid())
        shown.amount = Currency::fromVariant(amount);
    return shown;
}

} // namespace qdl
