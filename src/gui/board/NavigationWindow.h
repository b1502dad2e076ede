#pragma once
// What the board's keyboard navigation windows share: a small modeless window with one row of
// buttons beside the board, whose marker (the board's `Repere`) shows the label the window
// stands on. The buttons are enabled while the window may act, looked at again whenever the
// window comes back to the front; the marker goes with the window however it is closed (its
// Exit button, Escape, the close box). The editors and messages its buttons lead to open over
// it, so that the keyboard comes back to it when they close.
#include <QDialog>
#include <QString>

class QHBoxLayout;
class QPushButton;

namespace qdl {

class Board;

class NavigationWindow : public QDialog {
    Q_OBJECT
public:
    // Escape closes the window as Exit does, rather than leaving it hidden.
    void reject() override;

protected:
    NavigationWindow(Board &board, const QString &name, QWidget *parent);

    // A new button at the end of the row, named `name`.
    QPushButton *addButton(const char *name);
    // The marker with `caption` at this place, in front; or hidden.
    void showMarker(const QString &caption, int left, int top, int width);
    void hideMarker();
    // `index` moved by `delta` round `count` places (count > 0), from any index, also one left
    // beyond the places the board now shows.
    static int stepRound(int index, int delta, int count);

    // Whether the buttons may act now; enables those that may.
    virtual bool canAct() { return true; }

    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

    Board &board;

private:
    QHBoxLayout *row_ = nullptr;
};

} // namespace qdl
