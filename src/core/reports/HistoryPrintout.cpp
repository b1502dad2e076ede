/*
 * Builds the lines of the printed history: the shared title block and the period's heading, then,
 * for each booking on a reported resource, a short rule, the booking's line, its other part's line
 * when it is split, and the remark lines that Historique_Print_Remarque cuts.
 */
#include "core/reports/HistoryPrintout.h"

#include "core/platform/SystemInfo.h"
#include "core/reports/AlarmLists.h"
#include "core/reports/PrintoutLines.h"
#include "core/strings/ResText.h"

namespace qdl {

QStringList Historique_Print_Remarque(const QString &remark) {
    QStringList lines;
    QString buffer;
    for (qsizetype i = 0; i < remark.size(); ++i) {
        const QChar c = remark.at(i);
        // Codes below 12 are dropped, tab and line feed included, so only a carriage return breaks
        // a line; codes 12 and 13 pass.
        if (c.unicode() < 12)
            continue;
        if (c == QLatin1Char('\r')) {
            lines << buffer;
            buffer.clear();
            // The line feed of a line break goes with it; a lone carriage return takes nothing.
            if (i + 1 < remark.size() && remark.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        buffer += c;
        // A line is emitted as soon as it reaches 60 characters: a 130-character remark gives
        // lines of 60, 60 and 10.
        if (buffer.size() == 60) {
            lines << buffer;
            buffer.clear();
        }
    }
    if (!buffer.isEmpty())
        lines << buffer;
    return lines;
}

HistoryPrintout historyPrintout(const QList<Current_Booking> &rows, const SplitPartIndex &parts,
                                int headingId, int lg, QDate today) {
    const QString dateFormat = SystemInfo::current().regional().shortDateFormat;
    const QString rule(150, QLatin1Char('-'));
    const QString shortRule(140, QLatin1Char('-'));
    HistoryPrintout p;
    // Every string id takes the language offset lg.
    p.lines = printTitleBlock(rule, 9, Res_Text(399 + lg) + today.toString(dateFormat));
    p.lines << printedLine({}) << printedLine({{10, rule}})
            << printedLine({{10, Res_Text(headingId + lg)}});
    for (int i = 0; i < rows.size(); ++i) {
        const Current_Booking &row = rows.at(i);
        // A row refused by isReportedResource gives no block at all, not even its rule.
        if (!isReportedResource(row.Res_L))
            continue;
        p.lines << printedLine({{10, shortRule}});
        PrintedLine booking = printedLine({{10, row.DD_L.toString(dateFormat)},
                                           {24, row.DF_L.toString(dateFormat)},
                                           {38, row.Res_L},
                                           {58, row.Nom_L},
                                           {88, row.Email_L}});
        // An address longer than the page leaves room for goes on below itself.
        booking.lastCellWraps = true;
        p.lines << booking;
        // "0" marks an unsplit booking; for others the other part is looked up, and when it is
        // absent, the row's index in rows (skipped rows included) goes to partnerMissing.
        if (row.Split_L != QLatin1String("0")) {
            if (const std::optional<Current_Booking> other = parts.otherPart(row))
                p.lines << printedLine({{10, other->DD_L.toString(dateFormat)},
                                        {24, other->DF_L.toString(dateFormat)},
                                        {38, other->Res_L},
                                        {58, QStringLiteral("......")}});
            else
                p.partnerMissing << i;
        }
        for (const QString &line : Historique_Print_Remarque(row.Rem_L))
            p.lines << printedLine({{58, line}});
    }
    return p;
}

} // namespace qdl
