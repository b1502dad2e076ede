/*
 * Checks the system's short date format, decimal symbol and thousands separator, and while any of
 * them is refused it shows them with the faults marked. VerifyRegSettings loops. On each pass it
 * judges the current settings and returns with Flg_OkCl true when they are accepted. Otherwise it
 * fills a new window, shows only the markers and messages of the refused settings, and runs it
 * modally. The window's button first opens the regional settings panel; relabelled, it then asks
 * for a new check by setting CtlRegSetAgain and accepting.
 */
#include "gui/settings/RegSettings.h"

#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/settings/RegionalCheck.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/platform/Launcher.h"
#include "gui/platform/ModalRunner.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

namespace {

template <typename W> W *named(const char *name, QWidget *parent) {
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A small red box beside a setting's value, hidden until that setting is refused.
QFrame *marker(const char *name, QWidget *parent) {
    auto *frame = named<QFrame>(name, parent);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    frame->setStyleSheet(QStringLiteral("QFrame { color: red; }"));
    frame->setFixedSize(12, 12);
    frame->hide();
    return frame;
}

} // namespace

RegSettings::RegSettings(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("RegSettings"));
    setWindowTitle(productName());

    lblRegSettings = named<QLabel>("lblRegSettings", this);
    lblShortDate = named<QLabel>("lblShortDate", this);
    lblDecimalSymbol = named<QLabel>("lblDecimalSymbol", this);
    lblThousandSymbol = named<QLabel>("lblThousandSymbol", this);
    txtDate = named<QLineEdit>("txtDate", this);
    txtDecimal = named<QLineEdit>("txtDecimal", this);
    txtThousand = named<QLineEdit>("txtThousand", this);
    for (QLineEdit *t : {txtDate, txtDecimal, txtThousand})
        t->setReadOnly(true);
    RcDate = marker("RcDate", this);
    RcDecimal = marker("RcDecimal", this);
    RcThousand = marker("RcThousand", this);
    ErDate = named<QLabel>("ErDate", this);
    ErDecimal = named<QLabel>("ErDecimal", this);
    ErThousand = named<QLabel>("ErThousand", this);
    for (QLabel *l : {ErDate, ErDecimal, ErThousand}) {
        l->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        l->hide();
    }
    ErrorMessage = named<QPlainTextEdit>("ErrorMessage", this);
    ErrorMessage->setReadOnly(true);
    // The message area is capped at the height of four lines of its font.
    ErrorMessage->setMaximumHeight(ErrorMessage->fontMetrics().lineSpacing() * 4);
    ErrorMessage->hide();
    CtlPanel = named<QPushButton>("CtlPanel", this);
    OK = named<QPushButton>("OK", this);

    auto *grid = new QGridLayout;
    // Each setting takes two grid rows. Label, value and marker sit on the first, and the error
    // message spans the value and marker columns of the second. The decimal symbol, for example,
    // uses rows 2 and 3.
    const std::initializer_list<std::tuple<QLabel *, QLineEdit *, QFrame *, QLabel *>> rows = {
        {lblShortDate, txtDate, RcDate, ErDate},
        {lblDecimalSymbol, txtDecimal, RcDecimal, ErDecimal},
        {lblThousandSymbol, txtThousand, RcThousand, ErThousand}};
    int row = 0;
    for (const auto &[label, text, rc, er] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(text, row, 1);
        grid->addWidget(rc, row, 2);
        grid->addWidget(er, row + 1, 1, 1, 2);
        row += 2;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CtlPanel);
    buttons->addStretch();
    buttons->addWidget(OK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblRegSettings);
    layout->addLayout(grid);
    layout->addWidget(ErrorMessage);
    layout->addLayout(buttons);

    connect(CtlPanel, &QPushButton::clicked, this, &RegSettings::CtlPanel_Click);
    connect(OK, &QPushButton::clicked, this, &RegSettings::OK_Click);
    Form_Load();
}

void RegSettings::Form_Load() {
    const int lg = g.Id_Lg;
    lblRegSettings->setText(Res_Text(570 + lg));
    lblShortDate->setText(Res_Text(573 + lg));
    lblDecimalSymbol->setText(Res_Text(571 + lg));
    lblThousandSymbol->setText(Res_Text(572 + lg));
    ErDate->setText(Res_Text(575 + lg));
    ErDecimal->setText(Res_Text(576 + lg));
    // ErThousand gets no text here; VerifyRegSettings gives it text 574 or 577 by the verdict.
    ErrorMessage->setPlainText(Res_Text(568 + lg));
    CtlPanel->setText(Res_Text(567 + lg));
    OK->setText(Res_Text(171 + lg));
}

void RegSettings::CtlPanel_Click() {
    // The button's label holds its stage. Text 567 means the panel has not been opened yet. After
    // that click the label reads 760, and the next click asks for the new check.
    if (CtlPanel->text() == Res_Text(567 + g.Id_Lg)) {
        CtlPanel->setText(Res_Text(760 + g.Id_Lg));
        // When no panel can be started the user is told so, changes the settings by other means
        // and then asks for the new check with the same button.
        if (!Launcher::current().openRegionalSettings())
            msgBox(891, g.Id_Lg, MsgIcon::Exclamation);
        return;
    }
    g.CtlRegSetAgain = true;
    accept();
}

void RegSettings::OK_Click() {
    reject();
}

void VerifyRegSettings(Global_State &g) {
    for (;;) {
        // The settings are read again on each pass, so changes made through the panel are judged.
        const RegionalFacts facts = SystemInfo::current().regional();
        const RegionalVerdict verdict = judgeRegionalSettings(facts);
        if (verdict.accepted()) {
            g.Flg_OkCl = true;
            return;
        }
        g.Flg_OkCl = false;
        RegSettings window(g);
        window.txtDate->setText(facts.shortDateFormat);
        window.txtDecimal->setText(facts.decimalSymbol);
        window.txtThousand->setText(facts.thousandSymbol);
        window.ErrorMessage->show();
        if (!verdict.dateAccepted) {
            window.ErDate->show();
            window.RcDate->show();
        }
        if (!verdict.decimalAccepted) {
            window.ErDecimal->show();
            window.RcDecimal->show();
        }
        // Any thousandMessage other than 574 or 577 leaves the thousands row unmarked.
        if (verdict.thousandMessage == 574) {
            window.ErThousand->setText(Res_Text(574 + g.Id_Lg));
            window.ErThousand->show();
            window.RcThousand->show();
        } else if (verdict.thousandMessage == 577) {
            window.ErThousand->setText(Res_Text(577 + g.Id_Lg));
            window.ErThousand->show();
            window.RcThousand->show();
        }
        // Reset before each run, so only the button's second stage brings the loop round. Closing
        // by OK or by the title bar returns with Flg_OkCl still false.
        g.CtlRegSetAgain = false;
        runModal(window);
        if (!g.CtlRegSetAgain)
            return;
    }
}

} // namespace qdl
