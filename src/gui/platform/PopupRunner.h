#pragma once
// Showing a popup menu at the mouse pointer and waiting for the choice: the chosen entry's
// handler (its triggered signal) runs before the call returns. A test installs a handler that
// looks at the menu (its entries and their states) and names the entry to choose.
#include <QPoint>
#include <functional>

class QAction;
class QMenu;

namespace qdl {

// Returns the entry to choose, or nullptr to close the menu without a choice.
using PopupHandler = std::function<QAction *(QMenu &)>;

// Shows `menu` at `globalPos` until the user chooses or closes it; returns the chosen entry.
QAction *runPopup(QMenu &menu, const QPoint &globalPos);

// Installs `handler` in place of the real menu (empty: the real menu again); returns the one it
// replaces. With a handler, the chosen entry is triggered when it is enabled, as a click does.
PopupHandler installPopupHandler(PopupHandler handler);

} // namespace qdl
