/*
 * The asker in force lives in a function-local static; askDate gives no date while it is empty,
 * and installDateAsker swaps it out.
 */
#include "gui/platform/DateAsker.h"

namespace qdl {

namespace {

DateAsker &asker() {
    static DateAsker inForce;
    return inForce;
}

} // namespace

std::optional<QDate> askDate(Global_State &g, const QDate &initial, QWidget *parent) {
    if (!asker())
        return std::nullopt;
    return asker()(g, initial, parent);
}

DateAsker installDateAsker(DateAsker a) {
    DateAsker previous = std::move(asker());
    asker() = std::move(a);
    return previous;
}

} // namespace qdl
