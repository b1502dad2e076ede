/*
 * Maps a declared column type to the plan's ColumnType by testing the trimmed, upper-cased text in
 * a fixed order; only a CHAR(n) or VARCHAR(n) form gives a size, and every other result leaves it
 * 0.
 */
#include "core/platform/db/ColumnInfo.h"

#include <QRegularExpression>

namespace qdl {

ColumnType columnTypeFromDecl(const QString &declType, int *size) {
    if (size)
        *size = 0;
    const QString d = declType.trimmed().toUpper();
    // "VARCHAR(12)" or "CHAR ( 8 )" gives Text with its size, 12 or 8.
    static const QRegularExpression sized(QStringLiteral(R"(^(?:VAR)?CHAR\s*\(\s*(\d+)\s*\)$)"));
    if (const auto m = sized.match(d); m.hasMatch()) {
        if (size)
            *size = m.captured(1).toInt();
        return ColumnType::Text;
    }
    // Tested before the "INT" substring test, which would otherwise make SMALLINT a Long.
    if (d == QLatin1String("SMALLINT"))
        return ColumnType::Integer;
    if (d.contains(QLatin1String("INT")))
        return ColumnType::Long;
    if (d == QLatin1String("FLOAT") || d == QLatin1String("SINGLE"))
        return ColumnType::Single;
    if (d == QLatin1String("DOUBLE") || d == QLatin1String("REAL"))
        return ColumnType::Double;
    if (d == QLatin1String("DATETEXT") || d == QLatin1String("DATE"))
        return ColumnType::Date;
    if (d == QLatin1String("BOOLEAN"))
        return ColumnType::YesNo;
    // A CHAR type without a length, such as "VARCHAR", is Text with size 0.
    if (d.contains(QLatin1String("CHAR")))
        return ColumnType::Text;
    // Anything unmatched, "TEXT" and the empty text among them, falls to Memo.
    return ColumnType::Memo;
}

} // namespace qdl
