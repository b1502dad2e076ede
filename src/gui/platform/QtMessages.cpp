#include "gui/platform/QtMessages.h"

#include "gui/platform/DialogLook.h"
#include "gui/platform/FocusBack.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>

namespace qdl {

namespace {
QMessageBox::StandardButton toButton(MsgAnswer a) {
    switch (a) {
    case MsgAnswer::Ok:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// A box shown from a press still held on a scroll bar (on an arrow or beside the thumb a bar
// repeats its step until the release) would take that release, and the bar would step on behind
// the box, its window acting again at each step: the press ends first, as its release does.
void endHeldScrollBars() {
    for (QWidget *w : QApplication::allWidgets()) {
        // A bar that is not pressed takes no notice of a release.
        auto *bar = qobject_cast<QScrollBar *>(w);
        if (!bar || !bar->isVisible())
            continue;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), bar->mapToGlobal(QPointF()),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &release);
    }
}
} // namespace

MsgAnswer QtMessages::show(const MessageRecord &m) {
    QMessageBox box(windowWithTheKeyboard());
    box.setWindowFlags(fixedBoxFlags());
    box.setWindowTitle(productName());
    box.setText(m.text);
    switch (m.icon) {
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::None:
        break;
    }
    QMessageBox::StandardButtons buttons;
    switch (m.buttons) {
    case MsgButtons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case MsgButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MsgButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MsgButtons::RetryCancel:
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(buttons);
    box.setDefaultButton(toButton(m.defaultAnswer));
    // A short message still leaves the title bar room for the whole title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        const int least = titleBarWidth(box) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    endHeldScrollBars();
    FocusBack back(box);
    // Closing the box by its title bar is its escape answer: Cancel, No or OK.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    default:
        return m.buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel : MsgAnswer::Ok;
    }
}

std::optional<QString> QtMessages::prompt(const QString &label, const QString &initial) {
    QInputDialog box(windowWithTheKeyboard(), fixedBoxFlags());
    box.setWindowTitle(productName());
    box.setLabelText(label);
    box.setTextValue(initial);
    FocusBack back(box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace qdl
