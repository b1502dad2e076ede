#pragma once
// What an editable list showed before the user began to pick one of its entries: its entry and
// its text when a press, a key or the wheel last reached it while its drop-down was closed, the
// way every pick begins. A window that cannot answer a pick (the plan refused the read the pick
// needs) puts the list back as it was, so that nothing shows a choice the window did not act on.
#include <QObject>
#include <QString>

class QComboBox;

namespace qdl {

class ListBeforePick : public QObject {
public:
    // Watches `list` (and its text field) for as long as the list lives.
    explicit ListBeforePick(QComboBox &list);

    // What the list shows now is what it showed before the next pick.
    void note();
    // The list shows again the entry and the text it showed before the pick.
    void restore() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox &list_;
    int index_ = -1;
    QString text_;
};

} // namespace qdl
