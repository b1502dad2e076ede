#include "gui/platform/GridKeys.h"

#include <QApplication>
#include <QEvent>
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

} // namespace

void installGridKeys() {
    static GridKeysFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new GridKeysFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace qdl
