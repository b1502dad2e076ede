#pragma once
// A list whose drop-down first does what its opening needs (a typed text written, its entries
// read when the plan did not give them), and opens only when that was done. With
// `Moves::AfterOpening`, the keys that move through its entries while the drop-down is closed
// (Up, Down, Page Up, Page Down) wait for the same, and move no further than the user has seen:
// a key on a list that shows no entry reads them at most. Read, the entry the opening would
// show is current (and drawn), as a press on the list would have shown it; the next key moves
// from there. Refused, nothing moves.
#include <QComboBox>
#include <functional>

namespace qdl {

class OpeningList : public QComboBox {
public:
    enum class Moves { Free, AfterOpening };

    // `beforeOpening` does what the opening needs; false when it could not (it has said why),
    // and the list stays closed.
    OpeningList(QWidget *parent, std::function<bool()> beforeOpening, Moves moves = Moves::Free);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<bool()> beforeOpening_;
    Moves moves_;
};

} // namespace qdl
