#include "gui/platform/ModalRunner.h"

#include "gui/platform/DialogLook.h"
#include "gui/platform/FocusBack.h"

#include <utility>

namespace qdl {

namespace {
ModalHandler &handlerSlot() {
    static ModalHandler handler;
    return handler;
}
} // namespace

int runModal(QDialog &dialog) {
    makeFixedBox(dialog);
    FocusBack back(dialog);
    ModalHandler &handler = handlerSlot();
    if (!handler)
        return dialog.exec();
    dialog.setModal(true);
    dialog.show();
    // The handler may itself open further modal windows: keep ours while it runs.
    ModalHandler current = handler;
    current(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

ModalHandler ModalRunner::install(ModalHandler handler) {
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace qdl
