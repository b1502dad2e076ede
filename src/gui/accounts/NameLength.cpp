/*
 * Refuses the whole input once accountTextLength exceeds the limit, never shortening it.
 */
#include "gui/accounts/NameLength.h"

#include "core/accounts/AccountWriters.h"

namespace qdl {

QValidator::State NameLength::validate(QString &input, int &) const {
    return accountTextLength(input) > length_ ? Invalid : Acceptable;
}

} // namespace qdl
