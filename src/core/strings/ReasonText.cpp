#include "core/strings/ReasonText.h"

#include "core/strings/ResText.h"

#include <QStringList>

#include <utility>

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

QString reasonText(const FileReason &why, int lg) {
    // The program's own findings, each a text about the file; the system's reason follows the
    // text of a file that could not be kept or a folder that could not be made.
    static constexpr std::pair<FileReason::Kind, int> findings[] = {
        {FileReason::Folder, 977},   {FileReason::NotText, 978},
        {FileReason::NotRead, 979},  {FileReason::NoName, 980},
        {FileReason::ReadOnly, 981}, {FileReason::NoFreeName, 982},
        {FileReason::NotKept, 983},  {FileReason::NotPrivate, 999},
        {FileReason::Link, 861},     {FileReason::NotMade, 862},
        {FileReason::Missing, 863},  {FileReason::NoRuntimeFolder, 926}};
    for (const auto &[kind, id] : findings)
        if (why.kind == kind) {
            const QString text = withValue(Res_Text(id + lg), why.path);
            return why.words.isEmpty() ? text : text + QLatin1Char(' ') + why.words;
        }
    // Neither folder served: why the first did not, then the second.
    if (why.kind == FileReason::NoFolderServes) {
        QStringList each;
        for (const FileReason &folder : why.each)
            each << reasonText(folder, lg);
        return each.join(QLatin1Char('\n'));
    }
    return why.kind == FileReason::System ? why.words : QString();
}

} // namespace qdl
