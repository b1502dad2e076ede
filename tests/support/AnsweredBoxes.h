#pragma once
// The real message boxes (QtMessages) in force while it lives, each answered as the user answers
// it once the box is in front with the keyboard: the next of `answers` pressed by the mouse, or
// with none left, Return (its default button). A box that does not get the keyboard within a few
// seconds is answered all the same, and marked, so that a test fails rather than waits.
#include "core/platform/ScopedOverride.h"
#include "gui/platform/QtMessages.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace qdltest {

class AnsweredBoxes {
public:
    struct Box {
        QString text;
        QPointer<QWidget> from; // the window the box was opened from
        bool hadTheKeyboard = false;
        QString fromName; // that window's objectName, kept when the window goes
    };

    AnsweredBoxes();
    AnsweredBoxes(const AnsweredBoxes &) = delete;
    AnsweredBoxes &operator=(const AnsweredBoxes &) = delete;

    QList<Box> boxes; // in the order shown
    QQueue<qdl::MsgAnswer> answers;
    // Each box's text, marked "(without the keyboard) " where the box never had it.
    QStringList texts() const;

private:
    void answer();

    qdl::QtMessages real_;
    qdl::ScopedOverride<qdl::MessageService> inForce_{&real_};
    QTimer timer_;
    QElapsedTimer waiting_;
};

} // namespace qdltest
