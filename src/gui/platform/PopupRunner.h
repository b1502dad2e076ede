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

class PopupRunner {
public:
    // Tests: while a handler is in force, runPopup hands it the menu instead of showing it, and
    // triggers the entry it names when that entry is enabled, as a click does. install() puts a
    // handler in force (empty: the real menu) and returns the one it replaces (see
    // ScopedOverride).
    static PopupHandler install(PopupHandler handler);
};

} // namespace qdl
