/*
 * Asks before grouping which of three MergeChoice values applies, and stores it in the list
 * window's Last_Choix through a reference. Form_Load checks the radio button that matches the
 * stored letter. OK turns the checked button back into a letter, sets g.Flg_OkCl and accepts.
 * Cancel, Escape and the close button all end in done with Flg_OkCl false.
 */
#include "gui/customers/CustomMerge.h"

#include "core/customers/CustomerMerge.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/customers/EditorBoxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qdl {

CustomMerge::CustomMerge(Global_State &state, QString &lastChoice, QWidget *parent)
    : QDialog(parent), g(state), Last_Choix(lastChoice) {
    setObjectName(QStringLiteral("CustomMerge"));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Lab394 = makeLabel(this, "Lab394");
    FrWhatToDo = new QGroupBox(this);
    FrWhatToDo->setObjectName(QStringLiteral("FrWhatToDo"));
    // Parenting the options to the group box makes them exclusive among themselves.
    auto option = [this](const char *name) {
        auto *r = new QRadioButton(FrWhatToDo);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    Leave = option("Leave");
    Stopper = option("Stopper");
    Cut = option("Cut");
    auto *options = new QVBoxLayout(FrWhatToDo);
    options->addWidget(Leave);
    options->addWidget(Stopper);
    options->addWidget(Cut);

    Cancel = makeButton(this, "Cancel");
    OK = makeButton(this, "OK");
    OK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Lab394);
    layout->addWidget(FrWhatToDo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);
    layout->addLayout(buttons);

    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    Form_Load();
    // OK has focus and is the default, so Enter confirms the preselected choice.
    OK->setFocus();
}

void CustomMerge::Form_Load() {
    Lab394->setText(Res_Text(394 + g.Id_Lg));
    FrWhatToDo->setTitle(Res_Text(374 + g.Id_Lg));
    Leave->setText(Res_Text(169 + g.Id_Lg));
    Stopper->setText(Res_Text(212 + g.Id_Lg));
    Cut->setText(Res_Text(167 + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
    // The remembered letter is mapped through mergeChoiceOf; the case it yields decides which
    // option starts checked.
    switch (mergeChoiceOf(Last_Choix)) {
    case MergeChoice::Stop:
        Stopper->setChecked(true);
        break;
    case MergeChoice::CutEnd:
        Cut->setChecked(true);
        break;
    case MergeChoice::DontGroup:
        Leave->setChecked(true);
        break;
    }
}

void CustomMerge::OK_Click() {
    g.Flg_OkCl = true;
    // Stop is tested before CutEnd; with neither checked the answer is DontGroup.
    const MergeChoice choice = Stopper->isChecked() ? MergeChoice::Stop
                               : Cut->isChecked()   ? MergeChoice::CutEnd
                                                    : MergeChoice::DontGroup;
    Last_Choix = mergeChoiceLetter(choice);
    accept();
}

void CustomMerge::Cancel_Click() {
    g.Flg_OkCl = false;
    reject();
}

void CustomMerge::done(int result) {
    // Any rejection, including the close button and Escape, clears Flg_OkCl, so the caller sees no
    // confirmation.
    if (result == QDialog::Rejected)
        g.Flg_OkCl = false;
    QDialog::done(result);
}

} // namespace qdl
