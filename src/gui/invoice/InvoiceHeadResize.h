#pragma once
// The size dialog of the picture header designer: the block's width and height and the logo's
// height (its width following its proportions), each step changing the designer at once.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QScrollBar;

namespace qdl {

struct Global_State;
class InvoiceHead;

class InvoiceHeadResize : public QDialog {
    Q_OBJECT
public:
    InvoiceHeadResize(Global_State &g, InvoiceHead &designer);

    QGroupBox *FrIdentification = nullptr;
    QGroupBox *FrLogo = nullptr;
    QScrollBar *IdW = nullptr;
    QScrollBar *IdH = nullptr;
    QScrollBar *LgHW = nullptr;
    QPushButton *CdExit = nullptr;

    bool Flg_Ready = false;
    int OldWidth = 0;

    void Form_Load();
    void Form_Activate();
    void IdW_Change();
    void IdH_Change();
    void LgHW_Change();
    void CdExit_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Global_State &g;
    InvoiceHead &designer_;
};

} // namespace qdl
