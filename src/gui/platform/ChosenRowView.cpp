#include "gui/platform/ChosenRowView.h"

#include <QEvent>

namespace qdl {

QItemSelectionModel::SelectionFlags chosenRowCommand(QItemSelectionModel::SelectionFlags command,
                                                     const QModelIndex &index,
                                                     const QEvent *event) {
    if (!event)
        return command;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // What the press chose stands: Qt puts off the selection of a press made on the row
        // highlighted to its release, and then selects the row the release is on.
        return QItemSelectionModel::NoUpdate;
    case QEvent::MouseButtonPress:
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        break;
    default:
        break;
    }
    if (command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

} // namespace qdl
