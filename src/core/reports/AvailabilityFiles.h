#pragma once
// The availability files of the two online booking services, as lines of text (written in the
// Windows code page with CR LF by the publishing). Both say, for each counted resource (name
// not ending in "*", board order) and each night from today, whether it is free: "1" for free
// in the ".txt" file, 1 for booked in the ".csv" file.
#include "core/reports/AvailabilityTables.h"

#include <QStringList>
#include <optional>

namespace qdl {

enum class PublishingService { Ombrelastica, AvailabilityOnline };

// The section of the options file that describes `service`, and the service of a section name
// (nothing for another name).
QString serviceSection(PublishingService service);
std::optional<PublishingService> serviceOfSection(const QString &section);
// The file's name: the account name and ".txt" or ".csv".
QString availabilityFileName(PublishingService service, const QString &userNameF);

// What a file states.
struct AvailabilityFacts {
    QString userNameF;                  // the account at the service
    QString passwordF;                  // its password, in clear (the format carries it)
    QString nbDaysText;                 // the number of days as stored
    int nbDays = 0;                     // that number
    QString firstDay;                   // today as "mm/dd/yyyy" with the system's date separator
    QList<RowResource> resources;       // every resource in board order
    QStringList categoryNames;          // the six category names
    const AvailabilityTables *tables{}; // flags built for nbDays days
};

// Today in the files' form: month, day and four-digit year with `separator` between.
QString availabilityFirstDay(QDate today, const QString &separator);

QStringList ombrelasticaLines(const AvailabilityFacts &facts);
QStringList availabilityOnlineLines(const AvailabilityFacts &facts);
QStringList availabilityLines(PublishingService service, const AvailabilityFacts &facts);

} // namespace qdl
