#pragma once
// One line of an invoice: nine text cells, as the editor's grid shows them, as their textual
// form (the cells joined by tabs) and as one stored row of table Invoice.
//   cell 0 label, 1-5 values, 6 AddUp flag, 7 type, 8 Printed flag
//   types "1" service, "2" modifier, "3" payment (the lines that carry money), "4" modifier
//   total, "5" total, "6" subtotal, "9" voided line; "0" is the stored header, never a line.
#include "core/invoice/InvoiceFormats.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace qdl {

struct InvoiceLine {
    std::array<QString, 9> cells;
    // How the editor came by the label, for the checks of the write that stores the line: kept
    // as read from the plan (or made by the program), typed in the entry zones, or the account
    // picked from one of the editor's account lists. A line once stored is kept again.
    enum class Label { Kept, Typed, Picked };
    Label label = Label::Kept;
    // The amounts of cells 4 and 5 as the plan holds them, for a line read back from it: the
    // cells show them in this station's format, which may hold fewer decimals than the station
    // that stored them, and a line the user leaves as it is stores these again, not what its
    // cells read. Empty for a line built in the editor.
    std::optional<std::array<Currency, 2>> storedAmounts = std::nullopt;

    QString &operator[](int i) { return cells[std::size_t(i)]; }
    const QString &operator[](int i) const { return cells[std::size_t(i)]; }
    const QString &Typ() const { return cells[7]; }
    // "1", "2" or "3": a line that carries money.
    bool carriesMoney() const;
    bool operator==(const InvoiceLine &) const = default;

    // The cells joined by tabs, and back (missing trailing cells empty).
    QString text() const;
    static InvoiceLine fromText(const QString &text);
};

using InvoiceLines = QList<InvoiceLine>;

// The longest label a stored row holds.
inline constexpr int MaxLabelLength = 50;

// The columns of a stored line row after InvoiceNb, in the order of lineRowValues.
QStringList lineRowColumns();
// The values of a line's row (Typ, Lib, From, To, Fixed, Rate, QuantityAmount, UPriceIncluded,
// PriceNotIncluded, AddUp, Printed): dates and numbers read from the cells by the line's type,
// Null for a cell that is no date, 0 for a cell that is no number. A label of a line above "3"
// (generated text) is cut to fit the column.
QVariantList lineRowValues(const InvoiceLine &line, const InvoiceFormats &f);
// The line read back from a stored row (values by the names of lineRowColumns); amounts through
// the amount rule, which may set `DecExist`.
InvoiceLine lineOfRow(const QVariantMap &row, const InvoiceFormats &f, bool &DecExist);

// Lines built by the editor. Cells 4 and 5 of a service, modifier or payment go through the
// amount rule.
InvoiceLine serviceLine(const QString &Designation, const QString &Debut, const QString &Fin,
                        const QString &Quantity, const QString &UnitPrice, const QString &Price,
                        const InvoiceFormats &f, bool &DecExist);
InvoiceLine modifierLine(const QString &Modification, const QString &Fixed, const QString &Rate,
                         const QString &Amount, const QString &Included, const QString &NotIncluded,
                         const QString &AddUp, const QString &Printed, const InvoiceFormats &f,
                         bool &DecExist);
// Nothing when `Paid` is no amount. A paid amount of zero or more gets "- " before it.
std::optional<InvoiceLine> paymentLine(const QString &Payment, const QString &DtPaid,
                                       const QString &Paid, const InvoiceFormats &f,
                                       bool &DecExist);
// The total "Total = [text]" (string 504), the subtotal "Subtotal = [text]" (string 520), and a
// voided line (string 621, "[ ", the former label, " = ", the former amount, "]"), in the
// language of offset `lg`.
InvoiceLine totalLine(const QString &totalText, int lg);
InvoiceLine subtotalLine(const QString &subtotalText, int lg);
InvoiceLine voidedLine(const InvoiceLine &line, int lg);

// The amount of cell 4 or 5 (`cell`) of a line that carries money: the stored amount of a line
// read back and left as it is, otherwise what the cell reads (0 when it reads as none).
Currency lineAmount(const InvoiceLine &line, int cell, const InvoiceFormats &f);

// The amounts below are those of lineAmount.
// Cell 5 of the money lines summed (the balance still due; payments are negative).
Currency invoiceTotal(const InvoiceLines &lines, const InvoiceFormats &f);
// Cell 5 of the money lines after the last subtotal line.
Currency subtotalAmount(const InvoiceLines &lines, const InvoiceFormats &f);
// The payments summed and made positive.
Currency paymentsAmount(const InvoiceLines &lines, const InvoiceFormats &f);
// One modifier-total line per distinct label of the lines flagged "Y" in cell 6, in the order
// of their first appearance, with their included and not-included sums; none for a label whose
// two sums are 0.
InvoiceLines modifierTotalLines(const InvoiceLines &lines, const InvoiceFormats &f, bool &DecExist,
                                int lg);

// Every non-empty amount of cells 4 and 5 written with the NbDecimal pattern.
void PutDecimale(InvoiceLines &lines, const InvoiceFormats &f);
// Under OnlyIfDecExist (and NbDecimal not 0): when no amount has decimals, every amount written
// with "#,###,##0" and `DecExist` cleared; otherwise `DecExist` set and nothing changed.
void RemoveDecimale(InvoiceLines &lines, const InvoiceFormats &f, bool &DecExist);

} // namespace qdl
