/*
 * Asks for the interface language before any language is chosen, so its texts are written in both
 * languages in the code rather than taken from the text table. A click on a radio button only
 * relabels the window in the clicked language. OK reads which button is checked, sets Id_Lg and
 * stores "En" or "Fr" in the options file.
 */
#include "gui/settings/Langage.h"

#include "core/platform/Messages.h"
#include "core/settings/OptionKeys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qdl {

Langage::Langage(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Langage"));
    setWindowTitle(productName());

    Language = new QGroupBox(QStringLiteral("Language"), this);
    Language->setObjectName(QStringLiteral("Language"));
    English = new QRadioButton(QStringLiteral("&English"), Language);
    English->setObjectName(QStringLiteral("English"));
    Francais = new QRadioButton(QStringLiteral("&Fran\u00e7ais"), Language);
    Francais->setObjectName(QStringLiteral("Francais"));
    // English starts checked, so OK without a click chooses English.
    English->setChecked(true);
    auto *choices = new QVBoxLayout(Language);
    choices->addWidget(English);
    choices->addWidget(Francais);

    OK = new QPushButton(QStringLiteral("&OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Language);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(English, &QRadioButton::clicked, this, &Langage::English_Click);
    connect(Francais, &QRadioButton::clicked, this, &Langage::Francais_Click);
    connect(OK, &QPushButton::clicked, this, &Langage::OK_Click);
}

void Langage::English_Click() {
    Language->setTitle(QStringLiteral("Language"));
    OK->setText(QStringLiteral("&Yes"));
}

void Langage::Francais_Click() {
    Language->setTitle(QStringLiteral("Langage"));
    OK->setText(QStringLiteral("&Oui"));
}

void Langage::OK_Click() {
    QString choice;
    if (Francais->isChecked()) {
        // 1000 is the offset added to text numbers elsewhere (Res_Text(n + Id_Lg)), so text n +
        // 1000 is the French text of n.
        g.Id_Lg = 1000;
        choice = QStringLiteral("Fr");
    } else {
        g.Id_Lg = 0;
        choice = QStringLiteral("En");
    }
    // Cleared before the write, so notStored reports only this write's failure and stays unset
    // when the write succeeds.
    notStored_ = FileReason();
    writeOption(g.PathIni, OptionId::Remember_Language, choice, &notStored_);
    accept();
}

} // namespace qdl
