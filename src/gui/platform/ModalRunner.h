#pragma once
// Showing a window modally. The program runs the window's own loop; a test installs a handler
// that acts on the shown window through its named controls and closes it.
#include <QDialog>
#include <functional>

namespace qdl {

using ModalHandler = std::function<void(QDialog &)>;

// Shows `dialog` modally, as a fixed box (makeFixedBox), and returns its result code
// (QDialog::Accepted or Rejected).
int runModal(QDialog &dialog);

// Tests: while a handler is installed, runModal shows the window, calls the handler and returns
// at once; a window the handler left open is closed as by its title bar (rejected).
void installModalHandler(ModalHandler handler);

} // namespace qdl
