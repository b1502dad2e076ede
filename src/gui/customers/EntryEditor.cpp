/*
 * Lays out the editor shared by the customer and black-list editors, labels it from resource
 * strings in the user's language, and keeps g.Flg_OkCl as the flag that some box changed. Every
 * box change sets the flag, including the fill that setNameAndRemark makes, which the caller
 * clears. OK checks the texts against their columns before closing, and done clears the flag on
 * every rejected close. The remark box shows a converted text; remarkText gives back the original
 * unless the user changed it.
 */
#include "gui/customers/EntryEditor.h"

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

EntryEditor::EntryEditor(Global_State &state, QWidget *parent, const char *name, bool withEmail)
    : QDialog(parent), g(state) {
    setObjectName(QLatin1String(name));
    setWindowTitle(productName());
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Lab276 = makeLabel(this, "Lab276");
    Nom = makeLineEdit(this, "Nom", NomLength);
    // Without withEmail, lblemail and Email stay null, and every later use tests Email first.
    if (withEmail) {
        lblemail = makeLabel(this, "lblemail");
        Email = makeLineEdit(this, "Email", EmailLength);
    }
    Lab328 = makeLabel(this, "Lab328");
    Remark = makeRemarkBox(this, "Remark");
    Cancel = makeButton(this, "Cancel");
    OK = makeButton(this, "OK");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Lab276);
    layout->addWidget(Nom);
    if (Email) {
        layout->addWidget(lblemail);
        layout->addWidget(Email);
    }
    layout->addWidget(Lab328);
    layout->addWidget(Remark);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);
    layout->addLayout(buttons);
    // The tab chain runs name, e-mail when present, remark, Cancel, OK.
    setTabOrder(Nom, Email ? Email : static_cast<QWidget *>(Remark));
    if (Email)
        setTabOrder(Email, Remark);
    setTabOrder(Remark, Cancel);
    setTabOrder(Cancel, OK);

    connect(Nom, &QLineEdit::textChanged, this, [this] { Nom_Change(); });
    if (Email)
        connect(Email, &QLineEdit::textChanged, this, [this] { Email_Change(); });
    connect(Remark, &QPlainTextEdit::textChanged, this, [this] { Remark_Change(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    // Called last, once every label and button exists.
    Form_Load();
}

void EntryEditor::Form_Load() {
    // Each text is read by its base string number plus g.Id_Lg.
    Lab276->setText(Res_Text(276 + g.Id_Lg));
    if (lblemail)
        lblemail->setText(QStringLiteral("Email"));
    Lab328->setText(Res_Text(328 + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
}

void EntryEditor::Nom_Change() {
    g.Flg_OkCl = true;
}

void EntryEditor::Email_Change() {
    g.Flg_OkCl = true;
}

void EntryEditor::Remark_Change() {
    g.Flg_OkCl = true;
}

void EntryEditor::setNameAndRemark(const QString &nom, const QString &remark) {
    setBoxText(Nom, nom);
    givenRemark_ = remark;
    // The box shows shownRemark of the stored text, and the stored form is kept for remarkText.
    Remark->setPlainText(shownRemark(remark));
}

QString EntryEditor::remarkText() const {
    const QString shown = Remark->toPlainText();
    // An untouched box returns the given text unchanged, so a remark that converts back
    // differently is not altered; an edited box is converted to the stored form.
    return shown == shownRemark(givenRemark_) ? givenRemark_ : storedRemark(shown);
}

void EntryEditor::OK_Click() {
    if (Nom->text().isEmpty()) {
        msgBox(347, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    // A text that does not fit its column is refused, never cut.
    if (!nameFits(g, Nom->text()) || (Email && !emailFits(g, Email->text())) ||
        !remarkFits(g, remarkText()))
        return;
    // OK without a change closes as rejected, which through done clears the flag as Cancel does.
    if (g.Flg_OkCl)
        accept();
    else
        reject();
}

void EntryEditor::Cancel_Click() {
    g.Flg_OkCl = false;
    reject();
}

void EntryEditor::done(int result) {
    // reject, Escape and the title bar all end here, so every rejected close leaves the flag
    // false.
    if (result == QDialog::Rejected)
        g.Flg_OkCl = false;
    QDialog::done(result);
}

} // namespace qdl
