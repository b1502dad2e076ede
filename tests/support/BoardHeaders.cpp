/*
 * Checks the board's day labels, month row and week-end bands against the dates they should show,
 * and returns one readable line per kind of fault. The helpers give each language's day letters
 * and month names. headerFaults walks the shown days for the labels and the month row, then the
 * months those days touch, then the bands.
 */
#include "BoardHeaders.h"

#include "core/board/BoardModel.h"
#include "core/state/GlobalState.h"

namespace qdltest {

namespace {

// The first letters of the days' names, Sunday first, and the months' names, as the board
// writes them in each language.
QString dayLetters(int lg) {
    // The letters are indexed by dayOfWeek() % 7, so Sunday (7) reads letter 0 and Saturday (6)
    // reads letter 6. Language 1000 gets the French letters and any other language the English
    // ones.
    return lg == 1000 ? QStringLiteral("DLMMJVS") : QStringLiteral("SMTWTFS");
}

QStringList monthNames(int lg) {
    return (lg == 1000 ? QStringLiteral("JANVIER FEVRIER MARS AVRIL MAI JUIN JUILLET AOUT "
                                        "SEPTEMBRE OCTOBRE NOVEMBRE DECEMBRE")
                       : QStringLiteral("JANUARY FEBRUARY MARCH APRIL MAY JUNE JULY AUGUST "
                                        "SEPTEMBER OCTOBER NOVEMBER DECEMBER"))
        .split(QLatin1Char(' '));
}

// Captions break their two lines with CR LF, and a fault line shows them on one line.
QString shown(const QString &caption) {
    QString text = caption;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

} // namespace

QStringList headerFaults(const qdl::Global_State &g, const qdl::BoardModel &m) {
    QStringList faults;
    // Faults of one kind in one line: how many, and the first.
    const auto say = [&faults](const QString &kind, const QStringList &found, qsizetype of) {
        // Nothing is said of a kind with no faults, so an empty result means all is right.
        if (!found.isEmpty())
            faults << QStringLiteral("%1: %2 of %3, the first %4")
                          .arg(kind)
                          .arg(found.size())
                          .arg(of)
                          .arg(found.first());
    };
    const QDate first = g.FirstDate.addDays(g.D);
    const int days = g.Jour_Nb;
    // Too few day labels or month cells would index past the lists below, so this is then the only
    // fault reported.
    if (m.Jour.size() < days || m.Mois.size() < days)
        return {QStringLiteral("%1 day columns, %2 day labels, %3 month labels")
                    .arg(days)
                    .arg(m.Jour.size())
                    .arg(m.Mois.size())};

    QStringList wrongDays;
    QString monthRow;
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        const QString expected = dayLetters(g.Id_Lg).at(day.dayOfWeek() % 7) +
                                 QStringLiteral("\r\n") + QString::number(day.day());
        if (m.Jour[i].Caption != expected)
            wrongDays << QStringLiteral("%1 shows \"%2\", not \"%3\"")
                             .arg(day.toString(Qt::ISODate), shown(m.Jour[i].Caption),
                                  shown(expected));
        // An empty month cell counts as one space, so each day keeps one character of monthRow and
        // a name written across its days reads as one word.
        monthRow += m.Mois[i].Caption.isEmpty() ? QStringLiteral(" ") : m.Mois[i].Caption;
    }
    say(QStringLiteral("wrong day labels"), wrongDays, days);
    const QDate last = first.addDays(days - 1);
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        const QString name = monthNames(g.Id_Lg).at(month.month() - 1);
        // A name is centred on a 30-day month, one letter a day. JANUARY (7 letters) gives from =
        // 11 and letters on days 11 to 17, and the name is looked for only when all those days lie
        // in the shown range.
        const int from = (30 - int(name.size())) / 2;
        if (month.addDays(from - 1) >= first && month.addDays(from + name.size() - 2) <= last &&
            !monthRow.contains(name))
            faults << QStringLiteral("the month row \"%1\" does not name %2").arg(monthRow, name);
    }

    QStringList wrongBands;
    QList<int> lefts;
    for (int b = 0; b < m.WkEnd.size(); ++b) {
        const qdl::BoardShape &band = m.WkEnd[b];
        if (!band.Visible)
            continue;
        lefts << band.Left;
        if (g.Param_WkEnd != QLatin1String("O"))
            continue;
        if (band.Top != m.Grid_Top || band.Top + band.Height != m.Grid_Bottom ||
            band.Width != m.Frame.PasH)
            wrongBands << QStringLiteral("at %1 covers %2 to %3, %4 wide, in a grid from %5 to "
                                         "%6 of columns %7 wide")
                              .arg(band.Left)
                              .arg(band.Top)
                              .arg(band.Top + band.Height)
                              .arg(band.Width)
                              .arg(m.Grid_Top)
                              .arg(m.Grid_Bottom)
                              .arg(m.Frame.PasH);
    }
    // With the option off, any visible band is the fault, and the checks of shape and day are
    // skipped.
    if (g.Param_WkEnd != QLatin1String("O")) {
        QStringList shownBands;
        for (int left : std::as_const(lefts))
            shownBands << QStringLiteral("at %1").arg(left);
        say(QStringLiteral("week-end bands shown with their option off"), shownBands,
            shownBands.size());
        return faults;
    }
    say(QStringLiteral("week-end bands not over their whole column"), wrongBands, lefts.size());
    QStringList bare;
    int weekEnds = 0;
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        if (day.dayOfWeek() < 6)
            continue;
        ++weekEnds;
        // A band belongs to a week-end day when its Left equals that day's label Left. removeOne
        // takes one band per day, so two bands on one column leave the second one astray.
        if (!lefts.removeOne(m.Jour[i].Left))
            bare << day.toString(Qt::ISODate);
    }
    say(QStringLiteral("week-end days without a band"), bare, weekEnds);
    QStringList astray;
    for (int left : std::as_const(lefts))
        astray << QStringLiteral("at %1").arg(left);
    say(QStringLiteral("bands on no week-end day"), astray, astray.size());
    return faults;
}

} // namespace qdltest
