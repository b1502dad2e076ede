#include "gui/customers/CustomerUpdate.h"

#include "core/customers/PlanWriting.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/customers/EditorBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

CustomerUpdate::CustomerUpdate(Global_State &state, QWidget *parent)
    : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("CustomerUpdate"));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Lab276 = makeLabel(this, "Lab276");
    Nom = makeLineEdit(this, "Nom", NomLength);
    lblemail = makeLabel(this, "lblemail");
    Email = makeLineEdit(this, "Email", EmailLength);
    Lab328 = makeLabel(this, "Lab328");
    Remark = makeRemarkBox(this, "Remark");
    Cancel = makeButton(this, "Cancel");
    OK = makeButton(this, "OK");

    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{Lab276, Nom, lblemail, Email, Lab328, Remark})
        layout->addWidget(w);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);
    layout->addLayout(buttons);
    setTabOrder(Nom, Email);
    setTabOrder(Email, Remark);
    setTabOrder(Remark, Cancel);
    setTabOrder(Cancel, OK);

    connect(Nom, &QLineEdit::textChanged, this, [this] { Nom_Change(); });
    connect(Email, &QLineEdit::textChanged, this, [this] { Email_Change(); });
    connect(Remark, &QPlainTextEdit::textChanged, this, [this] { Remark_Change(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    Form_Load();
}

void CustomerUpdate::Form_Load() {
    Lab276->setText(Res_Text(276 + g.Id_Lg));
    lblemail->setText(QStringLiteral("Email"));
    Lab328->setText(Res_Text(328 + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
}

void CustomerUpdate::Nom_Change() {
    g.Flg_OkCl = true;
}

void CustomerUpdate::Email_Change() {
    g.Flg_OkCl = true;
}

void CustomerUpdate::Remark_Change() {
    g.Flg_OkCl = true;
}

void CustomerUpdate::setEntry(const QString &nom, const QString &email, const QString &remark) {
    setBoxText(Nom, nom);
    setBoxText(Email, email);
    givenRemark_ = remark;
    Remark->setPlainText(shownRemark(remark));
}

QString CustomerUpdate::remarkText() const {
    const QString shown = Remark->toPlainText();
    return shown == shownRemark(givenRemark_) ? givenRemark_ : storedRemark(shown);
}

void CustomerUpdate::OK_Click() {
    if (Nom->text().isEmpty()) {
        msgBox(347, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    // A text that does not fit its column is refused, never cut.
    if (!nameFits(g, Nom->text()) || !emailFits(g, Email->text()) || !remarkFits(g, remarkText()))
        return;
    if (g.Flg_OkCl)
        accept();
    else
        reject();
}

void CustomerUpdate::Cancel_Click() {
    g.Flg_OkCl = false;
    reject();
}

void CustomerUpdate::done(int result) {
    // Closed by its title bar or Escape: as Cancel.
    if (result == QDialog::Rejected)
        g.Flg_OkCl = false;
    QDialog::done(result);
}

} // namespace qdl
