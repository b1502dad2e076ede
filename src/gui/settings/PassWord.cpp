/*
 * Prompts for an access code and reports through Flg_OkCl whether it matched. The typed text goes
 * only to the check given at construction, and the field is cleared whichever way the prompt
 * closes. answered_ marks a close by OK or Cancel, so that done can treat any other close as a
 * Cancel. ask builds the check from the options file path and the code kind, runs the prompt
 * modally and returns Flg_OkCl. askAccessCode skips the prompt when no code is set.
 */
#include "gui/settings/PassWord.h"

#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/platform/DialogLook.h"
#include "gui/platform/EscapeKey.h"
#include "gui/platform/ModalRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

namespace {
// Masks the typed code with "$", as the prompt always has.
class DollarMask : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        // Only the password character is replaced; every other hint comes from the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '$';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

PassWord::PassWord(Global_State &state, Check check, QWidget *parent)
    : QDialog(parent), g(state), check_(std::move(check)) {
    setObjectName(QStringLiteral("PassWord"));
    setWindowTitle(productName());
    escapeMeansNothing(*this); // Escape does not close the prompt

    Fr322 = new QGroupBox(this);
    Fr322->setObjectName(QStringLiteral("Fr322"));
    Code = new QLineEdit(Fr322);
    Code->setObjectName(QStringLiteral("Code"));
    auto *mask = new DollarMask;
    // setStyle does not take ownership, so parenting the style to the field makes it die with the
    // field.
    mask->setParent(Code);
    Code->setStyle(mask);
    MP = new QCheckBox(Fr322);
    MP->setObjectName(QStringLiteral("MP"));
    auto *frameLayout = new QVBoxLayout(Fr322);
    frameLayout->addWidget(Code);
    frameLayout->addWidget(MP);

    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    Cancel = new QPushButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Fr322);
    layout->addLayout(buttons);

    setTabOrder(Code, MP);
    setTabOrder(MP, OK);
    setTabOrder(OK, Cancel);

    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    // Return in the field confirms the code just as OK does.
    connect(Code, &QLineEdit::returnPressed, this, [this] { OK_Click(); });
    connect(MP, &QCheckBox::clicked, this, [this] { MP_Click(); });

    Form_Load();
}

PassWord::~PassWord() = default;

void PassWord::Form_Load() {
    Fr322->setTitle(Res_Text(322 + g.Id_Lg));
    MP->setText(Res_Text(185 + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
    Code->clear();
    // The code starts masked and MP starts checked to match. MP_Click switches between masked and
    // plain text.
    Code->setEchoMode(QLineEdit::Password);
    MP->setChecked(true);
    Code->setFocus();
}

void PassWord::OK_Click() {
    // With no check given, the code counts as wrong.
    g.Flg_OkCl = check_ && check_(Code->text());
    answered_ = true;
    Code->clear();
    accept();
}

void PassWord::Cancel_Click() {
    g.Flg_OkCl = false;
    answered_ = true;
    Code->clear();
    reject();
}

void PassWord::MP_Click() {
    Code->setEchoMode(MP->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
    Code->setFocus();
}

void PassWord::showEvent(QShowEvent *event) {
    // The prompt opens in the middle of the screen, wherever its caller stands (at start-up the
    // main window is not shown yet).
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

void PassWord::done(int result) {
    // Closed any other way (its title bar): the same as Cancel.
    if (!answered_) {
        g.Flg_OkCl = false;
        Code->clear();
    }
    QDialog::done(result);
}

bool PassWord::ask(Global_State &g, AccessCodeKind kind, QWidget *parent) {
    const QString ini = g.PathIni;
    PassWord prompt(
        g, [ini, kind](const QString &typed) { return AccessCodes::check(ini, kind, typed); },
        parent);
    runModal(prompt);
    return g.Flg_OkCl;
}

bool askAccessCode(Global_State &g, AccessCodeKind kind, QWidget *parent) {
    // With no code set, the function returns true without showing anything.
    if (AccessCodes::state(g.PathIni, kind) == AccessCodeState::NoCode)
        return true;
    return PassWord::ask(g, kind, parent);
}

} // namespace qdl
