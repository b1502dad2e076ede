// The month calendar on a picture box and the two date pickers, driven through their named
// controls as a user would: clicks on days and navigation cells, the limits, OK, Cancel and
// the title bar's close box, and the pickers shown again after Cancel.
#include "TestMain.h"

#include "CalendarClicks.h"
#include "Fixtures.h"
#include "core/state/GlobalState.h"
#include "gui/bookings/Calendrier.h"
#include "gui/bookings/Calendriers.h"
#include "gui/bookings/DatePickers.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/PictureBox.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2025, 3, 10); // a Monday

// A station on an 800-pixel screen with large fonts.
struct Station {
    FixedToday clock{Today};
    ScriptedMessages messages;
    Global_State g;
    Station() {
        g.Ecran_H = 800;
        g.Ecran_F = QStringLiteral("L");
    }
};

} // namespace

class DatePickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void calendarOnAPictureBox() {
        Station s;
        PictureBox box;
        clsCalendar cal(s.g);
        cal.setPictureBox(&box);
        cal.SetType(1);
        cal.SetDateFrom(QDate(2025, 3, 3));
        cal.SetDateTo(QDate(2025, 3, 20));
        cal.SetDate(Today);
        box.show();
        QCOMPARE(box.size(), QSize(238, 222));
        QCOMPARE(cal.days().Count(), 31);
        QVERIFY(cal.days().Item(10)->Selected());
        QSignalSpy clicked(&cal, &clsCalendar::DateClicked);

        // The selected day is drawn white on black.
        const QPoint tenth = dayPoint(cal, Today);
        const QPoint inside = tenth - QPoint(10, 6);
        QCOMPARE(box.picture().pixelColor(inside), QColor(Qt::black));
        QCOMPARE(box.picture().pixelColor(QPoint(2, 2)), windowsColor(0xFFD8CC));

        clickDay(cal, QDate(2025, 3, 14));
        QCOMPARE(cal.GetDate(), QDate(2025, 3, 14));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).toDate(), QDate(2025, 3, 14));
        QCOMPARE(box.picture().pixelColor(inside), QColor(Qt::white));

        // Outside the limits, with the right button, on an empty cell: nothing.
        clickDay(cal, QDate(2025, 3, 21));
        clickDay(cal, QDate(2025, 3, 2));
        clickDay(cal, QDate(2025, 3, 12), Qt::RightButton);
        QTest::mouseClick(&box, Qt::LeftButton, {},
                          dayPoint(cal, QDate(2025, 3, 1)) - QPoint(30, 0));
        QCOMPARE(cal.GetDate(), QDate(2025, 3, 14));
        QCOMPARE(clicked.size(), 1);

        // ">" stops at the last selectable date and still answers.
        QTest::mouseClick(&box, Qt::LeftButton, {}, titlePoint(cal, CalendarTitleCell::ForwardOne));
        QCOMPARE(cal.GetDate(), QDate(2025, 3, 20));
        QCOMPARE(clicked.size(), 2);
        QTest::mouseClick(&box, Qt::LeftButton, {}, titlePoint(cal, CalendarTitleCell::ForwardSix));
        QCOMPARE(cal.GetDate(), QDate(2025, 3, 20));
        QCOMPARE(clicked.size(), 3);

        // New limits neither move the date nor redraw.
        const QImage before = box.picture();
        cal.SetDateFrom(QDate(2025, 4, 1));
        cal.SetDateTo(QDate(2025, 9, 1));
        QCOMPARE(cal.GetDate(), QDate(2025, 3, 20));
        QCOMPARE(box.picture(), before);
        // A date outside the limits is shown when the owner sets it.
        cal.SetDate(QDate(2026, 1, 5));
        QCOMPARE(cal.GetDate(), QDate(2026, 1, 5));
        QCOMPARE(cal.days().Count(), 31);
    }

    void pickersOpenOnTodayInTheirLanguage() {
        Station s;
        {
            Calendrier one(s.g);
            QCOMPARE(one.CalF->GetDate(), Today);
            QCOMPARE(one.PicCalF->backColor(), 0xFFD8CC);
            QCOMPARE(one.OK->text(), QString("&OK"));
            QCOMPARE(one.Cancel->text(), QString("&Cancel"));
            Calendriers two(s.g);
            QCOMPARE(two.CalF->GetDate(), Today);
            QCOMPARE(two.CalT->GetDate(), Today.addDays(7));
            QCOMPARE(two.PicCalF->backColor(), 0xFFD8CC);
            QCOMPARE(two.PicCalT->backColor(), 0xC0E0FF);
            QCOMPARE(two.FrFrom->title(), QString("From"));
            QCOMPARE(two.FrTo->title(), QString("To"));
        }
        s.g.Id_Lg = 1000;
        Calendriers french(s.g);
        QCOMPARE(french.FrFrom->title(), QString("Du"));
        QCOMPARE(french.FrTo->title(), QString("Au"));
        QCOMPARE(french.Cancel->text(), QString("&Annuler"));
    }

    // How the one-date picker ends: OK gives the date, Cancel, Escape and the close box give
    // nothing and leave Flg_OkCl false, whatever it held before.
    void oneDatePickerAnswers_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("Escape") << "Escape" << false;
    }
    void oneDatePickerAnswers() {
        QFETCH(QString, ending);
        QFETCH(bool, chosen);
        Station s;
        ModalScript script;
        s.g.Flg_OkCl = true;
        script.then([&](QDialog &d) {
            auto &picker = static_cast<Calendrier &>(d);
            QCOMPARE(picker.CalF->GetDate(), QDate(2025, 6, 12));
            QCOMPARE(picker.CalF->dateFrom(), QDate(2025, 6, 1));
            clickDay(*picker.CalF, QDate(2025, 6, 20));
            if (ending == "OK")
                picker.OK->click();
            else if (ending == "Cancel")
                picker.Cancel->click();
            else if (ending == "close")
                picker.close();
            else
                QTest::keyClick(&picker, Qt::Key_Escape);
        });
        const std::optional<QDate> date =
            pickDate(s.g, QDate(2025, 6, 12), {QDate(2025, 6, 1), QDate(2025, 6, 30)});
        QCOMPARE(script.shownNames, QStringList{"Calendrier"});
        QCOMPARE(date.has_value(), chosen);
        QCOMPARE(s.g.Flg_OkCl, chosen);
        if (chosen)
            QCOMPARE(*date, QDate(2025, 6, 20));
    }

    void aPickerShownAgainKeepsItsDate() {
        Station s;
        ModalScript script;
        Calendrier picker(s.g);
        script.then([&](QDialog &) {
            clickDay(*picker.CalF, QDate(2025, 3, 24));
            picker.Cancel->click();
        });
        runModal(picker);
        QVERIFY(!s.g.Flg_OkCl);
        QVERIFY(!picker.isVisible());
        // After Cancel the date stays readable, and a second showing starts from it.
        QCOMPARE(picker.CalF->GetDate(), QDate(2025, 3, 24));
        script.then([&](QDialog &) {
            QCOMPARE(picker.CalF->GetDate(), QDate(2025, 3, 24));
            picker.OK->click();
        });
        runModal(picker);
        QVERIFY(s.g.Flg_OkCl);
        QCOMPARE(picker.CalF->GetDate(), QDate(2025, 3, 24));
    }

    void periodPickerRefusesAStartAfterTheEnd() {
        Station s;
        ModalScript script;
        script.then([&](QDialog &d) {
            auto &picker = static_cast<Calendriers &>(d);
            QCOMPARE(picker.CalF->GetDate(), Today);
            QCOMPARE(picker.CalT->GetDate(), Today.addDays(7));
            clickDay(*picker.CalF, Today.addDays(8)); // one day after the end
            picker.OK->click();
            QCOMPARE(s.messages.ids(), QList<int>{279});
            QVERIFY(picker.isVisible());
            picker.Cancel->click();
        });
        QVERIFY(!pickPeriod(s.g, {}));
        QVERIFY(!s.g.Flg_OkCl);

        script.then([&](QDialog &d) {
            auto &picker = static_cast<Calendriers &>(d);
            clickDay(*picker.CalT, QDate(2025, 4, 1));
            picker.OK->click();
        });
        const std::optional<DatePeriod> equal =
            pickPeriod(s.g, {QDate(2025, 4, 1), QDate(2025, 4, 9)});
        QVERIFY(equal);
        QCOMPARE(equal->from, QDate(2025, 4, 1));
        QCOMPARE(equal->to, QDate(2025, 4, 1));
        QVERIFY(s.g.Flg_OkCl);
    }
};

QDL_TEST(DatePickers)
#include "tst_DatePickers.moc"
