// The free-resource search window on a real plan, driven through its named controls: opened
// from the board's menu and from a booking dialog, its list, marks and orders, its dates and
// scroll bar, and the resource it hands back.
#include "BookingsPlan.h"
#include "CalendarClicks.h"
#include "ListPlaces.h"
#include "PlanRefusals.h"
#include "TestMain.h"
#include "UserPress.h"

#include "gui/bookings/Trous.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/PictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate origin(2026, 1, 1);

// A station with the plan open: Room 1 and Room 2 (category 0), Suite (1), Studio (3); Room 2
// booked by Durand from 12 to 14 March.
struct SearchStation : BookingsPlan {
    SearchStation() : BookingsPlan(QDate(2026, 3, 10)) {
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Room 2"), 0, 2);
        addResource(QStringLiteral("Suite"), 1, 3);
        addResource(QStringLiteral("Studio"), 3, 4);
        addRow(QStringLiteral("Room 2"), QStringLiteral("2026-03-12"), QStringLiteral("2026-03-14"),
               QStringLiteral("Durand"));
        setDefaultOptions(g, origin);
        g.LastDate = QDate(2028, 8, 31);
        g.Category_Name = {"Suite", "Mini suite", "Studio luxe", "Studio", "Standard", "Simple"};
        g.Cnt_DB = station;
        g.DB_Open = true;
    }
};

QStringList listed(const Trous &w) {
    QStringList rows;
    for (int r = 0; r < w.LesTrous->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << (w.LesTrous->item(r, c) ? w.LesTrous->item(r, c)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

template <typename T> T *control(QDialog &d, const char *name) {
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        QTest::qFail(qPrintable(QStringLiteral("no control ") + QLatin1String(name)), __FILE__,
                     __LINE__);
    return w;
}

// Shows `w`, for a period of 12 to 20 March, active and on all categories: Room 1, the Studio
// and the Suite listed (`rows`).
void showOnAllCategories(Trous &w, const QStringList &rows = {
                                       "30 +|Room 1|30 +", "30 +|Studio|30 +", "30 +|Suite|30 +"}) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Category->setCurrentIndex(0);
    QCOMPARE(listed(w), rows);
}

int rowOf(const Trous &w, const QString &name) {
    for (int r = 0; r < w.LesTrous->rowCount(); ++r)
        if (w.LesTrous->item(r, 1) && w.LesTrous->item(r, 1)->text() == name)
            return r;
    return -1;
}

} // namespace

class FreeResourceSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No column is narrower than its header or its widest cell, in either language and in a
    // large font: the day counts and the headers show whole.
    void columnsHoldTheirHeadersAndCells_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<int>("points");
        QTest::newRow("English") << 0 << 0;
        QTest::newRow("French") << 1000 << 0;
        QTest::newRow("French, large font") << 1000 << 16;
    }
    void columnsHoldTheirHeadersAndCells() {
        QFETCH(int, lg);
        QFETCH(int, points);
        SearchStation s;
        s.g.Id_Lg = lg;
        const QFont before = QApplication::font();
        if (points) {
            QFont large = before;
            large.setPointSize(points);
            QApplication::setFont(large);
        }
        ModalScript modal;
        modal.then([](QDialog &d) {
            auto &w = static_cast<Trous &>(d);
            QVERIFY(w.LesTrous->rowCount() >= 3);
            const QFontMetrics cells(w.LesTrous->font());
            const QFontMetrics headers(w.LesTrous->horizontalHeader()->font());
            int columns = 0;
            for (int c = 0; c < 3; ++c) {
                const int width = w.LesTrous->columnWidth(c);
                columns += width;
                const QString head = w.LesTrous->horizontalHeaderItem(c)->text();
                QVERIFY2(headers.horizontalAdvance(head) < width, qPrintable(head));
                for (int r = 0; r < w.LesTrous->rowCount(); ++r) {
                    const QString text = w.LesTrous->item(r, c)->text();
                    QVERIFY2(cells.horizontalAdvance(text) < width, qPrintable(text));
                }
            }
            // The list shows every column whole.
            QVERIFY(w.LesTrous->viewport()->width() >= columns);
        });
        (void)openFreeResourceSearch(s.g, nullptr);
        QApplication::setFont(before);
        QCOMPARE(modal.shownNames, QStringList{"Trous"});
    }

    void fromTheBoardMenu() {
        SearchStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        ModalScript modal;
        modal.then([](QDialog &d) {
            auto &w = static_cast<Trous &>(d);
            QCOMPARE(w.CalF->GetDate(), QDate(2026, 3, 10));
            QCOMPARE(w.CalT->GetDate(), QDate(2026, 3, 17));
            QCOMPARE(control<QLineEdit>(d, "NB_Jour")->text(), QStringLiteral("7"));
            QCOMPARE(control<QComboBox>(d, "Category")->currentIndex(), 0);
            QCOMPARE(control<QComboBox>(d, "Category")->currentText(),
                     QStringLiteral("All categories"));
            QCOMPARE(control<QLineEdit>(d, "Resource")->text(), QString());
            // Room 2 is taken from the 12th; the others are free without a booking near.
            QCOMPARE(listed(w),
                     (QStringList{"30 +|Room 1|30 +", "30 +|Studio|30 +", "30 +|Suite|30 +"}));
            QCOMPARE(control<QLineEdit>(d, "Nb_Free")->text(), QStringLiteral("3"));
            QCOMPARE(w.LesTrous->horizontalHeaderItem(0)->text(), QStringLiteral("Days"));
            QCOMPARE(w.LesTrous->horizontalHeaderItem(1)->text(), QStringLiteral("Resource"));
            // A chosen row is not handed back to the board.
            QTest::mouseClick(w.LesTrous->viewport(), Qt::LeftButton, {},
                              w.LesTrous->visualItemRect(w.LesTrous->item(1, 1)).center());
            QVERIFY(w.Flg_RowChosen);
            control<QPushButton>(d, "OK")->click();
        });
        QVERIFY(!openFreeResourceSearch(s.g, nullptr).has_value());
        QCOMPARE(modal.shownNames, QStringList{"Trous"});
        QCOMPARE(s.messages.ids(), QList<int>{});
    }

    void fromTheBookingEditor() {
        SearchStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        ModalScript modal;
        modal.then([&s](QDialog &d) {
            auto &w = static_cast<Trous &>(d);
            QCOMPARE(w.Nom_Caller, QStringLiteral("Durand"));
            QCOMPARE(w.Resource->text(), QStringLiteral("Room 2"));
            // The category of Room 2, after "All categories", in its colours.
            QCOMPARE(w.Category->currentIndex(), 1);
            const QColor green(0, 128, 0); // category 0: 32768
            QCOMPARE(w.Category->palette().color(QPalette::Button), green);
            QCOMPARE(w.Resource->palette().color(QPalette::Base), green);
            // The booking being edited does not take its own resource; its row is marked.
            QCOMPARE(listed(w), (QStringList{"30 +|Room 1|30 +", "30 +|Room 2|30 +"}));
            QCOMPARE(w.LesTrous->item(1, 1)->background().color(), QColor(0xC0, 0xC0, 0xFF));
            QCOMPARE(w.LesTrous->item(0, 1)->background().color(), QColor(Qt::white));
            w.LesTrous_MouseDown(0, 1);
            w.OK_Click();
            QCOMPARE(s.messages.ids(), QList<int>{218});
            QCOMPARE(s.messages.shown.at(0).text,
                     QStringLiteral("Do you want the resource Room 1 to become the booking "
                                    "resource ?"));
        });
        const FreeResourceRequest request{2, QStringLiteral("Durand"), QDate(2026, 3, 12),
                                          QDate(2026, 3, 14), QStringLiteral("Room 2")};
        const std::optional<FreeResourceChoice> chosen =
            openFreeResourceSearch(s.g, nullptr, request);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->resource, QStringLiteral("Room 1"));
        QCOMPARE(chosen->category, 0);
        QCOMPARE(Trous::categoryListPosition(1, chosen->category), 1);
        QCOMPARE(Trous::categoryListPosition(2, chosen->category), 0);
    }

    void leavingHandsBackOnlyAnotherResourceOnYes_data() {
        QTest::addColumn<QString>("clicked"); // empty: no row clicked
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("handedBack");
        QTest::newRow("no row clicked") << "" << QList<int>{} << true << "";
        QTest::newRow("its own resource") << "Studio" << QList<int>{} << true << "";
        QTest::newRow("another, No") << "Suite" << QList<int>{218} << false << "";
        QTest::newRow("another, Yes") << "Suite" << QList<int>{218} << true << "Suite";
    }

    void leavingHandsBackOnlyAnotherResourceOnYes() {
        QFETCH(QString, clicked);
        QFETCH(QList<int>, asked);
        QFETCH(bool, yes);
        QFETCH(QString, handedBack);
        SearchStation s;
        s.messages.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
        // The second part of a split booking on the Studio.
        Trous w(s.g, {4, QStringLiteral("Martin"), QDate(2026, 3, 12), QDate(2026, 3, 20),
                      QStringLiteral("Studio")});
        w.show();
        QCOMPARE(w.Category->currentIndex(), 4);
        QCOMPARE(listed(w), QStringList{"30 +|Studio|30 +"});
        w.Category->setCurrentIndex(0);
        if (!clicked.isEmpty())
            w.LesTrous_MouseDown(rowOf(w, clicked), 0);
        w.OK_Click();
        QCOMPARE(s.messages.ids(), asked);
        QCOMPARE(w.choice().has_value(), !handedBack.isEmpty());
        if (w.choice()) {
            QCOMPARE(w.choice()->resource, handedBack);
            QCOMPARE(w.choice()->category, 1);
        }
    }

    // The row highlighted is the one Exit hands back: a key that moves the highlight chooses the
    // row it comes to, as a press does, and so does Space on the row that Tab made current; Ctrl
    // with Space or with a press on the row chosen, a press under the rows, and a drag of either
    // button from that row released on another leave it highlighted and chosen; a new search
    // shows new rows, none of them chosen, and Exit then hands nothing back.
    void theRowHighlightedIsTheRowHandedBack_data() {
        QTest::addColumn<QString>("how"); // as chooseRowAsTheUser(), or as the test says
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QList<int>>("shown");   // rows highlighted before Exit, 1 the first
        QTest::addColumn<QString>("handedBack"); // empty: nothing asked, nothing handed back
        // The rows: Room 1, Studio (the booking's own), Suite.
        QTest::newRow("a key, English")
            << "Tab in, Down twice" << 0 << 0 << 0 << QList<int>{3} << "Suite";
        QTest::newRow("a key, French")
            << "Tab in, Down twice" << 0 << 0 << 1000 << QList<int>{3} << "Suite";
        QTest::newRow("a press, then a new search")
            << "a press, then a new search" << 1 << 0 << 0 << QList<int>() << "";
        QTest::newRow("Space on the row Tab made current")
            << "Tab in, Space" << 0 << 0 << 0 << QList<int>{1} << "Room 1";
        // The Suite free 5 days before (" 5"), Room 1 8 days (" 8"): Space chooses the row it is
        // on, it does not search for the next row whose days begin with a space.
        QTest::newRow("Space on the row Tab made current, short gaps, French")
            << "Tab in, Space" << 0 << 0 << 1000 << QList<int>{1} << "Suite";
        QTest::newRow("Ctrl+Space on the row chosen, French")
            << "Ctrl+Space" << 3 << 0 << 1000 << QList<int>{3} << "Suite";
        QTest::newRow("Ctrl+press on the row chosen")
            << "Ctrl+press" << 3 << 3 << 0 << QList<int>{3} << "Suite";
        QTest::newRow("a drag from the row chosen")
            << "drag from it" << 3 << 1 << 0 << QList<int>{3} << "Suite";
        QTest::newRow("a right drag from the row chosen, French")
            << "right drag from it" << 1 << 3 << 1000 << QList<int>{1} << "Room 1";
        QTest::newRow("a press under the rows")
            << "under the rows" << 3 << 0 << 0 << QList<int>{3} << "Suite";
    }
    void theRowHighlightedIsTheRowHandedBack() {
        QFETCH(QString, how);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, lg);
        QFETCH(QList<int>, shown);
        QFETCH(QString, handedBack);
        SearchStation s;
        s.g.Id_Lg = lg;
        const bool gaps = QString(QTest::currentDataTag()).contains("short gaps");
        if (gaps) {
            s.addRow(QStringLiteral("Suite"), QStringLiteral("2026-03-01"),
                     QStringLiteral("2026-03-07"), QStringLiteral("Early"));
            s.addRow(QStringLiteral("Room 1"), QStringLiteral("2026-03-01"),
                     QStringLiteral("2026-03-04"), QStringLiteral("Earlier"));
        }
        s.messages.answers.enqueue(MsgAnswer::Yes);
        // The second part of a split booking on the Studio, from 12 to 20 March: Room 2 is taken.
        Trous w(s.g, {4, QStringLiteral("Martin"), QDate(2026, 3, 12), QDate(2026, 3, 20),
                      QStringLiteral("Studio")});
        if (gaps)
            showOnAllCategories(w, {" 5|Suite|30 +", " 8|Room 1|30 +", "30 +|Studio|30 +"});
        else
            showOnAllCategories(w);
        if (how.startsWith("Tab in"))
            w.Resource->setFocus();
        if (how == "Tab in, Down twice") {
            chooseRowAsTheUser(w.LesTrous, "Tab in", from, to);
            keyAsTheUser(Qt::Key_Down);
            keyAsTheUser(Qt::Key_Down);
        } else if (how == "a press, then a new search") {
            pressOnList(w.LesTrous, ListPlace::Row, from);
            QCOMPARE(rowsShownSelected(w.LesTrous), QList<int>{from});
            w.Category->setCurrentIndex(2); // the suites
            QCOMPARE(listed(w), QStringList{"30 +|Suite|30 +"});
        } else {
            chooseRowAsTheUser(w.LesTrous, how, from, to);
        }
        QCOMPARE(rowsShownSelected(w.LesTrous), shown);
        pressAsTheUser(*w.OK, Press::Mouse);
        if (handedBack.isEmpty()) {
            QCOMPARE(s.messages.ids(), QList<int>());
            QVERIFY(!w.choice());
        } else {
            QCOMPARE(s.messages.ids(), QList<int>{218});
            QCOMPARE(s.messages.shown.first().text,
                     lg ? QString("Voulez-vous que la ressource %1 devienne la ressource de la "
                                  "réservation ?")
                              .arg(handedBack)
                        : QString("Do you want the resource %1 to become the booking resource ?")
                              .arg(handedBack));
            QVERIFY(w.choice());
            QCOMPARE(w.choice()->resource, handedBack);
        }
    }

    // The list shows a row chosen only where Exit hands it back: a new search (a day of either
    // calendar, the period's bar, a category) shows new rows with none chosen, whatever row was
    // chosen before; a sort before any choice shows none chosen either, while a sort after one
    // shows the dialog's own row chosen; a letter an input method commits chooses the row it
    // comes to, as a typed one does. Exit asks about the row shown chosen and hands it back on
    // Yes, or asks nothing and hands nothing back.
    void theListShowsChosenOnlyTheRowExitHandsBack_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QList<int>>("shownChosen"); // rows shown selected before Exit, 1 the first
        QTest::addColumn<QString>("handedBack");     // empty: nothing asked, nothing handed back
        QTest::newRow("a press, then a From day") << "a From day" << 0 << QList<int>() << "";
        QTest::newRow("a press, then a To day, French") << "a To day" << 1000 << QList<int>() << "";
        QTest::newRow("a press, then the period's bar") << "the bar" << 0 << QList<int>() << "";
        QTest::newRow("a press, then a category, French")
            << "a category" << 1000 << QList<int>() << "";
        QTest::newRow("Down, then a From day")
            << "Down, then a From day" << 0 << QList<int>() << "";
        QTest::newRow("a sort, nothing chosen") << "a sort" << 0 << QList<int>() << "";
        QTest::newRow("a press, then a sort")
            << "a press, then a sort" << 1000 << QList<int>{1} << "";
        QTest::newRow("a committed digit") << "a committed digit" << 0 << QList<int>{2} << "Studio";
        QTest::newRow("a committed digit, French")
            << "a committed digit" << 1000 << QList<int>{2} << "Studio";
    }
    void theListShowsChosenOnlyTheRowExitHandsBack() {
        QFETCH(QString, how);
        QFETCH(int, lg);
        QFETCH(QList<int>, shownChosen);
        QFETCH(QString, handedBack);
        SearchStation s;
        s.g.Id_Lg = lg;
        s.messages.answers.enqueue(MsgAnswer::Yes);
        // The new-booking dialog on Room 1 from 12 to 20 March: Room 2 is taken.
        Trous w(s.g, {1, QStringLiteral("Martin"), QDate(2026, 3, 12), QDate(2026, 3, 20),
                      QStringLiteral("Room 1")});
        showOnAllCategories(w);
        QCOMPARE(rowsShownSelected(w.LesTrous), QList<int>());
        if (how == "a committed digit") {
            w.Resource->setFocus();
            keyAsTheUser(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.LesTrous);
            commitAsTheUser(QStringLiteral("3")); // the next row whose days begin with 3
        } else if (how == "a sort") {
            pressOnList(w.LesTrous, ListPlace::TitleStrip);
        } else {
            // Suite chosen, by a press or by a key.
            if (how.startsWith("Down")) {
                pressOnList(w.LesTrous, ListPlace::Row, 2);
                keyAsTheUser(Qt::Key_Down);
            } else {
                pressOnList(w.LesTrous, ListPlace::Row, 3);
            }
            QCOMPARE(rowsShownSelected(w.LesTrous), QList<int>{3});
            if (how.endsWith("a From day"))
                clickDay(*w.CalF, QDate(2026, 3, 13));
            else if (how == "a To day")
                clickDay(*w.CalT, QDate(2026, 3, 21));
            else if (how == "the bar")
                w.HScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            else if (how == "a category")
                w.Category->setCurrentIndex(4); // the studios
            else
                pressOnList(w.LesTrous, ListPlace::TitleStrip);
            QVERIFY(listed(w).size() >= 1);
        }
        QCOMPARE(rowsShownSelected(w.LesTrous), shownChosen);
        pressAsTheUser(*w.OK, Press::Mouse);
        if (handedBack.isEmpty()) {
            QCOMPARE(s.messages.ids(), QList<int>());
            QVERIFY(!w.choice());
        } else {
            QCOMPARE(s.messages.ids(), QList<int>{218});
            QVERIFY(s.messages.shown.first().text.contains(handedBack));
            QVERIFY(w.choice());
            QCOMPARE(w.choice()->resource, handedBack);
        }
    }

    void datesAndScrollBarMoveThePeriod() {
        SearchStation s;
        Trous w(s.g, {});
        w.show();
        QCOMPARE(listed(w).size(), 3);

        // An end day on the start day: 279, the list stays.
        clickDay(*w.CalT, QDate(2026, 3, 10));
        QCOMPARE(w.NB_Jour->text(), QStringLiteral("0"));
        QCOMPARE(s.messages.ids(), QList<int>{279});
        QCOMPARE(listed(w).size(), 3);

        // A start day later: Room 2 is free again from the 14th, 0 days after Durand left.
        clickDay(*w.CalT, QDate(2026, 3, 20));
        clickDay(*w.CalF, QDate(2026, 3, 14));
        QCOMPARE(w.NB_Jour->text(), QStringLiteral("6"));
        QCOMPARE(w.HScroll->value(), int(origin.daysTo(QDate(2026, 3, 14))));
        QCOMPARE(listed(w).first(), QStringLiteral(" 0|Room 2|30 +"));
        QCOMPARE(s.messages.ids(), QList<int>{279});

        // A page of the scroll bar is one calendar month, the day count kept.
        w.HScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(w.CalF->GetDate(), QDate(2026, 4, 14));
        QCOMPARE(w.CalT->GetDate(), QDate(2026, 4, 20));
        w.HScroll->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(w.CalF->GetDate(), QDate(2026, 3, 14));
        // Any other move puts the start at the board's first day plus the position.
        w.HScroll->setValue(5);
        QCOMPARE(w.CalF->GetDate(), QDate(2026, 1, 6));
        QCOMPARE(w.CalT->GetDate(), QDate(2026, 1, 12));
        QCOMPARE(listed(w).size(), 4);
    }

    // A search that the plan refuses says so with the plan's reason in the station's language,
    // and lists nothing.
    void aRefusedSearchSaysWhy_data() { addRefusalRows({PlanRefusal::Busy, PlanRefusal::Damaged}); }
    void aRefusedSearchSaysWhy() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        SearchStation s;
        s.g.Id_Lg = lg;
        Trous w(s.g, {});
        w.show();
        QCOMPARE(listed(w).size(), 3);
        {
            const RefusingPlan refusing(s, refusal, QStringLiteral("Reservation"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            w.HScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(860, lg, refusal));
        QCOMPARE(listed(w), QStringList({"||"}));
        QCOMPARE(w.Nb_Free->text(), QString()); // no count of what the plan did not give
    }

    // Opened from a booking dialog on the Suite (category 1) while the plan refuses the read of
    // the Suite's category: said once, no category chosen and nothing searched. A day or the
    // scroll bar chosen then reads that category first, as the opening does: still refused, it is
    // said once more and nothing is searched; given, the Suite's category is chosen (the Resource
    // box in its colours) and searched, never every resource.
    void aCategoryThePlanRefusedIsReadAtTheNextSearch_data() {
        QTest::addColumn<PlanRefusal>("refusal");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("press");
        QTest::newRow("busy, English, a day") << PlanRefusal::Busy << 0 << "day";
        QTest::newRow("busy, French, a day") << PlanRefusal::Busy << 1000 << "day";
        QTest::newRow("busy, French, the scroll bar") << PlanRefusal::Busy << 1000 << "scroll";
        QTest::newRow("damaged, English, the scroll bar") << PlanRefusal::Damaged << 0 << "scroll";
    }
    void aCategoryThePlanRefusedIsReadAtTheNextSearch() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        QFETCH(QString, press);
        SearchStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        std::optional<RefusingPlan> refusing(std::in_place, s, refusal, QStringLiteral("Resource"));
        QVERIFY2(refusing->problem().isEmpty(), qPrintable(refusing->problem()));
        const QString refused =
            refusal == PlanRefusal::Busy ? refusedList(lg, refusal) : refusedRead(929, lg, refusal);
        const auto act = [&](Trous &w) {
            if (press == QLatin1String("day"))
                clickDay(*w.CalT, w.CalT->GetDate().addDays(1));
            else
                w.HScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        };
        const auto searchedNothing = [](const Trous &w) {
            QCOMPARE(w.Category->currentIndex(), -1);
            QCOMPARE(listed(w), QStringList({"||"}));
            QCOMPARE(w.Nb_Free->text(), QString());
        };
        Trous w(s.g, {2, QStringLiteral("Durand"), QDate(2026, 3, 12), QDate(2026, 3, 14),
                      QStringLiteral("Suite")});
        w.show();
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.last()), refused);
        searchedNothing(w);
        act(w);
        QCOMPARE(s.messages.shown.size(), 2);
        QCOMPARE(idAndText(s.messages.shown.last()), refused);
        searchedNothing(w);
        refusing.reset();
        act(w);
        QCOMPARE(s.messages.shown.size(), 2);
        QCOMPARE(w.Category->currentIndex(), 2);
        QCOMPARE(w.Resource->palette().color(QPalette::Base), windowsColor(s.g.Category_Color[1]));
        QCOMPARE(listed(w), QStringList{"30 +|Suite|30 +"});
        QCOMPARE(w.Nb_Free->text(), QStringLiteral("1"));
    }

    void theHeaderSortsAndMarksTheDialogsResource() {
        SearchStation s;
        s.addRow(QStringLiteral("Room 1"), QStringLiteral("2026-03-01"),
                 QStringLiteral("2026-03-10"), QStringLiteral("Earlier"));
        s.addRow(QStringLiteral("Suite"), QStringLiteral("2026-03-20"),
                 QStringLiteral("2026-03-21"), QStringLiteral("Later"));
        Trous w(s.g, {1, QStringLiteral("New"), QDate(2026, 3, 10), QDate(2026, 3, 12),
                      QStringLiteral("Suite")});
        w.show();
        w.Category->setCurrentIndex(0);
        QCOMPARE(listed(w), (QStringList{" 0|Room 1|30 +", "30 +|Room 2| 0", "30 +|Suite| 8",
                                         "30 +|Studio|30 +"}));
        QHeaderView *header = w.LesTrous->horizontalHeader();
        const auto clickHeader = [header](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, 5));
        };
        clickHeader(2);
        QCOMPARE(listed(w), (QStringList{"30 +|Room 2| 0", "30 +|Suite| 8", " 0|Room 1|30 +",
                                         "30 +|Studio|30 +"}));
        QCOMPARE(w.LesTrous->currentRow(), 1); // the dialog's resource
        clickHeader(1);
        QCOMPARE(listed(w).first(), QStringLiteral(" 0|Room 1|30 +"));
        QCOMPARE(w.LesTrous->currentRow(), 3);
        QCOMPARE(w.LesTrous->item(3, 1)->background().color(), QColor(0xC0, 0xC0, 0xFF));
        QVERIFY(!w.Flg_RowChosen);
    }
};

QDL_TEST(FreeResourceSearch)
#include "tst_FreeResourceSearch.moc"
