/*
 * A dialog with boxes for the price without tax, the tax amount, the rate and the price with tax,
 * and radio buttons for which value stays fixed. Each edit of one of the three value zones runs
 * zoneChanged, which gathers the boxes into a TaxForm, lets TaxCalculator recompute it and writes
 * back only the boxes that changed. busy_ keeps those writes from starting another round. Leaving
 * a value zone for another control runs leftZone, which gets the last readable number of that zone
 * from numbers_. Exit only accepts the dialog; nothing is handed back.
 */
#include "gui/accounts/ComputeTax.h"

#include "core/platform/Messages.h"
#include "core/platform/RegionalNumber.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/platform/FocusReasons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qdl {

namespace {

// Creates a widget of type W under the parent and gives it the object name.
template <typename W> W *named(QWidget *parent, const char *name) {
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// The calculator takes the company's decimal count from the options file and the station's decimal
// and group separators.
ComputeTax::ComputeTax(Global_State &state, QWidget *parent)
    : QDialog(parent), g(state),
      calculator_(readOption(state.PathIni, OptionId::Company_NbDecimal),
                  NumberSymbols::ofStation().decimal, NumberSymbols::ofStation().group) {
    setObjectName(QStringLiteral("ComputeTax"));
    setWindowTitle(productName());
    frmPriceTax = named<QGroupBox>(this, "frmPriceTax");
    lblWithoutTax = named<QLabel>(frmPriceTax, "lblWithoutTax");
    WithoutTax = named<QLineEdit>(frmPriceTax, "WithoutTax");
    lblTax = named<QLabel>(frmPriceTax, "lblTax");
    Taxes = named<QLineEdit>(frmPriceTax, "Taxes");
    LbRate = named<QLabel>(frmPriceTax, "LbRate");
    Rate = named<QLineEdit>(frmPriceTax, "Rate");
    lblWithTax = named<QLabel>(frmPriceTax, "lblWithTax");
    WithTax = named<QLineEdit>(frmPriceTax, "WithTax");
    frWhatIsFixed = named<QGroupBox>(this, "frWhatIsFixed");
    optWithoutTax = named<QRadioButton>(frWhatIsFixed, "optWithoutTax");
    optRate = named<QRadioButton>(frWhatIsFixed, "optRate");
    optWithTax = named<QRadioButton>(frWhatIsFixed, "optWithTax");
    CdExit = named<QPushButton>(this, "CdExit");

    auto *zones = new QGridLayout(frmPriceTax);
    zones->addWidget(lblWithoutTax, 0, 0, 1, 2);
    zones->addWidget(WithoutTax, 1, 0, 1, 2);
    zones->addWidget(lblTax, 2, 0);
    zones->addWidget(LbRate, 2, 1);
    zones->addWidget(Taxes, 3, 0);
    zones->addWidget(Rate, 3, 1);
    zones->addWidget(lblWithTax, 4, 0, 1, 2);
    zones->addWidget(WithTax, 5, 0, 1, 2);
    auto *options = new QVBoxLayout(frWhatIsFixed);
    options->addWidget(optWithoutTax);
    options->addStretch();
    options->addWidget(optRate);
    options->addStretch();
    options->addWidget(optWithTax);
    auto *layout = new QGridLayout(this);
    layout->addWidget(frmPriceTax, 0, 0, 2, 1);
    layout->addWidget(frWhatIsFixed, 0, 1);
    layout->addWidget(CdExit, 1, 1);

    // The starting "0" texts are set before the textChanged handlers below are connected, so they
    // start no recomputation. Rate is the value kept fixed by default.
    for (QLineEdit *box : {WithoutTax, Rate, WithTax, Taxes})
        box->setText(QStringLiteral("0"));
    optRate->setChecked(true);
    // Only the three value zones get the focus filter and a change handler. Taxes gets neither, so
    // typing in it recomputes nothing.
    for (const TaxZone z : {TaxZone::WithoutTax, TaxZone::Rate, TaxZone::WithTax}) {
        QLineEdit *box = zoneBox(z);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, z](const QString &text) {
            // A text the calculator can read becomes this zone's remembered number, including text
            // written by showForm. zoneChanged still runs for unreadable text, unless busy_ stops
            // it.
            if (calculator_.valueOf(text))
                numbers_[size_t(z)] = text;
            zoneChanged(z);
        });
    }
    connect(CdExit, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load();
}

void ComputeTax::Form_Load() {
    frmPriceTax->setTitle(Res_Text(268 + g.Id_Lg));
    lblWithoutTax->setText(Res_Text(552 + g.Id_Lg));
    lblTax->setText(Res_Text(670 + g.Id_Lg));
    LbRate->setText(Res_Text(435 + g.Id_Lg));
    lblWithTax->setText(Res_Text(553 + g.Id_Lg));
    frWhatIsFixed->setTitle(Res_Text(668 + g.Id_Lg));
    optWithoutTax->setText(Res_Text(552 + g.Id_Lg));
    optRate->setText(Res_Text(435 + g.Id_Lg));
    optWithTax->setText(Res_Text(553 + g.Id_Lg));
    CdExit->setText(Res_Text(171 + g.Id_Lg));
}

// Any zone other than WithoutTax or Rate maps to the WithTax box.
QLineEdit *ComputeTax::zoneBox(TaxZone zone) const {
    return zone == TaxZone::WithoutTax ? WithoutTax : zone == TaxZone::Rate ? Rate : WithTax;
}

TaxForm ComputeTax::form() const {
    TaxForm f;
    f.WithoutTax = WithoutTax->text();
    f.Rate = Rate->text();
    f.WithTax = WithTax->text();
    f.Taxes = Taxes->text();
    // If neither WithoutTax nor WithTax is checked, Rate is the fixed value.
    f.fixed = optWithoutTax->isChecked() ? TaxZone::WithoutTax
              : optWithTax->isChecked()  ? TaxZone::WithTax
                                         : TaxZone::Rate;
    return f;
}

void ComputeTax::showForm(const TaxForm &f) {
    // While busy_ is set, zoneChanged ignores the textChanged signals these writes raise, and
    // eventFilter ignores focus changes.
    busy_ = true;
    for (const auto &[box, text] : {std::pair(WithoutTax, f.WithoutTax), std::pair(Rate, f.Rate),
                                    std::pair(WithTax, f.WithTax), std::pair(Taxes, f.Taxes)}) {
        // Only boxes whose text differs are rewritten, so unchanged boxes raise no signal and keep
        // their cursor.
        if (box->text() != text)
            box->setText(text);
    }
    busy_ = false;
}

void ComputeTax::zoneChanged(TaxZone zone) {
    if (busy_)
        return;
    TaxForm f = form();
    calculator_.changed(f, zone);
    showForm(f);
}

bool ComputeTax::eventFilter(QObject *watched, QEvent *event) {
    // A zone is computed from when the user leaves it for another control, not while the focus is
    // only away in another window or a popup, over a half-typed number.
    if (event->type() == QEvent::FocusOut && !busy_ &&
        leftForAnotherControl(*watched, *static_cast<QFocusEvent *>(event))) {
        // Finds which value zone lost the focus; a focus-out of any other watched object matches
        // none.
        for (const TaxZone z : {TaxZone::WithoutTax, TaxZone::Rate, TaxZone::WithTax}) {
            if (watched == zoneBox(z)) {
                TaxForm f = form();
                // leftZone receives the zone's last readable number. Its result is shown whether
                // or not it accepted the zone, and a refusal is noted only after the form is
                // shown.
                const bool taken = calculator_.leftZone(f, z, numbers_[size_t(z)]);
                showForm(f);
                if (!taken)
                    noteRefusal();
            }
        }
    }
    // The event is always passed on, so the line edit still handles its own focus-out.
    return QDialog::eventFilter(watched, event);
}

} // namespace qdl
