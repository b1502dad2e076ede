#pragma once
// A list whose highlight is the row its buttons act on, whatever key or press of the user's
// reaches it. Qt's own selection also changes where the current row does not: Ctrl with Space, or
// with a press, takes the highlight off the row; a press under the rows clears it; and a press on
// the row highlighted leaves its selection to the release, which highlights the row the pointer
// is let go on while the row pressed stays current. Here none of these changes the selection: a
// key, a press or a drag selects the row it makes current, or changes nothing shown. The
// program's own choices (a row set current, a row selected) are left as Qt makes them.
#include <QItemSelectionModel>

class QEvent;

namespace qdl {

// The view's own selection `command` for `event` on `index`, less what would part the highlight
// from the row acted on: nothing is ever taken out of the selection by a key or a press, nothing
// is selected as a press reaches no row or as the mouse is let go.
QItemSelectionModel::SelectionFlags chosenRowCommand(QItemSelectionModel::SelectionFlags command,
                                                     const QModelIndex &index, const QEvent *event);

// `View` (a table or a list of single selection) with that rule.
template <class View> class ChosenRowView : public View {
public:
    using View::View;

protected:
    QItemSelectionModel::SelectionFlags
    selectionCommand(const QModelIndex &index, const QEvent *event = nullptr) const override {
        return chosenRowCommand(View::selectionCommand(index, event), index, event);
    }
};

} // namespace qdl
