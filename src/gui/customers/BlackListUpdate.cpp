#include "gui/customers/BlackListUpdate.h"

#include "core/customers/PlanWriting.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/customers/EditorBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

BlackListUpdate::BlackListUpdate(Global_State &state, QWidget *parent)
    : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("BlackListUpdate"));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Lab276 = makeLabel(this, "Lab276");
    Nom = makeLineEdit(this, "Nom", NomLength);
    Lab328 = makeLabel(this, "Lab328");
    Remark = makeRemarkBox(this, "Remark");
    Cancel = makeButton(this, "Cancel");
    OK = makeButton(this, "OK");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Lab276);
    layout->addWidget(Nom);
    layout->addWidget(Lab328);
    layout->addWidget(Remark);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);
    layout->addLayout(buttons);
    setTabOrder(Nom, Remark);
    setTabOrder(Remark, Cancel);
    setTabOrder(Cancel, OK);

    connect(Nom, &QLineEdit::textChanged, this, [this] { g.Flg_OkCl = true; });
    connect(Remark, &QPlainTextEdit::textChanged, this, [this] { g.Flg_OkCl = true; });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    Form_Load();
}

void BlackListUpdate::Form_Load() {
    Lab276->setText(Res_Text(276 + g.Id_Lg));
    Lab328->setText(Res_Text(328 + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
}

void BlackListUpdate::setEntry(const QString &nom, const QString &remark) {
    setBoxText(Nom, nom);
    givenRemark_ = remark;
    Remark->setPlainText(shownRemark(remark));
}

void BlackListUpdate::setReadOnly(bool readOnly) {
    Nom->setReadOnly(readOnly);
    Remark->setReadOnly(readOnly);
}

QString BlackListUpdate::remarkText() const {
    const QString shown = Remark->toPlainText();
    return shown == shownRemark(givenRemark_) ? givenRemark_ : storedRemark(shown);
}

void BlackListUpdate::OK_Click() {
    if (Nom->text().isEmpty()) {
        msgBox(347, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (!nameFits(g, Nom->text()) || !remarkFits(g, remarkText()))
        return;
    if (g.Flg_OkCl)
        accept();
    else
        reject();
}

void BlackListUpdate::Cancel_Click() {
    g.Flg_OkCl = false;
    reject();
}

void BlackListUpdate::done(int result) {
    if (result == QDialog::Rejected)
        g.Flg_OkCl = false;
    QDialog::done(result);
}

} // namespace qdl
