#include "gui/platform/GridKeys.h"

#include "gui/platform/ApplicationFilter.h"
#include "gui/platform/FocusReasons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QTableView>

namespace qdl {

namespace {

// A table view takes Tab from cell to cell unless told otherwise; every grid is told so once,
// before it can first have the focus.
class GridKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish)
            if (auto *grid = qobject_cast<QTableView *>(watched))
                grid->setTabKeyNavigation(false);
        return QObject::eventFilter(watched, event);
    }
};

class CurrentRowOnFocus : public QObject {
public:
    explicit CurrentRowOnFocus(QTableView &grid) : QObject(&grid), grid_(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::FocusIn)
            return QObject::eventFilter(watched, event);
        if (broughtByTheKeys(*static_cast<QFocusEvent *>(event))) {
            const QAbstractItemModel *model = grid_.model();
            if (!grid_.currentIndex().isValid() && model && model->rowCount() > 0)
                grid_.setCurrentIndex(model->index(0, 0));
            if (grid_.currentIndex().isValid())
                grid_.selectRow(grid_.currentIndex().row());
        } else if (!grid_.currentIndex().isValid() && grid_.selectionModel()) {
            // The view itself makes its first row current on a focus other than a click when
            // no row was ever made current: it is told there is none, its selection kept.
            QItemSelectionModel &selection = *grid_.selectionModel();
            const QItemSelection kept = selection.selection();
            grid_.setCurrentIndex(QModelIndex());
            selection.select(kept, QItemSelectionModel::Select);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView &grid_;
};

} // namespace

void installGridKeys() {
    installApplicationFilter<GridKeysFilter>();
}

void selectCurrentRowOnFocus(QTableView &grid) {
    grid.installEventFilter(new CurrentRowOnFocus(grid));
}

void keepCurrentRowShown(QTableView &grid) {
    QItemSelectionModel *selection = grid.selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, &grid, [&grid, selection] {
        const QModelIndex current = grid.currentIndex();
        if (current.isValid() && !selection->hasSelection())
            grid.selectRow(current.row());
    });
}

} // namespace qdl
