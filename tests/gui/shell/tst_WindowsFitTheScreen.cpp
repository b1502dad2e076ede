// Every window of the program on a 1024x768 screen (the tests' screen): the main window, each
// window of the openers' table and the windows opened from them, each with its outer frame inside
// the screen's free area and every control reachable. A window added to the table is tried here
// without a change; the rule itself on windows larger than the screen.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/plandb/ExamplePlan.h"
#include "core/platform/Folders.h"
#include "core/platform/db/Recordset.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/DatePickers.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/ScreenFit.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace qdltest;

namespace {

// The windows shown while it lives, at any depth: each one's outer frame against the free area.
class FitRecorder {
public:
    FitRecorder()
        : inForce_([this](QDialog &d) {
              look(d);
              d.reject();
          }) {}

    void look(QWidget &w) {
        QCoreApplication::processEvents();
        const QRect area = w.screen()->availableGeometry();
        const QRect outer = w.frameGeometry();
        seen << w.objectName();
        if (!area.contains(outer))
            faults << QStringLiteral("%1: frame %2x%3 at %4,%5 outside %6x%7")
                          .arg(w.objectName())
                          .arg(outer.width())
                          .arg(outer.height())
                          .arg(outer.x())
                          .arg(outer.y())
                          .arg(area.width())
                          .arg(area.height());
    }

    QStringList seen;
    QStringList faults;

private:
    qdl::ScopedOverride<qdl::ModalRunner> inForce_;
};

// The row of the example plan that `where` picks first.
qint64 exampleRow(const qdl::Global_State &g, const QString &where) {
    return g.Cnt_DB
        ->scalar(QStringLiteral("SELECT rowid FROM Reservation WHERE %1 ORDER BY rowid LIMIT 1")
                     .arg(where))
        .toLongLong();
}

} // namespace

class WindowsFitTheScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTestsScreenIsTheSmallest() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(screen.size(), QSize(1024, 768));
    }

    // The main window on the example plan, every window of the openers' table, the booking,
    // split-booking and group editors, and the date pickers, in both languages.
    void everyWindowLiesInsideTheFreeArea_data() {
        QTest::addColumn<int>("lg");
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1000;
    }
    void everyWindowLiesInsideTheFreeArea() {
        QFETCH(int, lg);
        MainWindowStation s;
        const qdl::ScopedOverride<qdl::InstallationFolder> installed(
            QStringLiteral(QDL_BINARY_DIR));
        s.setIni(QStringLiteral("Remember"), QStringLiteral("Language"),
                 lg ? QStringLiteral("Fr") : QStringLiteral("En"));
        qdl::Planning &w = s.startMainWindow();
        w.M_Example_Click();
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.g.Id_Lg, lg);

        FitRecorder fit;
        w.show();
        fit.look(w);
        qdl::OpenerContext &context = w.openerContext();
        QStringList entries = w.openers().entries();
        entries.sort();
        for (const QString &entry : std::as_const(entries)) {
            // An entry may show no window (the options' entries without an access code).
            w.openers().open(entry, context);
            // A window shown without a loop of its own is a top-level window too.
            QList<QPointer<QWidget>> tops;
            for (QWidget *top : QApplication::topLevelWidgets())
                tops << top;
            for (const QPointer<QWidget> &top : std::as_const(tops))
                if (top && top != &w && top->isVisible() && !qobject_cast<QMenu *>(top.data())) {
                    fit.look(*top);
                    top->close();
                }
        }

        const qint64 single = exampleRow(s.g, QStringLiteral("Split = '0' AND GroupNb = 0"));
        const qint64 split = exampleRow(s.g, QStringLiteral("Split IN ('1', '2')"));
        const qint64 member = exampleRow(s.g, QStringLiteral("Split = '0' AND GroupNb > 0"));
        for (const qint64 row : {single, split, member}) {
            QVERIFY(row > 0);
            QVERIFY(qdl::Read_Booking(s.g.Cnt_DB, row, s.g).ok());
            qdl::openBookingEditor(s.g, &w);
        }
        QVERIFY(qdl::Read_Booking(s.g.Cnt_DB, member, s.g).ok());
        qdl::openGroupEditor(s.g, &w);
        (void)qdl::pickDate(s.g, QDate(2026, 12, 11), {}, &w);
        (void)qdl::pickPeriod(s.g, {QDate(2026, 12, 11), QDate(2026, 12, 18)}, {}, &w);

        qInfo("%s", qPrintable(fit.seen.join(QLatin1Char(' '))));
        for (const char *name : {"Reservation", "ReservationSplit", "ReservationGrp"})
            QVERIFY2(fit.seen.contains(QLatin1String(name)), name);
        QVERIFY2(fit.faults.isEmpty(), qPrintable(fit.faults.join(QLatin1Char('\n'))));
        w.Close_DB();
    }

    // A window larger than the free area opens inside it, its content scrolling to every
    // control; one that fits keeps its size and layout.
    void aLargeWindowScrolls_data() {
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("fits") << QSize(600, 400) << false;
        QTest::newRow("too wide") << QSize(1300, 400) << true;
        QTest::newRow("too high") << QSize(600, 900) << true;
        QTest::newRow("both") << QSize(1400, 1000) << true;
    }
    void aLargeWindowScrolls() {
        QFETCH(QSize, designed);
        QFETCH(bool, scrolls);
        QDialog d;
        d.setObjectName(QStringLiteral("Large"));
        auto *grid = new QGridLayout(&d);
        auto *spacer = new QWidget;
        spacer->setFixedSize(designed - QSize(200, 100));
        grid->addWidget(spacer, 0, 0);
        auto *exit = new QPushButton(QStringLiteral("Exit"));
        exit->setObjectName(QStringLiteral("Exit"));
        grid->addWidget(exit, 1, 1);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        d.show();
        QCoreApplication::processEvents();
        const QRect area = d.screen()->availableGeometry();
        QVERIFY(area.contains(d.frameGeometry()));
        auto *area_ = d.findChild<QScrollArea *>();
        QCOMPARE(area_ != nullptr, scrolls);
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("Exit")), exit);
        QVERIFY(exit->isVisible());
        if (!scrolls) {
            QCOMPARE(d.size(), grid->sizeHint());
            return;
        }
        // The last control is brought into view by the scroll area.
        area_->ensureWidgetVisible(exit);
        QCoreApplication::processEvents();
        const QRect shown(exit->mapTo(&d, QPoint(0, 0)), exit->size());
        QVERIFY(d.rect().contains(shown));
        // Shown again, it stays as fitted.
        const QSize fitted = d.size();
        d.hide();
        d.show();
        QCOMPARE(d.size(), fitted);
        QVERIFY(area.contains(d.frameGeometry()));
    }
};

QDL_TEST(WindowsFitTheScreen)
#include "tst_WindowsFitTheScreen.moc"
