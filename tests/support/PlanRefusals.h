#pragma once
// A plan that refuses a station's reads or writes for real, in each way a station meets: another
// station holding the plan, the station's connection kept from writing, a full disk, a damaged
// file, a text too long for its column, a broken rule. Each refusal is undone when it ends.
#include "PlanHeld.h"
#include "StationFixture.h"

#include <QList>
#include <QString>
#include <optional>

namespace qdltest {

enum class PlanRefusal { Busy, ReadOnly, FullDisk, Damaged, TooLong, Constraint };
inline const QList<PlanRefusal> EveryRefusal = {PlanRefusal::Busy,     PlanRefusal::ReadOnly,
                                                PlanRefusal::FullDisk, PlanRefusal::Damaged,
                                                PlanRefusal::TooLong,  PlanRefusal::Constraint};

// The string id (without the language offset) of the reason the program gives for `kind`.
int reasonId(PlanRefusal kind);

// A message shown, as "<id>: <text>".
QString idAndText(const qdl::MessageRecord &message);
// What a reader says when the plan refuses it as `kind`, as idAndText(): message `id` with the
// program's reason for `kind` in language `lg`.
QString refusedRead(int id, int lg, PlanRefusal kind);
// What a window says of a list the plan refused it, as idAndText(): for a plan busy at another
// station that it is busy (927), for any other refusal message 969 with the program's reason.
QString refusedList(int lg, PlanRefusal kind);
// What a writer says: the same, but for a plan busy at another station the program's own message
// for it alone (963), whatever the write was.
QString refusedWrite(int id, int lg, PlanRefusal kind);
// What a window says of a read the plan refused it (msgBoxRefusedRead), as idAndText(): busy
// (927), or message 929 with the program's reason for `kind`.
QString refusedReadSaid(int lg, PlanRefusal kind);

// The name of `kind` in the rows' tags ("busy", "damaged" ...).
const char *refusalName(PlanRefusal kind);

// Rows "<kind>, <language>" of the columns "refusal" and "lg" (0, 1000) for each of `kinds`.
void addRefusalRows(const QList<PlanRefusal> &kinds);

// While it lives, the plan of `station` refuses its connection `station.g.Cnt_DB`:
//   Busy        every read and write: another station holds the whole plan;
//   ReadOnly    every write: the connection may not write (query_only);
//   FullDisk    every row added to `table` (beyond the room its removed rows leave): each
//               needs room that the file is not allowed (the connection's max_page_count);
//   Damaged     every read and write of `table`: its pages and its indexes' hold garbage;
//   TooLong     every row of `table` added or changed: a rule that no row passes (CHECK);
//   Constraint  every row of `table` added or changed: a required value that no row gives
//               (NOT NULL).
class RefusingPlan {
public:
    RefusingPlan(StationFixture &station, PlanRefusal kind, const QString &table);
    // While it lives, `table` carries a rule of its own, CHECK (`rule`): the rows added or
    // changed that break it are refused (the reason of Constraint, unless the rule is on a
    // length), the others are taken.
    RefusingPlan(StationFixture &station, const QString &table, const QString &rule);
    ~RefusingPlan();
    RefusingPlan(const RefusingPlan &) = delete;
    RefusingPlan &operator=(const RefusingPlan &) = delete;

    // Empty when the refusal is in force; otherwise what went wrong in making it.
    QString problem() const { return problem_; }

private:
    void damage();
    void restorePages();
    bool editTable(const QString &sql);
    bool raw(const QString &sql);

    StationFixture &s_;
    PlanRefusal kind_;
    QString table_;
    qdl::ConnectionPtr station_;
    qdl::ConnectionPtr other_;
    QString tableSql_;                       // the table's own text (TooLong, Constraint)
    QList<QPair<qint64, QByteArray>> pages_; // offset and bytes of each damaged page
    QString problem_;
};

// While it lives, the plan of `station` refuses its connection as `kind`: held by another
// station (PlanHeld) for Busy, as a RefusingPlan of `table` for any other kind.
class PlanRefusedAs {
public:
    PlanRefusedAs(StationFixture &station, PlanRefusal kind, const QString &table);
    // Empty when the refusal is in force; otherwise what went wrong in making it.
    QString problem() const;

private:
    std::optional<PlanHeld> held_;
    std::optional<RefusingPlan> refusing_;
};

} // namespace qdltest
