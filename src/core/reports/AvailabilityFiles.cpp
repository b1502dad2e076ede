/*
 * Builds the lines of the two services' availability files from one AvailabilityFacts. Both forms
 * pick out the counted resources with countedPlaces and keep their board indices, because the flag
 * table is indexed by board position. The ".txt" form has a quoted header and then one line per
 * resource with a flag for each day. The ".csv" form has a numbered header, a names line, two
 * price lines, one line per day with a value for each resource, and an end marker. The section
 * helpers map a service to its options section and back.
 */
#include "core/reports/AvailabilityFiles.h"

namespace qdl {

namespace {
QString inQuotes(const QString &text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The counted resources with their places in the board's list.
QList<int> countedPlaces(const QList<RowResource> &resources) {
    // Example: resources A, B* and C give places 0 and 2, so C's flags are read at column 2, not
    // 1.
    QList<int> places;
    for (int r = 0; r < resources.size(); ++r)
        if (countedResource(resources[r].Resource))
            places << r;
    return places;
}
} // namespace

QString serviceSection(PublishingService service) {
    // Every service other than Ombrelastica maps to the AvailabilityOnline section.
    return service == PublishingService::Ombrelastica ? QStringLiteral("Ombrelastica")
                                                      : QStringLiteral("AvailabilityOnline");
}

std::optional<PublishingService> serviceOfSection(const QString &section) {
    if (section == QLatin1String("Ombrelastica"))
        return PublishingService::Ombrelastica;
    if (section == QLatin1String("AvailabilityOnline"))
        return PublishingService::AvailabilityOnline;
    // The match is exact and case-sensitive.
    return std::nullopt;
}

QString availabilityFileName(PublishingService service, const QString &userNameF) {
    return userNameF + (service == PublishingService::Ombrelastica ? QStringLiteral(".txt")
                                                                   : QStringLiteral(".csv"));
}

QString availabilityFirstDay(QDate today, const QString &separator) {
    // Month and day are padded to two digits and the year to four, so month 3 and day 5 give "03"
    // and "05".
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(today.month()) + separator + two(today.day()) + separator +
           QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
}

QStringList ombrelasticaLines(const AvailabilityFacts &f) {
    const QList<int> places = countedPlaces(f.resources);
    const QString n = QString::number(places.size());
    QStringList lines;
    // The number of counted resources is written twice, and all six fields are quoted.
    lines << QStringList{inQuotes(f.userNameF), inQuotes(f.passwordF), inQuotes(n),
                         inQuotes(n),           inQuotes(f.firstDay),  inQuotes(f.nbDaysText)}
                 .join(QLatin1Char(','));
    for (int r : places) {
        const RowResource &res = f.resources[r];
        // The category name is looked up by the resource's colour index; value() gives an empty
        // name for an index outside the list.
        QString line = inQuotes(f.categoryNames.value(res.Color)) + QLatin1Char(',') +
                       inQuotes(res.Resource) + QLatin1Char(',') + inQuotes(res.Resource);
        // Each day adds exactly four characters, a comma and a quoted digit.
        line.reserve(line.size() + 4 * f.nbDays);
        for (int d = 0; d < f.nbDays; ++d)
            line += f.tables->Avail_Flag(d, r) ? QLatin1String(",\"1\"") : QLatin1String(",\"0\"");
        lines << line;
    }
    return lines;
}

QStringList availabilityOnlineLines(const AvailabilityFacts &f) {
    const QList<int> places = countedPlaces(f.resources);
    QStringList lines;
    // Unlike the ".txt" header, the count, the number of days and the first day are left unquoted
    // here.
    lines << QStringList{QStringLiteral("1"),
                         inQuotes(f.userNameF),
                         inQuotes(f.passwordF),
                         QString::number(places.size()),
                         f.nbDaysText,
                         f.firstDay,
                         inQuotes(QStringLiteral("2.0")),
                         inQuotes(QStringLiteral("Quendalimbar"))}
                 .join(QLatin1Char(','));
    // With no counted resource, the file is the header alone, with no name, day or end lines.
    if (places.isEmpty())
        return lines;
    QString names = QStringLiteral("2");
    QString prices3 = QStringLiteral("3");
    QString prices4 = QStringLiteral("4");
    for (int r : places) {
        names += QLatin1Char(',') + inQuotes(f.resources[r].Resource);
        prices3 += QLatin1String(",\"$0\"");
        prices4 += QLatin1String(",\"$0\"");
    }
    lines << names << prices3 << prices4;
    for (int d = 0; d < f.nbDays; ++d) {
        // Day lines are numbered from 1.
        QString line = QString::number(d + 1);
        for (int r : places)
            line += f.tables->Avail_Flag(d, r) ? QLatin1String(",0") : QLatin1String(",1");
        lines << line;
    }
    lines << QStringLiteral("5000,\"END\"");
    return lines;
}

QStringList availabilityLines(PublishingService service, const AvailabilityFacts &facts) {
    return service == PublishingService::Ombrelastica ? ombrelasticaLines(facts)
                                                      : availabilityOnlineLines(facts);
}

} // namespace qdl
