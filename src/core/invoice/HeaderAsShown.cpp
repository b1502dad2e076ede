/*
 * Builds the shown header from the stored date variants: each is read through storedDate, then the
 * same posted-or-not choice as the inline QDate overload applies.
 */
#include "core/invoice/HeaderAsShown.h"

#include "core/platform/db/ColumnInfo.h"

namespace qdl {

HeaderAsShown headerAsShown(const QVariant &From, const QVariant &To,
                            const QVariant &UPriceIncluded, const QVariant &PriceNotIncluded) {
    HeaderAsShown shown;
    const QDate from = storedDate(From);
    shown.posted = from.isValid();
    shown.date = shown.posted ? from : storedDate(To);
    const QVariant &amount = shown.posted ? UPriceIncluded : PriceNotIncluded;
    // An invalid variant leaves `amount` empty rather than zero.
    if (amount.isValid())
        shown.amount = Currency::fromVariant(amount);
    return shown;
}

} // namespace qdl
