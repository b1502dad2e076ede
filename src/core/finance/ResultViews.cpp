/*
 * drawResultView reads the group's members for "G", or first sets the view's Null posted counters
 * for the other views. It then reads all the accounts and builds the lines with resultViewLines,
 * and gridTotalTexts sums the lines as shown. Any failing step returns its status at once, with
 * out left empty.
 */
#include "core/finance/ResultViews.h"

namespace qdl {

namespace {

AccountKind kindOfView(QChar view) {
    if (view == QLatin1Char('M'))
        return AccountKind::Modifier;
    if (view == QLatin1Char('P'))
        return AccountKind::Payment;
    // Every other view, "G" included, maps to services, but only views other than "G" use it.
    return AccountKind::Service;
}

} // namespace

ResultViewLines resultViewLines(const ResultAccounts &accounts, QChar view, FigureChoice choice,
                                const QList<ResultMember> &members) {
    ResultViewLines out;
    if (view != QLatin1Char('G')) {
        for (const AccountCounters &a : accounts.of(kindOfView(view)))
            out.lines.append({a.name, figuresOf(a, choice)});
        return out;
    }
    for (const ResultMember &m : members) {
        // A member with a Null name is skipped without counting. A named member that matches no
        // account is counted in missing.
        if (!m.hasAccount)
            continue;
        const std::optional<Figures> f = accounts.memberFigures(m, choice);
        if (!f) {
            ++out.missing;
            continue;
        }
        out.lines.append({m.account, *f});
    }
    return out;
}

DbStatus drawResultView(const ConnectionPtr &connection, QChar view, FigureChoice choice,
                        const QString &group, ResultViewLines &out) {
    // Reset first, so a failure in any step leaves no stale lines.
    out = ResultViewLines();
    QList<ResultMember> members;
    if (view == QLatin1Char('G')) {
        if (DbStatus st = readGroupMembers(connection, group, members); !st)
            return st;
    } else if (DbStatus st = repairPostedCounters(connection, kindOfView(view)); !st) {
        return st;
    }
    ResultAccounts accounts;
    if (DbStatus st = readResultAccounts(connection, accounts); !st)
        return st;
    out = resultViewLines(accounts, view, choice, members);
    return DbStatus::success();
}

std::array<QString, 3> gridTotalTexts(const QList<ResultLine> &lines, int NbDec) {
    std::array<QString, 3> texts{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // An empty text from SetDecimal means NbDec is outside 0 to 2.
    if (lines.isEmpty() || SetDecimal(Currency(), NbDec).isEmpty())
        return texts;
    Figures sum;
    for (const ResultLine &line : lines)
        sum += {shownAmount(line.figures.day, NbDec), shownAmount(line.figures.month, NbDec),
                shownAmount(line.figures.year, NbDec)};
    texts = {SetDecimal(sum.day, NbDec), SetDecimal(sum.month, NbDec), SetDecimal(sum.year, NbDec)};
    return texts;
}

} // namespace qdl
