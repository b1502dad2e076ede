#include "gui/platform/FirstActivation.h"

#include <QEvent>
#include <QWidget>

namespace qdl {

namespace {

// Watches the window from its showing to its first activation, then ends.
class FirstActivation : public QObject {
public:
    FirstActivation(QWidget &window, std::function<void()> run)
        : QObject(&window), window_(window), run_(std::move(run)) {
        window.installEventFilter(this);
        if (window.isVisible())
            shown();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show)
                shown();
            else if (event->type() == QEvent::WindowActivate)
                // Run once the activation is delivered, not in the middle of it.
                QMetaObject::invokeMethod(this, &FirstActivation::runIfActive,
                                          Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window is on screen once the program is back in its event loop: after the keyboard
    // given back by a box that closed before the showing.
    void shown() {
        QMetaObject::invokeMethod(this, &FirstActivation::askForTheKeyboard, Qt::QueuedConnection);
    }

    void askForTheKeyboard() {
        if (done_ || !window_.isVisible())
            return;
        if (window_.isActiveWindow()) {
            runIfActive();
            return;
        }
        window_.raise();
        window_.activateWindow();
    }

    void runIfActive() {
        if (done_ || !window_.isVisible() || !window_.isActiveWindow())
            return;
        done_ = true;
        window_.removeEventFilter(this);
        const std::function<void()> run = std::move(run_);
        deleteLater();
        if (run)
            run();
    }

    QWidget &window_;
    std::function<void()> run_;
    bool done_ = false;
};

} // namespace

void runFirstActivation(QWidget &window, std::function<void()> firstActivation) {
    new FirstActivation(window, std::move(firstActivation));
}

} // namespace qdl
