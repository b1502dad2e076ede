#include "gui/platform/DialogLook.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace qdl {

Qt::WindowFlags fixedBoxFlags(bool sizable) {
    // The system menu named too: Qt gives it to every window with a close button, so that a box
    // that has these flags reports them as they are here and is not given them again.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (sizable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void makeFixedBox(QDialog &dialog) {
    const bool sizable = dialog.isSizeGripEnabled();
    const Qt::WindowFlags flags = fixedBoxFlags(sizable);
    if (dialog.windowFlags() != flags) {
        // Changing the flags hides a shown window: show it again as it was.
        const bool shown = dialog.isVisible();
        dialog.setWindowFlags(flags);
        if (shown)
            dialog.show();
    }
    if (sizable)
        return;
    if (QLayout *layout = dialog.layout()) {
        // A small box is made wide enough for its title bar to show the title whole: its
        // content keeps its place in the middle.
        const int lack = titleBarWidth(dialog) - dialog.sizeHint().width();
        if (lack > 0) {
            const QMargins m = layout->contentsMargins();
            layout->setContentsMargins(m.left() + lack / 2, m.top(), m.right() + lack - lack / 2,
                                       m.bottom());
        }
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else if (dialog.minimumSize() != dialog.maximumSize()) {
        dialog.setFixedSize(dialog.size());
    }
}

int titleBarWidth(const QWidget &window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and the buttons some desktops show on every window (minimise, maximise, close),
    // each about a title bar high, and the room around them.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(window.windowTitle()) + 5 * button;
}

void centreOnScreen(QWidget &window) {
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.left() + (area.width() - outer.width()) / 2,
                area.top() + (area.height() - outer.height()) / 2);
}

} // namespace qdl
