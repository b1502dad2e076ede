#pragma once
// A list whose buttons act on the one row the user chose, shown as chosen: the row a press of the
// mouse (any button) is on, or the row a key chooses (an arrow, a page, a letter typed or
// committed by an input method, as a dead key or a compose sequence gives it, or Space on the
// current row). The window shows each choice as it comes: it reacts to the press (cellPressed)
// and to the key (rowChosenByKey), never to every change of the current row, which the program
// also makes (a list redrawn, rows removed, a row set current). No key or press of the user's
// highlights another row than the one chosen, or takes the highlight off it (ChosenRowView).
#include "gui/platform/ChosenRowView.h"

#include <QElapsedTimer>
#include <QTableWidget>
#include <functional>

namespace qdl {

class ChosenRowGrid : public ChosenRowView<QTableWidget> {
    Q_OBJECT
public:
    explicit ChosenRowGrid(QWidget *parent = nullptr);
    ChosenRowGrid(int rows, int columns, QWidget *parent);

Q_SIGNALS:
    // A key the user pressed in the list, or a letter an input method committed to it, made
    // another row current, or selected the current row (Space); sent once the list has handled
    // it.
    void rowChosenByKey();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A letter committed by an input method searches the list as a typed letter does.
    void inputMethodEvent(QInputMethodEvent *event) override;
    // The mouse moved with a button held moves no row: the row pressed stays the one chosen, as
    // no press or key chose another.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Runs the list's own handling of a key and tells when it chose a row.
    void handleKey(const std::function<void()> &handle);
    // Letters typed or committed search the list as one word while they follow each other
    // closely; a space among them goes on with the word. Space on its own chooses the current
    // row: it does not search for a row whose text begins with a space (a count of days).
    bool typingAWord() const;
    QElapsedTimer lastLetter_;
};

} // namespace qdl
