/*
 * ResultPrint collects PrintedLine values, each stamped with the font in force when line() is
 * called, so a font or bold change must come before the lines it applies to. Both print functions
 * start with the constructor's heading. For each group or section they then call title, rowFont,
 * an empty line, the account lines and totalLine. title leaves Arial 12 bold in force, so the rows
 * need rowFont to return to Courier New 10.
 */
#include "core/finance/ResultPrintouts.h"

#include "core/strings/ResText.h"

namespace qdl {

namespace {

// The lines of a print, with the font in force as the printer keeps it from line to line.
class ResultPrint {
public:
    // The heading is written in Arial 12 bold, and Courier New 10 is left in force for what
    // follows. h_ keeps a reference, so the heading must outlive the object; each print function's
    // parameter does.
    explicit ResultPrint(const ResultPrintHeading &h) : h_(h) {
        font(QStringLiteral("Arial"), 12, true);
        line({{5, h.longDate + QStringLiteral("  :  ") + h.figureLabel}});
        font(QStringLiteral("Courier New"), 10, false);
    }

    void font(const QString &name, int size, bool bold) {
        name_ = name;
        size_ = size;
        bold_ = bold;
    }
    void bold(bool on) { bold_ = on; }

    // Cells are pairs of a column and a text. An empty list makes an empty line in the current
    // font.
    void line(QList<std::pair<int, QString>> cells = {}) {
        PrintedLine l;
        l.fontName = name_;
        l.fontSize = size_;
        l.bold = bold_;
        l.cells = std::move(cells);
        lines_.append(l);
    }

    // An empty line and the rule, then the title line of a group or section.
    void title(const QString &text) {
        // The empty line and the rule take the font in force before the title. After an empty
        // detail section that font is still the previous title's Arial bold.
        line();
        line({{1, QString(90, QLatin1Char('-'))}});
        font(QStringLiteral("Arial"), 12, true);
        const bool french = h_.Id_Lg != 0;
        // Each title is right-aligned in 15 characters by field. The start columns differ for
        // French.
        line({{5, text},
              {french ? 39 : 41, field(Res_Text(554 + h_.Id_Lg))},
              {french ? 61 : 60, field(Res_Text(555 + h_.Id_Lg))},
              {french ? 81 : 82, field(Res_Text(556 + h_.Id_Lg))}});
    }

    void figuresLine(const QString &label, const Figures &f) {
        line({{5, label},
              {35, field(SetDecimal(f.day, h_.NbDec))},
              {55, field(SetDecimal(f.month, h_.NbDec))},
              {75, field(SetDecimal(f.year, h_.NbDec))}});
    }

    void accountLine(const QString &name, const Figures &f) {
        // The name is padded with dots to 30 characters. For example "Rent" gets 26 dots, and a
        // name of 30 or more gets none.
        figuresLine(name + dots(30 - name.size()), f);
    }

    void totalLine(const Figures &f) {
        line();
        bold(true);
        // "TOTAL" and 25 dots make the same 30-character label as an account line. Bold is on for
        // this line only, after an empty line.
        figuresLine(QStringLiteral("TOTAL") + dots(25), f);
        bold(false);
    }

    void rowFont() { font(QStringLiteral("Courier New"), 10, false); }

    QList<PrintedLine> lines() const { return lines_; }

private:
    // A text right-aligned in 15 characters; a longer one whole.
    static QString field(const QString &text) {
        return text.size() >= 15 ? text : QString(15 - text.size(), QLatin1Char(' ')) + text;
    }
    static QString dots(qsizetype n) { return n > 0 ? QString(n, QLatin1Char('.')) : QString(); }

    const ResultPrintHeading &h_;
    QString name_;
    int size_ = 10;
    bool bold_ = false;
    QList<PrintedLine> lines_;
};

} // namespace

QList<PrintedLine> printByGroupsLines(const ResultAccounts &accounts,
                                      const QList<ResultGroup> &groups, FigureChoice choice,
                                      const ResultPrintHeading &heading) {
    ResultPrint p(heading);
    for (const ResultGroup &group : groups) {
        p.title(group.name);
        // The title is written before the check, so an empty group's title is the print's last
        // line.
        if (group.members.isEmpty())
            break;
        p.rowFont();
        p.line();
        Figures total;
        for (const ResultMember &m : group.members) {
            const std::optional<Figures> f = accounts.memberFigures(m, choice);
            // Members without figures are skipped and add nothing to the total.
            if (!f)
                continue;
            total += *f;
            p.accountLine(m.account, *f);
        }
        p.totalLine(total);
    }
    return p.lines();
}

QList<PrintedLine> printDetailLines(const ResultAccounts &accounts, FigureChoice choice,
                                    const ResultPrintHeading &heading,
                                    std::optional<QChar> onlyView) {
    ResultPrint p(heading);
    const struct {
        QChar code;
        int title;
        AccountKind kind;
    } sections[3] = {{QLatin1Char('S'), 433, AccountKind::Service},
                     {QLatin1Char('M'), 434, AccountKind::Modifier},
                     {QLatin1Char('P'), 438, AccountKind::Payment}};
    for (const auto &s : sections) {
        // Only the section whose code equals onlyView is printed. A code other than S, M or P
        // leaves only the heading.
        if (onlyView && *onlyView != s.code)
            continue;
        p.title(Res_Text(s.title + heading.Id_Lg));
        const QList<AccountCounters> &list = accounts.of(s.kind);
        if (list.isEmpty())
            continue; // the title's font stays in force
        p.rowFont();
        p.line();
        Figures total;
        for (const AccountCounters &a : list) {
            const Figures f = figuresOf(a, choice);
            total += f;
            p.accountLine(a.name, f);
        }
        p.totalLine(total);
    }
    return p.lines();
}

} // namespace qdl
