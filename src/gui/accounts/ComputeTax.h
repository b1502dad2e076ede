#pragma once
// The price and tax calculator: three value zones (price without tax, rate, price with tax),
// the tax amount, and the choice of the value kept fixed; every edit recomputes through
// TaxCalculator. It stores nothing and hands nothing back.
#include "core/accounts/TaxCalculator.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qdl {

struct Global_State;

class ComputeTax : public QDialog {
    Q_OBJECT
public:
    explicit ComputeTax(Global_State &g, QWidget *parent = nullptr);

    QGroupBox *frmPriceTax = nullptr;
    QLabel *lblWithoutTax = nullptr;
    QLineEdit *WithoutTax = nullptr;
    QLabel *lblTax = nullptr;
    QLineEdit *Taxes = nullptr;
    QLabel *LbRate = nullptr;
    QLineEdit *Rate = nullptr;
    QLabel *lblWithTax = nullptr;
    QLineEdit *WithTax = nullptr;
    QGroupBox *frWhatIsFixed = nullptr;
    QRadioButton *optWithoutTax = nullptr;
    QRadioButton *optRate = nullptr;
    QRadioButton *optWithTax = nullptr;
    QPushButton *CdExit = nullptr;

    void Form_Load();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TaxForm form() const;
    void showForm(const TaxForm &form);
    void zoneChanged(TaxZone zone);
    QLineEdit *zoneBox(TaxZone zone) const;

    Global_State &g;
    TaxCalculator calculator_;
    bool busy_ = false; // a rule is writing the zones
    // The last number each value zone showed, typed or computed, which a zone left with a text
    // that is no number takes back.
    std::array<QString, 3> numbers_{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
};

} // namespace qdl
