#include "core/accounts/AccountPrintout.h"

#include "core/strings/ResText.h"

namespace qdl {

namespace {

// Builds the lines with the printer's notion of a current font.
class Printout {
public:
    void font(const QString &name, int size, bool bold) {
        current_.fontName = name;
        current_.fontSize = size;
        current_.bold = bold;
    }
    void line(const QList<std::pair<int, QString>> &cells = {}) {
        PrintedLine l = current_;
        l.cells = cells;
        lines_ << l;
    }
    QList<PrintedLine> lines() const { return lines_; }

private:
    PrintedLine current_;
    QList<PrintedLine> lines_;
};

constexpr int NumberWidth = 10;

// A number right-aligned in its field of 10 characters: the field, blanks in front, starts at
// `column`, so that a name that reaches the column pushes the whole field to the next line.
std::pair<int, QString> numberCell(int column, Currency value, QChar decimalSeparator) {
    return {column, generalNumberText(value, decimalSeparator).rightJustified(NumberWidth)};
}

} // namespace

QString accountFlagText(bool flag, int Id_Lg) {
    return Res_Text((flag ? 465 : 466) + Id_Lg);
}

QList<PrintedLine> accountsPrintout(const QList<AccountEntry> &services,
                                    const QList<AccountEntry> &modifiers,
                                    const QList<AccountEntry> &payments, int Id_Lg,
                                    QChar decimalSeparator) {
    const QString rule(130, QLatin1Char('-'));
    const auto text = [Id_Lg](int id) { return Res_Text(id + Id_Lg); };
    Printout p;
    const auto block = [&](const QList<std::pair<int, QString>> &heading,
                           const QList<AccountEntry> &accounts, auto &&lineOf) {
        p.line();
        p.line();
        p.line({{1, rule}});
        p.font(QStringLiteral("Arial"), 12, true);
        // Counted in the heading font's letter average, each heading stands just left of the
        // account lines' column it names.
        p.line(heading);
        p.line();
        if (accounts.isEmpty())
            return;
        p.font(QStringLiteral("Courier New"), 10, false);
        for (const AccountEntry &a : accounts)
            p.line(lineOf(a));
    };
    block({{8, text(433)}, {27, text(426)}}, services, [&](const AccountEntry &a) {
        return QList<std::pair<int, QString>>{{8, a.name},
                                              numberCell(25, a.UnitPrice, decimalSeparator)};
    });
    block({{8, text(434)},
           {31, text(440)},
           {48, text(435)},
           {63, text(436)},
           {74, text(420)},
           {85, text(565)}},
          modifiers, [&](const AccountEntry &a) {
              return QList<std::pair<int, QString>>{{8, a.name},
                                                    numberCell(25, a.Fixed, decimalSeparator),
                                                    numberCell(40, a.Rate, decimalSeparator),
                                                    {65, accountFlagText(a.Included, Id_Lg)},
                                                    {75, accountFlagText(a.AddUp, Id_Lg)},
                                                    {85, accountFlagText(a.Printed, Id_Lg)}};
          });
    block({{8, text(438)}}, payments, [&](const AccountEntry &a) {
        return QList<std::pair<int, QString>>{{8, a.name}};
    });
    return p.lines();
}

} // namespace qdl
