// The one check of what may be stored, as every writer of the plan applies it: the booking
// writers (new, rewritten, the other part of a split, a group), the resource writers (new,
// changed), the customer and the black-list writers. Each refusal leaves the plan as it was.
#include "BookingsPlan.h"
#include "PlanDump.h"
#include "TestMain.h"

#include "core/board/ResourceRows.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/customers/BlackListStore.h"
#include "core/customers/CustomerEntries.h"
#include "core/plandb/StoredValues.h"

using namespace qdl;
using namespace qdltest;

namespace {

const QString Nul = QStringLiteral("Du") + QChar(0) + QStringLiteral("rand");
const QString Bell = QStringLiteral("Du") + QChar(7) + QStringLiteral("rand");

struct Station : BookingsPlan {
    Station() {
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Room 2"), 0, 3);
        booked = addRow(QStringLiteral("Room 1"), QStringLiteral("2026-03-01"),
                        QStringLiteral("2026-03-04"), QStringLiteral("Durand"));
    }
    qint64 booked = -1;
};

// A booking with `column` set to `value`.
Current_Booking bookingWith(const QString &column, const QVariant &value, Current_Booking b) {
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

// Writes with `writer`, `column` taking `value`; true when written.
bool write(Station &s, const QString &writer, const QString &column, const QVariant &value) {
    const ConnectionPtr &plan = s.station;
    if (writer == QLatin1String("booking")) {
        Current_Booking b = bookingWith(column, value, sampleBooking());
        return Creer_Reservation(plan, b).ok();
    }
    if (writer == QLatin1String("booking rewrite")) {
        Current_Booking b = bookingWith(column, value, s.read(s.booked));
        return MAJ_Reservation(plan, b).ok();
    }
    if (writer == QLatin1String("split")) {
        Current_Booking b = bookingWith(column, value, sampleBooking());
        b.Split_L = QStringLiteral("2");
        RowIdentity other = s.read(s.booked).Row_L;
        return MAJ_ReservationSplit(plan, b, other).ok();
    }
    if (writer == QLatin1String("group")) {
        Current_Booking typed = bookingWith(column, value, sampleBooking(QString()));
        typed.GroupId_L = QStringLiteral("L");
        return createGroup(plan, typed, {QStringLiteral("Room 1"), QStringLiteral("Room 2")}).ok();
    }
    if (writer == QLatin1String("resource")) {
        const bool name = column == QLatin1String("Resource");
        return addResource(plan, name ? value.toString() : QStringLiteral("Room 3"),
                           name ? 2 : value.toInt(), -1)
            .ok();
    }
    if (writer == QLatin1String("resource change")) {
        const bool name = column == QLatin1String("Resource");
        return modifyResource(plan, 0, QStringLiteral("Room 1"),
                              name ? value.toString() : QStringLiteral("Room 1"),
                              name ? 2 : value.toInt())
            .ok();
    }
    if (writer == QLatin1String("customer")) {
        CustomerEntry entry;
        entry.Nom = QStringLiteral("Durand");
        entry.firstRow = s.booked;
        CustomerValues now{QStringLiteral("Durand"), QString(), QString()};
        if (column == QLatin1String("Nom"))
            now.Nom = value.toString();
        else if (column == QLatin1String("Email"))
            now.Email = value.toString();
        else
            now.Remarque = value.toString();
        bool found = false;
        return Customer_Modify(plan, ListKind::Customers, entry, now, found).ok() && found;
    }
    if (writer == QLatin1String("black list")) {
        BlackListOutcome outcome{};
        const bool name = column == QLatin1String("Nom");
        return BlackList_Add(plan, name ? value.toString() : QStringLiteral("Kim"),
                             name ? QString() : value.toString(), outcome)
                   .ok() &&
               outcome == BlackListOutcome::Written;
    }
    qFatal("no writer %s", qPrintable(writer));
}

} // namespace

class WriterChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWriterRefusesWhatItCannotStore_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("written");
        const QDate far(10000, 1, 2), before(-1, 12, 30);
        for (const char *w : {"booking", "booking rewrite", "split", "group"}) {
            const QString writer = QLatin1String(w);
            auto row = [&](const char *tag, const char *column, const QVariant &v, bool ok) {
                QTest::addRow("%s: %s", w, tag) << writer << QString(column) << v << ok;
            };
            row("last day in year 10000", "Date_Fin", far, false);
            row("first day before year 1", "Date_Deb", before, false);
            row("name with NUL", "Nom", Nul, false);
            row("name with a bell", "Nom", Bell, false);
            row("e-mail with a line break", "Email", "a@b.org\n", false);
            row("remark with line breaks", "Remarque", "late\r\narrival\tat 9", true);
            row("remark with NUL", "Remarque", Nul, false);
            if (writer != QLatin1String("group")) {
                row("invoice number 12abc", "InvNb", "12abc", false);
                row("invoice number 1e12", "InvNb", "1e12", false);
                row("invoice number with blanks", "InvNb", " 12 ", true);
            }
            if (writer == QLatin1String("booking")) {
                row("resource of blanks", "Resource", "   ", false);
                row("resource with a tab", "Resource", "Room\t1", false);
                row("year 9999", "Date_Fin", QDate(9999, 12, 31), true);
            }
        }
        for (const char *w : {"resource", "resource change"}) {
            const QString writer = QLatin1String(w);
            auto row = [&](const char *tag, const char *column, const QVariant &v, bool ok) {
                QTest::addRow("%s: %s", w, tag) << writer << QString(column) << v << ok;
            };
            row("name of blanks", "Resource", "   ", false);
            row("name with NUL", "Resource", "Ro" + QString(QChar(0)) + "om", false);
            row("name with a tab", "Resource", "Room\t3", false);
            row("category 99", "Color", 99, false);
            row("category 5", "Color", 5, true);
        }
        QTest::addRow("resource: category -1") << "resource"
                                               << "Color" << QVariant(-1) << false;
        QTest::addRow("resource change: category -6") << "resource change"
                                                      << "Color" << QVariant(-6) << false;
        for (const char *w : {"customer", "black list"}) {
            const QString writer = QLatin1String(w);
            auto row = [&](const char *tag, const char *column, const QVariant &v, bool ok) {
                QTest::addRow("%s: %s", w, tag) << writer << QString(column) << v << ok;
            };
            row("name of blanks", "Nom", "  ", false);
            row("name with NUL", "Nom", Nul, false);
            row("name with an escape", "Nom",
                "Du\x1b"
                "rand",
                false);
            row("remark with NUL", "Remarque", Nul, false);
            row("remark with line breaks", "Remarque", "late\r\narrival", true);
        }
        QTest::addRow("customer: e-mail with a bell") << "customer"
                                                      << "Email" << QVariant(Bell) << false;
    }
    void everyWriterRefusesWhatItCannotStore() {
        QFETCH(QString, writer);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, written);
        Station s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const QString before = planDump(s.connection());
        QCOMPARE(write(s, writer, column, value), written);
        if (!written)
            QCOMPARE(planDump(s.connection()), before);
        QVERIFY(!s.station->inTransaction());
    }

    // The refusals say what was refused, in the station's language.
    void refusalsSayWhy() {
        StoredValues bad;
        bad.invoiceNumber(QStringLiteral("InvNb"), QStringLiteral("12abc"))
            .date(QStringLiteral("Date_Fin"), QDate(10000, 1, 1));
        QVERIFY(bad.refusal());
        QCOMPARE(bad.refusal()->messageId, StoredMessage::BadInvoiceNumber);
        QVERIFY(bad.refusal()->text(0).contains(QLatin1String("12abc")));
        QVERIFY(bad.refusal()->text(1000).contains(QLatin1String("12abc")));
        QVERIFY(bad.refusal()->text(0) != bad.refusal()->text(1000));
        QCOMPARE(bad.refusal()->status().error, DbError::Constraint);
        QVERIFY(StoredValues().name("Nom", "Durand").remark("Remarque", "a\r\nb").ok());
        QVERIFY(!isInvoiceNumberText(QStringLiteral("99999999999")));
        QVERIFY(isInvoiceNumberText(QStringLiteral("-2147483648")));
    }
};

QDL_TEST(WriterChecks)
#include "tst_WriterChecks.moc"
