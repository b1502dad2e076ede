#pragma once
// The lines of the history grid, read from the window's list itself, so that a history of many
// thousands of bookings fills its grid at once: column 0 the customer, column 1 the arrival date
// in the station's short date form; an empty list shows one blank line.
#include "core/state/GlobalState.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace qdl {

class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HistoryModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `rows` (which outlive the model's use of them) under `titles`.
    void setRows(const QList<Current_Booking> *rows, const QStringList &titles,
                 const QString &dateFormat);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const QList<Current_Booking> *rows_ = nullptr;
    QStringList titles_;
    QString dateFormat_;
};

} // namespace qdl
