/*
 * Each function attaches an EscapeFilter parented to the dialog, so the filter is deleted with it;
 * the filter swallows every Cancel key press sent to the dialog itself and runs leave only for
 * presses that are not auto-repeats.
 */
#include "gui/platform/EscapeKey.h"

#include <QDialog>
#include <QKeyEvent>

#include <utility>

namespace qdl {

namespace {

// Takes the Escape presses that reach the dialog it watches; `leave` runs for each, where set.
class EscapeFilter : public QObject {
public:
    EscapeFilter(QDialog &dialog, std::function<void()> leave)
        : QObject(&dialog), dialog_(dialog), leave_(std::move(leave)) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != &dialog_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Cancel))
            return false;
        if (leave_ && !key->isAutoRepeat())
            leave_();
        // Returning true even without leave means the dialog never sees the key, so Escape does
        // not reject it.
        return true;
    }

private:
    QDialog &dialog_;
    std::function<void()> leave_;
};

} // namespace

void escapeMeansNothing(QDialog &dialog) {
    new EscapeFilter(dialog, nullptr);
}

void escapeRuns(QDialog &dialog, std::function<void()> leave) {
    new EscapeFilter(dialog, std::move(leave));
}

} // namespace qdl
