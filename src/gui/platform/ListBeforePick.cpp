#include "gui/platform/ListBeforePick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace qdl {

ListBeforePick::ListBeforePick(QComboBox &list) : QObject(&list), list_(list) {
    list.installEventFilter(this);
    if (QLineEdit *field = list.lineEdit())
        field->installEventFilter(this);
    note();
}

void ListBeforePick::note() {
    index_ = list_.currentIndex();
    text_ = list_.currentText();
}

void ListBeforePick::restore() const {
    list_.setCurrentIndex(index_);
    if (list_.isEditable())
        list_.setEditText(text_);
}

bool ListBeforePick::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // A press in the opened drop-down goes to the drop-down: what the list showed before
        // it opened stays noted.
        if (!list_.view()->isVisible())
            note();
        break;
    default:
        break;
    }
    return false;
}

} // namespace qdl
