/*
 * Polls every 10 ms from the event loop for a modal window other than over, so a test can arm the
 * action before calling code that blocks in the box's own event loop.
 */
#include "NextModal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace qdltest {

void onNextModal(std::function<void(QWidget *)> act, const QWidget *over) {
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, over] {
        QWidget *box = QApplication::activeModalWidget();
        const bool found = box && box != over && box->isVisible();
        // Keeps polling until a visible box is found or 5000 ms have passed; on timeout it stops
        // without acting.
        if (!found && clock->elapsed() < 5000)
            return;
        timer->stop();
        // deleteLater because the timer is still emitting this very signal; the clock is owned by
        // this lambda alone and goes at once.
        timer->deleteLater();
        delete clock;
        if (found)
            act(box);
    });
    timer->start();
}

} // namespace qdltest
