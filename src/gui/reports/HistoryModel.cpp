/*
 * A two-column table model that reads booking rows straight from a list it does not own. setRows
 * swaps in the list, the column titles and the date format, and rowCount, data and headerData
 * answer only from those three fields.
 */
#include "gui/reports/HistoryModel.h"

namespace qdl {

void HistoryModel::setRows(const QList<Current_Booking> *rows, const QStringList &titles,
                           const QString &dateFormat) {
    // The reset makes attached views drop what they cached, so a shorter new list is never read at
    // an old row.
    beginResetModel();
    rows_ = rows;
    titles_ = titles;
    dateFormat_ = dateFormat;
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    // No list and an empty list both give one row, which data leaves blank because its row check
    // fails; 3 bookings give 3 rows.
    return rows_ && !rows_->isEmpty() ? int(rows_->size()) : 1;
}

int HistoryModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !rows_ || index.row() >= rows_->size())
        return QVariant();
    const Current_Booking &b = rows_->at(index.row());
    return index.column() == 0 ? b.Nom_L : b.DD_L.toString(dateFormat_);
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    // value() gives an empty title for a section beyond the list.
    return titles_.value(section);
}

} // namespace qdl
