/*
 * Is the base of the board's navigation windows: a modeless dialog that is deleted when closed,
 * with one horizontal row that addButton fills. showMarker and hideMarker set the board model's
 * Repere and repaint the board. Every hide hides the marker, and regaining activation calls canAct
 * to refresh the buttons.
 */
#include "gui/board/NavigationWindow.h"

#include "gui/board/Board.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace qdl {

NavigationWindow::NavigationWindow(Board &b, const QString &name, QWidget *parent)
    : QDialog(parent), board(b), row_(new QHBoxLayout(this)) {
    setObjectName(name);
    setModal(false);
    // Closing deletes the window, so a QPointer that holds it reads null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

QPushButton *NavigationWindow::addButton(const char *name) {
    auto *b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    row_->addWidget(b);
    return b;
}

void NavigationWindow::showMarker(const QString &caption, int left, int top, int width) {
    BoardLabel &marker = board.model.Repere;
    marker.Caption = caption;
    marker.Top = top;
    marker.Left = left;
    marker.Width = width;
    marker.Visible = true;
    board.update();
}

void NavigationWindow::hideMarker() {
    board.model.Repere.Visible = false;
    board.update();
}

int NavigationWindow::stepRound(int index, int delta, int count) {
    // Adding count before the second modulo keeps the result within 0 to count-1 for negative
    // sums: index 0, delta -1 and count 5 give ((-1 % 5) + 5) % 5 = 4.
    return ((index + delta) % count + count) % count;
}

void NavigationWindow::reject() {
    QDialog::reject();
    // close() after reject() deletes the window, through WA_DeleteOnClose, instead of leaving it
    // hidden.
    close();
}

void NavigationWindow::hideEvent(QHideEvent *event) {
    hideMarker();
    QDialog::hideEvent(event);
}

void NavigationWindow::changeEvent(QEvent *event) {
    // Coming back to the window (after the availability view was shown or hidden, say) shows
    // which buttons act.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        canAct();
    QDialog::changeEvent(event);
}

} // namespace qdl
