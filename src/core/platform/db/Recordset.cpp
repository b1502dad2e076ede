/*
 * Reads the rows of one read-only statement into memory, and lets callers move over them, filter
 * and sort them, and write single rows back to one table. load() prepares and runs the statement
 * and fills fields_ and rows_. rebuildView() then lists the rows to show in view_, as indices into
 * rows_ that pass the filter, and applySort() orders those indices, while pos_ is the cursor
 * within view_. Edits are staged in editValues_ and editSet_ by addNew() or by the first
 * setValue(), and update() writes them through writeAdd() or writeChange(); deleteCurrent() writes
 * at once. A row written back is found by its rowid when load could read one, and by its original
 * values otherwise. probe_ lets filter and find callbacks read a row that is not under the cursor.
 */
#include "core/platform/db/Recordset.h"

#include "core/platform/db/Command.h"
#include "core/platform/db/Engine.h"
#include "core/platform/db/SelectShape.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace qdl {

namespace {

DbStatus notOpen() {
    return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
}

DbStatus consultRefuses() {
    return DbStatus::failure(DbError::ReadOnly, QStringLiteral("The plan is open in consult mode: "
                                                               "it cannot be changed."));
}

// Bool counts as a number, so true equals 1 and sorts as 1 among integers.
bool isNumber(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Order of two values as the plan sorts them: Null first, texts without case.
int compareValues(const QVariant &a, const QVariant &b) {
    // Only an invalid QVariant counts as Null, which is how columnValue and convert give a stored
    // NULL.
    const bool an = !a.isValid(), bn = !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        // Numbers compare as doubles whatever their kinds, so int 2 and double 2.0 are equal.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Any other pair, mixed kinds included, compares as text without case, so "apple" sorts before
    // "Banana".
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool equalValues(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs) {
    const bool an = !a.isValid(), bn = !b.isValid();
    if (an || bn)
        return an == bn;
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    // When either side is a date, the other is read as yyyy-MM-dd text, so a QDate matches the
    // same day given as a string.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        auto asDate = [](const QVariant &v) {
            return v.typeId() == QMetaType::QDate ? v.toDate()
                                                  : QDate::fromString(v.toString(), Qt::ISODate);
        };
        return asDate(a) == asDate(b);
    }
    // Texts compare with the caller's case sensitivity here, unlike in sorting.
    return a.toString().compare(b.toString(), cs) == 0;
}

} // namespace

RecordsetPtr Recordset::openTable(const ConnectionPtr &connection, const QString &table,
                                  DbStatus *status) {
    // The table is looked up as for a read on first use, but the rows are then read at once.
    RecordsetPtr r = openTableOnFirstUse(connection, table, status);
    if (!r)
        return nullptr;
    // The flag is cleared before load, so the rows are read now and not again on first use.
    r->pending_ = false;
    const DbStatus st = r->load();
    if (status)
        *status = st;
    return st ? r : nullptr;
}

RecordsetPtr Recordset::openTableOnFirstUse(const ConnectionPtr &connection, const QString &table,
                                            DbStatus *status) {
    auto fail = [&](DbStatus st) -> RecordsetPtr {
        if (status)
            *status = st;
        return nullptr;
    };
    if (!connection || !connection->isOpen())
        return fail(notOpen());
    // Only a table the file holds is named in the statement.
    DbStatus st;
    // The name is matched without case and the file's own spelling is kept, so a request for
    // "clients" finds a table stored as "Clients"; the engine's internal sqlite_ tables are never
    // offered.
    const QVariant name = connection->scalar(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name=? "
                       "COLLATE NOCASE AND name NOT LIKE 'sqlite_%'"),
        {table}, &st);
    if (!st)
        return fail(st);
    // When no table matches there is no row, which scalar returns as an invalid QVariant.
    if (!name.isValid())
        return fail(DbStatus::failure(DbError::UnknownQuery,
                                      QStringLiteral("The plan has no table %1.").arg(table)));
    RecordsetPtr r(new Recordset);
    r->connection_ = connection;
    r->table_ = name.toString();
    // Column 0 is the rowid, which load leaves out of the fields; ordering by rowid gives the same
    // order on every read.
    r->sql_ = QStringLiteral("SELECT rowid, * FROM main.%1 ORDER BY rowid").arg(quoted(r->table_));
    // No statement runs yet: readNow reads the rows and clears the flag.
    r->pending_ = true;
    if (status)
        *status = st;
    return r;
}

void Recordset::readNow() {
    pending_ = false;
    // readNow gives no status back, so a failure is kept in last_ for the caller to find.
    if (const DbStatus st = load(); !st)
        last_ = st;
}

RecordsetPtr Recordset::openSql(const ConnectionPtr &connection, const QString &sql,
                                const QVariantList &params, DbStatus *status) {
    if (!connection || !connection->isOpen()) {
        if (status)
            *status = notOpen();
        return nullptr;
    }
    RecordsetPtr r(new Recordset);
    r->connection_ = connection;
    // The statement is not checked here; load refuses one that writes.
    r->sql_ = sql;
    r->params_ = params;
    const DbStatus st = r->load();
    if (status)
        *status = st;
    return st ? r : nullptr;
}

RecordsetPtr Recordset::openCommand(const CommandPtr &command, DbStatus *status) {
    if (!command || !command->connection() || !command->connection()->isOpen()) {
        if (status)
            *status = notOpen();
        return nullptr;
    }
    RecordsetPtr r(new Recordset);
    r->connection_ = command->connection();
    // Keeping the command makes each load take the values bound at that moment, so a requery after
    // rebinding reads with the new ones.
    r->command_ = command;
    r->sql_ = command->sql();
    const DbStatus st = r->load();
    if (status)
        *status = st;
    return st ? r : nullptr;
}

DbStatus Recordset::load() {
    // A staged edit never survives a reload, since the row it belonged to may be gone.
    editMode_ = Edit::None;
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen())
        return notOpen();
    if (command_) {
        const DbStatus st = command_->boundValues(&params_);
        if (!st)
            return st;
    }
    sqlite3 *db = EngineAccess::handle(*c);
    Statement stmt;
    DbStatus st = stmt.prepare(db, sql_);
    // A prepare that succeeds but yields no statement means the text held only whitespace or
    // comments.
    if (st && !stmt.get())
        st = DbStatus::failure(DbError::Sql, QStringLiteral("There is no statement to run."));
    if (!st)
        return st;
    // A statement that would write is refused before it is ever stepped.
    if (!sqlite3_stmt_readonly(stmt.get()))
        return DbStatus::failure(DbError::Sql, QStringLiteral("A recordset reads rows only."));
    int first = table_.isEmpty() ? 0 : 1; // column 0 of a table is its rowid
    // A table read always has table rows; for a query rowsAreTableRows decides, and the reason it
    // gives when it refuses is kept in notTableRows_ for notUpdatableReason.
    tableRows_ = !table_.isEmpty() || rowsAreTableRows(sql_, &notTableRows_);
    if (table_.isEmpty() && tableRows_) {
        // A query over one table also reads each row's rowid, so that a row written back is
        // found exactly, whatever the query's condition left out.
        static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\s+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = select.match(sql_);
        QString base;
        bool single = m.hasMatch();
        // Columns from other databases, or computed by expressions, carry no table and are passed
        // over; a second, different table among the rest ends the search with no single base
        // table.
        for (int i = 0; single && i < sqlite3_column_count(stmt.get()); ++i) {
            const char *dbName = sqlite3_column_database_name(stmt.get(), i);
            const QString t = QString::fromUtf8(sqlite3_column_table_name(stmt.get(), i));
            if (!dbName || qstrcmp(dbName, "main") != 0 || t.isEmpty())
                continue;
            if (base.isEmpty())
                base = t;
            else if (base.compare(t, Qt::CaseInsensitive) != 0)
                single = false;
        }
        if (single && !base.isEmpty()) {
            Statement withRowid;
            // "SELECT name FROM clients WHERE ...", for example, becomes "SELECT " plus quoted
            // clients plus ".rowid, name FROM clients WHERE ...", with the rest of the text
            // unchanged.
            const QString rewritten = QStringLiteral("SELECT ") + quoted(base) +
                                      QStringLiteral(".rowid, ") + sql_.mid(m.capturedEnd());
            // The rewrite is kept only if it prepares and adds exactly one column; a text such as
            // "SELECT DISTINCT a ..." would become "SELECT t.rowid, DISTINCT a ...", which does
            // not prepare, so the original statement would stay and its rows would be found by
            // their values.
            if (withRowid.prepare(db, rewritten).ok() && withRowid.get() &&
                sqlite3_column_count(withRowid.get()) == sqlite3_column_count(stmt.get()) + 1) {
                // After the swap, the original statement is finalized when withRowid goes out of
                // scope.
                stmt.swap(withRowid);
                first = 1;
            }
        }
    }
    // Binding comes after the choice of statement, because a rewritten statement replaces the
    // original and needs the values bound to it.
    if (!(st = stmt.bind(params_)))
        return st;
    // rowids_ records whether column 0 was read as a rowid, for rowId() and for finding rows when
    // writing.
    rowids_ = first == 1;
    const int columns = sqlite3_column_count(stmt.get());
    std::vector<Field> fields;
    for (int i = first; i < columns; ++i) {
        Field f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
        // Only a column taken straight from a table has a declared type; an expression stays
        // untyped, and its values are shown as stored.
        if (const char *decl = sqlite3_column_decltype(stmt.get(), i)) {
            f.typed = true;
            f.type = columnTypeFromDecl(QString::fromUtf8(decl), &f.size);
        }
        const char *dbName = sqlite3_column_database_name(stmt.get(), i);
        // The origin is recorded only for the main database, so columns of any other database are
        // never written back.
        if (dbName && qstrcmp(dbName, "main") == 0) {
            f.originTable = QString::fromUtf8(sqlite3_column_table_name(stmt.get(), i));
            f.originColumn = QString::fromUtf8(sqlite3_column_origin_name(stmt.get(), i));
        }
        fields.push_back(f);
    }
    std::vector<Row> rows;
    int rc = SQLITE_DONE;
    while ((rc = stmt.step()) == SQLITE_ROW) {
        Row row;
        if (first == 1)
            row.rowid = sqlite3_column_int64(stmt.get(), 0);
        row.raw.reserve(columns - first);
        for (int i = first; i < columns; ++i)
            row.raw.append(columnValue(stmt.get(), i));
        rows.push_back(std::move(row));
    }
    // A failure midway leaves the previous fields and rows in place, because the members are
    // replaced only after every row is read.
    if (rc != SQLITE_DONE)
        return engineStatus(db, rc);
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    open_ = true;
    rebuildView();
    // The sort is applied again from its text, because field indices can differ after a reload; a
    // sort naming a field the new statement lacks makes load fail after the rows are already in
    // place.
    if (!sort_.isEmpty() && !(st = setSort(sort_)))
        return st;
    // The cursor goes to the first row of the view; with no rows, 0 is also the position past the
    // end.
    pos_ = 0;
    return DbStatus::success();
}

DbStatus Recordset::requery() {
    // Only a recordset with no fields and no statement text is refused here.
    if (!open_ && fields_.empty() && sql_.isEmpty())
        return notOpen();
    if (pending_) // not read yet: its first use reads the rows as they are then
        return DbStatus::success();
    return load();
}

void Recordset::close() {
    // Fields, statement text, parameters, filter and sort all stay, so requery can read again
    // after close.
    open_ = false;
    pending_ = false;
    rows_.clear();
    view_.clear();
    pos_ = -1;
    editMode_ = Edit::None;
}

void Recordset::rebuildView() {
    view_.clear();
    for (int i = 0; i < int(rows_.size()); ++i) {
        // Deleted rows stay in rows_, so the indices held in view_ remain valid, but they never
        // appear in the view.
        if (rows_[i].deleted)
            continue;
        if (filter_) {
            // While the filter runs, currentRow() gives this row, so the filter reads it through
            // value() like any other row.
            probe_ = i;
            const bool keep = filter_(*this);
            probe_ = -1;
            if (!keep)
                continue;
        }
        view_.push_back(i);
    }
}

int Recordset::absolutePosition() const {
    readPending();
    // Positions are 1-based: the first row is 1, and 0 means before the first row or after the
    // last.
    return bof() || eof() ? 0 : pos_ + 1;
}

void Recordset::moveFirst() {
    readPending();
    editMode_ = Edit::None;
    pos_ = 0;
}

void Recordset::moveLast() {
    readPending();
    editMode_ = Edit::None;
    // An empty view gives 0, which is then also the position past the end.
    pos_ = view_.empty() ? 0 : int(view_.size()) - 1;
}

void Recordset::moveNext() {
    move(1);
}

void Recordset::movePrevious() {
    move(-1);
}

void Recordset::move(int rows) {
    readPending();
    editMode_ = Edit::None;
    if (view_.empty())
        return;
    const int count = int(view_.size());
    // The cursor stays between -1 (before the first row) and the row count (after the last): with
    // three rows and the cursor at 2, move(5) stops at 3.
    pos_ = std::clamp(pos_ + rows, -1, count);
}

void Recordset::setAbsolutePosition(int position) {
    readPending();
    editMode_ = Edit::None;
    // A position outside 1..count puts the cursor past the end: with five rows, both 0 and 7 give
    // 5.
    pos_ = position >= 1 && position <= int(view_.size()) ? position - 1 : int(view_.size());
}

QString Recordset::fieldName(int index) const {
    readPending();
    return index >= 0 && index < int(fields_.size()) ? fields_[index].name : QString();
}

int Recordset::fieldIndex(const QString &name) const {
    readPending();
    // Names compare without case, and the first match wins.
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Recordset::Row *Recordset::currentRow() const {
    // A probe in progress takes precedence over the cursor.
    if (probe_ >= 0)
        return &rows_[probe_];
    if (pos_ < 0 || pos_ >= int(view_.size()))
        return nullptr;
    return &rows_[view_[pos_]];
}

qint64 Recordset::rowId() const {
    readPending();
    const Row *row = currentRow();
    // A query whose rows are found by their values has no rowid to give, and returns -1.
    return row && rowids_ && !row->deleted ? row->rowid : -1;
}

Recordset::Row *Recordset::currentRow() {
    // Shares the const lookup, probe included.
    return const_cast<Row *>(static_cast<const Recordset *>(this)->currentRow());
}

QVariant Recordset::convert(const Field &f, const QVariant &raw) const {
    // A stored NULL stays Null whatever the field's type.
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    if (!f.typed)
        return raw;
    switch (f.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return raw.typeId() == QMetaType::QString ? raw : QVariant(raw.toString());
    case ColumnType::Long:
    case ColumnType::Integer:
        // A whole double in an integer column is given as an int, so 42.0 becomes 42; 42.5, or a
        // value beyond the int range, is given unchanged.
        if (raw.typeId() == QMetaType::Double) {
            const double d = raw.toDouble();
            if (d == double(qint64(d)) && d >= -2147483648.0 && d <= 2147483647.0)
                return QVariant(int(d));
        }
        return raw;
    case ColumnType::Single:
    case ColumnType::Double:
        if (isNumber(raw))
            return QVariant(raw.toDouble());
        return raw;
    case ColumnType::Date: {
        const QString t = raw.toString();
        // Only the first ten characters are parsed, so a date-time text keeps its day; text that
        // is not a date is shown unchanged.
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : raw;
    }
    case ColumnType::YesNo:
        if (isNumber(raw))
            return QVariant(raw.toDouble() != 0);
        // Text is read as an integer: "1" gives true, while "yes" does not parse and gives false.
        return QVariant(raw.toString().toInt() != 0);
    }
    return raw;
}

QVariant Recordset::value(int index) const {
    readPending();
    if (index < 0 || index >= int(fields_.size())) {
        // last_ is written from const methods, so it holds the latest failure of a read that
        // returns only a value.
        last_ = DbStatus::failure(DbError::UnknownField, QStringLiteral("No such field."));
        return QVariant();
    }
    // While an edit is staged and no probe runs, a field already set shows its staged value; in an
    // add, an unset field shows Null; in a change, an unset field falls through to the row as
    // read.
    if (probe_ < 0 && editMode_ != Edit::None && index < int(editSet_.size())) {
        if (editSet_[index])
            return convert(fields_[index], editValues_.at(index));
        if (editMode_ == Edit::Add)
            return QVariant();
    }
    const Row *row = currentRow();
    if (!row) {
        last_ =
            DbStatus::failure(DbError::NoCurrentRow, QStringLiteral("There is no current row."));
        return QVariant();
    }
    return convert(fields_[index], row->raw.at(index));
}

QVariant Recordset::value(const QString &name) const {
    const int i = fieldIndex(name);
    if (i < 0) {
        last_ = DbStatus::failure(DbError::UnknownField,
                                  QStringLiteral("There is no field %1.").arg(name));
        return QVariant();
    }
    return value(i);
}

bool Recordset::find(const QString &column, const QVariant &value, bool fromFirst,
                     Qt::CaseSensitivity cs) {
    const int i = fieldIndex(column);
    if (i < 0) {
        last_ = DbStatus::failure(DbError::UnknownField,
                                  QStringLiteral("There is no field %1.").arg(column));
        pos_ = int(view_.size());
        return false;
    }
    // The match reads through value(), which under the probe gives each candidate row's converted
    // value.
    return find([&](const Recordset &r) { return equalValues(r.value(i), value, cs); }, fromFirst);
}

bool Recordset::find(const std::function<bool(const Recordset &)> &match, bool fromFirst) {
    readPending();
    editMode_ = Edit::None;
    const int count = int(view_.size());
    // The search starts at the current row itself, not at the one after it; a cursor before the
    // first row starts at the first.
    for (int p = fromFirst ? 0 : std::max(pos_, 0); p < count; ++p) {
        probe_ = view_[p];
        const bool hit = match(*this);
        probe_ = -1;
        if (hit) {
            pos_ = p;
            return true;
        }
    }
    // With no match, the cursor goes past the end.
    pos_ = count;
    return false;
}

void Recordset::setFilter(const std::function<bool(const Recordset &)> &keep) {
    readPending();
    editMode_ = Edit::None;
    // A null filter keeps every row that is not deleted.
    filter_ = keep;
    rebuildView();
    // The rebuilt view comes back in the order of rows_, so the sort must be applied again.
    applySort();
    pos_ = 0;
}

void Recordset::clearFilter() {
    readPending();
    setFilter(nullptr);
}

DbStatus Recordset::setSort(const QString &orderBy) {
    readPending();
    editMode_ = Edit::None;
    std::vector<SortKey> keys;
    for (const QString &part : orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Each comma-separated part is a field name with an optional last word ASC or DESC:
        // "Client, [Due date] desc" sorts by Client ascending, then by "Due date" descending.
        QStringList words = part.simplified().split(QLatin1Char(' '));
        bool descending = false;
        if (words.size() > 1 &&
            (words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ||
             words.last().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)) {
            descending = words.takeLast().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        }
        QString name = words.join(QLatin1Char(' '));
        // Square brackets around a name are taken off, so that a name with spaces can be given.
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        const int f = fieldIndex(name);
        // An unknown field fails before sort_ changes, so the sort already in force stays as it
        // was.
        if (f < 0)
            return DbStatus::failure(DbError::UnknownField,
                                     QStringLiteral("There is no field %1.").arg(name));
        keys.push_back({f, descending});
    }
    // The text is kept so that load can apply it again to freshly read rows.
    sort_ = orderBy.trimmed();
    sortKeys_ = std::move(keys);
    rebuildView();
    applySort();
    pos_ = 0;
    return DbStatus::success();
}

void Recordset::applySort() {
    if (sortKeys_.empty())
        return;
    // stable_sort keeps rows with equal keys in their read order; values are converted to the
    // field's type first, so dates compare as dates and numbers as numbers.
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
        for (const SortKey &k : sortKeys_) {
            const Field &f = fields_[k.field];
            const int c = compareValues(convert(f, rows_[a].raw.at(k.field)),
                                        convert(f, rows_[b].raw.at(k.field)));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// Turns a caller's value into what is written for field `f`, or sets `status` to a failure and
// returns Null.
QVariant Recordset::toStored(const Field &f, const QVariant &value, DbStatus *status) const {
    *status = DbStatus::success();
    if (!value.isValid() || value.isNull())
        return QVariant();
    auto bad = [&](const QString &what) {
        *status =
            DbStatus::failure(DbError::Constraint,
                              QStringLiteral("%1 is not a valid value for %2.").arg(what, f.name));
        return QVariant();
    };
    auto dateText = [](const QVariant &v) {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(Qt::ISODate);
        return QString();
    };
    if (!f.typed) {
        // An untyped column stores a bool as 1 or 0, and a date as yyyy-MM-dd text.
        if (value.typeId() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1 : 0);
        if (const QString d = dateText(value); !d.isEmpty())
            return d;
        return value;
    }
    switch (f.type) {
    case ColumnType::Text:
    case ColumnType::Memo: {
        QString t = dateText(value);
        if (t.isEmpty())
            t = value.toString();
        // The length is counted in code points, so a character outside the basic plane counts
        // once, not as two UTF-16 units.
        if (f.type == ColumnType::Text && f.size > 0 && t.toUcs4().size() > f.size) {
            *status = DbStatus::failure(DbError::TextTooLong,
                                        QStringLiteral("The text for %1 is longer than %2 "
                                                       "characters.")
                                            .arg(f.name)
                                            .arg(f.size));
            return QVariant();
        }
        return t;
    }
    case ColumnType::Long:
    case ColumnType::Integer: {
        if (value.typeId() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1 : 0);
        bool ok = false;
        // A double is rounded to the nearest whole number, so 2.5 gives 3; any other value must
        // convert, so "12" gives 12 while "abc" is refused as a Constraint failure.
        const qlonglong n = value.typeId() == QMetaType::Double ? qRound64(value.toDouble())
                                                                : value.toLongLong(&ok);
        if (value.typeId() != QMetaType::Double && !ok)
            return bad(value.toString());
        return QVariant(n);
    }
    case ColumnType::Single:
    case ColumnType::Double: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return bad(value.toString());
        return QVariant(d);
    }
    case ColumnType::Date: {
        QString t = dateText(value);
        if (t.isEmpty()) {
            // Text must be a yyyy-MM-dd date; it is parsed and written back in that same form.
            const QDate d = QDate::fromString(value.toString(), Qt::ISODate);
            if (!d.isValid())
                return bad(value.toString());
            t = d.toString(Qt::ISODate);
        }
        return t;
    }
    case ColumnType::YesNo:
        if (isNumber(value))
            return QVariant(value.toDouble() != 0 ? 1 : 0);
        return QVariant(value.toBool() ? 1 : 0);
    }
    return value;
}

DbStatus Recordset::addNew() {
    readPending();
    if (!open_)
        return notOpen();
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen())
        return notOpen();
    // A consult connection refuses an add before any edit is staged.
    if (c->readOnly())
        return consultRefuses();
    if (!updatable())
        return notUpdatable();
    editMode_ = Edit::Add;
    // Every field starts Null and unset, so a field left unset is left out of the INSERT and takes
    // the table's default.
    editValues_ = QVariantList(int(fields_.size()));
    editSet_.assign(fields_.size(), false);
    return DbStatus::success();
}

DbStatus Recordset::setValue(const QString &name, const QVariant &value) {
    readPending();
    const int i = fieldIndex(name);
    if (i < 0)
        return DbStatus::failure(DbError::UnknownField,
                                 QStringLiteral("There is no field %1.").arg(name));
    // The first setValue on a row starts a change with a copy of the row's values as read; later
    // calls add to the same staged edit.
    if (editMode_ == Edit::None) {
        const Row *row = currentRow();
        if (!row)
            return DbStatus::failure(DbError::NoCurrentRow,
                                     QStringLiteral("There is no current row."));
        editMode_ = Edit::Change;
        editValues_ = row->raw;
        editSet_.assign(fields_.size(), false);
    }
    DbStatus st;
    const QVariant stored = toStored(fields_[i], value, &st);
    // A refused value leaves the staged values as they were, though a change begun by this call
    // stays begun.
    if (!st)
        return st;
    editValues_[i] = stored;
    editSet_[i] = true;
    return DbStatus::success();
}

void Recordset::cancelUpdate() {
    // The staged values are simply ignored from now on; the next edit starts afresh.
    editMode_ = Edit::None;
}

QString Recordset::baseTable() const {
    if (!table_.isEmpty())
        return table_;
    if (!tableRows_)
        return QString(); // a row stands for several rows of its tables, or for none
    QString base;
    for (const Field &f : fields_) {
        // Fields with no origin, such as computed columns, do not count against a single base
        // table.
        if (f.originTable.isEmpty())
            continue;
        if (base.isEmpty())
            base = f.originTable;
        else if (base.compare(f.originTable, Qt::CaseInsensitive) != 0)
            return QString(); // a join of several tables' columns: not written back
    }
    return base;
}

QString Recordset::notUpdatableReason() const {
    if (updatable())
        return QString();
    if (!tableRows_)
        return notTableRows_;
    return QStringLiteral("its columns are not those of one table");
}

DbStatus Recordset::notUpdatable() const {
    return DbStatus::failure(
        DbError::NotUpdatable,
        QStringLiteral("This list cannot be written to: %1.").arg(notUpdatableReason()));
}

DbStatus Recordset::update() {
    readPending();
    if (editMode_ == Edit::None)
        return DbStatus::success();
    // The edit ends even when the write fails, so a refused edit has to be staged again.
    const DbStatus st = editMode_ == Edit::Add ? writeAdd() : writeChange();
    editMode_ = Edit::None;
    return st;
}

// Builds the WHERE clause that picks out `row` as it was read, for an UPDATE or a DELETE; each
// base-table column is compared with IS, so a NULL matches only NULL.
DbStatus Recordset::rowCondition(const Row &row, QString *where, QVariantList *params) const {
    const QString base = baseTable();
    QStringList terms;
    params->clear();
    for (int i = 0; i < int(fields_.size()); ++i) {
        const Field &f = fields_[i];
        if (f.originColumn.isEmpty() || f.originTable.compare(base, Qt::CaseInsensitive) != 0)
            continue;
        // The stored value exactly: texts compared with their case.
        terms << QStringLiteral("%1 IS ?").arg(quoted(f.originColumn) +
                                               QStringLiteral(" COLLATE BINARY"));
        params->append(row.raw.at(i));
    }
    // With a rowid, the row must also still hold every value as read, so the clause matches
    // nothing once another station has changed any of those columns.
    if (row.rowid >= 0) {
        terms.prepend(QStringLiteral("rowid = ?"));
        params->prepend(QVariant(qlonglong(row.rowid)));
        *where = terms.join(QStringLiteral(" AND "));
    } else {
        // Without a rowid, the subquery takes the first row, by rowid, that holds all the values,
        // so of two identical rows only one is changed or deleted.
        if (terms.isEmpty())
            return DbStatus::failure(DbError::Sql,
                                     QStringLiteral("This list cannot be written back."));
        *where = QStringLiteral("rowid = (SELECT rowid FROM main.%1 WHERE %2 ORDER BY rowid "
                                "LIMIT 1)")
                     .arg(quoted(base), terms.join(QStringLiteral(" AND ")));
    }
    return DbStatus::success();
}

// Reads the base-table columns of `row` again by its rowid, so that values set or converted by the
// engine, such as defaults, are what the recordset shows.
DbStatus Recordset::reread(Row &row) {
    const ConnectionPtr c = connection();
    const QString base = baseTable();
    QStringList cols;
    std::vector<int> idx;
    for (int i = 0; i < int(fields_.size()); ++i) {
        const Field &f = fields_[i];
        if (f.originColumn.isEmpty() || f.originTable.compare(base, Qt::CaseInsensitive) != 0)
            continue;
        cols << quoted(f.originColumn);
        idx.push_back(i);
    }
    if (cols.isEmpty())
        return DbStatus::success();
    sqlite3 *db = EngineAccess::handle(*c);
    Statement stmt;
    DbStatus st = stmt.prepare(db, QStringLiteral("SELECT %1 FROM main.%2 WHERE rowid = ?")
                                       .arg(cols.join(QLatin1Char(',')), quoted(base)));
    if (st)
        st = stmt.bind({QVariant(qlonglong(row.rowid))});
    if (!st)
        return st;
    const int rc = stmt.step();
    if (rc == SQLITE_ROW)
        for (int k = 0; k < int(idx.size()); ++k)
            row.raw[idx[k]] = columnValue(stmt.get(), k);
    // A row that is no longer there (SQLITE_DONE) leaves the values as they were, and still counts
    // as success.
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? DbStatus::success() : engineStatus(db, rc);
}

DbStatus Recordset::editedColumns(const QString &base, QStringList *columns,
                                  QVariantList *values) const {
    for (int i = 0; i < int(fields_.size()); ++i) {
        // Only fields set in this edit are written; a set field that is computed or comes from
        // another table fails the whole write before anything runs.
        if (!editSet_[i])
            continue;
        const Field &f = fields_[i];
        if (f.originColumn.isEmpty() || f.originTable.compare(base, Qt::CaseInsensitive) != 0)
            return DbStatus::failure(DbError::NotUpdatable,
                                     QStringLiteral("The field %1 cannot be written.").arg(f.name));
        *columns << quoted(f.originColumn);
        *values << editValues_.at(i);
    }
    return DbStatus::success();
}

DbStatus Recordset::writeReturningRowid(const QString &sql, const QVariantList &values,
                                        qint64 *rowid) {
    *rowid = -1;
    const ConnectionPtr c = connection();
    // Tested here too, because a change begun by setValue is not checked against consult mode
    // before update.
    if (c->readOnly())
        return consultRefuses();
    sqlite3 *db = EngineAccess::handle(*c);
    Statement stmt;
    // RETURNING rowid gives the rowid of each row written; an UPDATE that matches no row returns
    // none, and `rowid` stays -1.
    DbStatus st = stmt.prepare(db, sql + QStringLiteral(" RETURNING rowid"));
    if (st)
        st = stmt.bind(values);
    if (!st)
        return st;
    int rc = SQLITE_DONE;
    while ((rc = stmt.step()) == SQLITE_ROW)
        *rowid = sqlite3_column_int64(stmt.get(), 0);
    return rc == SQLITE_DONE ? DbStatus::success() : engineStatus(db, rc);
}

DbStatus Recordset::writeAdd() {
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen())
        return notOpen();
    const QString base = baseTable();
    if (base.isEmpty())
        return notUpdatable();
    QStringList cols;
    QVariantList values;
    DbStatus st = editedColumns(base, &cols, &values);
    if (!st)
        return st;
    const QStringList marks(cols.size(), QStringLiteral("?"));
    const QString sql =
        cols.isEmpty()
            ? QStringLiteral("INSERT INTO main.%1 DEFAULT VALUES").arg(quoted(base))
            : QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                  .arg(quoted(base), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    Row row;
    st = writeReturningRowid(sql, values, &row.rowid);
    if (!st)
        return st;
    // Values start as Null and are filled from the table by reread, so defaults show as they were
    // stored.
    row.raw = QVariantList(int(fields_.size()));
    st = reread(row);
    if (table_.isEmpty() && !rowids_)
        row.rowid = -1; // rows of this query are found by their values, as when read
    // The new row goes at the end of the view, whatever the filter and sort, and the cursor moves
    // to it.
    rows_.push_back(row);
    view_.push_back(int(rows_.size()) - 1);
    pos_ = int(view_.size()) - 1;
    // The row is in the file even when reread fails; that status only says its values shown may
    // not be current.
    return st;
}

DbStatus Recordset::writeChange() {
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen())
        return notOpen();
    Row *row = currentRow();
    if (!row)
        return DbStatus::failure(DbError::NoCurrentRow, QStringLiteral("There is no current row."));
    const QString base = baseTable();
    if (base.isEmpty())
        return notUpdatable();
    QStringList sets;
    QVariantList values;
    DbStatus st = editedColumns(base, &sets, &values);
    if (!st)
        return st;
    // A change that sets no field writes nothing, and succeeds.
    if (sets.isEmpty())
        return DbStatus::success();
    for (QString &set : sets)
        set += QStringLiteral(" = ?");
    QString where;
    QVariantList whereParams;
    st = rowCondition(*row, &where, &whereParams);
    if (!st)
        return st;
    // The written row's rowid, to read it back as it now stands.
    qint64 rowid = -1;
    st = writeReturningRowid(QStringLiteral("UPDATE main.%1 SET %2 WHERE %3")
                                 .arg(quoted(base), sets.join(QLatin1Char(',')), where),
                             values + whereParams, &rowid);
    if (!st)
        return st;
    // No rowid returned means the WHERE clause found no row that still holds the values as read.
    if (rowid < 0)
        return DbStatus::failure(DbError::RowChanged,
                                 QStringLiteral("The row was changed or deleted at another "
                                                "station meanwhile; it was not written."));
    Row fresh = *row;
    // The copy is read back by the returned rowid, so a row found by its values is also read
    // exactly; the row itself keeps its own rowid, which is -1 for such a row.
    fresh.rowid = rowid;
    st = reread(fresh);
    row->raw = fresh.raw; // the values as they now stand are the originals of the next write
    return st;
}

DbStatus Recordset::deleteCurrent() {
    readPending();
    editMode_ = Edit::None;
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen())
        return notOpen();
    Row *row = currentRow();
    if (!row)
        return DbStatus::failure(DbError::NoCurrentRow, QStringLiteral("There is no current row."));
    const QString base = baseTable();
    if (base.isEmpty())
        return notUpdatable();
    QString where;
    QVariantList params;
    DbStatus st = rowCondition(*row, &where, &params);
    if (!st)
        return st;
    int changed = 0;
    // `changed` receives the number of rows deleted, which is 0 when the row no longer matches.
    st = c->execute(QStringLiteral("DELETE FROM main.%1 WHERE %2").arg(quoted(base), where), params,
                    &changed);
    if (!st)
        return st;
    if (changed == 0)
        return DbStatus::failure(DbError::RowChanged,
                                 QStringLiteral("The row was changed or deleted at another "
                                                "station meanwhile; it was not deleted."));
    // The row stays in rows_, marked as deleted, so the other rows' indices in view_ stay valid.
    row->deleted = true;
    // Removing the entry leaves pos_ on the following row, or past the end when the last row was
    // deleted.
    view_.erase(view_.begin() + pos_);
    return DbStatus::success();
}

} // namespace qdl
