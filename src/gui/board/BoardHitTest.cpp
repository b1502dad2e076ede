/*
 * Turns a widget position into twips at 15 twips per pixel, then finds the control under it. It
 * does this by giving controlAt a view of the board: its label lists, the geometries of its scroll
 * bars and Today button, and its size.
 */
#include "gui/board/BoardHitTest.h"

#include "gui/board/Board.h"

#include <QPushButton>
#include <QScrollBar>

namespace qdl {

namespace {
// The widget's geometry relative to its parent, in twips. For example, a scroll bar 20 pixels wide
// gets a width of 300.
TwipRect twipsOf(const QWidget *w) {
    const QRect r = w->geometry();
    return {r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15};
}
} // namespace

TwipPoint boardTwips(const QPointF &position) {
    return {wholeTwips(position.x() * 15), wholeTwips(position.y() * 15)};
}

ControlRef boardControlAt(const Board &board, const QPointF &position) {
    BoardControlsView view;
    // The label lists are pointed to, not copied, so the view reads the board's lists as they are
    // now.
    view.Mois = &board.Mois;
    view.Jour = &board.Jour;
    view.Res_Lib = &board.Res_Lib;
    view.Lab = &board.Lab;
    view.HScroll = twipsOf(board.HScroll);
    view.VScroll = twipsOf(board.VScroll);
    view.Today = twipsOf(board.Today);
    // A board 800 pixels wide gives a window width of 12000.
    view.windowWidth = board.width() * 15;
    view.windowHeight = board.height() * 15;
    return controlAt(view, boardTwips(position));
}

} // namespace qdl
