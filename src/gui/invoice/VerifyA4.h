#pragma once
// The paper question of an invoice print: the default printer's paper is not A4; go on anyway?
// Its answer is `Flg_OkCl` (Yes true; No, or a close by the title bar, false). On every close a
// ticked "don't ask" box writes VrfA4 "N", so that the question does not come back.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qdl {

struct Global_State;

class VerifyA4 : public QDialog {
    Q_OBJECT
public:
    explicit VerifyA4(Global_State &g, QWidget *parent = nullptr);

    QLabel *LbVerifyA4 = nullptr;
    QPushButton *CdYes = nullptr;
    QPushButton *CdNo = nullptr;
    QCheckBox *CkDontRemind = nullptr;

    void Form_Load();
    void CdYes_Click();
    void CdNo_Click();
    void Form_Unload();

    // Whether the options file took the "don't ask" answer (true when there was none to write).
    bool unloadWritten() const { return unloadWritten_; }

protected:
    void done(int result) override;

private:
    Global_State &g;
    bool unloadWritten_ = true;
};

} // namespace qdl
