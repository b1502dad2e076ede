/*
 * Asks, before an invoice is printed, whether to go on with paper that is not A4, using the
 * current language's resource texts. Yes and No set g.Flg_OkCl and close the dialog. Every close,
 * by button or by the title bar, passes through done(), which calls Form_Unload first, so a ticked
 * reminder box reaches the options file however the dialog ends.
 */
#include "gui/invoice/VerifyA4.h"

#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qdl {

VerifyA4::VerifyA4(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("VerifyA4"));
    setWindowTitle(productName());
    LbVerifyA4 = new QLabel(this);
    LbVerifyA4->setObjectName(QStringLiteral("LbVerifyA4"));
    LbVerifyA4->setAlignment(Qt::AlignCenter);
    CdYes = new QPushButton(this);
    CdYes->setObjectName(QStringLiteral("CdYes"));
    CdNo = new QPushButton(this);
    CdNo->setObjectName(QStringLiteral("CdNo"));
    CkDontRemind = new QCheckBox(this);
    CkDontRemind->setObjectName(QStringLiteral("CkDontRemind"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(LbVerifyA4, 0, 0, 1, 2);
    layout->addWidget(CdYes, 1, 0);
    layout->addWidget(CdNo, 1, 1);
    layout->addWidget(CkDontRemind, 2, 0, 1, 2);

    connect(CdYes, &QPushButton::clicked, this, &VerifyA4::CdYes_Click);
    connect(CdNo, &QPushButton::clicked, this, &VerifyA4::CdNo_Click);
    // Only the buttons answer Yes: any other close is No.
    g.Flg_OkCl = false;
    // Runs once every widget exists, since it only fills in their texts.
    Form_Load();
}

void VerifyA4::Form_Load() {
    // Each text id is offset by g.Id_Lg, so the language picks which block of resource strings is
    // read.
    LbVerifyA4->setText(Res_Text(511 + g.Id_Lg));
    CdYes->setText(Res_Text(514 + g.Id_Lg));
    CdNo->setText(Res_Text(515 + g.Id_Lg));
    CkDontRemind->setText(Res_Text(513 + g.Id_Lg));
}

void VerifyA4::CdYes_Click() {
    g.Flg_OkCl = true;
    accept();
}

void VerifyA4::CdNo_Click() {
    g.Flg_OkCl = false;
    reject();
}

void VerifyA4::Form_Unload() {
    if (CkDontRemind->isChecked())
        unloadWritten_ = Ini_Write(QStringLiteral("Company"), QStringLiteral("VrfA4"),
                                   QStringLiteral("N"), g.PathIni);
}

// Writing here rather than in the button handlers covers accept, reject and the title-bar close
// alike.
void VerifyA4::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

} // namespace qdl
