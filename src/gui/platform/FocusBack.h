#pragma once
// The keyboard given back when a modal box of the program closes (a dialog, a message box, a
// prompt, a file, colour, font or printer box). Window managers do not all give it back: some
// leave the closed box as the active window, others give the keyboard to another program, and
// the user's next key is lost or typed there. When the box closes while the program is the
// active application, the window it was opened from is raised and made active again; where that
// window is hidden or gone by then, the nearest shown window up its chain of parents, else the
// main window when it is shown, else none. Nothing is activated when the user had gone to another
// program (or to another window of the program) as the box closed.
//
// The keyboard is given back once the program is back in its event loop, to the window the last
// box to close names: a dialog that closes on its question's answer is not activated on the way,
// and a box opening meanwhile takes the keyboard itself.
//
// The window comes back by its activation alone: its focus widget gets the focus again for the
// window's activation (Qt::ActiveWindowFocusReason), which no zone takes for a leaving or a new
// entry (FocusReasons.h); a window that the window manager made active already is not activated
// a second time.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace qdl {

class FocusBack : public QObject {
public:
    // Made before `box` opens. `from`: the window it is opened from; by default the window of
    // the box's parent, else the window active now.
    explicit FocusBack(QWidget &box, QWidget *from = nullptr);
    // Ended once the box closed: gives the keyboard back as said above.
    ~FocusBack() override;

    FocusBack(const FocusBack &) = delete;
    FocusBack &operator=(const FocusBack &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> box_;
    // The window the box was opened from, then the windows up its chain of parents.
    std::vector<QPointer<QWidget>> origins_;
    // The box, shown, lost the keyboard to no window of the program: the user went elsewhere.
    bool leftForAnotherProgram_ = false;
};

// The program's active window, or while none is (a box just closed), the window the keyboard is
// going back to: the window a message box is opened from.
QWidget *windowWithTheKeyboard();

} // namespace qdl
