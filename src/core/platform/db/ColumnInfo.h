#pragma once
// What the catalogue says of one column of a table: the plan's own column types and the
// properties each column was made with.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qdl {

// Column types of a plan. In the file: Text(n) VARCHAR(n), Memo TEXT, Long INTEGER, Integer
// SMALLINT, Single FLOAT, Double DOUBLE, Date DATETEXT (text 'YYYY-MM-DD'), Yes/No BOOLEAN (0/1).
enum class ColumnType { Text, Memo, Long, Integer, Single, Double, Date, YesNo };

struct ColumnInfo {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;            // the greatest length of a Text column; 0 for the other types
    bool nullable = false;   // accepts Null (false: required, NOT NULL)
    bool allowEmpty = false; // the empty text is one of the column's intended values
    QVariant defaultValue; // invalid when the column has no default; else int, double, bool or text
};

struct TableInfo {
    QString name;
    QList<ColumnInfo> columns; // in the table's order

    // The column of that name (compared without case); nullptr when there is none.
    const ColumnInfo *column(const QString &columnName) const {
        for (const ColumnInfo &c : columns)
            if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
};

// The plan's type of a column declared with `declType` (e.g. "VARCHAR(12)"), and its size.
ColumnType columnTypeFromDecl(const QString &declType, int *size = nullptr);

// The day a Date column's value names: a date, or a text beginning with one as 'YYYY-MM-DD' (a
// time may follow); null for Null and anything else.
inline QDate storedDate(const QVariant &value) {
    if (!value.isValid())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace qdl
