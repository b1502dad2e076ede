#include "core/plandb/ExamplePlan.h"

#include "core/plandb/Connecting.h"
#include "core/plandb/Creation.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/KeptFile.h"
#include "core/platform/Messages.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace qdl {

namespace {

QString iso(int dayOffset) {
    return exampleReferenceDay().addDays(dayOffset).toString(Qt::ISODate);
}

struct Room {
    const char *name;
    int category;
};

// The house: a dozen rooms in the six categories of the default options.
const Room rooms[] = {
    {"Suite 1", 0},  {"Suite 2", 0},  {"Mini 3", 1},    {"Luxe 4", 2},
    {"Studio 5", 3}, {"Studio 6", 3}, {"Room 7", 4},    {"Room 8", 4},
    {"Room 9", 4},   {"Room 10", 4},  {"Single 11", 5}, {"Single 12", 5},
};

struct Booking {
    const char *room;
    int from, to; // days from the reference day
    const char *name;
    int colour;
    int persons;
    const char *split;   // "0", "1", "2", "3"
    const char *groupId; // "C", "A", "L"
    int group;
    int invoice; // 0: none
    bool blocked;
    const char *email;
    const char *remark;
};

const Booking bookings[] = {
    {"Suite 1", -12, -5, "Martin Claire", 0, 2, "0", "C", 0, 1, false, "claire.martin@example.org",
     "Late arrival"},
    {"Suite 1", -3, 4, "Olsen Erik", 1, 2, "0", "C", 0, -1, false, "", ""},
    {"Suite 2", -6, 2, "Dubois Marc", 2, 3, "0", "C", 0, 2, false, "", "Extra bed"},
    {"Suite 2", 5, 12, "Keller Anna", 0, 2, "0", "C", 0, 0, false, "anna.keller@example.net", ""},
    {"Mini 3", -9, -2, "Rossi Paolo", 3, 1, "0", "C", 0, 3, false, "", ""},
    {"Mini 3", 0, 6, "Nguyen Linh", 0, 2, "0", "C", 0, -2, false, "", "Quiet room"},
    // A stay split over two rooms.
    {"Luxe 4", -4, 1, "Garcia Lucia", 4, 2, "1", "C", 0, -3, false, "", "Moves to Studio 5"},
    {"Studio 5", 1, 7, "Garcia Lucia", 4, 2, "2", "C", 0, -3, false, "", "Moves to Studio 5"},
    {"Studio 6", -15, -8, "Weber Jonas", 1, 1, "0", "C", 0, 4, false, "", ""},
    {"Studio 6", 3, 10, "Schmidt Eva", 5, 2, "0", "C", 0, 0, true, "", "Blocked for works"},
    // A group booked by an agent over four rooms; its invoice is the group head's.
    {"", -2, 5, "Tours & Co", 2, 8, "3", "A", 1, -4, false, "booking@tours.example", "Choir trip"},
    {"Room 7", -2, 5, "Choir Bernard", 2, 2, "0", "C", 1, 0, false, "", ""},
    {"Room 8", -2, 5, "Choir Lemaire", 2, 2, "0", "C", 1, 0, false, "", ""},
    {"Room 9", -2, 5, "Choir Petit", 2, 2, "0", "C", 1, 0, false, "", ""},
    {"Room 10", -2, 5, "Choir Moreau", 2, 2, "0", "C", 1, 0, false, "", ""},
    // A family over two rooms.
    {"", 8, 15, "Lambert Sophie", 3, 5, "3", "L", 2, 0, false, "", "Family"},
    {"Room 7", 8, 15, "Lambert Sophie", 3, 3, "0", "C", 2, 0, false, "", ""},
    {"Room 8", 8, 15, "Lambert Sophie", 3, 2, "0", "C", 2, 0, false, "", ""},
    {"Single 11", -7, -1, "Fischer Max", 1, 1, "0", "C", 0, 5, false, "", ""},
    {"Single 11", 2, 9, "Moreau Julie", 0, 1, "0", "C", 0, 0, false, "", ""},
    {"Single 12", -1, 3, "Brown Oliver", 5, 1, "0", "C", 0, 0, false, "", ""},
    {"Single 12", 6, 20, "Ito Kenji", 4, 1, "0", "C", 0, 0, false, "", "Long stay"},
};

struct Account {
    const char *name;
    double price;
};
const Account services[] = {
    {"Room night", 80}, {"Suite night", 140}, {"Breakfast", 9}, {"Half board", 25}, {"Parking", 6}};
const char *payments[] = {"Cash", "Credit card", "Cheque", "Transfer"};

struct Line {
    int invoice;
    const char *typ;
    const char *lib;
    int from, to; // day offsets; 999: Null
    double fixed, rate, quantity, price, amount;
    const char *addUp;
};

// Invoice rows: a header row ("0") and its lines, each header holding what the invoice editor's
// save writes for its lines. Positive numbers are posted, paid or unpaid: the posting date in
// From, no To, the payments made positive in `price` and a balance of 0 in `amount` (posting
// takes no other). Negative numbers wait: no From, the leaving date in To, no payments in
// `price` and the balance still due in `amount`.
const Line lines[] = {
    {1, "0", "Martin Claire", -5, 999, 0, 0, 0, 1022, 0, "N"},
    {1, "1", "Suite night [Suite 1]", -12, -5, 0, 0, 7, 140, 980, "N"},
    {1, "1", "Breakfast", 999, 999, 0, 0, 14, 3, 42, "N"},
    {1, "3", "Credit card", -5, 999, 0, 0, 0, 0, -1022, "N"},
    {2, "0", "Dubois Marc", -1, 999, 0, 0, 0, 1120, 0, "N"},
    {2, "1", "Suite night [Suite 2]", -6, 2, 0, 0, 8, 140, 1120, "N"},
    {2, "3", "Cash", -6, 999, 0, 0, 0, 0, -500, "N"},
    {2, "3", "Credit card", -1, 999, 0, 0, 0, 0, -620, "N"},
    {3, "0", "Rossi Paolo", -2, 999, 0, 0, 0, 602, 0, "N"},
    {3, "1", "Room night [Mini 3]", -9, -2, 0, 0, 7, 80, 560, "N"},
    {3, "1", "Parking", 999, 999, 0, 0, 7, 6, 42, "N"},
    {3, "3", "Cheque", -2, 999, 0, 0, 0, 0, -602, "N"},
    {4, "0", "Weber Jonas", -8, 999, 1, 0, 0, 560, 0, "N"},
    {4, "1", "Room night [Studio 6]", -15, -8, 0, 0, 7, 80, 560, "N"},
    // Posted as unpaid: the transfer it is to be settled by has not come in yet.
    {4, "3", "Transfer", -8, 999, 0, 0, 0, 0, -560, "N"},
    {5, "0", "Fischer Max", -1, 999, 0, 0, 0, 480, 0, "N"},
    {5, "1", "Room night [Single 11]", -7, -1, 0, 0, 6, 80, 480, "N"},
    {5, "3", "Transfer", -1, 999, 0, 0, 0, 0, -480, "N"},
    {6, "0", "Cash sale", -3, 999, 0, 0, 0, 18, 0, "Y"},
    {6, "1", "Breakfast", 999, 999, 0, 0, 2, 9, 18, "Y"},
    {6, "3", "Cash", -3, 999, 0, 0, 0, 0, -18, "Y"},
    {-1, "0", "Olsen Erik", 999, 4, 0, 0, 0, 0, 980, "N"},
    {-1, "1", "Suite night [Suite 1]", -3, 4, 0, 0, 7, 140, 980, "N"},
    {-2, "0", "Nguyen Linh", 999, 6, 0, 0, 0, 0, 534, "N"},
    {-2, "1", "Room night [Mini 3]", 0, 6, 0, 0, 6, 80, 480, "N"},
    {-2, "1", "Breakfast", 999, 999, 0, 0, 6, 9, 54, "N"},
    {-3, "0", "Garcia Lucia", 999, 7, 0, 0, 0, 0, 880, "N"},
    {-3, "1", "Room night [Luxe 4]", -4, 1, 0, 0, 5, 80, 400, "N"},
    {-3, "1", "Room night [Studio 5]", 1, 7, 0, 0, 6, 80, 480, "N"},
    {-4, "0", "Tours & Co", 999, 5, 0, 0, 0, 0, 1240, "N"},
    {-4, "1", "Room night [Room 7]", -2, 5, 0, 0, 28, 80, 2240, "N"},
    {-4, "3", "Transfer", -2, 999, 0, 0, 0, 0, -1000, "N"},
};

QVariant day(int offset) {
    return offset == 999 ? QVariant() : QVariant(iso(offset));
}

DbStatus fill(const ConnectionPtr &c) {
    Transaction tx(c);
    DbStatus st = tx.status();
    // The rows carry the odd numbers 1, 3, 5, ... in the board's order, as every renumbering
    // leaves them, so that Up, Down and Add move or place a row exactly one place.
    int order = 1;
    for (const Room &r : rooms) {
        if (!st)
            return st;
        st = c->execute(QStringLiteral("INSERT INTO Resource (Resource, Color, [Order]) "
                                       "VALUES (?, ?, ?)"),
                        {QString::fromUtf8(r.name), r.category, order});
        order += 2;
    }
    for (const Booking &b : bookings) {
        if (!st)
            return st;
        st = c->execute(
            QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                           "Couleur, Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb, "
                           "InvNb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(b.room), iso(b.from), iso(b.to), b.blocked ? 1 : 0, b.colour,
             QString::fromUtf8(b.name), QString::fromUtf8(b.email), b.persons,
             QString::fromUtf8(b.remark), QString::fromUtf8(b.split), QString::fromUtf8(b.groupId),
             b.group, b.invoice == 0 ? QVariant() : QVariant(b.invoice)});
    }
    for (const Account &a : services) {
        if (!st)
            return st;
        st = c->execute(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) "
                                       "VALUES (?, ?)"),
                        {QString::fromUtf8(a.name), a.price});
    }
    const std::tuple<const char *, double, double, bool> modifiers[] = {
        {"VAT 6%", 0, 6, true}, {"Tourist tax", 1.5, 0, false}, {"Discount 10%", 0, -10, false}};
    for (const auto &[name, fixed, rate, included] : modifiers) {
        if (!st)
            return st;
        st = c->execute(QStringLiteral("INSERT INTO Modification (Modification, Fixed, Rate, "
                                       "Included) VALUES (?, ?, ?, ?)"),
                        {QString::fromUtf8(name), fixed, rate, included ? 1 : 0});
    }
    for (const char *p : payments) {
        if (!st)
            return st;
        st = c->execute(QStringLiteral("INSERT INTO Payment (Payment) VALUES (?)"),
                        {QString::fromUtf8(p)});
    }
    // The invoicing group holds a modifier and the payments too, so that an invoice of the
    // example can be settled within its group.
    const std::tuple<const char *, const char *, const char *> groups[] = {
        {"Rooms", "Room night", "+"},   {"Rooms", "Suite night", "+"},
        {"Meals", "Breakfast", "+"},    {"Meals", "Half board", "+"},
        {"Lodging", "Room night", " "}, {"Lodging", "Suite night", " "},
        {"Lodging", "Breakfast", " "},  {"Lodging", "Tourist tax", " "},
        {"Lodging", "Cash", " "},       {"Lodging", "Credit card", " "},
        {"Lodging", "Cheque", " "},     {"Lodging", "Transfer", " "},
    };
    for (const auto &[group, account, sign] : groups) {
        if (!st)
            return st;
        st = c->execute(
            QStringLiteral("INSERT INTO AccountGroup ([Group], Account, Sign) "
                           "VALUES (?, ?, ?)"),
            {QString::fromUtf8(group), QString::fromUtf8(account), QString::fromUtf8(sign)});
    }
    for (const Line &l : lines) {
        if (!st)
            return st;
        st = c->execute(
            QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, [From], [To], Fixed, Rate, "
                           "QuantityAmount, UPriceIncluded, PriceNotIncluded, AddUp, Printed) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.invoice, QString::fromUtf8(l.typ), QString::fromUtf8(l.lib), day(l.from), day(l.to),
             l.fixed, l.rate, l.quantity, l.price, l.amount, QString::fromUtf8(l.addUp),
             QString::fromUtf8(QByteArray(l.typ) == "0" ? "N" : "Y")});
    }
    // The running totals of the accounts: posted lines in the posted totals, waiting lines in
    // the not-posted ones, as the invoice editor keeps them.
    if (st)
        st = c->execute(QStringLiteral(
            "UPDATE Designation SET "
            "Year = (SELECT coalesce(sum(abs(PriceNotIncluded)), 0) FROM Invoice WHERE Typ = '1' "
            "AND InvoiceNb > 0 AND (Lib = Designation OR Lib LIKE Designation || ' [%')), "
            "Year_NC = (SELECT coalesce(sum(abs(PriceNotIncluded)), 0) FROM Invoice WHERE "
            "Typ = '1' AND InvoiceNb < 0 AND (Lib = Designation OR Lib LIKE Designation || ' "
            "[%'))"));
    if (st)
        st = c->execute(QStringLiteral("UPDATE Designation SET Month = Year, Month_NC = Year_NC"));
    if (st)
        st = c->execute(QStringLiteral(
            "UPDATE Payment SET "
            "Year = (SELECT coalesce(sum(abs(PriceNotIncluded)), 0) FROM Invoice WHERE Typ = '3' "
            "AND InvoiceNb > 0 AND Lib = Payment), "
            "Year_NC = (SELECT coalesce(sum(abs(PriceNotIncluded)), 0) FROM Invoice WHERE "
            "Typ = '3' AND InvoiceNb < 0 AND Lib = Payment)"));
    if (st)
        st = c->execute(QStringLiteral("UPDATE Payment SET Month = Year, Month_NC = Year_NC"));
    if (st)
        st = c->execute(QStringLiteral("INSERT INTO DataBaseInfo (Version, MaxInvNb, MaxWaitNb, "
                                       "MaxGroupNb) VALUES ('5.20', 6, -4, 2)"));
    if (st)
        st = c->execute(QStringLiteral("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, "
                                       "LgPath, LgTop, LgLeft, LgHeight, LgWidth) "
                                       "VALUES (200, 200, 2000, 8000, '', 0, 0, 0, 0)"));
    if (st)
        st = c->execute(QStringLiteral("INSERT INTO Option (Option) VALUES ('')"));
    const std::pair<int, int> dayColours[] = {{0, 1}, {7, 2}, {14, 3}};
    for (const auto &[offset, colour] : dayColours) {
        if (!st)
            return st;
        st = c->execute(QStringLiteral("INSERT INTO DayColor (IdDay, Color) VALUES (?, ?)"),
                        {iso(offset), colour});
    }
    if (!st)
        return st;
    return tx.commit();
}

// Whether the files `a` and `b` hold the same bytes; false when either cannot be read whole.
bool sameBytes(const QString &a, const QString &b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    for (qint64 left = fa.size(); left > 0;) {
        const QByteArray ba = fa.read(1 << 16), bb = fb.read(1 << 16);
        if (ba.isEmpty() || ba != bb)
            return false;
        left -= ba.size();
    }
    return true;
}

// The earlier example copy at `copy`, kept beside it under a name of its own before the fresh
// copy at `fresh` takes its place, unless it holds the fresh copy's very bytes (a copy installed
// the same day and never changed: nothing of the user's is in it). What is kept is a whole copy
// of its own, flushed before it takes its name, and it takes no lock record.
struct EarlierCopy {
    QString kept;   // the name it is kept under; empty while it is not
    FileReason why; // why it could not be kept

    bool keep(const QString &copy, const QString &fresh, int lg) {
        if (!QFileInfo::exists(copy) || sameBytes(copy, fresh))
            return true;
        QString folder, name, extension;
        Split_Db_Name(copy, folder, name, extension);
        const QDate day = today();
        kept = keepUnderFreeName(
            copy, [&](int n) { return backupCopyPath(folder, name, lg, day, n); },
            KeepBy::WholeCopy, &why);
        return !kept.isEmpty();
    }
};

} // namespace

DbStatus makeExamplePlan(const QString &path) {
    Global_State g;
    g.Flg_FromConvert = true; // tables and views only: the rows are the example's own
    if (!Create_DB(g, path))
        return DbStatus::failure(DbError::Sql, QStringLiteral("cannot create ") + path);
    DbStatus st;
    ConnectionPtr c = Connection::open(path, ConnectMode::Update, &st);
    if (!c)
        return st;
    st = fill(c);
    c->close();
    if (!st)
        QFile::remove(path);
    return st;
}

bool ShiftExampleDate(Global_State &g, const QString &path) {
    const qint64 shift = exampleReferenceDay().daysTo(today());
    if (!RequestConnectMode(g, path, QStringLiteral("U")))
        return false;
    ConnectionPtr c;
    CatalogPtr cat;
    DbStatus st = Connect_DB(path, c, cat, QStringLiteral("U"));
    if (st) {
        // Every date moves together, or none does.
        const QString days = QStringLiteral("%1 days").arg(
            shift >= 0 ? QStringLiteral("+%1").arg(shift) : QString::number(shift));
        Transaction tx(c);
        st = tx.status();
        if (st)
            st = c->execute(QStringLiteral("UPDATE Reservation SET Date_Deb = date(Date_Deb, ?1), "
                                           "Date_Fin = date(Date_Fin, ?1)"),
                            {days});
        if (st)
            st = c->execute(QStringLiteral("UPDATE Invoice SET [From] = date([From], ?1), "
                                           "[To] = date([To], ?1)"),
                            {days});
        if (st)
            st = tx.commit();
    }
    cat.reset();
    if (c)
        c->close();
    ReleaseConnectMode(path, QStringLiteral("U"));
    return st.ok();
}

bool Install_Example(Global_State &g) {
    const QString source = shippedFile(exampleFileName());
    if (!QFile::exists(source)) {
        msgBox(680, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    const QString copy = joinPath(g.PathPerso, exampleFileName());
    // The stations shown are those on the example copy, not on a plan closed before (nor on
    // none at the first start).
    auto inUse = [&g, &copy] {
        const QString closed = std::exchange(g.DF_nom, copy);
        g.ShowUserMsg = 714;
        showUsersWindow(g);
        g.DF_nom = closed;
        return false;
    };
    // A copy that another station has open stays as it is.
    if (planHasLiveStations(copy))
        return inUse();
    // The new copy is made and shifted in a work file of its own beside the old one, then takes
    // its place.
    WorkFile work(joinPath(g.PathPerso, QStringLiteral("QuendalimbarTry~New.qdl")));
    if (!work.copyFrom(source)) {
        qWarning("The example cannot be copied: %s", qPrintable(work.error()));
        msgBox(318, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    clearStaleLock(work.path()); // a record left beside an earlier work file by a stopped copy
    if (!ShiftExampleDate(g, work.path())) {
        msgBox(252, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    // A write that a station left half done in the earlier copy is finished first, so that
    // the copy kept is whole and no journal of it stays beside the fresh one.
    if (QFileInfo::exists(copy)) {
        switch (settlePlanFile(copy)) {
        case PlanFileState::Ready:
            break;
        case PlanFileState::Busy:
            return inUse();
        case PlanFileState::InterruptedWrite:
            msgBox(970, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, copy);
            return false;
        case PlanFileState::WriteAheadLog:
            msgBox(973, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, copy);
            return false;
        }
    }
    // Judged under the copy's lock record at the moment of the replacement: a station that
    // registered on the old copy meanwhile keeps it, and its record stays. The earlier copy is
    // kept whole under its new name before the fresh one takes its place, so that whenever the
    // process stops the earlier copy is in its place or kept; where it cannot be kept, it stays
    // as it is and the fresh copy goes.
    EarlierCopy earlier;
    bool notKept = false;
    const ReplaceOutcome put = replaceWhileAlone(copy, Alone::NobodyLive, [&] {
        if (!earlier.keep(copy, work.path(), g.Id_Lg)) {
            notKept = true;
            return false;
        }
        if (work.putInPlace(copy, WorkFile::Place::Over))
            return true;
        // The earlier copy is still in its place: the copy of it made a moment ago goes.
        if (!earlier.kept.isEmpty() && QFile::remove(earlier.kept))
            earlier.kept.clear();
        return false;
    });
    if (put == ReplaceOutcome::InUse)
        return inUse();
    if (notKept) {
        msgBoxWithReason(867, g.Id_Lg, MsgIcon::Critical, QDir::toNativeSeparators(copy),
                         reasonText(earlier.why, g.Id_Lg));
        return false;
    }
    if (put != ReplaceOutcome::Done) {
        qWarning("The example cannot be put in place: %s", qPrintable(work.error()));
        msgBox(318, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    if (!earlier.kept.isEmpty())
        msgBox(866, g.Id_Lg, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok,
               QDir::toNativeSeparators(earlier.kept));
    return true;
}

} // namespace qdl
