#pragma once
// The drawing of the invoice editor's lines: a line marked while a question about it is open
// (its cells given colours of their own) shows those colours over the highlight of the line
// chosen, so that the user sees which line the question is about; every other cell is drawn as
// the grid's style draws it, the line chosen highlighted.
#include <QStyledItemDelegate>

namespace qdl {

class MarkedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace qdl
