/*
 * Edits one line of text kept in the options file. The constructor builds the label, the field and
 * two buttons, then Form_Load puts in the texts of the chosen language and the stored line. OK
 * writes the field back and then closes through Cancel_Click, so both buttons end in reject.
 */
#include "gui/settings/Comment.h"

#include "core/platform/Messages.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/platform/OneLineFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

Comment::Comment(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Comment"));
    setWindowTitle(productName());

    lblComment = new QLabel(this);
    lblComment->setObjectName(QStringLiteral("lblComment"));
    txtComment = new QLineEdit(this);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    // The field refuses typing past 120 characters, the length the header gives for the comment
    // line.
    txtComment->setMaxLength(120);
    txtComment->setMinimumWidth(420);
    // With the field as the label's buddy, a shortcut letter in the label's text moves focus to
    // the field.
    lblComment->setBuddy(txtComment);
    Cancel = new QPushButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblComment);
    layout->addWidget(txtComment);
    layout->addLayout(buttons);
    setTabOrder(txtComment, Cancel);
    setTabOrder(Cancel, OK);

    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    keepFieldsOnOneLine(this);
    // Runs last, once every control exists, because it sets their texts and focus.
    Form_Load();
}

void Comment::Form_Load() {
    lblComment->setText(Res_Text(706 + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
    txtComment->setText(readOption(g.PathIni, OptionId::Company_Comment));
    txtComment->setFocus();
}

void Comment::OK_Click() {
    // Written always, also empty or unchanged. A file that cannot be written is said so.
    if (!writeOption(g.PathIni, OptionId::Company_Comment, txtComment->text()))
        msgBox(711, g.Id_Lg, MsgIcon::Critical);
    // Both buttons end in reject, so the dialog's result code is the same after OK and after
    // Cancel; only the options file tells them apart.
    Cancel_Click();
}

void Comment::Cancel_Click() {
    reject();
}

} // namespace qdl
