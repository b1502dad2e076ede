/*
 * Reads the plan's resources and the bookings around a period through the stored queries
 * RQ_Resource and RQ_Free. It then works out, in memory, which resources a selector takes are free
 * over the period and how many days each stays free before and after it. classify joins the two
 * reads to classifyHoles and keeps the free entries. Available_Nb and Search_Holes both go through
 * it, the second also sorting with sortHoles. holeDaysText and groupMemberResources shape these
 * results for the dialogs.
 */
#include "core/bookings/FreeResources.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/NameOrder.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"

#include <algorithm>

namespace qdl {

DbStatus readPlanResources(const ConnectionPtr &plan, QList<PlanResource> *resources) {
    // Cleared first, so a failed read leaves the list empty.
    resources->clear();
    DbStatus status;
    const CommandPtr query = planQuery(plan, QStringLiteral("RQ_Resource"), &status);
    if (!query)
        return status;
    const RecordsetPtr rs = query->open(&status);
    if (!rs)
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        resources->append({rs->value(QStringLiteral("Resource")).toString(),
                           rs->value(QStringLiteral("Color")).toInt()});
    return DbStatus::success();
}

namespace {

// Whether the selector takes the resource.
bool selects(int selector, const PlanResource &r) {
    // Selector k takes category k - 1, so -1 matches no resource of category 0 or more.
    return selector == 0 || r.category + 1 == selector;
}

} // namespace

QStringList resourcesOfSelector(const QList<PlanResource> &resources, int selector) {
    QStringList names;
    for (const PlanResource &r : resources)
        if (selects(selector, r))
            names << r.name;
    return names;
}

int GetCategory(const QList<PlanResource> &resources, const QString &name) {
    if (resources.isEmpty())
        return -1;
    int category = 0;
    // The loop does not stop at a match, so the last resource of that name decides; with no match
    // the result stays 0.
    for (const PlanResource &r : resources)
        if (r.name == name)
            category = r.category;
    return category;
}

DbRead<int> GetCategory(const ConnectionPtr &plan, const QString &name) {
    QList<PlanResource> resources;
    DbRead<int> category;
    category.status = readPlanResources(plan, &resources);
    if (category.ok())
        category.value = GetCategory(resources, name);
    return category;
}

DbStatus readBookingsNear(const ConnectionPtr &plan, const QDate &from, const QDate &to,
                          QList<BookingSpan> *bookings) {
    bookings->clear();
    DbStatus status;
    const CommandPtr query = planQuery(plan, QStringLiteral("RQ_Free"), &status);
    if (!query)
        return status;
    // The window is widened by HoleMargin days on each side, so a booking ending up to 30 days
    // before `from` or starting up to 30 days after `to` still shortens a gap.
    query->setParameter(QStringLiteral("P_DD"), from.addDays(-HoleMargin));
    query->setParameter(QStringLiteral("P_DF"), to.addDays(HoleMargin));
    const RecordsetPtr rs = query->open(&status);
    if (!rs)
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        bookings->append({rs->value(QStringLiteral("Resource")).toString(),
                          rs->value(QStringLiteral("Date_Deb")).toDate(),
                          rs->value(QStringLiteral("Date_Fin")).toDate(),
                          rs->value(QStringLiteral("Nom")).toString()});
    return DbStatus::success();
}

QList<HoleEntry> classifyHoles(const QList<PlanResource> &resources, int selector,
                               const QDate &from, const QDate &to,
                               const QList<BookingSpan> &bookings, const BookingSpan *ignored) {
    QList<HoleEntry> entries;
    for (const PlanResource &r : resources)
        if (selects(selector, r))
            entries.append({r.name, HoleBeyond, HoleBeyond, r.category});
    for (const BookingSpan &b : bookings) {
        if (ignored && b.resource == ignored->resource && b.name == ignored->name &&
            b.from == ignored->from && b.to == ignored->to)
            continue;
        if (!b.from.isValid() || !b.to.isValid())
            continue; // a row without its days cannot be placed
        // dS counts the days from a booking's end to `from` when it ends on or before `from`;
        // since its end day is free, an end equal to `from` gives 0. dE does the same for a start
        // on or after `to`. Example with the period day 10 to day 15: a booking ending on day 7
        // gives dS 3, one starting on day 20 gives dE 5, and one from day 12 to 14 leaves both at
        // -1.
        int dS = -1;
        int dE = -1;
        if (b.to <= from)
            dS = int(b.to.daysTo(from));
        if (to <= b.from)
            dE = int(to.daysTo(b.from));
        // Only the first entry of that name is updated; a resource the selector does not take
        // finds none.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&b](const HoleEntry &e) { return e.name == b.resource; });
        if (entry == entries.end())
            continue;
        // Both -1 means the booking overlaps the period. HoleOccupied lies below every gap, so
        // later bookings never lift it; otherwise each side keeps its smallest gap.
        if (dS < 0 && dE < 0) {
            entry->before = HoleOccupied;
            entry->after = HoleOccupied;
        } else if (dS >= 0 && dS < entry->before) {
            entry->before = dS;
        } else if (dE >= 0 && dE < entry->after) {
            entry->after = dE;
        }
    }
    return entries;
}

namespace {

// Reads the resources and the bookings near the period and classifies them.
DbStatus classify(const ConnectionPtr &plan, int selector, const QDate &from, const QDate &to,
                  const BookingSpan *ignored, QList<HoleEntry> *free) {
    free->clear();
    QList<PlanResource> resources;
    DbStatus status = readPlanResources(plan, &resources);
    if (!status)
        return status;
    QList<BookingSpan> bookings;
    status = readBookingsNear(plan, from, to, &bookings);
    if (!status)
        return status;
    for (const HoleEntry &e : classifyHoles(resources, selector, from, to, bookings, ignored))
        if (e.isFree())
            free->append(e);
    return DbStatus::success();
}

// Names that are numbers as numbers, the others in the program's order of names.
int compareNames(const NameOrder &order, const QString &a, const QString &b) {
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong na = a.trimmed().toLongLong(&aNumber);
    const qlonglong nb = b.trimmed().toLongLong(&bNumber);
    // Both names must read as whole numbers after trimming and differ: "9" sorts before "10",
    // while "7" and " 7" fall to the name order.
    if (aNumber && bNumber && na != nb)
        return na < nb ? -1 : 1;
    return order.compare(a, b);
}

int compareNumbers(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

DbRead<int> Available_Nb(const ConnectionPtr &plan, int category, const QDate &from,
                         const QDate &to, QStringList &Free_Res) {
    DbRead<int> count;
    // Returning here leaves Free_Res as passed; it is cleared only after the plan is read, so a
    // failed read leaves it empty.
    if (!from.isValid() || !to.isValid() || from >= to) {
        count.value = -1;
        return count;
    }
    QList<HoleEntry> free;
    count.status = classify(plan, category, from, to, nullptr, &free);
    Free_Res.clear();
    if (!count.ok())
        return count;
    for (const HoleEntry &e : free)
        Free_Res << e.name;
    count.value = int(Free_Res.size());
    return count;
}

DbStatus Search_Holes(const ConnectionPtr &plan, const HoleSearch &search, QList<HoleEntry> *rows) {
    // The caller's resource and name paired with the search period: its booking is ignored only
    // while it covers exactly that period.
    const BookingSpan own{search.resource, search.from, search.to, search.Nom_Caller};
    const DbStatus status = classify(plan, search.selector, search.from, search.to, &own, rows);
    if (status)
        sortHoles(*rows, 0);
    return status;
}

void sortHoles(QList<HoleEntry> &rows, int column) {
    const std::shared_ptr<const NameOrder> names = NameOrder::inForce();
    const auto byName = [&](const QString &a, const QString &b) {
        return compareNames(*names, a, b);
    };
    // stable_sort leaves rows tied on all three keys in board order; with column 0, a resource
    // booked right up to `from` (0 days before) comes first.
    std::stable_sort(rows.begin(), rows.end(), [&](const HoleEntry &a, const HoleEntry &b) {
        int keys[3];
        switch (column) {
        case 1:
            keys[0] = byName(a.name, b.name);
            keys[1] = compareNumbers(a.before, b.before);
            keys[2] = compareNumbers(a.after, b.after);
            break;
        case 2:
            keys[0] = compareNumbers(a.after, b.after);
            keys[1] = compareNumbers(a.before, b.before);
            keys[2] = byName(a.name, b.name);
            break;
        default:
            keys[0] = compareNumbers(a.before, b.before);
            keys[1] = compareNumbers(a.after, b.after);
            keys[2] = byName(a.name, b.name);
        }
        for (const int k : keys)
            if (k != 0)
                return k < 0;
        return false;
    });
}

QString holeDaysText(int days) {
    // 31 prints "30 +"; 5 prints " 5".
    return days > HoleMargin ? QStringLiteral("30 +") : QLatin1Char(' ') + QString::number(days);
}

QStringList groupMemberResources(const QStringList &Free_Res, const QStringList &categoryResources,
                                 int requested) {
    QStringList members;
    // Free resources come first, in their order and without a duplicate check; the category fills
    // the rest. Example: requested 4, Free_Res A, B and category A to E give A, B, C, D. A request
    // of 0 or less gives an empty list.
    for (const QString &name : Free_Res) {
        if (members.size() >= requested)
            return members;
        members << name;
    }
    for (const QString &name : categoryResources) {
        if (members.size() >= requested)
            break;
        if (!members.contains(name))
            members << name;
    }
    return members;
}

} // namespace qdl
