#pragma once
// A static snapshot of rows for its caller, with the navigation and editing the windows use.
// Rows are read when the recordset opens and at every requery(); a write made through it goes
// to the file at once and shows in it; writes by others show after requery().
//
// Writing back: a recordset on a table, or on a query over one table, writes by the row's
// rowid (read along with the row) and checks the row's original values; a query the engine
// cannot read rowids for finds its row by the original values of its columns. Either way a row
// that changed or went since it was read is not written: RowChanged. A recordset whose rows are
// not single rows of one table is read only (NotUpdatable): a grouped or aggregate query, a
// compound select (UNION...), a DISTINCT list, a query reading such a one, and a join whose
// columns come from several tables; a computed column is never written. Moving to another row
// forgets a change not yet written with update().
//
// Each call answers once: the operations that can fail return a DbStatus; value(), find() and
// the moves, which answer something else, leave why they gave nothing in lastStatus().
#include "core/platform/db/ColumnInfo.h"
#include "core/platform/db/Connection.h"

#include <QStringList>
#include <vector>

namespace qdl {

class Recordset {
public:
    // All rows of `table` in the table's order (rowid order).
    [[nodiscard]] static RecordsetPtr openTable(const ConnectionPtr &connection,
                                                const QString &table, DbStatus *status);
    // The same, with the rows read when it is first used rather than now: a large table that
    // may never be walked costs nothing to open. A reading that fails then leaves it empty, with
    // why in lastStatus().
    [[nodiscard]] static RecordsetPtr openTableOnFirstUse(const ConnectionPtr &connection,
                                                          const QString &table, DbStatus *status);
    // The rows of a text of the program with its parameters by position.
    [[nodiscard]] static RecordsetPtr openSql(const ConnectionPtr &connection, const QString &sql,
                                              const QVariantList &params, DbStatus *status);
    // The rows of a command (Command::open does the same); requery() runs it again with the
    // command's parameter values of that moment.
    [[nodiscard]] static RecordsetPtr openCommand(const CommandPtr &command, DbStatus *status);

    // Reads again (one opened on first use and not used yet waits for that use); keeps
    // Filter/Sort; goes to the first row.
    DbStatus requery();
    void close(); // empties it; isOpen() false
    bool isOpen() const { return open_ || pending_; }
    // Why the last value() or find() gave nothing.
    DbStatus lastStatus() const { return last_; }
    // Whether a change can be written back (see above); when not, why.
    bool updatable() const { return !baseTable().isEmpty(); }
    QString notUpdatableReason() const;

    // Navigation over the rows that pass the filter, in the sort order.
    bool bof() const {
        readPending();
        return pos_ < 0 || view_.empty();
    }
    bool eof() const {
        readPending();
        return pos_ >= int(view_.size()) || view_.empty();
    }
    int recordCount() const {
        readPending();
        return int(view_.size());
    }
    int absolutePosition() const; // 1 for the first row; 0 at BOF or EOF
    void moveFirst();
    void moveLast();
    void moveNext();                        // to EOF after the last row
    void movePrevious();                    // to BOF before the first row
    void move(int rows);                    // relative to the current row, stopping at BOF or EOF
    void setAbsolutePosition(int position); // 1-based; out of range goes to EOF

    // Fields of the current row, by name without case or by index. Null, unknown field or no
    // current row: an invalid QVariant (lastStatus() says which).
    int fieldCount() const {
        readPending();
        return int(fields_.size());
    }
    QString fieldName(int index) const;
    int fieldIndex(const QString &name) const; // -1 when none
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    bool isNull(const QString &name) const { return !value(name).isValid(); }
    // The identity of the current row in its table (its rowid), so that a window can write
    // that very row back later; -1 when there is no current row or the rows carry none.
    qint64 rowId() const;

    // Moves to the first row at or after the current one (from the first row when `fromFirst`)
    // whose `column` equals `value` (texts compared without case unless told otherwise). false
    // and EOF when none.
    bool find(const QString &column, const QVariant &value, bool fromFirst = false,
              Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // The same with a test of the current row.
    bool find(const std::function<bool(const Recordset &)> &match, bool fromFirst = false);

    // Shows only the rows for which `keep` (called with the recordset on the row) is true, and
    // goes to the first of them; clearFilter() shows all again.
    void setFilter(const std::function<bool(const Recordset &)> &keep);
    void clearFilter();
    // Orders the rows like "Nom, Date_Deb DESC" (texts without case); empty: the read order.
    DbStatus setSort(const QString &orderBy);

    // Editing: addNew() starts a new row, setValue() fills the new row or changes the current
    // one, update() writes it, cancelUpdate() forgets it. deleteCurrent() deletes the current
    // row from the file and the snapshot and goes to the next row (EOF after the last).
    DbStatus addNew();
    DbStatus setValue(const QString &name, const QVariant &value);
    DbStatus update();
    void cancelUpdate();
    bool editing() const { return editMode_ != Edit::None; }
    DbStatus deleteCurrent();

    ConnectionPtr connection() const { return connection_.lock(); }

private:
    struct Field {
        QString name;
        ColumnType type = ColumnType::Text;
        int size = 0;
        bool typed = false;  // declared type known: values converted to the plan's types
        QString originTable; // table and column it is read from; empty for a computed column
        QString originColumn;
    };
    struct Row {
        qint64 rowid = -1; // -1 when not read from a table directly
        QVariantList raw;  // values as stored
        bool deleted = false;
    };
    enum class Edit { None, Add, Change };
    struct SortKey {
        int field;
        bool descending;
    };

    Recordset() = default;
    DbStatus load();
    // Reads the rows of a recordset opened on first use, once.
    void readPending() const {
        if (pending_)
            const_cast<Recordset *>(this)->readNow();
    }
    void readNow();
    void rebuildView();
    void applySort(); // orders the view by sortKeys_
    const Row *currentRow() const;
    Row *currentRow();
    QVariant convert(const Field &f, const QVariant &raw) const;
    QVariant toStored(const Field &f, const QVariant &value, DbStatus *status) const;
    QString baseTable() const;
    // The fields set by the current edit: their quoted columns of `base` and their values;
    // fails when one of them is not a column of that table.
    DbStatus editedColumns(const QString &base, QStringList *columns, QVariantList *values) const;
    DbStatus notUpdatable() const;
    // Runs an INSERT or UPDATE of one row and gives the rowid it wrote (-1: none).
    DbStatus writeReturningRowid(const QString &sql, const QVariantList &values, qint64 *rowid);
    DbStatus writeAdd();
    DbStatus writeChange();
    DbStatus rowCondition(const Row &row, QString *where, QVariantList *params) const;
    DbStatus reread(Row &row);

    std::weak_ptr<Connection> connection_;
    CommandPtr command_;
    QString sql_;
    QVariantList params_;
    QString table_;         // set for a recordset on a table
    bool rowids_ = false;   // the rows carry their table's rowid
    bool tableRows_ = true; // each row is one row of the tables the query reads
    QString notTableRows_;  // why it is not
    bool open_ = false;
    bool pending_ = false; // opened on first use, not read yet
    std::vector<Field> fields_;
    std::vector<Row> rows_;
    std::vector<int> view_; // indexes into rows_ after filter and sort
    int pos_ = -1;
    std::function<bool(const Recordset &)> filter_;
    QString sort_;
    std::vector<SortKey> sortKeys_;
    Edit editMode_ = Edit::None;
    QVariantList editValues_;
    std::vector<bool> editSet_;
    mutable DbStatus last_;
    int probe_ = -1; // the row a filter or sort test looks at (index into rows_), -1: current
};

} // namespace qdl
