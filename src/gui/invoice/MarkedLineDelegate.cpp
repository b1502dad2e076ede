#include "gui/invoice/MarkedLineDelegate.h"

#include <QStyle>

namespace qdl {

void MarkedLineDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell of colours of its own is drawn in them: the highlight of its line stays under it.
    if (index.data(Qt::BackgroundRole).isValid())
        option->state &= ~QStyle::State_Selected;
}

} // namespace qdl
