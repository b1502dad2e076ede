// The new-booking dialog on real plans, driven through its named controls: its loading on a
// resource and a day, a single booking, a booking through an agent, groups with their head and
// members (also larger than the free resources), the black-list and known-name questions, input
// refused before anything is written, a failure half-way, a count the plan refuses, the leave
// question, the shared lists, swatches and buttons, and the menu's new booking on the example
// plan.
#include "BookingsPlan.h"
#include "CalendarClicks.h"
#include "ListPlaces.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/settings/OptionsReader.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/bookings/ReservationCreer.h"
#include "gui/bookings/Trous.h"
#include "gui/customers/Customer.h"
#include "gui/shell/Planning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);
const QDate Cell(2026, 3, 12); // the day pressed on the board

// A station updating a plan of five resources: Room 1 to Room 3 of category 0 ("Suite" in the
// default names), Suite of category 1, Studio of category 3; the options of a new options file.
struct NewBookingStation : BookingsPlan {
    NewBookingStation() : BookingsPlan(Today) {
        withOptionsFile();
        g.FirstUse = QDate(2026, 1, 1); // the board's first day
        if (readOptions(g) != OptionsRead::Ok)
            qFatal("options not read");
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Room 2"), 0, 2);
        addResource(QStringLiteral("Room 3"), 0, 3);
        addResource(QStringLiteral("Suite"), 1, 4);
        addResource(QStringLiteral("Studio"), 3, 5);
        g.Cnt_DB = station;
        g.DB_Open = true;
        g.Param_Update = QStringLiteral("O");
    }
    // Studio B and Studio C after the Studio, of its category; the station speaking `lg`.
    void addStudios(int lg) {
        g.Id_Lg = lg;
        addResource(QStringLiteral("Studio B"), 3, 6);
        addResource(QStringLiteral("Studio C"), 3, 7);
    }
    int maxGroupNb() const {
        return scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt();
    }
};

template <typename T> T *control(QWidget &d, const char *name) {
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

ReservationCreer &dialog(QDialog &d) {
    return static_cast<ReservationCreer &>(d);
}

// Opens the dialog on Room 2 and the pressed day and lets `drive` act in it; what
// openNewBooking answered.
bool book(NewBookingStation &s, std::function<void(ReservationCreer &)> drive,
          const QString &resource = QStringLiteral("Room 2"), QDate day = Cell) {
    s.windows.then([drive](QDialog &d) {
        QCOMPARE(d.objectName(), QStringLiteral("ReservationCreer"));
        drive(dialog(d));
    });
    return openNewBooking(s.g, nullptr, resource, day);
}

void type(QWidget *box, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
    QTest::keyClicks(box, text);
}

void create(ReservationCreer &w) {
    control<QPushButton>(w, "Create")->click();
}

// The booking rows without their rowid.
QStringList bookings(BookingsPlan &s) {
    QStringList out;
    for (const QString &row : s.rows())
        out << row.section(QLatin1Char('|'), 1);
    return out;
}

// The resource of every booking row, in the order written.
QStringList bookedResources(BookingsPlan &s) {
    QStringList resources;
    for (const QString &row : bookings(s))
        resources << row.section(QLatin1Char('|'), 0, 0);
    return resources;
}

} // namespace

class NewBookingDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsOnTheResourceAndDay() {
        NewBookingStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const bool written = book(s, [&s](ReservationCreer &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
            QCOMPARE(control<QGroupBox>(w, "FrBook")->title(), QStringLiteral("Booking"));
            QCOMPARE(control<QLabel>(w, "lblNb")->text(), QStringLiteral("Number of persons"));
            QCOMPARE(control<QPushButton>(w, "Holes")->text(), QStringLiteral("&View"));
            QCOMPARE(control<QLabel>(w, "lblNbRequested")->text(),
                     QStringLiteral("Requested number"));
            QVERIFY(control<QRadioButton>(w, "optCustomer")->isChecked());
            QCOMPARE(control<QLineEdit>(w, "HowMany")->text(), QStringLiteral("1"));
            QCOMPARE(control<QLineEdit>(w, "NbRequested")->text(), QStringLiteral("1"));
            // The swatches: the booking colours with their text colours ("NOOONO").
            QLineEdit *swatch0 = control<QLineEdit>(w, "Def_Cl(0)");
            QCOMPARE(swatch0->text(), QStringLiteral("Information"));
            QCOMPARE(swatch0->palette().color(QPalette::Base), QColor(0, 255, 0));
            QCOMPARE(swatch0->palette().color(QPalette::Text), QColor(Qt::black));
            QCOMPARE(control<QLineEdit>(w, "Def_Cl(1)")->palette().color(QPalette::Text),
                     QColor(Qt::white));
            // A new booking has colour 0, in the tag of Nom.
            QCOMPARE(w.Nom->property("Tag").toString(), QStringLiteral("0"));
            QCOMPARE(w.Nom->palette().color(QPalette::Base), QColor(0, 255, 0));
            // A week from the pressed day; the board's period beside.
            QCOMPARE(w.CalF->GetDate(), Cell);
            QCOMPARE(w.CalT->GetDate(), Cell.addDays(7));
            QCOMPARE(w.CalF->dateTo(), s.g.LastDate.addDays(-1));
            QCOMPARE(w.CalT->dateFrom(), s.g.FirstDate.addDays(1));
            QCOMPARE(control<QLineEdit>(w, "NB_Jour")->text(), QStringLiteral("7"));
            QCOMPARE(control<QLabel>(w, "FirstDate")->text(),
                     s.g.FirstDate.toString(s.system.regionalFacts.shortDateFormat));
            // The category of Room 2 after "All categories", Room 2 chosen, three free.
            QCOMPARE(w.Category[0]->count(), 7);
            QCOMPARE(w.Category[0]->itemText(0), QStringLiteral("All categories"));
            QCOMPARE(w.Category[0]->currentIndex(), 1);
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Room 2"));
            QCOMPARE(w.Resource[0]->count(), 3);
            QCOMPARE(control<QLineEdit>(w, "NbAvailable")->text(), QStringLiteral("3"));
            QCOMPARE(w.Free_Res, (QStringList{"Room 1", "Room 2", "Room 3"}));
            QCOMPARE(s.g.GroupId_L, QStringLiteral("C"));
            QVERIFY(w.Remarque->toPlainText().isEmpty());
            // Nothing edited: leaving asks nothing.
            QVERIFY(!w.Flg_Changed);
            control<QPushButton>(w, "CdExit")->click();
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!written);
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(s.count(QStringLiteral("Reservation")), 0);
    }

    void singleBooking() {
        NewBookingStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const bool written = book(s, [](ReservationCreer &w) {
            type(w.Nom, QStringLiteral("Durand"));
            type(w.Email, QStringLiteral("durand@example.org"));
            type(w.HowMany, QStringLiteral("2"));
            type(w.Remarque, QStringLiteral("late arrival"));
            QTest::keyClick(w.Remarque, Qt::Key_Return);
            QTest::keyClicks(w.Remarque, QStringLiteral("cot"));
            QTest::mouseClick(control<QLineEdit>(w, "Def_Cl(3)"), Qt::LeftButton);
            QCOMPARE(w.Nom->property("Tag").toString(), QStringLiteral("3"));
            QCOMPARE(w.Nom->palette().color(QPalette::Base),
                     control<QLineEdit>(w, "Def_Cl(3)")->palette().color(QPalette::Base));
            clickDay(*w.CalT, Cell.addDays(3)); // three nights
            QCOMPARE(control<QLineEdit>(w, "NB_Jour")->text(), QStringLiteral("3"));
            control<QCheckBox>(w, "Bloc")->setChecked(true);
            QVERIFY(w.Flg_Changed);
            create(w);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(written);
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(bookings(s), QStringList{"Room 2|2026-03-12|2026-03-15|true|3|Durand|durand@"
                                          "example.org|2|late arrival\r\ncot|0|C|0|<null>"});
        QCOMPARE(s.g.Nom_L, QStringLiteral("Durand"));
        QCOMPARE(s.g.Res_L, QStringLiteral("Room 2"));
        QVERIFY(s.g.Row_L.isSet());
        QCOMPARE(s.maxGroupNb(), 0);
    }

    void groupsWithTheirHeadAndMembers_data() {
        QTest::addColumn<bool>("agent");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a group of three for a customer")
            << false << "3"
            << QStringList{"|2026-03-12|2026-03-19|false|0|Tour||3||3|L|1|<null>",
                           "Room 1|2026-03-12|2026-03-19|false|0|Tour_1||3||0|C|1|<null>",
                           "Room 2|2026-03-12|2026-03-19|false|0|Tour_2||3||0|C|1|<null>",
                           "Room 3|2026-03-12|2026-03-19|false|0|Tour_3||3||0|C|1|<null>"};
        QTest::newRow("an agent's booking of one resource")
            << true << "1"
            << QStringList{"|2026-03-12|2026-03-19|false|0|Tour||3||3|A|1|<null>",
                           "Room 1|2026-03-12|2026-03-19|false|0|Tour_1||3||0|C|1|<null>"};
    }

    void groupsWithTheirHeadAndMembers() {
        QFETCH(bool, agent);
        QFETCH(QString, requested);
        QFETCH(QStringList, rows);
        NewBookingStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const bool written = book(s, [&](ReservationCreer &w) {
            type(w.Nom, QStringLiteral("Tour"));
            type(w.HowMany, QStringLiteral("3"));
            if (agent)
                QTest::mouseClick(control<QRadioButton>(w, "optAgent"), Qt::LeftButton);
            type(w.NbRequested, requested);
            QCOMPARE(s.g.GroupId_L, agent ? QStringLiteral("A") : QStringLiteral("L"));
            create(w);
        });
        QVERIFY(written);
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(bookings(s), rows);
        QCOMPARE(s.maxGroupNb(), 1);
        // What the state keeps is the head.
        QCOMPARE(s.g.Nom_L, QStringLiteral("Tour"));
        QCOMPARE(s.g.GroupNb_L, 1);
        QCOMPARE(s.g.Split_L, QStringLiteral("3"));
    }

    void aGroupLargerThanTheFreeResources_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("resources"); // of the members, in order
        QTest::addColumn<QList<int>>("messages");
        QTest::newRow("No keeps the dialog") << "3" << false << QStringList{} << QList<int>{730};
        // The extras take the category's other resources in board order: Room 2, taken.
        QTest::newRow("Yes: one extra")
            << "3" << true << QStringList{"Room 1", "Room 3", "Room 2"} << QList<int>{730};
        QTest::newRow("Yes: more than the category holds")
            << "5" << true << QStringList{"Room 1", "Room 3", "Room 2"} << QList<int>{730, 975};
    }

    void aGroupLargerThanTheFreeResources() {
        QFETCH(QString, requested);
        QFETCH(bool, yes);
        QFETCH(QStringList, resources);
        QFETCH(QList<int>, messages);
        NewBookingStation s;
        s.addRow(QStringLiteral("Room 2"), QStringLiteral("2026-03-14"),
                 QStringLiteral("2026-03-16"), QStringLiteral("Martin"));
        s.messages.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        const QStringList before = bookings(s);
        const bool written = book(s, [&](ReservationCreer &w) {
            QCOMPARE(control<QLineEdit>(w, "NbAvailable")->text(), QStringLiteral("2"));
            type(w.Nom, QStringLiteral("Band"));
            type(w.NbRequested, requested);
            create(w);
            QCOMPARE(w.isVisible(), !yes);
        });
        QCOMPARE(written, yes);
        QCOMPARE(s.messages.ids(), messages);
        QCOMPARE(s.messages.shown.first().defaultAnswer, MsgAnswer::No);
        if (messages.size() > 1)
            QCOMPARE(s.messages.shown.at(1).text,
                     QStringLiteral("The group was made with 3 member(s) only: its category has "
                                    "no other resource."));
        QStringList members;
        for (const QString &row : bookings(s).mid(before.size() + 1))
            members << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(members, resources);
        QCOMPARE(s.count(QStringLiteral("Reservation")),
                 int(before.size()) + (yes ? int(resources.size()) + 1 : 0));
    }

    void blackListedName_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No: closed, nothing written") << false;
        QTest::newRow("Yes: booked") << true;
    }

    void blackListedName() {
        QFETCH(bool, yes);
        NewBookingStation s;
        s.exec(QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) VALUES ('DURAND', 'unpaid')"));
        s.messages.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        const bool written = book(s, [](ReservationCreer &w) {
            type(w.Nom, QStringLiteral("Durand"));
            create(w);
            QVERIFY(!w.isVisible());
            QCOMPARE(w.BL_Remark, QStringLiteral("unpaid"));
        });
        QCOMPARE(written, yes);
        QCOMPARE(s.messages.ids(), QList<int>{362});
        const MessageRecord &m = s.messages.shown.first();
        QCOMPARE(m.text, QStringLiteral("This customer is in the black list with the remark : "
                                        "\n\nunpaid\n\nDo you want, nevertheless, to create this "
                                        "booking ?"));
        QCOMPARE(m.icon, MsgIcon::Critical);
        QCOMPARE(m.defaultAnswer, MsgAnswer::No);
        QCOMPARE(s.count(QStringLiteral("Reservation")), yes ? 1 : 0);
    }

    void knownNameOpensItsList() {
        NewBookingStation s;
        s.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                              "Couleur, Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb) "
                              "VALUES ('Studio', '2025-05-01', '2025-05-03', 0, 1, 'Martin', "
                              "'martin@example.org', 2, 'quiet room', '0', 'C', 0)"));
        // Yes to the question: the customer list, on the typed name; Copy takes its entry.
        s.messages.answers.enqueue(MsgAnswer::Yes);
        s.windows.then([](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("ReservationCreer"));
            ReservationCreer &w = dialog(d);
            type(w.Nom, QStringLiteral("martin"));
            create(w);
            QVERIFY(w.isVisible());
            QCOMPARE(w.Nom->text(), QStringLiteral("Martin"));
            QCOMPARE(w.Email->text(), QStringLiteral("martin@example.org"));
            QCOMPARE(w.Remarque->toPlainText(), QStringLiteral("quiet room"));
            QVERIFY(w.Flg_Search);
            // A copied name is not asked about again, even after an edit.
            type(w.Nom, QStringLiteral("MARTIN"));
            create(w);
            QVERIFY(!w.isVisible());
        });
        s.windows.then([](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("Customer"));
            control<QPushButton>(d, "Copy")->click();
        });
        QVERIFY(openNewBooking(s.g, nullptr, QStringLiteral("Room 1"), Cell));
        QCOMPARE(s.messages.ids(), QList<int>{423});
        QCOMPARE(s.messages.shown.first().defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(s.g.CustomOrAgent, QStringLiteral("RQ_Customer"));
        QCOMPARE(bookings(s).last(),
                 QStringLiteral("Room 1|2026-03-12|2026-03-19|false|0|MARTIN|martin@example.org|"
                                "1|quiet room|0|C|0|<null>"));

        // With the agent option the agents' question; No books at once.
        s.messages.shown.clear();
        s.messages.answers.enqueue(MsgAnswer::No);
        QVERIFY(book(s, [](ReservationCreer &w) {
            QTest::mouseClick(control<QRadioButton>(w, "optAgent"), Qt::LeftButton);
            type(w.Nom, QStringLiteral("Martin"));
            create(w);
        }));
        QCOMPARE(s.messages.ids(), QList<int>{731});
        QCOMPARE(s.count(QStringLiteral("Reservation")), 4); // a head and its member more
    }

    void badInputIsRefusedBeforeAnythingIsWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("persons");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("endDay"); // days after the pressed day
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no day between the dates") << "Durand"
                                                  << "1"
                                                  << "1"
                                                  << "" << 0 << QList<int>{279, 279} << "";
        QTest::newRow("empty name") << ""
                                    << "1"
                                    << "1"
                                    << "" << 2 << QList<int>{347} << "Nom";
        QTest::newRow("persons not a number") << "Durand"
                                              << "two"
                                              << "1"
                                              << "" << 2 << QList<int>{931} << "HowMany";
        QTest::newRow("persons beyond 16 bits") << "Durand"
                                                << "40000"
                                                << "1"
                                                << "" << 2 << QList<int>{931} << "HowMany";
        QTest::newRow("persons below 0") << "Durand"
                                         << "-1"
                                         << "1"
                                         << "" << 2 << QList<int>{931} << "HowMany";
        QTest::newRow("requested 0 would book every free resource")
            << "Durand"
            << "1"
            << "0"
            << "" << 2 << QList<int>{932} << "NbRequested";
        QTest::newRow("requested not a number") << "Durand"
                                                << "1"
                                                << "x"
                                                << "" << 2 << QList<int>{932} << "NbRequested";
        QTest::newRow("member name beyond 25 characters") << QString(24, QLatin1Char('n')) << "1"
                                                          << "2"
                                                          << "" << 2 << QList<int>{933} << "Nom";
        QTest::newRow("remark beyond 250 characters")
            << "Durand"
            << "1"
            << "1" << QString(251, QLatin1Char('r')) << 2 << QList<int>{935} << "Remarque";
        QTest::newRow("a line break counts two")
            << "Durand"
            << "1"
            << "1" << QString(124, QLatin1Char('r')) + "\n" + QString(125, QLatin1Char('r')) << 2
            << QList<int>{935} << "Remarque";
    }

    void badInputIsRefusedBeforeAnythingIsWritten() {
        QFETCH(QString, name);
        QFETCH(QString, persons);
        QFETCH(QString, requested);
        QFETCH(QString, remark);
        QFETCH(int, endDay);
        QFETCH(QList<int>, messages);
        QFETCH(QString, focus);
        NewBookingStation s;
        const bool written = book(s, [&](ReservationCreer &w) {
            type(w.Nom, name);
            type(w.HowMany, persons);
            type(w.NbRequested, requested);
            w.Remarque->setPlainText(remark);
            if (endDay != 7)
                clickDay(*w.CalT, Cell.addDays(endDay));
            create(w);
            QVERIFY(w.isVisible());
            if (!focus.isEmpty())
                QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        });
        QVERIFY(!written);
        QCOMPARE(s.messages.ids(), messages);
        QCOMPARE(s.count(QStringLiteral("Reservation")), 0);
        QCOMPARE(s.maxGroupNb(), 0);
    }

    void aFailureHalfWayWritesNothing() {
        NewBookingStation s;
        s.refuseResource(QStringLiteral("Room 3")); // the third member cannot be written
        const bool written = book(s, [&s](ReservationCreer &w) {
            type(w.Nom, QStringLiteral("Tour"));
            type(w.NbRequested, QStringLiteral("3"));
            create(w);
            QVERIFY(w.isVisible());
            QCOMPARE(s.messages.ids(), QList<int>{945});
            // The plan goes to consultation meanwhile: said before anything is asked.
            s.g.Cnt_DB = s.openConnection(ConnectMode::Consult);
            create(w);
            QVERIFY(w.isVisible());
            QCOMPARE(s.messages.ids(), (QList<int>{945, 961}));
        });
        QVERIFY(!written);
        QCOMPARE(s.count(QStringLiteral("Reservation")), 0);
        QCOMPARE(s.maxGroupNb(), 0); // no number consumed

        // A consulting station is told so and gets no dialog.
        s.messages.shown.clear();
        s.g.Param_Update = QStringLiteral("N");
        QVERIFY(!openNewBooking(s.g, nullptr, QStringLiteral("Room 1"), Cell));
        QCOMPARE(s.messages.ids(), QList<int>{961});
    }

    // Resources the plan does not give: said once, the lists empty, no figure counted from
    // them, and nothing to book: Create reads the lists again, and their refusal is said again.
    void resourcesThatCannotBeReadAreSaid() {
        NewBookingStation s;
        s.exec(QStringLiteral("DROP TABLE Resource"));
        const bool written = book(s, [&s](ReservationCreer &w) {
            QCOMPARE(s.messages.ids(), QList<int>{969});
            QCOMPARE(w.Resource[0]->count(), 0);
            QCOMPARE(w.NbAvailable->text(), QString());
            type(w.Nom, QStringLiteral("Durand"));
            create(w); // no resource to book
            QVERIFY(w.isVisible());
        });
        QVERIFY(!written);
        QCOMPARE(s.messages.ids(), (QList<int>{969, 969}));
        QCOMPARE(s.count(QStringLiteral("Reservation")), 0);
    }

    // A count of the free resources that the plan refuses, after a day is chosen: said with the
    // plan's reason, and no figure shown (not a count of none); free again, the next day chosen
    // counts them.
    void aCountThePlanRefusesShowsNoFigure_data() {
        addRefusalRows({PlanRefusal::Busy, PlanRefusal::Damaged});
    }
    void aCountThePlanRefusesShowsNoFigure() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        NewBookingStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        book(s, [&](ReservationCreer &w) {
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("3"));
            {
                const RefusingPlan refusing(s, refusal, QStringLiteral("Reservation"));
                QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
                clickDay(*w.CalT, Cell.addDays(5));
            }
            QCOMPARE(s.messages.shown.size(), 1);
            QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(976, lg, refusal));
            QCOMPARE(w.NbAvailable->text(), QString());
            clickDay(*w.CalT, Cell.addDays(6));
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("3"));
            QCOMPARE(s.messages.shown.size(), 1);
            w.Flg_Changed = false;
            control<QPushButton>(w, "CdExit")->click();
        });
    }

    // Create after a count the plan refused chooses nothing from the list that count left, nor
    // weighs the number requested against it: it counts again first. Still refused, that is said
    // once more and nothing is asked or written; free again, the count taken then decides as a
    // count the user saw: one room is booked, a group's members lie on the free rooms, and a
    // member beyond them only after the question of a number beyond the free ones is answered
    // Yes. Room 1 is booked over the period; Room 2 and Room 3 are free.
    void aCreateAfterARefusedCountCountsAgain_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QStringList>("resources"); // of the rows written, in order
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<bool>("pressedWhileHeld"); // Create pressed once before the plan is free
        for (const auto &[language, lg] : {std::pair{"English", 0}, std::pair{"French", 1000}})
            for (const bool held : {true, false}) {
                const char *when = held ? "pressed while held, then free" : "pressed once free";
                QTest::addRow("%s, %s: one room", language, when)
                    << lg << "1" << QStringList{"Room 2"} << QList<int>{} << held;
                QTest::addRow("%s, %s: a group on the free rooms", language, when)
                    << lg << "2" << QStringList{"", "Room 2", "Room 3"} << QList<int>{} << held;
                QTest::addRow("%s, %s: a group beyond them, asked", language, when)
                    << lg << "3" << QStringList{"", "Room 2", "Room 3", "Room 1"} << QList<int>{730}
                    << held;
            }
    }
    void aCreateAfterARefusedCountCountsAgain() {
        QFETCH(int, lg);
        QFETCH(QString, requested);
        QFETCH(QStringList, resources);
        QFETCH(QList<int>, asked);
        QFETCH(bool, pressedWhileHeld);
        NewBookingStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.addRow(QStringLiteral("Room 1"), QStringLiteral("2026-03-01"),
                 QStringLiteral("2026-03-30"), QStringLiteral("Martin"));
        const QStringList before = bookings(s);
        const QString refused = refusedRead(976, lg, PlanRefusal::Busy);
        const bool written = book(s, [&](ReservationCreer &w) {
            type(w.Nom, QStringLiteral("Durand"));
            type(w.NbRequested, requested);
            {
                PlanHeld other(s);
                QVERIFY(other.held());
                clickDay(*w.CalT, Cell.addDays(5));
                QCOMPARE(w.NbAvailable->text(), QString());
                if (pressedWhileHeld)
                    create(w);
            }
            QStringList said;
            for (const MessageRecord &m : s.messages.shown)
                said << idAndText(m);
            QCOMPARE(said,
                     pressedWhileHeld ? QStringList({refused, refused}) : QStringList{refused});
            QCOMPARE(bookings(s), before);
            QVERIFY(w.isVisible());
            if (!asked.isEmpty())
                s.messages.answers.enqueue(MsgAnswer::Yes);
            create(w);
        });
        QVERIFY(written);
        QCOMPARE(s.messages.ids().mid(pressedWhileHeld ? 2 : 1), asked);
        QStringList rows;
        for (const QString &row : bookings(s).mid(before.size()))
            rows << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(rows, resources);
    }

    // Opened on the Studio (category 3: the Studio and the Studio B, both free) while another
    // station holds the plan: one 927, the lists empty, no category chosen and no count. A press
    // that needs the lists (Create, a day chosen, a category chosen, the search) reads them first
    // as the opening does. Still held, that is said once more and nothing is counted, chosen,
    // asked or written, the lists staying empty; free, the press goes on with the category and
    // resource pressed on: a group lies on the Studio and the Studio B, never on rooms of
    // another category, and a category the user chose is taken after the opening's choice.
    void aPressOnListsThePlanRefusedReadsThemFirst_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("pressedWhileHeld"); // pressed once held, then once free
        QTest::addColumn<int>("category");          // list position after the press, free
        QTest::addColumn<QString>("available");
        QTest::addColumn<QStringList>("written"); // the resources of the rows written, in order
        // Each press held then free in French, and free at once in English.
        for (const bool held : {true, false}) {
            const auto [language, lg] = held ? std::pair{"French", 1000} : std::pair{"English", 0};
            const char *when = held ? "held, then free" : "free";
            QTest::addRow("%s, Create a group, %s", language, when)
                << lg << "Create"
                << "2" << held << 4 << "2" << QStringList{"", "Studio", "Studio B"};
            QTest::addRow("%s, Create one booking, %s", language, when)
                << lg << "Create"
                << "1" << held << 4 << "2" << QStringList{"Studio"};
            QTest::addRow("%s, a day chosen, %s", language, when)
                << lg << "day"
                << "1" << held << 4 << "2" << QStringList{};
            QTest::addRow("%s, All categories chosen, %s", language, when)
                << lg << "category"
                << "1" << held << 0 << "6" << QStringList{};
            QTest::addRow("%s, the search, %s", language, when)
                << lg << "Holes"
                << "1" << held << 4 << "2" << QStringList{};
        }
    }
    void aPressOnListsThePlanRefusedReadsThemFirst() {
        QFETCH(int, lg);
        QFETCH(QString, press);
        QFETCH(QString, requested);
        QFETCH(bool, pressedWhileHeld);
        QFETCH(int, category);
        QFETCH(QString, available);
        QFETCH(QStringList, written);
        NewBookingStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.addResource(QStringLiteral("Studio B"), 3, 6);
        std::optional<PlanHeld> other;
        QVERIFY(other.emplace(s).held());
        const QString refused = refusedList(lg, PlanRefusal::Busy);
        const auto said = [&s] {
            QStringList texts;
            for (const MessageRecord &m : s.messages.shown)
                texts << idAndText(m);
            return texts;
        };
        const auto act = [&](ReservationCreer &w) {
            if (press == QLatin1String("Create"))
                create(w);
            else if (press == QLatin1String("day"))
                clickDay(*w.CalT, Cell.addDays(5));
            else if (press == QLatin1String("category"))
                w.Category[0]->setCurrentIndex(0); // as the user chooses it
            else
                control<QPushButton>(w, "Holes")->click();
        };
        const bool created = book(
            s,
            [&](ReservationCreer &w) {
                QCOMPARE(said(), QStringList{refused});
                QCOMPARE(w.Category[0]->currentIndex(), -1);
                QCOMPARE(w.Resource[0]->count(), 0);
                QCOMPARE(w.NbAvailable->text(), QString());
                type(w.Nom, QStringLiteral("Durand"));
                type(w.NbRequested, requested);
                if (pressedWhileHeld) {
                    act(w);
                    QCOMPARE(said(), QStringList({refused, refused}));
                    QVERIFY(w.isVisible());
                    QCOMPARE(w.Category[0]->currentIndex(), -1);
                    QCOMPARE(w.Resource[0]->count(), 0);
                    QCOMPARE(w.NbAvailable->text(), QString());
                    QCOMPARE(s.count(QStringLiteral("Reservation")), 0);
                }
                other.reset();
                s.messages.shown.clear();
                if (press == QLatin1String("Holes"))
                    s.windows.then([](QDialog &d) {
                        // The search starts from the resource pressed on and its category.
                        auto &search = static_cast<Trous &>(d);
                        QCOMPARE(search.Resource->text(), QStringLiteral("Studio"));
                        QCOMPARE(search.Category->currentIndex(), 4);
                        QCOMPARE(search.Nb_Free->text(), QStringLiteral("2"));
                        search.OK->click();
                    });
                act(w);
                QCOMPARE(said(), QStringList{});
                if (!written.isEmpty())
                    return;
                QCOMPARE(w.Category[0]->currentIndex(), category);
                QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Studio"));
                QCOMPARE(w.NbAvailable->text(), available);
                // Typed, or a day chosen: what the lists' filling chose is no edit of its own.
                QVERIFY(w.Flg_Changed);
                w.Flg_Changed = false;
                control<QPushButton>(w, "CdExit")->click();
            },
            QStringLiteral("Studio"));
        QCOMPARE(created, !written.isEmpty());
        QStringList rows;
        for (const QString &row : bookings(s))
            rows << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(rows, written);
    }

    // Opened while another station holds the plan on a resource the plan then no longer lists:
    // no name at all (the row the opening was given was not read), or the Studio renamed or
    // deleted at the other station before it lets go. The press that reads the lists once free
    // chooses nothing the user did not: nothing counted, asked, searched or written, no
    // category chosen and the resource list empty, to choose from (a Create says so: 937). The
    // user then chooses the Studio's category, and Create books there. A category the user
    // chooses is the user's own, taken as chosen: "All categories" shows the first resource of
    // the board (the Annex), not a resource of the first category the read would have picked.
    void aPressWhoseReadMissesTheResourceChoosesNothing_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("opened");    // the resource the dialog was opened on
        QTest::addColumn<QString>("meanwhile"); // done at the other station before it lets go
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QList<int>>("said");     // at the press
        QTest::addColumn<QString>("studio");      // the first of the Studio's category, then
        QTest::addColumn<QString>("all");         // the resources "All categories" counts free
        QTest::addColumn<QStringList>("written"); // after the Studio's category chosen and Create
        const QString renamed = "UPDATE Reservation SET Resource = 'Studio X' WHERE Resource = "
                                "'Studio'; UPDATE Resource SET Resource = 'Studio X' WHERE "
                                "Resource = 'Studio'";
        const QString deleted = "DELETE FROM Resource WHERE Resource = 'Studio'";
        struct Case {
            const char *tag;
            const char *opened;
            QString meanwhile;
            QStringList group; // a group of two on the Studio's category, then
            QString studio;
            QString all;
        };
        const Case cases[] = {
            {"no name", "", "", {"", "Studio", "Studio B"}, "Studio", "8"},
            {"renamed", "Studio", renamed, {"", "Studio X", "Studio B"}, "Studio X", "8"},
            {"deleted", "Studio", deleted, {"", "Studio B", "Studio C"}, "Studio B", "7"},
        };
        int n = 0;
        for (const Case &c : cases) {
            for (const char *press : {"Create", "Leave", "day", "category", "Holes"}) {
                const bool french = n++ % 2 == 1;
                const int lg = french ? 1000 : 0;
                const bool save = QByteArray(press) == "Create" || QByteArray(press) == "Leave";
                QList<int> said;
                if (QByteArray(press) == "Leave")
                    said << 284;
                if (save)
                    said << 937;
                if (QByteArray(press) == "Holes")
                    said << 894; // choose a category first
                QTest::addRow("%s, %s, %s, a group", c.tag, press, french ? "French" : "English")
                    << lg << c.opened << c.meanwhile << press << "2" << said << c.studio << c.all
                    << c.group;
                if (save)
                    QTest::addRow("%s, %s, %s, one booking", c.tag, press,
                                  french ? "English" : "French")
                        << (french ? 0 : 1000) << c.opened << c.meanwhile << press << "1" << said
                        << c.studio << c.all << QStringList{c.studio};
            }
        }
    }
    void aPressWhoseReadMissesTheResourceChoosesNothing() {
        QFETCH(int, lg);
        QFETCH(QString, opened);
        QFETCH(QString, meanwhile);
        QFETCH(QString, press);
        QFETCH(QString, requested);
        QFETCH(QList<int>, said);
        QFETCH(QString, studio);
        QFETCH(QString, all);
        QFETCH(QStringList, written);
        NewBookingStation s;
        s.addStudios(lg);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.addResource(QStringLiteral("Annex"), 2, 0); // the board's first row
        std::optional<PlanHeld> other;
        QVERIFY(other.emplace(s).held());
        const bool created = book(
            s,
            [&](ReservationCreer &w) {
                QCOMPARE(s.messages.ids(), QList<int>{927});
                type(w.Nom, QStringLiteral("Durand"));
                type(w.NbRequested, requested);
                other.reset();
                for (const QString &sql : meanwhile.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    QVERIFY2(s.exec(sql), qPrintable(s.planError()));
                s.messages.shown.clear();
                if (press == QLatin1String("Create")) {
                    create(w);
                } else if (press == QLatin1String("Leave")) {
                    s.messages.answers.enqueue(MsgAnswer::Yes);
                    control<QPushButton>(w, "CdExit")->click();
                } else if (press == QLatin1String("day")) {
                    clickDay(*w.CalT, Cell.addDays(5));
                    QCOMPARE(w.NB_Jour->text(), QStringLiteral("5"));
                } else if (press == QLatin1String("category")) {
                    w.Category[0]->setCurrentIndex(0); // as the user chooses it
                } else {
                    control<QPushButton>(w, "Holes")->click(); // no search window opens
                }
                QCOMPARE(s.messages.ids(), said);
                QVERIFY(w.isVisible());
                QCOMPARE(bookedResources(s), QStringList{});
                if (press == QLatin1String("category")) {
                    // Every resource; the first of the board shown, and counted.
                    QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Annex"));
                    QCOMPARE(w.NbAvailable->text(), all);
                } else {
                    QCOMPARE(w.Category[0]->currentIndex(), -1);
                    QCOMPARE(w.Category[0]->count(), 7);
                    QCOMPARE(w.Resource[0]->count(), 0);
                    QCOMPARE(w.NbAvailable->text(), QString());
                    QCOMPARE(w.focusWidget(), w.Category[0]);
                }
                // The user chooses the Studio's category: its first resource shown, and counted.
                w.Category[0]->setCurrentIndex(4);
                QCOMPARE(w.Resource[0]->currentText(), studio);
                s.messages.shown.clear();
                create(w);
                QCOMPARE(s.messages.ids(), QList<int>{});
            },
            opened);
        QVERIFY(created);
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
        QCOMPARE(bookedResources(s), written);
    }

    // After a press that read the lists and found the booking's resource gone (a day chosen, or
    // Create saying 937), no category is chosen: the free-resource search then has nothing to
    // start from, says so (894) and opens nothing, as Create says 937; the user's category, once
    // chosen, is where it starts.
    void theSearchWithNoCategoryChosenOpensNothing_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QList<int>>("said"); // at the first press
        QTest::newRow("a day, English") << "day" << 0 << QList<int>{};
        QTest::newRow("Create, French") << "Create" << 1000 << QList<int>{937};
    }
    void theSearchWithNoCategoryChosenOpensNothing() {
        QFETCH(QString, first);
        QFETCH(int, lg);
        QFETCH(QList<int>, said);
        NewBookingStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        std::optional<PlanHeld> other;
        QVERIFY(other.emplace(s).held());
        s.windows.then([&](QDialog &d) {
            ReservationCreer &w = dialog(d);
            type(w.Nom, QStringLiteral("Durand"));
            other.reset();
            QVERIFY(s.exec(QStringLiteral("DELETE FROM Resource WHERE Resource = 'Studio'")));
            s.messages.shown.clear();
            if (first == QLatin1String("day"))
                clickDay(*w.CalT, Cell.addDays(5));
            else
                pressAsTheUser(*control<QPushButton>(w, "Create"), Press::Mouse);
            QCOMPARE(s.messages.ids(), said);
            QCOMPARE(w.Category[0]->currentIndex(), -1);
            s.messages.shown.clear();
            pressAsTheUser(*control<QPushButton>(w, "Holes"), Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>{894});
            QCOMPARE(s.messages.shown.first().text, Res_Text(894 + lg));
            QCOMPARE(w.Category[0]->currentIndex(), -1);
            QCOMPARE(w.focusWidget(), w.Category[0]);
            w.reject();
        });
        openNewBooking(s.g, nullptr, QStringLiteral("Studio"), Cell);
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
        QCOMPARE(bookings(s), QStringList{});
    }

    // The menu's new booking opens on the resource of the board's first row as it is shown,
    // today, as the navigation window's New does: a resource another station put before it
    // since the board was drawn is not taken in its stead, and a plan held at the menu opens the
    // dialog all the same, its lists' refusal said once; its Create then reads them and writes
    // on that row's resource.
    void theMenuEntryOpensOnTheFirstRowShown_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("lg");
        QTest::newRow("a resource put first elsewhere, English") << false << 0;
        QTest::newRow("a resource put first elsewhere, French") << false << 1000;
        QTest::newRow("held at the menu, English") << true << 0;
        QTest::newRow("held at the menu, French") << true << 1000;
    }
    void theMenuEntryOpensOnTheFirstRowShown() {
        QFETCH(bool, held);
        QFETCH(int, lg);
        ExamplePlanStation s;
        s.plan = s.g.DF_nom; // the plan the other station changes and holds
        s.g.Id_Lg = lg;
        Planning &w = *s.main;
        const QString shown = w.board()->model.Res_Lib[0].Caption;
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown, s.scalar(QStringLiteral("SELECT Resource FROM Resource ORDER BY "
                                                "\"Order\" LIMIT 1"))
                            .toString());
        QVERIFY2(s.exec(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") "
                                       "VALUES ('Aaa', 0, -1)")),
                 qPrintable(s.planError()));
        s.messages.shown.clear();
        std::optional<PlanHeld> other;
        if (held)
            QVERIFY(other.emplace(s).held());
        s.windows.then([&](QDialog &d) {
            ReservationCreer &dlg = dialog(d);
            if (held) {
                QCOMPARE(s.messages.shown.size(), 1);
                QCOMPARE(idAndText(s.messages.shown.first()), refusedList(lg, PlanRefusal::Busy));
                QCOMPARE(dlg.Resource[0]->count(), 0);
                other.reset();
            } else {
                QCOMPARE(dlg.Resource[0]->currentText(), shown);
            }
            QCOMPARE(dlg.CalF->GetDate(), today());
            type(dlg.Nom, QStringLiteral("Menu"));
            pressAsTheUser(*control<QPushButton>(dlg, "Create"), Press::Mouse);
        });
        entry(&w, "M_Book")->trigger();
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
        QCOMPARE(s.messages.shown.size(), held ? 1 : 0);
        QCOMPARE(s.scalar(QStringLiteral("SELECT Resource FROM Reservation WHERE Nom = 'Menu'"))
                     .toString(),
                 shown);
    }

    // A resource the dialog's lists showed, renamed (its bookings with it) or deleted at another
    // station before Create: no booking, nor any member of a group, is written on a name the
    // plan no longer has. That is said naming it (899; for a group 892, which says that its free
    // resources were counted again), the dialog stays with what was typed,
    // and its lists are read again: a booking on one resource has no category or resource
    // chosen, the focus on the categories; a group keeps its category, counted afresh. The
    // next Create writes on what the user then has. The resource may be the one pressed on, or
    // one taken in the free-resource search.
    void aResourceGoneBeforeCreateIsSaidAndNotWritten_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("searched");       // the resource taken in the free-resource search
        QTest::addColumn<QString>("gone");        // the resource the other station changes
        QTest::addColumn<bool>("deleted");        // else renamed
        QTest::addColumn<QStringList>("written"); // resources of the rows at the end
        QTest::newRow("nothing changed, English")
            << 0 << "1" << false << QString() << false << QStringList{"Studio"};
        QTest::newRow("pressed on, renamed, English")
            << 0 << "1" << false << "Studio" << false << QStringList{"StudioX"};
        QTest::newRow("pressed on, deleted, French")
            << 1000 << "1" << false << "Studio" << true << QStringList{"Studio B"};
        QTest::newRow("searched, renamed, French")
            << 1000 << "1" << true << "Studio C" << false << QStringList{"Studio"};
        QTest::newRow("searched, deleted, English")
            << 0 << "1" << true << "Studio C" << true << QStringList{"Studio"};
        QTest::newRow("group member, renamed, French")
            << 1000 << "2" << false << "Studio B" << false
            << QStringList{"", "Studio", "Studio BX"};
        QTest::newRow("group member, deleted, English")
            << 0 << "2" << false << "Studio B" << true << QStringList{"", "Studio", "Studio C"};
    }
    void aResourceGoneBeforeCreateIsSaidAndNotWritten() {
        QFETCH(int, lg);
        QFETCH(QString, requested);
        QFETCH(bool, searched);
        QFETCH(QString, gone);
        QFETCH(bool, deleted);
        QFETCH(QStringList, written);
        NewBookingStation s;
        s.addStudios(lg);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const bool group = requested != QLatin1String("1");
        if (searched)
            s.messages.answers.enqueue(MsgAnswer::Yes); // the search's resource taken
        s.windows.then([&](QDialog &d) {
            ReservationCreer &w = dialog(d);
            type(w.Nom, QStringLiteral("Durand"));
            type(w.NbRequested, requested);
            if (searched)
                pressAsTheUser(*control<QPushButton>(w, "Holes"), Press::Mouse);
            QCOMPARE(w.Resource[0]->currentText(), searched ? "Studio C" : "Studio");
            s.messages.shown.clear();
            if (!gone.isEmpty()) {
                const QString sql =
                    deleted ? QStringLiteral("DELETE FROM Resource WHERE Resource = ?1")
                            : QStringLiteral("UPDATE Resource SET Resource = ?1 || 'X' WHERE "
                                             "Resource = ?1; UPDATE Reservation SET Resource = "
                                             "?1 || 'X' WHERE Resource = ?1");
                for (const QString &one : sql.split(QLatin1Char(';')))
                    QVERIFY2(s.exec(one, {gone}), qPrintable(s.planError()));
            }
            pressAsTheUser(*control<QPushButton>(w, "Create"), Press::Mouse);
            if (gone.isEmpty())
                return; // written, and the dialog closed
            // A group's box says that its free resources were counted again.
            const int message = group ? 892 : 899;
            QCOMPARE(s.messages.ids(), QList<int>{message});
            QCOMPARE(s.messages.shown.first().text,
                     Res_Text(message + lg).replace(QLatin1Char('|'), gone));
            QVERIFY(w.isVisible());
            QCOMPARE(bookedResources(s), QStringList{});
            QCOMPARE(s.maxGroupNb(), 0);
            QCOMPARE(w.Nom->text(), QStringLiteral("Durand"));
            QCOMPARE(w.NbRequested->text(), requested);
            QVERIFY(w.Flg_Changed);
            if (group) {
                // The category kept, its free resources counted again.
                QCOMPARE(w.Category[0]->currentIndex(), 4);
                QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Studio"));
                QCOMPARE(w.NbAvailable->text(), deleted ? "2" : "3");
            } else {
                QCOMPARE(w.Category[0]->currentIndex(), -1);
                QCOMPARE(w.Resource[0]->count(), 0);
                QCOMPARE(w.NbAvailable->text(), QString());
                QCOMPARE(w.focusWidget(), w.Category[0]);
                // The user chooses the Studio's category: its first resource shown.
                w.Category[0]->setCurrentIndex(4);
            }
            s.messages.shown.clear();
            pressAsTheUser(*control<QPushButton>(w, "Create"), Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>{});
        });
        if (searched)
            s.windows.then([](QDialog &d) {
                auto &search = static_cast<Trous &>(d);
                QTableWidget &list = *search.LesTrous;
                for (int row = 0; row < list.rowCount(); ++row)
                    if (list.item(row, 1)->text() == QLatin1String("Studio C")) {
                        const QPoint at = list.visualItemRect(list.item(row, 1)).center();
                        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
                    }
                pressAsTheUser(*search.OK, Press::Mouse);
            });
        QVERIFY(openNewBooking(s.g, nullptr, QStringLiteral("Studio"), Cell));
        QCOMPARE(s.windows.shownNames.size(), searched ? 2 : 1);
        QCOMPARE(bookedResources(s), written);
    }

    // A resource the free-resource search lists that the dialog's lists, read at its opening, do
    // not hold: another station renamed one (its bookings with it) or added one since. Taken
    // (218, Yes), the dialog reads its lists again and shows that resource chosen in its
    // category, and Create writes the booking on it. Gone as well before the search's answer:
    // that is said naming it (893), nothing is chosen in its place, and Create writes on what
    // the user then chooses.
    void aResourceTheSearchGivesIsTheOneTaken_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("meanwhile"); // at the other station, before the search
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("goneBeforeExit");
        QTest::addColumn<QString>("written");
        const QString renamed =
            "UPDATE Resource SET Resource = 'Studio CX' WHERE Resource = 'Studio C';"
            "UPDATE Reservation SET Resource = 'Studio CX' WHERE Resource = 'Studio C'";
        const QString added =
            "INSERT INTO Resource (Resource, Color, \"Order\") VALUES ('Studio D', 3, 8)";
        QTest::newRow("renamed, English") << 0 << renamed << "Studio CX" << false << "Studio CX";
        QTest::newRow("renamed, French") << 1000 << renamed << "Studio CX" << false << "Studio CX";
        QTest::newRow("added, French") << 1000 << added << "Studio D" << false << "Studio D";
        QTest::newRow("renamed, then deleted before Exit, English")
            << 0 << renamed << "Studio CX" << true << "Studio";
        QTest::newRow("added, then deleted before Exit, French")
            << 1000 << added << "Studio D" << true << "Studio";
    }
    void aResourceTheSearchGivesIsTheOneTaken() {
        QFETCH(int, lg);
        QFETCH(QString, meanwhile);
        QFETCH(QString, taken);
        QFETCH(bool, goneBeforeExit);
        QFETCH(QString, written);
        NewBookingStation s;
        s.addStudios(lg);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.messages.answers.enqueue(MsgAnswer::Yes); // to 218
        s.windows.then([&](QDialog &d) {
            ReservationCreer &w = dialog(d);
            type(w.Nom, QStringLiteral("Durand"));
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Studio"));
            for (const QString &sql : meanwhile.split(QLatin1Char(';')))
                QVERIFY2(s.exec(sql), qPrintable(s.planError()));
            pressAsTheUser(*control<QPushButton>(w, "Holes"), Press::Mouse);
            QVERIFY(w.isVisible());
            if (goneBeforeExit) {
                QCOMPARE(s.messages.ids(), (QList<int>{218, 893}));
                checkChosenResourceGoneSaid(s, lg, taken);
                // Nothing chosen in its place, and no count of a category no longer shown: the
                // user chooses, and the free studios are counted.
                checkNothingChosen(w, 0);
                QCOMPARE(w.NbAvailable->text(), QString());
                w.Category[0]->setCurrentIndex(4); // the studios: the first, the Studio, shown
                QVERIFY(!w.NbAvailable->text().isEmpty());
            } else {
                QCOMPARE(s.messages.ids(), QList<int>{218});
                QCOMPARE(w.Category[0]->currentIndex(), 4); // category 3 after "All categories"
            }
            QCOMPARE(w.Resource[0]->currentText(), written);
            s.messages.shown.clear();
            pressAsTheUser(*control<QPushButton>(w, "Create"), Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>{});
        });
        s.windows.then([&](QDialog &d) {
            auto &search = static_cast<Trous &>(d);
            pressOnRowOf(search.LesTrous, 1, taken);
            if (goneBeforeExit)
                QVERIFY2(s.exec("DELETE FROM Resource WHERE Resource = ?", {taken}),
                         qPrintable(s.planError()));
            pressAsTheUser(*search.OK, Press::Mouse);
        });
        QVERIFY(openNewBooking(s.g, nullptr, QStringLiteral("Studio"), Cell));
        QCOMPARE(s.windows.shownNames, (QStringList{"ReservationCreer", "Trous"}));
        QCOMPARE(bookedResources(s), QStringList{written});
    }

    void leavingWithUnsavedEdits_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("rows");
        QTest::newRow("Cancel stays") << int(MsgAnswer::Cancel) << true << 0;
        QTest::newRow("No leaves") << int(MsgAnswer::No) << false << 0;
        QTest::newRow("Yes creates") << int(MsgAnswer::Yes) << false << 1;
    }

    void leavingWithUnsavedEdits() {
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(int, rows);
        NewBookingStation s;
        s.messages.answers.enqueue(MsgAnswer(answer));
        book(s, [&](ReservationCreer &w) {
            type(w.Nom, QStringLiteral("Durand"));
            control<QPushButton>(w, "CdExit")->click();
            QCOMPARE(w.isVisible(), open);
            QVERIFY(w.Flg_Changed);
        });
        QCOMPARE(s.messages.ids(), QList<int>{284});
        const MessageRecord &m = s.messages.shown.first();
        QCOMPARE(m.text, QStringLiteral("Do you want to create the booking before leaving  ?"));
        QCOMPARE(m.buttons, MsgButtons::YesNoCancel);
        QCOMPARE(m.defaultAnswer, MsgAnswer::Cancel);
        QCOMPARE(s.count(QStringLiteral("Reservation")), rows);
    }

    void kindOfBooking_data() {
        QTest::addColumn<bool>("agent");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("kind");
        QTest::newRow("1") << false << "1"
                           << "C";
        QTest::newRow("01") << false << "01"
                            << "L";
        QTest::newRow("blank 1") << false << " 1"
                                 << "L";
        QTest::newRow("2") << false << "2"
                           << "L";
        QTest::newRow("agent, 1") << true << "1"
                                  << "A";
        QTest::newRow("agent, 4") << true << "4"
                                  << "A";
    }

    void kindOfBooking() {
        QFETCH(bool, agent);
        QFETCH(QString, requested);
        QFETCH(QString, kind);
        NewBookingStation s;
        book(s, [&](ReservationCreer &w) {
            if (agent)
                QTest::mouseClick(control<QRadioButton>(w, "optAgent"), Qt::LeftButton);
            type(w.NbRequested, requested);
            QCOMPARE(s.g.GroupId_L, kind);
            // Back to the customer option: the requested number decides again.
            QTest::mouseClick(control<QRadioButton>(w, "optCustomer"), Qt::LeftButton);
            QCOMPARE(s.g.GroupId_L, requested == "1" ? QStringLiteral("C") : QStringLiteral("L"));
        });
    }

    void theSpinButtonsCountTheRequestedNumber() {
        NewBookingStation s;
        book(s, [&s](ReservationCreer &w) {
            QToolButton *up = control<QToolButton>(w, "UpRequested");
            QToolButton *down = control<QToolButton>(w, "DownRequested");
            QTest::mouseClick(up, Qt::LeftButton);
            QCOMPARE(w.NbRequested->text(), QStringLiteral("2"));
            QCOMPARE(s.g.GroupId_L, QStringLiteral("L"));
            QTest::mouseClick(down, Qt::LeftButton);
            QTest::mouseClick(down, Qt::LeftButton); // never below 1
            QCOMPARE(w.NbRequested->text(), QStringLiteral("1"));
            QCOMPARE(s.g.GroupId_L, QStringLiteral("C"));
            type(w.NbRequested, QStringLiteral("x"));
            QTest::mouseClick(up, Qt::LeftButton);
            QCOMPARE(w.NbRequested->text(), QStringLiteral("1"));
        });
    }

    void categoryAndResourceLists() {
        NewBookingStation s;
        book(s, [&s](ReservationCreer &w) {
            // "All categories" lists every resource and keeps Room 2.
            w.Category[0]->setCurrentIndex(0);
            QCOMPARE(w.Resource[0]->count(), 5);
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Room 2"));
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("5"));
            // The lists take the colours of the resource's category, whatever the list shows.
            const QColor category0 = QColor(0, 128, 0); // 32768
            QCOMPARE(w.Category[0]->palette().color(QPalette::Button), category0);
            QCOMPARE(w.Resource[0]->palette().color(QPalette::Button), category0);
            w.Resource[0]->setCurrentIndex(w.Resource[0]->findText(QStringLiteral("Studio")));
            QCOMPARE(w.Category[0]->currentIndex(), 0);
            const QColor category3 = QColor(0, 0, 160); // 10485760
            QCOMPARE(w.Resource[0]->palette().color(QPalette::Button), category3);
            QCOMPARE(w.Resource[0]->palette().color(QPalette::ButtonText), QColor(Qt::white));
            // A category without the chosen resource: its first resource.
            w.Category[0]->setCurrentIndex(2); // category 1: the Suite alone
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Suite"));
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("1"));
            // A category without resources: nothing chosen, nothing free.
            w.Category[0]->setCurrentIndex(6);
            QCOMPARE(w.Resource[0]->count(), 0);
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("0"));
            // An end day before the first: 279 with the critical icon, nothing free.
            clickDay(*w.CalT, Cell.addDays(-1));
            QCOMPARE(w.NB_Jour->text(), QStringLiteral("-1"));
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("0"));
            QCOMPARE(s.messages.ids(), QList<int>{279});
            QCOMPARE(s.messages.shown.first().icon, MsgIcon::Critical);
        });
    }

    void theFreeResourceSearchChoosesTheResource() {
        NewBookingStation s;
        s.addRow(QStringLiteral("Room 1"), QStringLiteral("2026-03-01"),
                 QStringLiteral("2026-03-12"), QStringLiteral("Earlier"));
        s.messages.answers.enqueue(MsgAnswer::Yes); // to 218
        s.windows.then([](QDialog &d) {
            ReservationCreer &w = dialog(d);
            type(w.Nom, QStringLiteral("Durand"));
            control<QPushButton>(w, "Holes")->click();
            QCOMPARE(w.Category[0]->currentIndex(), 4); // category 3 after "All categories"
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Studio"));
            QCOMPARE(w.NbAvailable->text(), QStringLiteral("1"));
        });
        s.windows.then([](QDialog &d) {
            auto &search = static_cast<Trous &>(d);
            QCOMPARE(search.From_Form, 1);
            QCOMPARE(search.Nom_Caller, QStringLiteral("Durand"));
            QCOMPARE(search.Resource->text(), QStringLiteral("Room 2"));
            QCOMPARE(search.CalF->GetDate(), Cell);
            QCOMPARE(search.CalT->GetDate(), Cell.addDays(7));
            search.Category->setCurrentIndex(0);
            for (int row = 0; row < search.LesTrous->rowCount(); ++row)
                if (search.LesTrous->item(row, 1)->text() == QLatin1String("Studio"))
                    search.LesTrous_MouseDown(row, 1);
            search.OK->click();
        });
        openNewBooking(s.g, nullptr, QStringLiteral("Room 2"), Cell);
        QCOMPARE(s.messages.ids(), QList<int>{218});
    }

    // Another station holds the plan while the search opens (its read of the dialog's resource's
    // category) or while its OK is pressed. The resource chosen in the list goes to the dialog
    // with its own category, as the search read it: the OK reads nothing. A category the plan did
    // not give is said once and none is chosen, nothing searched: leaving then hands nothing
    // back, and once the plan is free a category chosen searches again.
    void theSearchHandsBackOnlyTheResourceChosen_data() {
        QTest::addColumn<bool>("heldAsItOpens");
        QTest::addColumn<bool>("heldAtTheOk");
        QTest::addColumn<bool>("chosen"); // Studio chosen in the list and Yes answered
        QTest::addColumn<QList<int>>("said");
        QTest::newRow("plan free") << false << false << true << QList<int>{218};
        QTest::newRow("held at the OK") << false << true << true << QList<int>{218};
        QTest::newRow("held as it opens, then free")
            << true << false << true << QList<int>{PlanBusyRead, 218};
        QTest::newRow("held as it opens, left at once")
            << true << false << false << QList<int>{PlanBusyRead};
    }
    void theSearchHandsBackOnlyTheResourceChosen() {
        QFETCH(bool, heldAsItOpens);
        QFETCH(bool, heldAtTheOk);
        QFETCH(bool, chosen);
        QFETCH(QList<int>, said);
        NewBookingStation s;
        if (heldAsItOpens)
            s.messages.answers.enqueue(MsgAnswer::Ok); // to 927
        s.messages.answers.enqueue(MsgAnswer::Yes);    // to 218
        std::optional<PlanHeld> other;
        s.windows.then([&](QDialog &d) {
            ReservationCreer &w = dialog(d);
            QCOMPARE(w.Category[0]->currentIndex(), 1); // Room 2: category 0
            if (heldAsItOpens)
                QVERIFY(other.emplace(s).held());
            control<QPushButton>(w, "Holes")->click();
            QCOMPARE(s.messages.ids(), said);
            const int category = chosen ? 4 : 1; // Studio: category 3; Room 2 kept
            QCOMPARE(w.Category[0]->currentIndex(), category);
            QCOMPARE(w.Resource[0]->currentText(), chosen ? "Studio" : "Room 2");
        });
        s.windows.then([&](QDialog &d) {
            auto &search = static_cast<Trous &>(d);
            if (heldAsItOpens) {
                QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
                QCOMPARE(search.Category->currentIndex(), -1);
                QVERIFY(!search.LesTrous->item(0, 1) || search.LesTrous->item(0, 1)->text() == "");
                QCOMPARE(search.Nb_Free->text(), QString());
                other.reset();
            }
            if (chosen) {
                search.Category->setCurrentIndex(0);
                for (int row = 0; row < search.LesTrous->rowCount(); ++row)
                    if (search.LesTrous->item(row, 1)->text() == QLatin1String("Studio"))
                        search.LesTrous_MouseDown(row, 1);
            }
            if (heldAtTheOk)
                QVERIFY(other.emplace(s).held());
            search.OK->click();
            other.reset();
        });
        openNewBooking(s.g, nullptr, QStringLiteral("Room 2"), Cell);
        QCOMPARE(s.windows.shownNames, (QStringList{"ReservationCreer", "Trous"}));
    }

    void blackListAndMailButtons() {
        NewBookingStation s;
        book(s, [&s](ReservationCreer &w) {
            s.windows.then(
                [](QDialog &d) { QCOMPARE(d.objectName(), QStringLiteral("BlackList")); });
            control<QPushButton>(w, "BlackList")->click();
            QCOMPARE(s.windows.shownNames.last(), QStringLiteral("BlackList"));
            // The address goes whole into the link: no header, body or attachment from it.
            type(w.Email, QStringLiteral("a b?body=x&cc=y@example.org"));
            control<QPushButton>(w, "cmdSendEmail")->click();
            QCOMPARE(s.launcher.urls.size(), 1);
            QCOMPARE(s.launcher.urls.first().toEncoded(),
                     QByteArray("mailto:a%20b%3Fbody%3Dx%26cc%3Dy@example.org"));
            w.Email->clear();
            control<QPushButton>(w, "cmdSendEmail")->click();
            QCOMPARE(s.launcher.urls.last().toEncoded(), QByteArray("mailto:"));
        });
        QCOMPARE(s.messages.ids(), QList<int>{});
    }

    void theRemarkTemplateFillsTheRemark() {
        NewBookingStation s;
        s.g.Param_WithFrame = QStringLiteral("O");
        s.folder.write(QStringLiteral("Qdl_Remarks.txt"),
                       QByteArray("Arrival: \r\nDeposit: ") + QByteArray(300, '.'));
        book(s, [](ReservationCreer &w) {
            const QString remark = w.Remarque->toPlainText();
            QVERIFY(remark.startsWith(QStringLiteral("Arrival: \nDeposit: ...")));
            QCOMPARE(w.remarkText().size(), 250);
            QVERIFY(!w.Flg_Changed); // the loading's own filling is no edit
        });
    }

    void inFrench() {
        NewBookingStation s;
        s.g.Id_Lg = 1000;
        book(s, [](ReservationCreer &w) {
            QCOMPARE(control<QGroupBox>(w, "FrBook")->title(), QStringLiteral("Réservation"));
            QCOMPARE(control<QPushButton>(w, "Create")->text(), QStringLiteral("&Créer"));
            QCOMPARE(w.Category[0]->itemText(0), QStringLiteral("Toutes catégories"));
            QCOMPARE(control<QLabel>(w, "lblNbAvailable")->text(),
                     QStringLiteral("Nombre disponible"));
        });
    }

    void fromTheMenuOnTheExamplePlan() {
        MainWindowStation s;
        const QString plan = s.folder.file(QStringLiteral("QuendalimbarTry.qdl"));
        QVERIFY(QFile::copy(QStringLiteral(QDL_BINARY_DIR "/QuendalimbarTry.qdl"), plan));
        s.setIni("Reservation", "Updating", "O");
        s.setIni("Remember", "LastFile", plan);
        Planning w(s.g);
        QVERIFY(w.Form_Load());
        w.Today_GotFocus();
        QVERIFY(s.g.DB_Open);
        s.messages.shown.clear();
        QString firstRow;
        {
            const ConnectionPtr c = Connection::open(plan, ConnectMode::Consult);
            firstRow = c->scalar(QStringLiteral("SELECT Resource FROM Resource ORDER BY "
                                                "\"Order\" LIMIT 1"),
                                 {}, nullptr)
                           .toString();
        }
        QString booked;
        s.windows.then([&](QDialog &d) {
            ReservationCreer &dlg = dialog(d);
            // The first resource row shown and today.
            QCOMPARE(dlg.Resource[0]->currentText(), firstRow);
            QCOMPARE(dlg.CalF->GetDate(), today());
            // Three nights on a resource free over them.
            QVERIFY(pickDay(*dlg.CalT, today().addDays(3)));
            QCOMPARE(dlg.NB_Jour->text(), QStringLiteral("3"));
            dlg.Category[0]->setCurrentIndex(0);
            QVERIFY(!dlg.Free_Res.isEmpty());
            booked = dlg.Free_Res.first();
            dlg.Resource[0]->setCurrentIndex(dlg.Resource[0]->findText(booked));
            type(dlg.Nom, QStringLiteral("Three Nights"));
            create(dlg);
        });
        entry(&w, "M_Book")->trigger();
        QCOMPARE(s.windows.shownNames, QStringList{"ReservationCreer"});
        QCOMPARE(s.messages.ids(), QList<int>{});
        const ConnectionPtr c = Connection::open(plan, ConnectMode::Consult);
        QCOMPARE(c->scalar(QStringLiteral("SELECT Resource || '|' || Date_Deb || '|' || Date_Fin "
                                          "FROM Reservation WHERE Nom = 'Three Nights'"),
                           {}, nullptr)
                     .toString(),
                 booked + '|' + today().toString(Qt::ISODate) + '|' +
                     today().addDays(3).toString(Qt::ISODate));
        // The board shows its label.
        bool shown = false;
        for (const BoardLabel &l : w.board()->model.Lab)
            shown = shown || (l.Visible && l.Caption.contains(QStringLiteral("Three Nights")));
        QVERIFY(shown);
        w.M_Exit_Click();
    }
};

QDL_TEST(NewBookingDialog)
#include "tst_NewBookingDialog.moc"
