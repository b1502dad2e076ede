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

class ModalRunner {
public:
    // Tests: while a handler is in force, runModal shows the window, calls the handler and
    // returns at once; a window the handler left open is closed as by its title bar (rejected).
    // install() puts a handler in force (empty: the window's own loop) and returns the one it
    // replaces (see ScopedOverride).
    static ModalHandler install(ModalHandler handler);
};

} // namespace qdl
