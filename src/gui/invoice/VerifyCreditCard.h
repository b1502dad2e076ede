#pragma once
// The credit-card check: a number typed, Verify, and the answer (valid with its issuer, or
// invalid). The window shows more of itself by its height: the number, then the answer, then the
// issuers. It stores and hands back nothing; the number goes with the window.
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qdl {

struct Global_State;
struct OpenerContext;

class VerifyCreditCard : public QDialog {
    Q_OBJECT
public:
    explicit VerifyCreditCard(Global_State &g, QWidget *parent = nullptr);
    ~VerifyCreditCard() override;

    QGroupBox *frmCreditCard = nullptr;
    QLineEdit *txtCreditCard = nullptr;
    QPushButton *cmdVerify = nullptr;
    QLabel *lblCreditCard = nullptr;
    QGroupBox *frmBank = nullptr;
    std::array<QRadioButton *, 6> opt{}; // opt1 to opt6

    // The window's heights, in twips: the number alone, with the answer, with the issuers.
    static constexpr int NumberHeight = 2330;
    static constexpr int AnswerHeight = 2955;
    static constexpr int BankHeight = 5360;
    int heightInTwips() const;

    void Form_Load();
    void cmdVerify_Click();
    void txtCreditCard_Change();

    // The menu entry and the invoice editor's button: the window, modally.
    static void M_CreditCard_Click(OpenerContext &c);
    static void open(Global_State &g, QWidget *parent);

private:
    void setHeightInTwips(int twips);
    void fitTexts();
    Global_State &g;
    int heightTwips_ = NumberHeight;
    int widthPixels_ = 4170 / 15;
};

} // namespace qdl
