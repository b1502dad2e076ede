#pragma once
// The position dialog of the picture header designer: the top and left of the block and its
// logo together, each step moving them on the designer at once. Both steppers start at 0.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QScrollBar;

namespace qdl {

struct Global_State;
class InvoiceHead;

class InvoiceHeadMove : public QDialog {
    Q_OBJECT
public:
    InvoiceHeadMove(Global_State &g, InvoiceHead &designer);

    QGroupBox *FrmPosition = nullptr;
    QScrollBar *IdTop = nullptr;
    QScrollBar *IdLeft = nullptr;
    QPushButton *CdExit = nullptr;

    bool Flg_Ready = false;

    void Form_Load();
    void Form_Activate();
    void IdTop_Change();
    void IdLeft_Change();
    void CdExit_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Global_State &g;
    InvoiceHead &designer_;
};

} // namespace qdl
