// The one check of what may be stored, as every writer of the plan applies it: the booking
// writers (new, rewritten, the other part of a split, a group), the resource writers (new,
// changed), the customer and the black-list writers, the account writers (new, changed) with
// the account editors' own refusals, the group writers (new, renamed, an account put into a
// group), the alarm window's remark, the invoice sequences (save, post, un-post, delete), the
// renumbering of the period's invoices and the page header's save. Each refusal says its message
// and leaves the plan as it was.
#include "BookingsPlan.h"
#include "PlanDump.h"
#include "TestMain.h"

#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountWriters.h"
#include "core/board/ResourceRows.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/RemarkWriter.h"
#include "core/customers/BlackListStore.h"
#include "core/customers/CustomerEntries.h"
#include "core/invoice/HeaderStore.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/plandb/StoredValues.h"

#include <QDir>

using namespace qdl;
using namespace qdltest;

namespace {

// The name is built from parts so that the NUL (and the bell, code 7, below) sits inside the name
// rather than ending it.
const QString Nul = QStringLiteral("Du") + QChar(0) + QStringLiteral("rand");
const QString Bell = QStringLiteral("Du") + QChar(7) + QStringLiteral("rand");

// Refused without a message of its own.
constexpr int NoMessage = -1;

struct Station : BookingsPlan {
    // The plan holds two resources, a booking of Room 1, two service accounts ("Room 12" and
    // "Suite"), an empty account group "Bar", a posted invoice 12 and a waiting invoice. Each
    // writer row acts on one of these.
    Station() {
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Room 2"), 0, 3);
        booked = addRow(QStringLiteral("Room 1"), QStringLiteral("2026-03-01"),
                        QStringLiteral("2026-03-04"), QStringLiteral("Durand"));
        for (const char *name : {"Room 12", "Suite"})
            exec(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) VALUES (?, 45)"),
                 {QLatin1String(name)});
        exec(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES ('Bar', "
                            "NULL, '+')"));
        // A posted invoice 12 and a waiting one, -1.
        exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", Fixed, AddUp, "
                            "Printed) VALUES (12, '0', 'Martin', '2026-02-01', 0, 'N', 'N')"));
        // The counter is set to 20 before the waiting invoice is saved. The save passes an empty
        // number, so the sequence chooses the waiting number itself.
        exec(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = 20"));
        waiting = saveInvoiceSequence(station, invoice(), QString(), {}, {}).number;
    }
    // This holds the row identity of Durand's booking, and it stays -1 until the constructor sets
    // it.
    qint64 booked = -1;
    QString waiting;

    // This base document is used by the waiting invoice and by every invoice writer row. It leaves
    // on 2026-03-04 and is posted on 2026-03-05.
    static InvoiceDocument invoice() {
        InvoiceDocument d;
        d.Nom = QStringLiteral("Durand");
        d.leavingDate = QDate(2026, 3, 4);
        d.postingDate = QDate(2026, 3, 5);
        return d;
    }
};

// A booking with `column` set to `value`.
Current_Booking bookingWith(const QString &column, const QVariant &value, Current_Booking b) {
    // A column not listed here leaves the booking unchanged.
    if (column == QLatin1String("Date_Deb"))
        b.DD_L = value.toDate();
    else if (column == QLatin1String("Date_Fin"))
        b.DF_L = value.toDate();
    else if (column == QLatin1String("Nom"))
        b.Nom_L = value.toString();
    else if (column == QLatin1String("Email"))
        b.Email_L = value.toString();
    else if (column == QLatin1String("Remarque"))
        b.Rem_L = value.toString();
    else if (column == QLatin1String("Resource"))
        b.Res_L = value.toString();
    else if (column == QLatin1String("InvNb"))
        b.InvNb_L = value.toString();
    return b;
}

// What a writer answered: 0 when it wrote, else the message of its refusal (NoMessage when it
// has none).
int said(const BookingOutcome &o) {
    // A truthy outcome counts as written (0). A refusal whose messageId is 0 becomes NoMessage, so
    // it can never pass as written.
    return o ? 0 : o.messageId ? o.messageId : NoMessage;
}
int said(const DbStatus &st) {
    return st ? 0 : st.messageId ? st.messageId : NoMessage;
}
int said(const InvoiceOutcome &o) {
    return o ? 0 : o.messageId ? o.messageId : NoMessage;
}
int said(const ResourceOutcome &o) {
    if (o.ok())
        return 0;
    // An empty name maps to 354, which the resource rows expect for a name of blanks.
    if (o.change == ResourceChange::EmptyName)
        return 354;
    return o.refusal ? o.refusal->messageId : NoMessage;
}

// The invoice sequence `writer` with `column` taking `value`: the number acted on ("InvoiceNb"),
// the leaving date ("To"), the posting date ("From"; a save then stores the posted invoice 12),
// the customer's name ("Nom"), or the label of a line typed in the editor ("Lib") or kept as an
// older plan stored it ("Lib kept").
int invoiceWrite(Station &s, const QString &writer, const QString &column, const QVariant &value) {
    InvoiceDocument d = Station::invoice();
    // Un-post, delete and a change of the posting date act on posted invoice 12. Every other row
    // acts on the waiting invoice.
    const bool posted = writer == QLatin1String("invoice un-post") ||
                        writer == QLatin1String("invoice delete") ||
                        column == QLatin1String("From");
    QString number = posted ? QStringLiteral("12") : s.waiting;
    if (column == QLatin1String("InvoiceNb"))
        number = value.toString();
    else if (column == QLatin1String("To"))
        d.leavingDate = value.toDate();
    else if (column == QLatin1String("From"))
        d.postingDate = value.toDate();
    else if (column == QLatin1String("Nom"))
        d.Nom = value.toString();
    if (column.startsWith(QLatin1String("Lib"))) {
        InvoiceLine line;
        // The first of the nine cells is the label, which takes the value under test.
        line.cells = {value.toString(), "", "", "1", "45", "45", "", "1", ""};
        // "Lib" marks the label as typed in the editor, and "Lib kept" marks it as stored by an
        // older plan. Only the typed label is checked.
        line.label =
            column == QLatin1String("Lib") ? InvoiceLine::Label::Typed : InvoiceLine::Label::Kept;
        d.lines << line;
    }
    // The identity read for the number acted on is passed to every sequence, including one whose
    // number text is refused.
    const InvoiceIdentity read = readInvoiceIdentity(s.station, number).value;
    if (writer == QLatin1String("invoice save"))
        return said(saveInvoiceSequence(s.station, d, number, read, {}));
    if (writer == QLatin1String("invoice post"))
        return said(postInvoiceSequence(s.station, d, number, read, false, QDate(2026, 1, 1), {}));
    if (writer == QLatin1String("invoice un-post"))
        return said(unpostInvoiceSequence(s.station, d, number, read, {}));
    // Any other invoice writer falls through to delete.
    return said(deleteInvoiceSequence(s.station, number, read, {}));
}

// The account of `kind` named `name` as its list reads it.
AccountEntry accountNamed(Station &s, const QString &name) {
    QList<AccountEntry> accounts;
    // Only service accounts are read. A failed read or a missing name gives a default entry.
    if (!readAccounts(s.station, AccountKind::Service, accounts))
        return {};
    for (const AccountEntry &a : std::as_const(accounts))
        if (a.name == name)
            return a;
    return {};
}

// Writes with `writer`, `column` taking `value`.
int write(Station &s, const QString &writer, const QString &column, const QVariant &value) {
    const ConnectionPtr &plan = s.station;
    if (writer == QLatin1String("booking")) {
        // Each booking writer starts from a whole booking and changes only the column under test,
        // so a refusal can only come from that column.
        Current_Booking b = bookingWith(column, value, sampleBooking());
        return said(Creer_Reservation(plan, b));
    }
    if (writer == QLatin1String("booking rewrite")) {
        Current_Booking b = bookingWith(column, value, s.read(s.booked));
        return said(MAJ_Reservation(plan, b));
    }
    if (writer == QLatin1String("split")) {
        Current_Booking b = bookingWith(column, value, sampleBooking());
        b.Split_L = QStringLiteral("2");
        // The booking written becomes part "2", with Durand's stored booking as the other part of
        // the split.
        RowIdentity other = s.read(s.booked).Row_L;
        return said(MAJ_ReservationSplit(plan, b, other));
    }
    if (writer == QLatin1String("group")) {
        Current_Booking typed = bookingWith(column, value, sampleBooking(QString()));
        typed.GroupId_L = QStringLiteral("L");
        return said(createGroup(plan, typed, {QStringLiteral("Room 1"), QStringLiteral("Room 2")}));
    }
    if (writer == QLatin1String("resource")) {
        // A "Resource" column sets the name of "Room 3"-style entries with category 2. Any other
        // column gives the category for the fixed name.
        const bool name = column == QLatin1String("Resource");
        return said(addResource(plan, name ? value.toString() : QStringLiteral("Room 3"),
                                name ? 2 : value.toInt(), -1));
    }
    if (writer == QLatin1String("resource change")) {
        const bool name = column == QLatin1String("Resource");
        return said(modifyResource(plan, 0, QStringLiteral("Room 1"),
                                   name ? value.toString() : QStringLiteral("Room 1"),
                                   name ? 2 : value.toInt()));
    }
    if (writer == QLatin1String("customer")) {
        CustomerEntry entry;
        entry.Nom = QStringLiteral("Durand");
        // Durand's booking is the customer's first row. A write that answers success without
        // finding it counts as refused.
        entry.firstRow = s.booked;
        CustomerValues now{QStringLiteral("Durand"), QString(), QString()};
        if (column == QLatin1String("Nom"))
            now.Nom = value.toString();
        else if (column == QLatin1String("Email"))
            now.Email = value.toString();
        else
            now.Remarque = value.toString();
        bool found = false;
        const int answer = said(Customer_Modify(plan, ListKind::Customers, entry, now, found));
        return answer == 0 && !found ? NoMessage : answer;
    }
    if (writer == QLatin1String("black list")) {
        BlackListOutcome outcome{};
        const bool name = column == QLatin1String("Nom");
        // A name row writes that name with an empty remark, and any other row writes the value as
        // Kim's remark. A success that stores nothing counts as refused.
        const int answer = said(BlackList_Add(plan, name ? value.toString() : QStringLiteral("Kim"),
                                              name ? QString() : value.toString(), outcome));
        return answer == 0 && outcome != BlackListOutcome::Written ? NoMessage : answer;
    }
    if (writer == QLatin1String("account")) {
        AccountEntry values;
        values.name = value.toString();
        return said(addAccount(plan, AccountKind::Service, values));
    }
    if (writer == QLatin1String("account change")) {
        // "Suite" is renamed to the value. The accounts were read first, so "Room 12" is another
        // account's name.
        const AccountEntry chosen = accountNamed(s, QStringLiteral("Suite"));
        AccountEntry values = chosen;
        values.name = value.toString();
        return said(modifyAccount(plan, AccountKind::Service, chosen, values));
    }
    if (writer == QLatin1String("group name") || writer == QLatin1String("group rename")) {
        GroupOutcome outcome{};
        const DbStatus st = writer == QLatin1String("group name")
                                ? addGroup(plan, GroupKind::Accounting, value.toString(), outcome)
                                : renameGroup(plan, GroupKind::Accounting, QStringLiteral("Bar"),
                                              value.toString(), outcome);
        // A status that is ok but does not end in Written counts as refused, so a group that is
        // not stored cannot pass as written.
        return st && outcome != GroupOutcome::Written ? NoMessage : said(st);
    }
    if (writer == QLatin1String("alarm remark")) {
        Current_Booking shown = s.read(s.booked);
        return said(writeBookingRemark(plan, shown, value.toString()).outcome);
    }
    if (writer.startsWith(QLatin1String("invoice")))
        return invoiceWrite(s, writer, column, value);
    if (writer == QLatin1String("group account")) {
        GroupOutcome outcome{};
        const DbStatus st = addGroupAccount(plan, GroupKind::Accounting, QStringLiteral("Bar"),
                                            value.toString(), outcome);
        return st && outcome != GroupOutcome::Written ? NoMessage : said(st);
    }
    if (writer == QLatin1String("renumbering")) {
        // The value is the period start. Only Done counts as written, and every other outcome
        // answers with its status.
        const Renumbering done = renumberPeriodInvoices(plan, value.toDate());
        return done.outcome == RenumberOutcome::Done ? 0 : said(done.status);
    }
    if (writer == QLatin1String("header")) {
        HeaderFiles files;
        files.rtfPath = QDir(s.folder.path()).filePath(QStringLiteral("Header.rtf"));
        files.rtf = "{\\rtf1 Heading}";
        files.logoPath = QDir(s.folder.path()).filePath(QStringLiteral("Header.bmp"));
        files.picture = QImage(value.toSize(), QImage::Format_RGB32);
        files.picture.fill(Qt::white);
        // The header row is read before the dump, so a default row stored by the read is not
        // counted as a change made by the save.
        HeaderRead read = readHeaderRow(plan, true);
        if (!read.status)
            return said(read.status);
        const QString before = planDump(s.connection());
        const int answer = said(saveHeader(plan, read, HeaderLayout(), files));
        // A refusal leaves no file either (the default row that the read stored stays).
        if (answer != 0 && (QFileInfo::exists(files.rtfPath) || QFileInfo::exists(files.logoPath) ||
                            planDump(s.connection()) != before))
            return 0;
        return answer;
    }
    // An unknown writer tag stops the run, so a mistyped tag in the data table cannot pass
    // unnoticed.
    qFatal("no writer %s", qPrintable(writer));
}

} // namespace

class WriterChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWriterRefusesWhatItCannotStore_data() {
        using namespace StoredMessage;
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("message"); // 0: written
        // QDate has no year 0, so year -1 is the year just before year 1.
        const QDate far(10000, 1, 2), before(-1, 12, 30), minusFive(-5, 6, 1);
        // The Unicode line breaks: next line, line separator, paragraph separator.
        const auto broken = [](const char *a, char16_t code, const char *b) {
            return QVariant(QString(a) + QChar(code) + QString(b));
        };
        auto rowsOf = [](const char *w) {
            return [w](const char *tag, const char *column, const QVariant &v, int message) {
                QTest::addRow("%s: %s", w, tag) << QString(w) << QString(column) << v << message;
            };
        };
        for (const char *w : {"booking", "booking rewrite", "split", "group"}) {
            const auto row = rowsOf(w);
            row("last day in year 10000", "Date_Fin", far, BadDate);
            row("first day before year 1", "Date_Deb", before, BadDate);
            row("name with NUL", "Nom", Nul, ControlCharacter);
            row("name with a bell", "Nom", Bell, ControlCharacter);
            row("e-mail with a line break", "Email", "a@b.org\n", ControlCharacter);
            // Line breaks and tabs are accepted in remarks but refused in names and e-mails.
            row("remark with line breaks", "Remarque", "late\r\narrival\tat 9", 0);
            row("remark with NUL", "Remarque", Nul, ControlCharacter);
            row("name with a line separator", "Nom", broken("Du", 0x2028, "rand"),
                ControlCharacter);
            // A paragraph separator is accepted in a remark, while a line separator is refused in
            // a name.
            row("remark with a paragraph separator", "Remarque", broken("late", 0x2029, "at 9"), 0);
            // A group row takes no invoice number, so these rows apply only to the other booking
            // writers.
            if (QByteArray(w) != "group") {
                row("invoice number 12abc", "InvNb", "12abc", BadInvoiceNumber);
                row("invoice number 1e12", "InvNb", "1e12", BadInvoiceNumber);
                // Blanks around the number are accepted.
                row("invoice number with blanks", "InvNb", " 12 ", 0);
            }
            if (QByteArray(w) == "booking") {
                row("resource of blanks", "Resource", "   ", BookingMessage::NoResource);
                row("resource with a tab", "Resource", "Room\t1", ControlCharacter);
                // Year 9999 is the last accepted year. Year 10000 is refused above.
                row("year 9999", "Date_Fin", QDate(9999, 12, 31), 0);
            }
        }
        for (const char *w : {"resource", "resource change"}) {
            const auto row = rowsOf(w);
            row("name of blanks", "Resource", "   ", 354);
            row("name with NUL", "Resource", "Ro" + QString(QChar(0)) + "om", ControlCharacter);
            row("name with a tab", "Resource", "Room\t3", ControlCharacter);
            row("name with a next-line code", "Resource", broken("Room", 0x85, "3"),
                ControlCharacter);
            // Category 5 is accepted and 99 is refused. Negative categories are refused for both
            // writers below.
            row("category 99", "Color", 99, BadCategory);
            row("category 5", "Color", 5, 0);
        }
        rowsOf("resource")("category -1", "Color", -1, BadCategory);
        rowsOf("resource change")("category -6", "Color", -6, BadCategory);
        for (const char *w : {"customer", "black list"}) {
            const auto row = rowsOf(w);
            row("name of blanks", "Nom", "  ", BlankName);
            row("name with NUL", "Nom", Nul, ControlCharacter);
            row("name with an escape", "Nom",
                "Du\x1b"
                "rand",
                ControlCharacter);
            row("remark with NUL", "Remarque", Nul, ControlCharacter);
            row("remark with line breaks", "Remarque", "late\r\narrival", 0);
            row("name with a paragraph separator", "Nom", broken("Du", 0x2029, "rand"),
                ControlCharacter);
        }
        rowsOf("customer")("e-mail with a bell", "Email", Bell, ControlCharacter);
        // The account writers refuse what the account editors refuse, comparing names as the
        // editors compare them.
        for (const char *w : {"account", "account change"}) {
            const auto row = rowsOf(w);
            row("name with NUL", "name", Nul, ControlCharacter);
            row("name with a line break", "name", "Room\n13", ControlCharacter);
            row("name with a line separator", "name", broken("Room", 0x2028, "13"),
                ControlCharacter);
            row("name of blanks", "name", "   ", BlankName);
            // An account name is refused (813) when it carries brackets, even a single closing
            // one.
            row("name with its amounts", "name", "Room 13 [45]", 813);
            row("name with a closing bracket", "name", "Room]", 813);
            row("another's name", "name", "Room 12", 590);
            // Names are compared regardless of case, so "ROOM 12" is another account's name.
            row("another's name in capitals", "name", "ROOM 12", 590);
            row("a new name", "name", "Room 13", 0);
        }
        // Changing "Suite" to "SUITE" is accepted, because it is the account's own name.
        rowsOf("account change")("its own name in capitals", "name", "SUITE", 0);
        for (const char *w : {"group name", "group rename"}) {
            const auto row = rowsOf(w);
            row("name with NUL", "Group", Nul, ControlCharacter);
            row("name with a tab", "Group", "Bar\t2", ControlCharacter);
            row("name with a next-line code", "Group", broken("Bar", 0x85, "2"), ControlCharacter);
            row("name of blanks", "Group", "  ", BlankName);
            row("a new name", "Group", "Pub", 0);
        }
        {
            const auto row = rowsOf("alarm remark");
            row("remark with NUL", "Remarque", Nul, ControlCharacter);
            row("remark with an escape", "Remarque", "late\x1b", ControlCharacter);
            row("remark with line breaks", "Remarque", "late\r\narrival\tat 9", 0);
        }
        for (const char *w :
             {"invoice save", "invoice post", "invoice un-post", "invoice delete"}) {
            const auto row = rowsOf(w);
            // "12abc" would act on the posted invoice 12, "0" store an invoice never given.
            row("number 12abc", "InvoiceNb", "12abc", BadInvoiceNumber);
            row("number 0", "InvoiceNb", "0", InvoiceNumberZero);
            row("number 1e12", "InvoiceNb", "1e12", BadInvoiceNumber);
            // An empty column leaves the number as read, so each sequence acts on its own invoice
            // and writes.
            row("its number", "", QVariant(), 0);
        }
        for (const char *w : {"invoice save", "invoice un-post"}) {
            const auto row = rowsOf(w);
            row("leaving in year 10000", "To", far, BadDate);
            row("leaving in year -5", "To", minusFive, BadDate);
        }
        for (const char *w : {"invoice save", "invoice post"}) {
            const auto row = rowsOf(w);
            row("posted in year 10000", "From", far, BadDate);
            row("posted in year -5", "From", minusFive, BadDate);
            row("posted without a date", "From", QDate(), BadDate);
        }
        // Blanks around the waiting number are accepted on a save.
        rowsOf("invoice save")("number with blanks", "InvoiceNb", " -1 ", 0);
        // Names and labels as the user enters them; a label an older plan stored stays.
        for (const char *w : {"invoice save", "invoice post", "invoice un-post"}) {
            const auto row = rowsOf(w);
            row("customer with NUL", "Nom", Nul, ControlCharacter);
            row("customer with a vertical tab", "Nom", "Du\vrand", ControlCharacter);
            row("label with an escape", "Lib",
                "Room\x1b"
                "12",
                ControlCharacter);
            row("label with NUL", "Lib", Nul, ControlCharacter);
            row("label with a vertical tab", "Lib", "Room\v12", ControlCharacter);
            row("label with a next-line code", "Lib", broken("Room", 0x85, "12"), ControlCharacter);
            row("customer with a line separator", "Nom", broken("Du", 0x2028, "rand"),
                ControlCharacter);
            // A label kept as an older plan stored it passes with an escape, while the same text
            // typed is refused.
            row("label kept as stored, with an escape", "Lib kept",
                "Room\x1b"
                "12",
                0);
            // Brackets in a typed invoice label are accepted, unlike in an account name.
            row("label typed", "Lib", "Room 12 [B2]", 0);
        }
        {
            const auto row = rowsOf("group account");
            row("account with NUL", "Account", Nul, ControlCharacter);
            row("account with an escape", "Account", "Suite\x1b", ControlCharacter);
            row("an account", "Account", "Suite", 0);
        }
        {
            const auto row = rowsOf("renumbering");
            row("begin in year -5", "From", minusFive, BadDate);
            row("begin in year 10000", "From", far, BadDate);
            // Only a period start inside years 1 to 9999 reaches the renumbering, and 2026 is
            // renumbered.
            row("begin in 2026", "From", QDate(2026, 1, 1), 0);
        }
        {
            const auto row = rowsOf("header");
            row("picture 4001 pixels wide", "picture", QSize(4001, 10), PictureTooLarge);
            row("picture 4001 pixels high", "picture", QSize(10, 4001), PictureTooLarge);
            // The limit is 4000 pixels in each direction. One pixel more in either direction is
            // refused.
            row("picture 4000 pixels wide", "picture", QSize(4000, 10), 0);
        }
    }
    void everyWriterRefusesWhatItCannotStore() {
        QFETCH(QString, writer);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(int, message);
        Station s;
        // The plan must open and the waiting invoice must exist, otherwise a row would test the
        // wrong starting point.
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        QVERIFY(!s.waiting.isEmpty());
        const QString before = planDump(s.connection());
        QCOMPARE(write(s, writer, column, value), message);
        // The header row compares the plan itself, after its read stored a default row, so here it
        // is skipped.
        if (message != 0 && writer != QLatin1String("header"))
            QCOMPARE(planDump(s.connection()), before);
        // No writer may leave the station inside a transaction, whether it wrote or refused.
        QVERIFY(!s.station->inTransaction());
    }

    // The refusals say what was refused, in the station's language.
    void refusalsSayWhy() {
        StoredValues bad;
        // Both checks fail here. The refusal reported is the invoice number's, the first one
        // applied.
        bad.invoiceNumber(QStringLiteral("InvNb"), QStringLiteral("12abc"))
            .date(QStringLiteral("Date_Fin"), QDate(10000, 1, 1));
        QVERIFY(bad.refusal());
        QCOMPARE(bad.refusal()->messageId, StoredMessage::BadInvoiceNumber);
        QVERIFY(bad.refusal()->text(0).contains(QLatin1String("12abc")));
        QVERIFY(bad.refusal()->text(1000).contains(QLatin1String("12abc")));
        // The two arguments give different texts, and each names the refused value.
        QVERIFY(bad.refusal()->text(0) != bad.refusal()->text(1000));
        const DbStatus st = bad.refusal()->status();
        // The status of a refusal is a constraint error, and it carries the refused text as its
        // insert.
        QCOMPARE(st.error, DbError::Constraint);
        QCOMPARE(st.messageId, StoredMessage::BadInvoiceNumber);
        QCOMPARE(st.insert, QStringLiteral("12abc"));
        QVERIFY(StoredValues().name("Nom", "Durand").remark("Remarque", "a\r\nb").ok());
        // Eleven digits are refused, while the 32-bit minimum is accepted.
        QVERIFY(!isInvoiceNumberText(QStringLiteral("99999999999")));
        QVERIFY(isInvoiceNumberText(QStringLiteral("-2147483648")));
        // A booking may still carry 0, which older plans hold; an invoice is never given it.
        QVERIFY(StoredValues().invoiceNumber("InvNb", "0").ok());
        // A given invoice number is refused when it is 0, even with blanks and a sign. An empty
        // one is accepted.
        QVERIFY(!StoredValues().givenInvoiceNumber("InvoiceNb", " +0 ").ok());
        QVERIFY(StoredValues().givenInvoiceNumber("InvoiceNb", "").ok());
        QVERIFY(StoredValues().picture("Header.bmp", QSize(4000, 4000)).ok());
    }
};

QDL_TEST(WriterChecks)
#include "tst_WriterChecks.moc"
