#pragma once
// Which resources of a category are free over a period, and how many days each stays free just
// before and just after it. A booking occupies its resource from its first day up to its end
// day, the end day being free: it takes the period [from, to] when it ends after `from` and
// starts before `to`. Only bookings within 30 days of the period are looked at; a gap of more
// than 30 days counts as 31 ("30 +").
//
// A category selector is the position in a category list that starts with "All categories":
// 0 takes every resource, k (1 to 6) the resources of category k - 1; -1 (no category chosen)
// takes none. Resources come in board order (their Order). Nothing here writes to the plan.
#include "core/platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace qdl {

constexpr int HoleMargin = 30;   // days looked at on each side of the period
constexpr int HoleBeyond = 31;   // a gap longer than the margin
constexpr int HoleOccupied = -1; // both gaps of a resource taken in the period

// A resource row of the plan: its name and its category (0 to 5).
struct PlanResource {
    QString name;
    int category = 0;
};

// The plan's resources in board order.
DbStatus readPlanResources(const ConnectionPtr &plan, QList<PlanResource> *resources);

// The names of the resources a selector takes, in board order.
QStringList resourcesOfSelector(const QList<PlanResource> &resources, int selector);

// The category of the resource named `name` (exact name; with two of that name the later in
// board order decides). -1 when the plan has no resource at all; 0 when none has that name, as
// the category lists treat a name they do not know. A list starting with "All categories"
// selects the result + 1.
int GetCategory(const QList<PlanResource> &resources, const QString &name);
// The same from the plan's resources as they are now; a refused read gives no category.
DbRead<int> GetCategory(const ConnectionPtr &plan, const QString &name);

// One booking as the computations see it.
struct BookingSpan {
    QString resource;
    QDate from; // Date_Deb
    QDate to;   // Date_Fin
    QString name;
};

// The bookings (any kind of row) within the margin of [from, to], by their first day.
DbStatus readBookingsNear(const ConnectionPtr &plan, const QDate &from, const QDate &to,
                          QList<BookingSpan> *bookings);

// One resource of the selector with its category (0 to 5) and its gaps: days free before `from`
// and after `to` (0 to 30, HoleBeyond when more), or HoleOccupied for both when a booking takes
// the period.
struct HoleEntry {
    QString name;
    int before = HoleBeyond;
    int after = HoleBeyond;
    int category = 0;
    bool isFree() const { return before != HoleOccupied || after != HoleOccupied; }
};

// Gaps of every resource of the selector over [from, to], in board order, given the bookings
// near the period. A booking of a resource that is not listed is left aside, as is the one
// `ignored` matches (same resource, name, first and end day): the booking a dialog is editing,
// while the period is still its own.
QList<HoleEntry> classifyHoles(const QList<PlanResource> &resources, int selector,
                               const QDate &from, const QDate &to,
                               const QList<BookingSpan> &bookings,
                               const BookingSpan *ignored = nullptr);

// The number of resources of the selector free over [from, to]; -1 when `from` is not before
// `to` (then `Free_Res` is left as it was). `Free_Res` receives exactly the names of the free
// resources in board order. On a failure of the plan the value is 0, `Free_Res` is empty and
// the status says why.
DbRead<int> Available_Nb(const ConnectionPtr &plan, int category, const QDate &from,
                         const QDate &to, QStringList &Free_Res);

// What the free-resource search looks for: the selector, the period, and the booking of the
// calling dialog (resource and name) that does not count while the period is its own.
struct HoleSearch {
    int selector = 0;
    QDate from;
    QDate to;
    QString resource;
    QString Nom_Caller;
};

// The free resources of the search, sorted as the search window first lists them: by days
// free before, then days free after, then name. `from` must be before `to`.
DbStatus Search_Holes(const ConnectionPtr &plan, const HoleSearch &search, QList<HoleEntry> *rows);

// Sorts the rows ascending on three keys, the list column `column` first: 0 days before, days
// after, name; 1 name, days before, days after; 2 days after, days before, name. Names that are
// both whole numbers compare as numbers, others as texts without case.
void sortHoles(QList<HoleEntry> &rows, int column);

// The text of a gap in the list: " n" (0 to 30, one blank first) or "30 +".
QString holeDaysText(int days);

// The resources of a group's members: the first `requested` free resources, and when fewer are
// free, the other resources of the category in board order that no member has taken yet. The
// list is shorter than `requested` when the category has no more resources.
QStringList groupMemberResources(const QStringList &Free_Res, const QStringList &categoryResources,
                                 int requested);

} // namespace qdl
