#pragma once
// A list whose buttons act on the one row the user chose, shown as chosen: the row a press of the
// mouse (any button) is on, or the row a key moves to. The window shows each choice as it comes:
// it reacts to the press (cellPressed) and to the key (rowMovedByKey), never to every change of
// the current row, which the program also makes (a list redrawn, rows removed, a row set current).
#include <QTableWidget>

namespace qdl {

class ChosenRowGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ChosenRowGrid(QWidget *parent = nullptr);
    ChosenRowGrid(int rows, int columns, QWidget *parent);

Q_SIGNALS:
    // A key the user pressed in the list made another row current; sent once the list has
    // handled the key.
    void rowMovedByKey();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The mouse moved with a button held moves no row: the row pressed stays the one chosen, as
    // no press or key chose another.
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace qdl
