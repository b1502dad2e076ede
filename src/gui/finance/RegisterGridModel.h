#pragma once
// The lines of an invoice register for its grid: eleven columns, the first five shown under
// their titles, and always one line at least (an empty one when nothing is listed), so that
// ten thousand lines cost one list of values rather than one widget per cell.
#include "core/finance/RegisterLine.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace qdl {

class RegisterGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The titles of columns 0 to 4.
    void setTitles(const QStringList &titles);
    // Replaces every line; none leaves one empty line.
    void setLines(QList<RegisterLine> lines);
    const QList<RegisterLine> &lines() const { return lines_; }
    // The line of grid row `row` (1 the first); the empty line when there is none.
    const RegisterLine &line(int row) const;

private:
    QList<RegisterLine> lines_{RegisterLine()};
    QStringList titles_;
};

} // namespace qdl
