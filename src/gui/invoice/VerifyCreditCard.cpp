/*
 * Builds the credit-card check dialog from positions designed in twips, converts them to pixels at
 * 15 twips each, then widens it to fit its texts. cmdVerify_Click asks CreditCard::CardType for
 * the issuer name of the typed number. It then colours the result line, ticks the issuer button
 * whose text matches and grows the window to show the answer or the issuers. Any edit of the
 * number shrinks the window back. open() runs the dialog modally on the stack, so the typed number
 * is cleared and freed when it returns.
 */
#include "gui/invoice/VerifyCreditCard.h"

#include "core/invoice/CreditCard.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/WindowOpeners.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace qdl {

namespace {

// Designed geometry is divided by this with integer division: twips(120, 210, 3930, 870) gives a
// rectangle at 8, 14 sized 262 by 58 pixels.
constexpr int TwipsPerPixel = 15;

QRect twips(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

// These texts are matched exactly against CardType's result, so a returned name that differs from
// every entry ticks no button.
const char *const Issuers[6] = {"MasterCard",  "Visa",     "American Express",
                                "Diners Club", "Discover", "Other bank"};

} // namespace

VerifyCreditCard::VerifyCreditCard(Global_State &state, QWidget *parent)
    : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("VerifyCreditCard"));
    frmCreditCard = new QGroupBox(this);
    frmCreditCard->setObjectName(QStringLiteral("frmCreditCard"));
    frmCreditCard->setGeometry(twips(120, 210, 3930, 870));
    txtCreditCard = new QLineEdit(frmCreditCard);
    txtCreditCard->setObjectName(QStringLiteral("txtCreditCard"));
    txtCreditCard->setGeometry(twips(240, 360, 3456, 300));
    cmdVerify = new QPushButton(this);
    cmdVerify->setObjectName(QStringLiteral("cmdVerify"));
    cmdVerify->setGeometry(twips(2280, 1200, 1575, 450));
    lblCreditCard = new QLabel(this);
    lblCreditCard->setObjectName(QStringLiteral("lblCreditCard"));
    lblCreditCard->setGeometry(twips(120, 1920, 3885, 345));
    lblCreditCard->setAlignment(Qt::AlignCenter);
    QFont bold = lblCreditCard->font();
    bold.setBold(true);
    lblCreditCard->setFont(bold);
    lblCreditCard->setAutoFillBackground(true);
    frmBank = new QGroupBox(this);
    frmBank->setObjectName(QStringLiteral("frmBank"));
    frmBank->setGeometry(twips(120, 2520, 3930, 2175));
    const int tops[3] = {480, 1044, 1608};
    for (int i = 0; i < 6; ++i) {
        QRadioButton *o = new QRadioButton(frmBank);
        o->setObjectName(QStringLiteral("opt%1").arg(i + 1));
        // Buttons 0 to 2 form the left column and 3 to 5 the right one, each column reusing the
        // three rows held in `tops`.
        o->setGeometry(twips(i < 3 ? 240 : 2160, tops[i % 3], 1800, 300));
        o->setText(QLatin1String(Issuers[i]));
        opt[std::size_t(i)] = o;
    }
    setTabOrder(txtCreditCard, cmdVerify);
    connect(cmdVerify, &QPushButton::clicked, this, &VerifyCreditCard::cmdVerify_Click);
    connect(txtCreditCard, &QLineEdit::textChanged, this, &VerifyCreditCard::txtCreditCard_Change);
    cmdVerify->setDefault(true);
    Form_Load();
}

VerifyCreditCard::~VerifyCreditCard() {
    txtCreditCard->clear(); // the number goes with the window
}

void VerifyCreditCard::Form_Load() {
    const int lg = g.Id_Lg;
    setWindowTitle(productName());
    frmCreditCard->setTitle(Res_Text(806 + lg));
    frmBank->setTitle(Res_Text(807 + lg));
    cmdVerify->setText(Res_Text(810 + lg));
    // fitTexts must run first: it sets widthPixels_, which setHeightInTwips passes to
    // setFixedSize.
    fitTexts();
    setHeightInTwips(NumberHeight);
}

void VerifyCreditCard::fitTexts() {
    // The designed widths are the least: a frame, the result line and each issuer are made as
    // wide as their texts in the font in use, and the window follows.
    const int margin = 120 / TwipsPerPixel;
    int inner = 3930 / TwipsPerPixel;
    inner = std::max(inner, frmCreditCard->minimumSizeHint().width());
    inner = std::max(inner, frmBank->minimumSizeHint().width());
    const QFontMetrics result(lblCreditCard->font());
    for (const int id : {808, 809})
        inner = std::max(inner, result.horizontalAdvance(Res_Text(id + g.Id_Lg)) + 2 * margin);
    int column = 1800 / TwipsPerPixel;
    for (const QRadioButton *o : opt)
        column = std::max(column, o->sizeHint().width());
    const int firstLeft = 240 / TwipsPerPixel;
    // With margin 8 and firstLeft 16 pixels, a widest issuer of 130 pixels moves the second column
    // to max(144, 16 + 130 + 8) = 154, and the frames to at least 154 + 130 + 16 = 300 pixels.
    const int secondLeft = std::max(2160 / TwipsPerPixel, firstLeft + column + margin);
    inner = std::max(inner, secondLeft + column + firstLeft);

    frmCreditCard->resize(inner, frmCreditCard->height());
    frmBank->resize(inner, frmBank->height());
    for (int i = 0; i < 6; ++i) {
        QRadioButton *o = opt[std::size_t(i)];
        o->setGeometry(i < 3 ? firstLeft : secondLeft, o->y(), column, o->height());
    }
    // The result line stays (3930 - 3885) / 15 = 3 pixels narrower than the frames, as in the
    // designed layout.
    lblCreditCard->resize(inner - (3930 - 3885) / TwipsPerPixel, lblCreditCard->height());
    widthPixels_ = inner + 2 * margin;
    // Verify keeps its distance from the right edge.
    const int verifyWidth = std::max(cmdVerify->width(), cmdVerify->sizeHint().width());
    // (4170 - 3855) / 15 = 21 pixels: the button's designed right edge, 2280 + 1575 = 3855 twips,
    // sat that far inside the designed window width of 4170.
    cmdVerify->setGeometry(widthPixels_ - (4170 - 3855) / TwipsPerPixel - verifyWidth,
                           cmdVerify->y(), verifyWidth, cmdVerify->height());
}

void VerifyCreditCard::setHeightInTwips(int height) {
    heightTwips_ = height;
    // Heights convert like widths: NumberHeight gives 155 pixels, AnswerHeight 197 and BankHeight
    // 357. At NumberHeight both the result line and the bank frame are hidden, and at AnswerHeight
    // only the bank frame is.
    setFixedSize(widthPixels_, height / TwipsPerPixel);
    // The window's edge hides what lies below it; what its title bar and border take is not
    // counted in its height here, so the result line and the bank frame are hidden as well.
    lblCreditCard->setVisible(height >= AnswerHeight);
    frmBank->setVisible(height >= BankHeight);
}

int VerifyCreditCard::heightInTwips() const {
    return heightTwips_;
}

void VerifyCreditCard::cmdVerify_Click() {
    const QString name = CreditCard::CardType(txtCreditCard->text());
    // An empty issuer name is how CardType reports an invalid number.
    const bool valid = !name.isEmpty();
    lblCreditCard->setText(Res_Text((valid ? 808 : 809) + g.Id_Lg));
    QPalette p = lblCreditCard->palette();
    p.setColor(QPalette::Window, windowsColor(valid ? 12582912 : 192));
    p.setColor(QPalette::WindowText, windowsColor(valid ? 16777215 : 65535));
    lblCreditCard->setPalette(p);
    // An invalid number leaves the issuer buttons as they were, but at AnswerHeight their frame is
    // hidden anyway.
    if (valid) {
        for (QRadioButton *o : opt)
            if (o->text() == name)
                o->setChecked(true);
    }
    setHeightInTwips(valid ? BankHeight : AnswerHeight);
}

void VerifyCreditCard::txtCreditCard_Change() {
    setHeightInTwips(NumberHeight);
}

void VerifyCreditCard::open(Global_State &g, QWidget *parent) {
    VerifyCreditCard window(g, parent);
    // runModal blocks until the dialog closes; the destructor then clears the number as the stack
    // object goes.
    runModal(window);
}

void VerifyCreditCard::M_CreditCard_Click(OpenerContext &c) {
    open(c.g, c.window);
}

} // namespace qdl
