// The invoice buttons of the booking, split-booking and group editors on real plans: what each
// hands to the invoice editor (the dialog's values as they stand, the stored colour, the
// resource without its last "*"), the number the editor gives carried back into the dialog and
// the rows by their identity, so that the dialog's next Modify succeeds and keeps the number.
#include "BookingsPlan.h"
#include "CalendarClicks.h"
#include "GroupPlan.h"
#include "TestMain.h"

#include "core/settings/OptionsReader.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/Reservation.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/bookings/ReservationSplit.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/invoice/Invoice.h"
#include "gui/platform/PictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

void prepare(BookingsPlan &s) {
    s.withOptionsFile();
    s.g.FirstUse = QDate(2026, 1, 1);
    if (readOptions(s.g) != OptionsRead::Ok)
        qFatal("options not read");
    s.setIni("Company", "HeaderType", "T"); // no picture header made yet
    s.g.Cnt_DB = s.station;
    s.g.DB_Open = true;
    s.g.Param_Update = QStringLiteral("O");
    s.g.Param_UseGroups = QStringLiteral("N");
    s.g.FirstDate = QDate(2026, 3, 1);
    s.g.LastDate = QDate(2026, 6, 30);
    s.exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
           "Month_NC, Year_NC) VALUES ('Night', 50, 0, 0, 0, 0, 0, 0)");
    s.exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) VALUES "
           "('Cash', 0, 0, 0, 0, 0, 0)");
}

struct Station : BookingsPlan {
    Station() : BookingsPlan(Today) {
        prepare(*this);
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Attic*"), 0, 2);
    }
};

// The invoice editor, when it is shown: checks `look` on it, adds a night and saves; with
// `post`, pays it and posts it; then closes it.
void invoiceThen(BookingsPlan &s, std::function<void(Invoice &)> look, bool post = false) {
    s.windows.then([&s, look, post](QDialog &d) {
        auto &w = static_cast<Invoice &>(d);
        look(w);
        w.Designation->setCurrentIndex(0);
        w.Designation_Click();
        w.CdAdd->click();
        w.CdSaveInv->click();
        if (post) {
            w.Payment->setCurrentIndex(0);
            w.Payment_Click();
            w.Paid->setText(w.txtTotal->text());
            w.CdAdd->click();
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdPayed->click();
        }
        w.CdExit->click();
    });
}

QString invNb(BookingsPlan &s, qint64 row) {
    return s.scalar("SELECT InvNb FROM Reservation WHERE rowid = ?", {row}).toString();
}

} // namespace

class BookingInvoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bookingHandsOverAndTakesTheNumber() {
        Station s;
        const qint64 id = s.addRow("Attic*", "2026-03-10", "2026-03-14", "Durand");
        s.exec("UPDATE Reservation SET Couleur = 2, Remarque = 'Late' WHERE rowid = ?", {id});
        QVERIFY(edit<Reservation>(s, id, [&s](Reservation &w) {
            QVERIFY(w.CdInvoice->isEnabled());
            QCOMPARE(w.InvNb->text(), QString());
            w.Nom->setText("Durand-Lefort");                // typed, not saved
            QTest::mouseClick(w.Def_Cl[4], Qt::LeftButton); // chosen, not saved
            clickDay(*w.CalT, QDate(2026, 3, 16));
            invoiceThen(s, [&](Invoice &i) {
                QCOMPARE(i.Nom->text(), QString("Durand-Lefort"));
                QCOMPARE(i.Nom->palette().color(QPalette::Base),
                         windowsColor(s.g.Booking_Color[2]));
                QCOMPARE(i.Resource->text(), QString("Attic"));
                QCOMPARE(i.DtTo->text(), QString("16/03/2026"));
                QCOMPARE(i.Days->text(), QString("6"));
                QCOMPARE(i.Remark->toPlainText(), QString("Late"));
                QVERIFY(i.DtFromS->isHidden());
                QVERIFY(!i.frBooking->isHidden());
            });
            w.CdInvoice->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.Modify->click(); // finds its row as it holds it, and keeps the number
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(invNb(s, id), QString("-1"));
        QCOMPARE(s.scalar("SELECT Nom || '/' || Couleur FROM Reservation").toString(),
                 QString("Durand-Lefort/4"));
        QCOMPARE(s.scalar("SELECT \"To\" FROM Invoice WHERE Typ = '0'").toString(),
                 QString("2026-03-16"));
    }

    // The editor left without Modify after its invoice was saved: the rows carry the new number,
    // so the board must be drawn again, and the next opening shows the number and can modify.
    void leftWithoutModifyAfterItsInvoice() {
        Station s;
        const qint64 id = s.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand");
        QVERIFY(edit<Reservation>(s, id, [&s](Reservation &w) {
            invoiceThen(s, [](Invoice &) {});
            w.CdInvoice->click();
            w.Annuler->click();
        }));
        QCOMPARE(invNb(s, id), QString("-1"));
        QVERIFY(edit<Reservation>(s, id, [](Reservation &w) {
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.Nom->setText("Durand-Lefort");
            w.Modify->click();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(s.scalar("SELECT Nom || '/' || InvNb FROM Reservation").toString(),
                 QString("Durand-Lefort/-1"));
        // Exit with nothing written: no redraw needed.
        QVERIFY(!edit<Reservation>(s, id, [](Reservation &w) { w.Annuler->click(); }));
    }

    void splitBookingBothParts() {
        Station s;
        const qint64 p1 = s.addRow("Room 1", "2026-03-10", "2026-03-12", "Durand", QVariant(), "1");
        const qint64 p2 = s.addRow("Attic*", "2026-03-12", "2026-03-15", "Durand", QVariant(), "2");
        QVERIFY(edit<ReservationSplit>(s, p2, [&s](ReservationSplit &w) {
            invoiceThen(s, [&](Invoice &i) {
                QCOMPARE(i.DtFrom->text(), QString("10/03/2026"));
                QCOMPARE(i.DtTo->text(), QString("12/03/2026"));
                QCOMPARE(i.Days->text(), QString("2"));
                QCOMPARE(i.Resource->text(), QString("Room 1"));
                QCOMPARE(i.DtFromS->text(), QString("12/03/2026"));
                QCOMPARE(i.DtToS->text(), QString("15/03/2026"));
                QCOMPARE(i.DaysS->text(), QString("3"));
                QCOMPARE(i.ResourceS->text(), QString("Attic"));
                QVERIFY(!i.DtFromS->isHidden() && i.lblTip->isHidden());
            });
            w.CdInvoice->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.Modify->click();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(invNb(s, p1), QString("-1"));
        QCOMPARE(invNb(s, p2), QString("-1"));
        // The later part's leaving day is the invoice's.
        QCOMPARE(s.scalar("SELECT \"To\" FROM Invoice WHERE Typ = '0'").toString(),
                 QString("2026-03-15"));
    }

    void groupPostsOnItsHead() {
        GroupPlan gp;
        prepare(gp.plan);
        for (int i = 1; i <= 6; ++i)
            gp.plan.addResource(QStringLiteral("Room %1").arg(i), i % 2, i);
        gp.plan.exec("UPDATE Reservation SET InvNb = NULL WHERE rowid = ?", {gp.head});
        BookingsPlan &s = gp.plan;
        static_cast<Current_Booking &>(s.g) = s.read(gp.whole);
        s.windows.then([&](QDialog &d) {
            auto &w = static_cast<ReservationGrp &>(d);
            invoiceThen(
                s,
                [&](Invoice &i) {
                    QVERIFY(!i.Customer->isHidden());
                    // Members listed once each, the split member by its first part.
                    QCOMPARE(i.Customer->count(), 2);
                    QCOMPARE(i.GrpNb->text(), QString("5"));
                    i.Customer->setCurrentIndex(i.Customer->findText("Split"));
                    i.Customer_Click();
                    QCOMPARE(i.DtToS->text(), QString("20/03/2026"));
                    QCOMPARE(i.ResourceS->text(), QString("Room 3"));
                    i.Customer->setCurrentIndex(i.Customer->findText("Tours_1"));
                    i.Customer_Click();
                    QVERIFY(i.DtToS->isHidden());
                    QCOMPARE(i.DtToS->text(), QString());
                },
                true);
            w.CdInvoice->click();
            QCOMPARE(w.InvNb->text(), QString("1"));
            w.ModifyGroup->click();
            w.CmdExit->click();
        });
        QVERIFY(openGroupEditor(s.g, nullptr));
        QCOMPARE(s.messages.ids(), QList<int>{545});
        QCOMPARE(invNb(s, gp.head), QString("1"));
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = 1").toInt(), 3);
    }

    // The group invoice's member list shows the chosen member in its booking's colours, as the
    // board does: the field on the booking's back colour, the name in its text colour.
    void memberListShowsTheBookingsColours_data() {
        QTest::addColumn<int>("back"); // the option's colour, blue green red
        QTest::addColumn<QString>("textFlag");
        QTest::addColumn<QColor>("text");
        QTest::newRow("white text") << 0x800000 << "B" << QColor(Qt::white);
        QTest::newRow("black text") << 0x40C0FF << "N" << QColor(Qt::black);
    }
    void memberListShowsTheBookingsColours() {
        QFETCH(int, back);
        QFETCH(QString, textFlag);
        QFETCH(QColor, text);
        GroupPlan gp;
        prepare(gp.plan);
        for (int i = 1; i <= 3; ++i)
            gp.plan.addResource(QStringLiteral("Room %1").arg(i), 0, i);
        BookingsPlan &s = gp.plan;
        s.exec("UPDATE Reservation SET Couleur = 2 WHERE GroupNb = 5");
        s.g.Booking_Color[2] = back;
        s.g.Booking_TextFlags.replace(2, 1, textFlag);
        const QColor ground = windowsColor(back);
        static_cast<Current_Booking &>(s.g) = s.read(gp.whole);
        QImage field;
        s.windows.then([&](QDialog &d) {
            auto &w = static_cast<ReservationGrp &>(d);
            s.windows.then([&](QDialog &d) {
                auto &i = static_cast<Invoice &>(d);
                i.Customer->setCurrentIndex(i.Customer->findText("Tours_1"));
                i.Customer_Click();
                field = i.Customer->grab().toImage();
                i.CdExit->click();
            });
            w.CdInvoice->click();
            w.CmdExit->click();
        });
        openGroupEditor(s.g, nullptr); // nothing written: no redraw asked
        QVERIFY(!field.isNull());
        // Each pixel of the field's middle row, read as the ground (nearer the booking's colour
        // than the usual face of a list, which the style shades), as the name's text, or neither
        // (its edges, the arrow, the blend at the letters' edges).
        const auto distance = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                   qAbs(a.blue() - b.blue());
        };
        const QColor usual = QApplication::palette().color(QPalette::Button);
        int onGround = 0, ofText = 0;
        const int y = field.height() / 2;
        for (int x = 0; x < field.width(); ++x) {
            const QColor pixel = field.pixelColor(x, y);
            onGround += distance(pixel, ground) < distance(pixel, usual) ? 1 : 0;
            ofText += distance(pixel, text) <= 40 ? 1 : 0;
        }
        QVERIFY2(
            onGround > field.width() / 2,
            qPrintable(QStringLiteral("%1 of %2 px on the booking's colour, the field's middle "
                                      "at %3")
                           .arg(onGround)
                           .arg(field.width())
                           .arg(field.pixelColor(field.width() * 2 / 3, y).name())));
        QVERIFY2(ofText > 0, "no pixel of the name in its text colour");
    }
};

QDL_TEST(BookingInvoices)
#include "tst_BookingInvoices.moc"
