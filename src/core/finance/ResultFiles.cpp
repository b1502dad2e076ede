/*
 * Builds the lines of the accounts export, the result groups export and the notes block, and adds
 * that block to the notes file. Export lines are ";"-joined fields made by threeFields and
 * nineFields. The notes block lays out fixed columns with noteLine and fill. Both group loops stop
 * at the first group without members. The notes file's first line, string 834, is written only
 * when the file does not yet exist.
 */
#include "core/finance/ResultFiles.h"

#include "core/platform/AnsiText.h"
#include "core/strings/ResText.h"

#include <QFileInfo>
#include <QLocale>

namespace qdl {

namespace {

// The order of Choices is the order of the fields in each export line and of the sections in the
// notes block.
constexpr FigureChoice Choices[3] = {FigureChoice::NotPosted, FigureChoice::Posted,
                                     FigureChoice::Together};
constexpr AccountKind Kinds[3] = {AccountKind::Service, AccountKind::Modifier,
                                  AccountKind::Payment};

// `count` copies of `c`; none for a count below 1 (a text too long is written in full).
QString fill(qsizetype count, QChar c) {
    // A negative count comes from a text wider than its column. No filler is added, so the
    // following columns shift right.
    return count > 0 ? QString(count, c) : QString();
}

// Day, month and year as three fields, each after its ";".
QString threeFields(const Figures &f, int NbDec) {
    return QLatin1Char(';') + SetDecimal(f.day, NbDec) + QLatin1Char(';') +
           SetDecimal(f.month, NbDec) + QLatin1Char(';') + SetDecimal(f.year, NbDec);
}

// The nine figures of an account (not posted, posted, together).
QString nineFields(const AccountCounters &a, int NbDec) {
    QString text;
    // Three choices of three fields each give the nine fields.
    for (const FigureChoice choice : Choices)
        text += threeFields(figuresOf(a, choice), NbDec);
    return text;
}

// An amount line of the notes: five blanks, the name and dots to the day figure ending at
// column 40, dots to the month figure at 55 and to the year figure at 70.
QString noteLine(const QString &name, const QString &day, const QString &month,
                 const QString &year) {
    // Example: name "Rent" (4) and day "12.50" (5) give 35-4-5 = 26 dots. Then 5 blanks + 4 + 26 +
    // 5 = 40, so the day ends at column 40. A month "100.00" (6) gets 9 dots and ends at 55.
    return QStringLiteral("     ") + name + fill(35 - name.size() - day.size(), QLatin1Char('.')) +
           day + fill(15 - month.size(), QLatin1Char('.')) + month +
           fill(15 - year.size(), QLatin1Char('.')) + year;
}

} // namespace

QString accountsExportName(int Id_Lg) {
    // Any Id_Lg other than 0 gives the French name.
    return Id_Lg == 0 ? QStringLiteral("Qdl_Accounts.txt") : QStringLiteral("Qdl_Comptes.txt");
}

QString groupsExportName(int Id_Lg) {
    return Id_Lg == 0 ? QStringLiteral("Qdl_Groups.txt") : QStringLiteral("Qdl_Groupes.txt");
}

QString resultsNoteName(int Id_Lg) {
    return Id_Lg == 0 ? QStringLiteral("Qdl_Results.txt") : QStringLiteral("Qdl_Resultats.txt");
}

QStringList accountsExportLines(const ResultAccounts &accounts, int Id_Lg, int NbDec) {
    // The header line's string is chosen by offsetting 829 with Id_Lg.
    QStringList lines{Res_Text(829 + Id_Lg)};
    for (const AccountKind kind : Kinds)
        for (const AccountCounters &a : accounts.of(kind))
            lines.append(a.name + nineFields(a, NbDec));
    return lines;
}

QStringList groupsExportLines(const ResultsData &data, int Id_Lg, int NbDec) {
    QStringList lines{Res_Text(832 + Id_Lg)};
    for (const ResultGroup &group : data.groups) {
        // This is break, not continue, so every group after an empty one is also left out.
        if (group.members.isEmpty())
            break;
        // One running sum per choice, indexed as Choices is.
        Figures sums[3];
        for (const ResultMember &m : group.members) {
            // A member that no account bears is left out of the file and of the totals.
            if (!data.accounts.memberFigures(m, FigureChoice::NotPosted))
                continue;
            QString fields;
            for (int c = 0; c < 3; ++c) {
                const Figures f = data.accounts.memberFigures(m, Choices[c]).value_or(Figures());
                sums[c] += f;
                fields += threeFields(f, NbDec);
            }
            lines.append(group.name + QStringLiteral(" - ") + m.account + fields);
        }
        // The total line is written even when no member was found, with all figures 0.
        QString total = group.name + QStringLiteral(" - TOTAL");
        for (const Figures &f : sums)
            total += threeFields(f, NbDec);
        lines.append(total);
    }
    return lines;
}

QStringList resultsNoteBlock(const ResultsData &data, int Id_Lg, int NbDec, QDate today) {
    const QString equals(90, QLatin1Char('='));
    const QString dashes(90, QLatin1Char('-'));
    const QString dayTitle = Res_Text(554 + Id_Lg);
    const QString monthTitle = Res_Text(555 + Id_Lg);
    const QString yearTitle = Res_Text(556 + Id_Lg);
    // The month is named by the system locale, so the date's width, and the padding below, depend
    // on it.
    const QString date = QStringLiteral("DATE : ") +
                         QLocale::system().toString(today, QStringLiteral("dd MMMM yyyy"));

    QStringList lines{QString(), equals};
    // The heading pads the date so the day title ends at column 40 and the month and year titles
    // at 55 and 70, as noteLine places the figures.
    lines.append(date + fill(40 - date.size() - dayTitle.size(), QLatin1Char(' ')) + dayTitle +
                 fill(15 - monthTitle.size(), QLatin1Char(' ')) + monthTitle +
                 fill(15 - yearTitle.size(), QLatin1Char(' ')) + yearTitle);
    lines.append(equals);

    // The name width follows the day text of the last detail line written (the heading before
    // the first one).
    QString dayText = dayTitle;
    // The width is 33 minus the length of dayText. For example, a dayText of "1234.56" (7) allows
    // 26 characters. A width below 0 cuts the name to an empty text.
    auto cut = [&dayText](const QString &name) {
        const qsizetype width = 33 - dayText.size();
        return name.size() > width ? name.left(qMax<qsizetype>(width, 0)) : name;
    };
    // Section titles in the order of Choices.
    const int titles[3] = {646, 610, 530};
    for (int s = 0; s < 3; ++s) {
        if (s > 0)
            lines.append(dashes);
        lines.append(Res_Text(titles[s] + Id_Lg));
        lines.append(dashes);
        const FigureChoice choice = Choices[s];

        for (const ResultGroup &group : data.groups) {
            // As in the export, an empty group ends the groups of this section. The account parts
            // still follow.
            if (group.members.isEmpty())
                break;
            lines.append(group.name);
            Figures total;
            for (const ResultMember &m : group.members) {
                const std::optional<Figures> f = data.accounts.memberFigures(m, choice);
                if (!f)
                    continue;
                total += *f;
                lines.append(noteLine(cut(m.account), SetDecimal(f->day, NbDec),
                                      SetDecimal(f->month, NbDec), SetDecimal(f->year, NbDec)));
            }
            // A group's Total line is written even when none of its members was found.
            lines.append(noteLine(QStringLiteral("Total"), SetDecimal(total.day, NbDec),
                                  SetDecimal(total.month, NbDec), SetDecimal(total.year, NbDec)));
        }

        // Part titles in the order of Kinds.
        const int partTitles[3] = {433, 434, 438};
        for (int k = 0; k < 3; ++k) {
            const QList<AccountCounters> &accounts = data.accounts.of(Kinds[k]);
            // An empty kind gets neither a title nor lines.
            if (accounts.isEmpty())
                continue;
            lines.append(Res_Text(partTitles[k] + Id_Lg));
            for (const AccountCounters &a : accounts) {
                // The name is cut before dayText is updated, so its width comes from the previous
                // line's day text.
                const QString name = cut(a.name);
                const Figures f = figuresOf(a, choice);
                dayText = SetDecimal(f.day, NbDec);
                lines.append(
                    noteLine(name, dayText, SetDecimal(f.month, NbDec), SetDecimal(f.year, NbDec)));
            }
        }
    }
    return lines;
}

bool ensureResultsNote(const QString &path, int Id_Lg, QString *error) {
    // An existing file is left as it is and counts as success.
    if (QFileInfo::exists(path))
        return true;
    return writeAnsiLines(path, {Res_Text(834 + Id_Lg)}, error);
}

bool appendResultsNote(const QString &path, const QStringList &block, int Id_Lg, QString *error,
                       int *replaced) {
    QStringList lines;
    // The first line goes in only when the file is missing, checked before appending.
    if (!QFileInfo::exists(path))
        lines.append(Res_Text(834 + Id_Lg));
    lines += block;
    return appendAnsiLines(path, lines, error, replaced);
}

} // namespace qdl
