#pragma once
// The titles a window shows cut: its title bar's, its frames', its lists' column titles.
#include <QStringList>

class QWidget;

namespace qdltest {

// The titles of `window` (a shown top-level window) that do not show whole, each named with
// where it stands: the window's title where the window is narrower than its title bar needs
// beside the desktop's buttons, a shown frame's title where the frame is narrower than its
// title, and a shown list's column title where the column is narrower than it in the header's
// font with the header's margins.
QStringList cutTitles(const QWidget &window);

} // namespace qdltest
