#include "core/strings/ReasonText.h"

#include "core/strings/ResText.h"

namespace qdl {

QString reasonText(const DbStatus &status, int lg) {
    if (status.messageId != 0)
        return withValue(Res_Text(status.messageId + lg), status.insert);
    int id = 0;
    switch (status.error) {
    case DbError::Busy:
        id = 906;
        break;
    case DbError::ReadOnly:
        id = 907;
        break;
    case DbError::NotADatabase:
        id = 909;
        break;
    case DbError::Constraint:
        id = 916;
        break;
    case DbError::TextTooLong:
        id = 917;
        break;
    default:
        // The engine says a full disk in its own words, whichever operation met it.
        if (status.message.contains(QLatin1String("database or disk is full")))
            id = 908;
        break;
    }
    return id ? Res_Text(id + lg) : status.message;
}

} // namespace qdl
