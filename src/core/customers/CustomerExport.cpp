/*
 * Turns list entries into export lines and hands them to writeAnsiLines, counting the entries that
 * lose characters in Windows-1252.
 */
#include "core/customers/CustomerExport.h"

#include "core/platform/AnsiText.h"

#include <QDir>

namespace qdl {

QString exportFileName(ListKind kind, int Id_Lg) {
    if (kind == ListKind::Agents)
        return QStringLiteral("Qdl_Agents.txt");
    return Id_Lg == 0 ? QStringLiteral("Qdl_Customers.txt") : QStringLiteral("Qdl_Clients.txt");
}

QString exportLine(const CustomerEntry &entry) {
    QString remark;
    // LF has code 10 and is dropped, so each CR LF becomes one ";", for example "a\r\nb" gives
    // "a;b".
    for (const QChar ch : entry.Remarque) {
        if (ch == QLatin1Char('\r'))
            remark += QLatin1Char(';');
        else if (ch.unicode() >= 12)
            remark += ch;
    }
    const QString separator = QStringLiteral(" \\ ");
    // Name and e-mail go out unchanged; only the remark is filtered.
    return entry.Nom + separator + entry.Email + separator + remark;
}

bool Customer_Export(const QString &folder, ListKind kind, int Id_Lg,
                     const QList<CustomerEntry> &entries, QString *error, int *altered) {
    QStringList lines;
    lines.reserve(entries.size());
    int entriesAltered = 0;
    for (const CustomerEntry &e : entries) {
        lines.append(exportLine(e));
        int replaced = 0;
        (void)toWindows1252(lines.last(), &replaced);
        if (replaced > 0)
            ++entriesAltered;
    }
    if (altered)
        *altered = entriesAltered;
    return writeAnsiLines(QDir(folder).filePath(exportFileName(kind, Id_Lg)), lines, error);
}

} // namespace qdl
