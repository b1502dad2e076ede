/*
 * Serves register lines and column titles to the view: cells and their alignment by role, and
 * titles by section. `setLines` replaces everything with a model reset and never leaves the list
 * empty. `line` gives 1-based access, with a shared empty line for rows out of range.
 */
#include "gui/finance/RegisterGridModel.h"

namespace qdl {

int RegisterGridModel::rowCount(const QModelIndex &parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(lines_.size());
}

int RegisterGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : RegisterColumns;
}

QVariant RegisterGridModel::data(const QModelIndex &index, int role) const {
    // Rows past the list give an empty value.
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    if (role == Qt::DisplayRole)
        return lines_.at(index.row()).cell(index.column());
    if (role == Qt::TextAlignmentRole) {
        // Number and amount align right, the date is centred, and every other column aligns left.
        switch (index.column()) {
        case ColNumber:
        case ColAmount:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ColDate:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant RegisterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section < titles_.size() ? titles_.at(section) : QString();
    if (role == Qt::TextAlignmentRole)
        return int((section == ColAmount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

void RegisterGridModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    // The whole title range is announced, although only five titles are set.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, RegisterColumns - 1);
}

void RegisterGridModel::setLines(QList<RegisterLine> lines) {
    // A reset rather than row inserts, since every line is replaced.
    beginResetModel();
    lines_ = std::move(lines);
    // Keeps `rowCount` at 1 at least, which the grid's position clamping relies on.
    if (lines_.isEmpty())
        lines_.append(RegisterLine());
    endResetModel();
}

const RegisterLine &RegisterGridModel::line(int row) const {
    // Rows such as 0, or one past the last, get this static empty line, so the returned reference
    // is always valid.
    static const RegisterLine none;
    return row >= 1 && row <= lines_.size() ? lines_.at(row - 1) : none;
}

} // namespace qdl
