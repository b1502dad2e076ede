// The booking editor and the split-booking editor on real plans, opened as the board opens them
// (openBookingEditor on a booking read with its row) and driven through their named controls:
// modifying, deleting with and without a shared invoice, splitting and merging back, the other
// part that is gone or not certain, the group date question, the group button, a write that
// fails half-way or finds its row changed, the split editor's activations, and a save asked for
// in an editor whose resource lists the plan refused as it opened.
#include "BookingsPlan.h"
#include "CalendarClicks.h"
#include "ListPlaces.h"
#include "PlanRefusals.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/bookings/SplitPartner.h"
#include "core/settings/OptionsReader.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/Reservation.h"
#include "gui/bookings/ReservationSplit.h"
#include "gui/bookings/Trous.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/invoice/Invoice.h"
#include "gui/platform/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

// A station updating a plan of resources Room 1 and Room 2 (category 0), Suite (1) and Broken
// (2), the board showing March to June.
struct EditorStation : BookingsPlan {
    EditorStation() : BookingsPlan(Today) {
        withOptionsFile();
        g.FirstUse = QDate(2026, 1, 1);
        if (readOptions(g) != OptionsRead::Ok)
            qFatal("options not read");
        addResource(QStringLiteral("Room 1"), 0, 1);
        addResource(QStringLiteral("Room 2"), 0, 2);
        addResource(QStringLiteral("Suite"), 1, 3);
        addResource(QStringLiteral("Broken"), 2, 4);
        g.Cnt_DB = station;
        g.DB_Open = true;
        g.Param_Update = QStringLiteral("O");
        g.Param_CheckGroupDate = QStringLiteral("O");
        g.FirstDate = QDate(2026, 3, 1);
        g.LastDate = QDate(2026, 6, 30);
    }
    // Durand's booking on Room 2 from 10 to 14 March, or when `split` its first part, the second
    // part on `second` to 17 March; the row of the booking or first part.
    qint64 addDurand(bool split, const char *second) {
        const qint64 row =
            addRow("Room 2", "2026-03-10", "2026-03-14", "Durand", {}, split ? "1" : "0");
        if (split)
            addRow(QString::fromLatin1(second), "2026-03-14", "2026-03-17", "Durand", {}, "2");
        return row;
    }
    // The resource of every booking row, in the order written.
    QStringList resources() {
        QStringList out;
        for (const QString &r : rows())
            out << r.section(QLatin1Char('|'), 1, 1);
        return out;
    }
    int invoiceLines(int number) {
        return scalar(QStringLiteral("SELECT count(*) FROM Invoice WHERE InvoiceNb = ?"), {number})
            .toInt();
    }
};

void type(QLineEdit *box, const QString &text) {
    box->clear();
    QTest::keyClicks(box, text);
}

QString day(const EditorStation &s, const QDate &d) {
    return d.toString(s.system.regionalFacts.shortDateFormat);
}

// Every message shown, each as idAndText().
QStringList said(const EditorStation &s) {
    QStringList texts;
    for (const MessageRecord &m : s.messages.shown)
        texts << idAndText(m);
    return texts;
}

// The board's opening of row `row` in the booking editor, or in the split editor (`split`, the
// other part found first), the plan refusing as `refusal` from the editor's read of its
// resources on, while `refusing` holds it (reset: the plan given back); `drive` acts in the
// editor shown. Whether the opening changed the plan.
bool openWhileRefused(EditorStation &s, qint64 row, bool split, PlanRefusal refusal,
                      std::optional<RefusingPlan> &refusing,
                      std::function<void(EditorDialog &)> drive) {
    static_cast<Current_Booking &>(s.g) = s.read(row);
    Current_Booking clicked = s.g;
    const SplitPartner partner =
        split ? Found_Other_SplitPart(s.g.Cnt_DB, clicked) : SplitPartner();
    if (split && !partner.found())
        qFatal("no other part");
    refusing.emplace(s, refusal, QStringLiteral("Resource"));
    if (!refusing->problem().isEmpty())
        qFatal("%s", qPrintable(refusing->problem()));
    s.windows.then([drive](QDialog &d) { drive(static_cast<EditorDialog &>(d)); });
    if (!split)
        return openBookingEditor(s.g, nullptr);
    ReservationSplit window(s.g, partner);
    runModal(window);
    return window.planChanged();
}

} // namespace

class BookingEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modifyRewritesTheOpenedRow() {
        EditorStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 before = s.addRow("Room 1", "2026-02-20", "2026-03-12", "Early");
        const qint64 id = s.addRow("Room 2", "2026-03-10", "2026-03-14", "Durand", 7);
        const QString early = s.rowText(before);
        const bool changed = edit<Reservation>(s, id, [&s](Reservation &w) {
            QCOMPARE(w.Nom->text(), QStringLiteral("Durand"));
            QCOMPARE(w.InvNb->text(), QStringLiteral("7"));
            QVERIFY(w.CdInvoice->isEnabled());
            QCOMPARE(w.NB_Jour->text(), QStringLiteral("4"));
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Room 2"));
            QCOMPARE(w.Category[0]->currentIndex(), 0);
            QCOMPARE(w.cmdGroup->text(), QStringLiteral("Open a &group"));
            QVERIFY(w.RecForTheGroup->isHidden());
            QCOMPARE(w.Nom->property("Tag").toString(), QStringLiteral("1"));
            QCOMPARE(w.FirstDate->text(), day(s, s.g.FirstDate));
            QCOMPARE(w.CalF->dateTo(), s.g.LastDate.addDays(-1));
            QCOMPARE(w.CalT->dateTo(), s.g.LastDate);
            QCOMPARE(w.CalT->dateFrom(), s.g.FirstDate.addDays(1));
            QVERIFY(!w.Flg_Changed);

            type(w.Nom, QStringLiteral("Dupont"));
            clickDay(*w.CalT, QDate(2026, 3, 16));
            QCOMPARE(w.NB_Jour->text(), QStringLiteral("6"));
            w.Category[0]->setCurrentIndex(1); // Suite, the first of its category
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Suite"));
            w.Bloc->setChecked(true);
            QTest::mouseClick(w.Def_Cl[4], Qt::LeftButton);
            w.Modify->click();
            QVERIFY(!w.isVisible());
        });
        QVERIFY(changed);
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(s.rowText(id),
                 QStringLiteral("Suite|2026-03-10|2026-03-16|true|4|Dupont||2||0|C|0|7"));
        QCOMPARE(s.rowText(before), early);
        QCOMPARE(s.g.Nom_L, QStringLiteral("Dupont"));
        QCOMPARE(s.g.Row_L.rowId, id);

        // A booking that starts before the board's first date keeps it selectable.
        edit<Reservation>(s, before, [&s](Reservation &w) {
            QCOMPARE(w.FirstDate->text(), day(s, QDate(2026, 2, 20)));
            QCOMPARE(w.CalF->dateFrom(), QDate(2026, 2, 20));
            QCOMPARE(w.CalT->dateFrom(), QDate(2026, 2, 21));
        });
    }

    void refusedSavesWriteNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("message");
        QTest::newRow("end on the start") << "dates" << 279;
        QTest::newRow("empty name") << "name" << 347;
        QTest::newRow("persons out of range") << "persons" << 931;
        QTest::newRow("split of one day") << "split" << 491;
    }

    void refusedSavesWriteNothing() {
        QFETCH(QString, fault);
        QFETCH(int, message);
        EditorStation s;
        const qint64 id = s.addRow("Room 2", "2026-03-10", "2026-03-14", "Durand");
        const QString row = s.rowText(id);
        const bool changed = edit<Reservation>(s, id, [&](Reservation &w) {
            if (fault == QLatin1String("name"))
                w.Nom->clear();
            else if (fault == QLatin1String("persons"))
                type(w.HowMany, QStringLiteral("40000"));
            else
                clickDay(*w.CalT, QDate(2026, 3, fault == QLatin1String("split") ? 11 : 10));
            (fault == QLatin1String("split") ? w.Split : w.Modify)->click();
            QVERIFY(w.isVisible());
            QVERIFY(w.Flg_Changed);
        });
        QVERIFY(!changed);
        QCOMPARE(s.messages.ids(), QList<int>{message});
        QCOMPARE(s.rowText(id), row);
    }

    void deleteKeepsASharedInvoice_data() {
        QTest::addColumn<QVariant>("invoice");
        QTest::addColumn<bool>("shared"); // another booking carries the number too
        QTest::addColumn<int>("linesLeft");
        QTest::newRow("the booking's own invoice") << QVariant(7) << false << 0;
        QTest::newRow("an invoice shared with another booking") << QVariant(7) << true << 2;
        QTest::newRow("no invoice") << QVariant() << false << 2;
    }

    void deleteKeepsASharedInvoice() {
        QFETCH(QVariant, invoice);
        QFETCH(bool, shared);
        QFETCH(int, linesLeft);
        EditorStation s;
        const qint64 id = s.addRow("Room 2", "2026-03-10", "2026-03-14", "Durand", invoice);
        const qint64 other =
            s.addRow("Room 1", "2026-03-10", "2026-03-14", "Other", shared ? invoice : QVariant());
        s.addInvoice(7, QStringLiteral("0"));
        s.addInvoice(7, QStringLiteral("1"));
        const QString otherRow = s.rowText(other);
        s.messages.answers << MsgAnswer::No << MsgAnswer::Yes;
        const bool changed = edit<Reservation>(s, id, [&s, id](Reservation &w) {
            w.Supprimer->click(); // No
            QVERIFY(w.isVisible());
            QVERIFY(s.rowText(id) != QLatin1String("<gone>"));
            w.Supprimer->click(); // Yes
            QVERIFY(!w.isVisible());
        });
        QVERIFY(changed);
        QCOMPARE(s.messages.ids(), (QList<int>{283, 283}));
        QCOMPARE(s.messages.shown.at(0).defaultAnswer, MsgAnswer::No);
        QCOMPARE(s.rowText(id), QStringLiteral("<gone>"));
        QCOMPARE(s.rowText(other), otherRow);
        QCOMPARE(s.invoiceLines(7), linesLeft);
    }

    void splitSaveAndMergeBack_data() {
        QTest::addColumn<int>("mergedFrom"); // the part opened to merge
        QTest::newRow("merged from part 1") << 1;
        QTest::newRow("merged from part 2") << 2;
    }

    // Split in the booking editor, saved in the split editor with the split day moved and
    // part 2 on another resource, merged back: the booking as it was, in the opened part's row.
    void splitSaveAndMergeBack() {
        QFETCH(int, mergedFrom);
        EditorStation s;
        const qint64 id = s.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand", 7);
        s.addInvoice(7, QStringLiteral("0"));
        const QString original = s.rowText(id);

        QVERIFY(edit<Reservation>(s, id, [](Reservation &w) {
            QCOMPARE(w.Split->text(), QStringLiteral("&Split"));
            w.Split->click();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.rows().size(), 2);
        QCOMPARE(s.g.Row_L.rowId, id); // part 1 in the opened row
        const qint64 second =
            s.scalar(QStringLiteral("SELECT max(rowid) FROM Reservation")).toLongLong();
        QCOMPARE(s.rowText(id),
                 QStringLiteral("Room 1|2026-03-10|2026-03-11|false|1|Durand||2||1|C|0|7"));
        QCOMPARE(s.rowText(second),
                 QStringLiteral("Room 1|2026-03-11|2026-03-14|false|1|Durand||2||2|C|0|7"));

        QVERIFY(edit<ReservationSplit>(s, second, [](ReservationSplit &w) {
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Room 1"));
            QCOMPARE(w.Resource[1]->currentText(), QStringLiteral("Room 1"));
            QCOMPARE(w.NB_Jour1->text(), QStringLiteral("1"));
            QCOMPARE(w.NB_Jour2->text(), QStringLiteral("3"));
            QCOMPARE(w.Bloc[1]->text(), QStringLiteral("Loc&k"));
            QCOMPARE(w.InvNb->text(), QStringLiteral("7"));
            QVERIFY(!w.Flg_Changed);
            clickDay(*w.CalS, QDate(2026, 3, 12));
            QCOMPARE(w.NB_Jour1->text(), QStringLiteral("2"));
            QCOMPARE(w.NB_Jour2->text(), QStringLiteral("2"));
            w.Category[1]->setCurrentIndex(1);
            w.Bloc[1]->setChecked(true);
            w.Modify->click();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.rowText(id),
                 QStringLiteral("Room 1|2026-03-10|2026-03-12|false|1|Durand||2||1|C|0|7"));
        QCOMPARE(s.rowText(second),
                 QStringLiteral("Suite|2026-03-12|2026-03-14|true|1|Durand||2||2|C|0|7"));

        const qint64 opened = mergedFrom == 1 ? id : second;
        s.messages.answers << MsgAnswer::Yes;
        QVERIFY(edit<ReservationSplit>(s, opened, [](ReservationSplit &w) {
            QCOMPARE(w.Resource[1]->currentText(), QStringLiteral("Suite"));
            QVERIFY(w.Bloc[1]->isChecked());
            w.Merge->click();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.messages.ids(), QList<int>{405});
        QCOMPARE(s.rows().size(), 1);
        QCOMPARE(s.rowText(opened), original);
        QCOMPARE(s.invoiceLines(7), 1);
    }

    // Two split bookings of the same name, colour and kind whose second parts both begin where
    // the opened first part ends: the one on the opened part's resource is taken, and merging
    // and deleting ask first.
    void anAmbiguousPartnerIsWarned() {
        EditorStation s;
        const qint64 part1 = s.addRow("Room 1", "2026-03-10", "2026-03-12", "Twin", {}, "1");
        const qint64 away = s.addRow("Room 2", "2026-03-12", "2026-03-14", "Twin", {}, "2");
        const qint64 near = s.addRow("Room 1", "2026-03-12", "2026-03-15", "Twin", {}, "2");
        const QString awayRow = s.rowText(away);
        s.messages.answers << MsgAnswer::Yes << MsgAnswer::No << MsgAnswer::Yes << MsgAnswer::Yes;
        QVERIFY(edit<ReservationSplit>(s, part1, [&s](ReservationSplit &w) {
            QCOMPARE(w.NB_Jour2->text(), QStringLiteral("3"));
            w.Supprimer->click(); // Yes, then No to the warning
            QVERIFY(w.isVisible());
            QCOMPARE(s.count(QStringLiteral("Reservation")), 3);
            w.Merge->click(); // Yes, Yes
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.messages.ids(), (QList<int>{283, 985, 405, 985}));
        const MessageRecord &warning = s.messages.shown.at(1);
        QCOMPARE(warning.buttons, MsgButtons::YesNo);
        QCOMPARE(warning.defaultAnswer, MsgAnswer::No);
        QVERIFY2(warning.text.contains(QStringLiteral("Room 1 (")), qPrintable(warning.text));
        QCOMPARE(s.rowText(part1),
                 QStringLiteral("Room 1|2026-03-10|2026-03-15|false|1|Twin||2||0|C|0|<null>"));
        QCOMPARE(s.rowText(near), QStringLiteral("<gone>"));
        QCOMPARE(s.rowText(away), awayRow);
    }

    void aMissingOtherPartIsForgotten() {
        EditorStation s;
        const qint64 part1 = s.addRow("Room 1", "2026-03-10", "2026-03-12", "Alone", {}, "1");
        static_cast<Current_Booking &>(s.g) = s.read(part1);
        QVERIFY(openBookingEditor(s.g, nullptr));
        QCOMPARE(s.windows.shownNames, QStringList{});
        QCOMPARE(s.messages.ids(), QList<int>{350});
        QCOMPARE(s.messages.shown.at(0).buttons, MsgButtons::Ok); // it is done whatever the button
        QCOMPARE(s.rowText(part1),
                 QStringLiteral("Room 1|2026-03-10|2026-03-12|false|1|Alone||2||0|C|0|<null>"));
        QCOMPARE(s.g.Split_L, QStringLiteral("0"));
    }

    void theGroupDateQuestion_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Yes: the group's dates")
            << MsgAnswer::Yes << "Room 1|2026-03-09|2026-03-16|false|1|Tour_1||2||0|C|5|<null>";
        QTest::newRow("No: its own dates")
            << MsgAnswer::No << "Room 1|2026-03-10|2026-03-14|false|1|Tour_1||2||0|C|5|<null>";
    }

    void theGroupDateQuestion() {
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, saved);
        EditorStation s;
        const qint64 member =
            s.addRow("Room 1", "2026-03-10", "2026-03-14", "Tour_1", {}, "0", "C", 5);
        s.addRow("", "2026-03-09", "2026-03-16", "Tour", {}, "3", "L", 5);
        s.messages.answers << answer;
        QVERIFY(edit<Reservation>(s, member, [answer](Reservation &w) {
            QCOMPARE(w.cmdGroup->text(), QStringLiteral("Open the &group"));
            QVERIFY(!w.RecForTheGroup->isHidden());
            w.Modify->click();
            QCOMPARE(w.NB_Jour->text(),
                     answer == MsgAnswer::Yes ? QStringLiteral("7") : QStringLiteral("4"));
        }));
        QCOMPARE(s.messages.ids(), QList<int>{498});
        QCOMPARE(s.rowText(member), saved);

        // Leaving the split editor of a member: the question first; Yes marks the dialog
        // changed, so the leave question follows (Cancel keeps it open).
        s.messages.shown.clear();
        const qint64 part1 =
            s.addRow("Room 2", "2026-03-10", "2026-03-12", "Tour_2", {}, "1", "C", 5);
        s.addRow("Room 2", "2026-03-12", "2026-03-14", "Tour_2", {}, "2", "C", 5);
        s.messages.answers << MsgAnswer::Yes << MsgAnswer::Cancel;
        QVERIFY(!edit<ReservationSplit>(s, part1, [](ReservationSplit &w) {
            w.Annuler->click();
            QVERIFY(w.isVisible());
            QCOMPARE(w.NB_Jour1->text(), QStringLiteral("3"));
            QCOMPARE(w.NB_Jour2->text(), QStringLiteral("4"));
        }));
        QCOMPARE(s.messages.ids(), (QList<int>{498, 285}));
    }

    // A group made on one part of a split booking has that part's dates: its period cannot
    // hold the split day, so the split editor does not offer it (a Yes would only lead to the
    // dates message and the same question at the next try); it saves with its own dates.
    void theSplitEditorOffersOnlyAGroupPeriodItCanHold() {
        EditorStation s;
        const qint64 part1 =
            s.addRow("Room 2", "2026-03-10", "2026-03-12", "Tour_2", {}, "1", "C", 6);
        const qint64 part2 =
            s.addRow("Room 2", "2026-03-12", "2026-03-14", "Tour_2", {}, "2", "C", 6);
        s.addRow("", "2026-03-10", "2026-03-12", "Tour", {}, "3", "L", 6);
        s.messages.answers << MsgAnswer::Yes << MsgAnswer::Yes;
        QVERIFY(edit<ReservationSplit>(s, part1, [](ReservationSplit &w) {
            w.Modify->click();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(s.rowText(part1).section('|', 1, 2), QStringLiteral("2026-03-10|2026-03-12"));
        QCOMPARE(s.rowText(part2).section('|', 1, 2), QStringLiteral("2026-03-12|2026-03-14"));
    }

    void theGroupButtonDropsTheEdits() {
        EditorStation s;
        const qint64 id = s.addRow("Room 1", "2026-03-10", "2026-03-14", "Tour_1", {}, "0", "C", 5);
        static_cast<Current_Booking &>(s.g) = s.read(id);
        s.windows.then([](QDialog &d) {
            auto *w = qobject_cast<Reservation *>(&d);
            QVERIFY(w);
            type(w->Nom, QStringLiteral("Edited"));
            w->cmdGroup->click();
            QVERIFY(!w->isVisible());
        });
        // The group editor follows; leaving it at once.
        s.windows.then([](QDialog &d) { d.reject(); });
        openBookingEditor(s.g, nullptr);
        QCOMPARE(s.windows.shownNames, (QStringList{"Reservation", "ReservationGrp"}));
        QCOMPARE(s.scalar(QStringLiteral("SELECT Nom FROM Reservation WHERE rowid = ?"), {id})
                     .toString(),
                 QStringLiteral("Tour_1"));
    }

    void theGroupButtonWhileThePlanRefuses_data() {
        QTest::addColumn<bool>("member"); // of a group, else a booking of no group
        QTest::addColumn<PlanRefusal>("refusal");
        QTest::addColumn<int>("lg");
        for (const bool member : {true, false})
            for (const PlanRefusal refusal : {PlanRefusal::Busy, PlanRefusal::Damaged})
                for (const int lg : {0, 1000})
                    QTest::addRow("%s, %s, %s", member ? "Open the group" : "Open a group",
                                  refusalName(refusal), lg ? "French" : "English")
                        << member << refusal << lg;
    }
    // The group button pressed while the plan refuses what the group editor's opening needs.
    // For a member of a group the opening reads the group's head: a refused read, said as one
    // (busy, or with the reason). For a booking of no group it first makes the group: a refused
    // write, said as one (963, or 945 with the reason). Either way one message, no group editor
    // and nothing written.
    void theGroupButtonWhileThePlanRefuses() {
        QFETCH(bool, member);
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 id =
            s.addRow("Room 1", "2026-03-10", "2026-03-14", "Tour_1", {}, "0", "C", member ? 5 : 0);
        if (member)
            s.addRow("", "2026-03-09", "2026-03-16", "Tour", {}, "3", "L", 5);
        const QStringList before = s.rows();
        const QVariant groups = s.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo"));
        std::optional<PlanRefusedAs> refused;
        QVERIFY(!edit<Reservation>(s, id, [&](Reservation &w) {
            QCOMPARE(w.cmdGroup->text(), Res_Text((member ? 490 : 734) + lg));
            refused.emplace(s, refusal, QStringLiteral("Reservation"));
            QVERIFY2(refused->problem().isEmpty(), qPrintable(refused->problem()));
            w.cmdGroup->click();
        }));
        refused.reset();
        QCOMPARE(s.windows.shownNames, QStringList{"Reservation"});
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()),
                 member ? refusedReadSaid(lg, refusal)
                        : refusedWrite(BookingMessage::WriteFailed, lg, refusal));
        QCOMPARE(s.rows(), before);
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")), groups);
    }

    void aFailedWriteChangesNothing_data() {
        QTest::addColumn<bool>("rowChanged");
        QTest::newRow("the other part refused half-way: the dialog stays") << false;
        QTest::newRow("a part changed at another station: the dialog closes") << true;
    }

    void aFailedWriteChangesNothing() {
        QFETCH(bool, rowChanged);
        EditorStation s;
        s.refuseRows(QStringLiteral("Resource <> 'Broken'"));
        const qint64 part1 = s.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", {}, "1");
        const qint64 part2 = s.addRow("Room 2", "2026-03-12", "2026-03-14", "Split", {}, "2");
        const bool changed = edit<ReservationSplit>(s, part1, [&](ReservationSplit &w) {
            type(w.Nom, QStringLiteral("Renamed"));
            if (rowChanged)
                s.exec(QStringLiteral("UPDATE Reservation SET Remarque = 'x' WHERE rowid = ?"),
                       {part2});
            else
                w.Category[1]->setCurrentIndex(2); // Broken: part 1 is written, part 2 refused
            const QStringList before = s.rows();
            w.Modify->click();
            QCOMPARE(w.isVisible(), !rowChanged);
            QCOMPARE(s.rows(), before);
        });
        QCOMPARE(changed, rowChanged);
        QCOMPARE(s.messages.ids(), QList<int>{rowChanged ? 930 : 945});
        QVERIFY(s.rowText(part1).contains(QStringLiteral("|Split|")));
    }

    void aResourceListThePlanRefusedIsReadAgainAtTheSave_data() {
        QTest::addColumn<bool>("split"); // the split editor, else the booking editor
        QTest::addColumn<QString>("button");
        QTest::addColumn<PlanRefusal>("refusal");
        QTest::addColumn<bool>("letGo"); // the refusal ends before the button is pressed
        QTest::addColumn<int>("lg");
        QTest::addColumn<QList<int>>("asked"); // at the press, each answered Yes
        // The rows afterwards, each as "resource|first day|end day|name|split"; none when the
        // press writes nothing.
        QTest::addColumn<QStringList>("written");
        const PlanRefusal busy = PlanRefusal::Busy;
        const PlanRefusal damaged = PlanRefusal::Damaged;
        const QStringList nothing;
        const QStringList modified{"Room 2|2026-03-10|2026-03-14|Dupont|0"};
        const QStringList split{"Room 2|2026-03-10|2026-03-11|Dupont|1",
                                "Room 2|2026-03-11|2026-03-14|Dupont|2"};
        const QStringList bothParts{"Room 2|2026-03-10|2026-03-14|Dupont|1",
                                    "Room 1|2026-03-14|2026-03-17|Dupont|2"};
        const QStringList merged{"Room 2|2026-03-10|2026-03-17|Dupont|0"};
        const QList<int> leave{285};
        const QList<int> merge{SplitMessage::ConfirmMerge};
        QTest::newRow("booking editor, Modify, busy plan let go, English")
            << false << "Modify" << busy << true << 0 << QList<int>{} << modified;
        QTest::newRow("booking editor, Modify, busy plan let go, French")
            << false << "Modify" << busy << true << 1000 << QList<int>{} << modified;
        QTest::newRow("booking editor, Modify, plan still busy, English")
            << false << "Modify" << busy << false << 0 << QList<int>{} << nothing;
        QTest::newRow("booking editor, Split, busy plan let go, French")
            << false << "Split" << busy << true << 1000 << QList<int>{} << split;
        QTest::newRow("booking editor, Leave answered Yes, busy plan let go, English")
            << false << "Annuler" << busy << true << 0 << leave << modified;
        QTest::newRow("booking editor, Leave answered Yes, plan still busy, French")
            << false << "Annuler" << busy << false << 1000 << leave << nothing;
        QTest::newRow("booking editor, Modify, damaged list mended, French")
            << false << "Modify" << damaged << true << 1000 << QList<int>{} << modified;
        QTest::newRow("booking editor, Modify, list still damaged, English")
            << false << "Modify" << damaged << false << 0 << QList<int>{} << nothing;
        QTest::newRow("split editor, Modify, busy plan let go, English")
            << true << "Modify" << busy << true << 0 << QList<int>{} << bothParts;
        QTest::newRow("split editor, Modify, busy plan let go, French")
            << true << "Modify" << busy << true << 1000 << QList<int>{} << bothParts;
        QTest::newRow("split editor, Modify, plan still busy, French")
            << true << "Modify" << busy << false << 1000 << QList<int>{} << nothing;
        QTest::newRow("split editor, Merge, busy plan let go, English")
            << true << "Merge" << busy << true << 0 << merge << merged;
        QTest::newRow("split editor, Merge, plan still busy, French")
            << true << "Merge" << busy << false << 1000 << QList<int>{} << nothing;
        QTest::newRow("split editor, Leave answered Yes, busy plan let go, French")
            << true << "Annuler" << busy << true << 1000 << leave << bothParts;
        QTest::newRow("split editor, Modify, damaged list mended, English")
            << true << "Modify" << damaged << true << 0 << QList<int>{} << bothParts;
        QTest::newRow("split editor, Modify, list still damaged, French")
            << true << "Modify" << damaged << false << 1000 << QList<int>{} << nothing;
    }

    // An editor that opens while the plan refuses its resources says so once and shows empty
    // resource lists. A save asked for then (Modify, Split, Merge, or Leave answered Yes) reads
    // the lists again as the opening does: still refused, that is said once more, nothing is
    // asked or written and the editor stays open with what was typed; read, the save goes on
    // (with its question) and writes the booking on its own resources.
    void aResourceListThePlanRefusedIsReadAgainAtTheSave() {
        QFETCH(bool, split);
        QFETCH(QString, button);
        QFETCH(PlanRefusal, refusal);
        QFETCH(bool, letGo);
        QFETCH(int, lg);
        QFETCH(QList<int>, asked);
        QFETCH(QStringList, written);
        EditorStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 row = s.addDurand(split, "Room 1");
        const QStringList before = s.rows();
        const QString opening = refusedList(lg, refusal);
        QStringList expected{opening};
        if (!letGo)
            expected << opening; // the press's read, refused in the same words
        std::optional<RefusingPlan> refusing;
        const bool changed =
            openWhileRefused(s, row, split, refusal, refusing, [&](EditorDialog &w) {
                QCOMPARE(said(s), QStringList{opening});
                for (QComboBox *list : w.Resource)
                    if (list)
                        QCOMPARE(list->count(), 0);
                type(w.Nom, QStringLiteral("Dupont"));
                if (letGo)
                    refusing.reset();
                for (int i = 0; i < 2; ++i)
                    s.messages.answers << MsgAnswer::Yes; // to the questions, were they asked
                QPushButton *press = w.findChild<QPushButton *>(button);
                QVERIFY(press);
                press->click();
                refusing.reset();
                QStringList others;
                QList<int> questions;
                for (const MessageRecord &m : s.messages.shown)
                    if (asked.contains(m.id))
                        questions << m.id;
                    else
                        others << idAndText(m);
                QCOMPARE(others, expected);
                QCOMPARE(questions, asked);
                QCOMPARE(w.isVisible(), written.isEmpty());
                if (written.isEmpty()) {
                    QCOMPARE(w.Nom->text(), QStringLiteral("Dupont"));
                    QVERIFY(w.Flg_Changed);
                    QCOMPARE(s.rows(), before);
                }
            });
        QCOMPARE(changed, !written.isEmpty());
        QCOMPARE(s.windows.shownNames.size(), 1);
        if (written.isEmpty()) {
            QCOMPARE(s.rows(), before);
            return;
        }
        QStringList rows;
        for (const QString &r : s.rows()) {
            const QStringList cells = r.split(QLatin1Char('|'));
            rows << QStringList{cells.at(1), cells.at(2), cells.at(3), cells.at(6), cells.at(10)}
                        .join(QLatin1Char('|'));
        }
        QCOMPARE(rows, written);
    }

    // The free-resource search and the invoice, asked for in an editor whose resource lists the
    // plan refused as it opened, start from the booking's own resources: the lists are read
    // first, as the opening reads them. Still refused, that is said once more and no window
    // opens. Filling the lists is no edit: leaving afterwards asks nothing.
    void aSearchOrInvoiceAfterARefusedListTakesTheBookingsResources_data() {
        QTest::addColumn<bool>("split"); // the split editor, else the booking editor
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("pressedWhileHeld"); // pressed once held, then once free
        QTest::newRow("booking editor, search, English") << false << "Holes" << 0 << false;
        QTest::newRow("booking editor, search pressed while held, French")
            << false << "Holes" << 1000 << true;
        QTest::newRow("booking editor, invoice, French") << false << "CdInvoice" << 1000 << false;
        QTest::newRow("split editor, second part's search, French")
            << true << "Holes2" << 1000 << false;
        QTest::newRow("split editor, invoice pressed while held, English")
            << true << "CdInvoice" << 0 << true;
    }
    void aSearchOrInvoiceAfterARefusedListTakesTheBookingsResources() {
        QFETCH(bool, split);
        QFETCH(QString, button);
        QFETCH(int, lg);
        QFETCH(bool, pressedWhileHeld);
        EditorStation s;
        s.g.Id_Lg = lg;
        s.setIni("Company", "HeaderType", "T"); // the invoice with no picture header made yet
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 row = s.addDurand(split, "Suite");
        const QStringList before = s.rows();
        const PlanRefusal busy = PlanRefusal::Busy;
        const QString refused = refusedList(lg, busy);
        QStringList expected{refused};
        if (pressedWhileHeld)
            expected << refused;
        std::optional<RefusingPlan> refusing;
        const bool changed = openWhileRefused(s, row, split, busy, refusing, [&](EditorDialog &w) {
            QCOMPARE(said(s), QStringList{refused});
            QPushButton *press = w.findChild<QPushButton *>(button);
            QVERIFY(press);
            if (pressedWhileHeld) {
                press->click(); // no window opens
                QCOMPARE(w.Resource[0]->count(), 0);
            }
            refusing.reset();
            s.windows.then([&](QDialog &child) {
                if (auto *search = qobject_cast<Trous *>(&child)) {
                    QCOMPARE(search->Resource->text(), split ? "Suite" : "Room 2");
                    QCOMPARE(search->Category->currentIndex(), split ? 2 : 1);
                    search->OK->click();
                    return;
                }
                auto &invoice = static_cast<Invoice &>(child);
                QCOMPARE(invoice.Resource->text(), QStringLiteral("Room 2"));
                if (split)
                    QCOMPARE(invoice.ResourceS->text(), QStringLiteral("Suite"));
                invoice.CdExit->click();
            });
            press->click();
            QCOMPARE(said(s), expected);
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Room 2"));
            if (split)
                QCOMPARE(w.Resource[1]->currentText(), QStringLiteral("Suite"));
            QVERIFY(!w.Flg_Changed);
            w.Annuler->click(); // no question
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!changed);
        QCOMPARE(s.windows.shownNames.size(), 2);
        QCOMPARE(said(s), expected);
        QCOMPARE(s.rows(), before);
    }

    // An editor opened while another station holds the plan, which renames or deletes the
    // booking's resource before it lets go: the press that reads the lists once free finds no
    // resource of the booking's name and chooses none in its stead (not the first of the first
    // category): that part's category list has nothing chosen and has the focus, its resource
    // list is empty, and nothing is asked, opened or written; a save says so (937). The editor
    // stays open with what was typed.
    void aResourceGoneElsewhereBeforeThePressChoosesNothing_data() {
        QTest::addColumn<bool>("split"); // the split editor, else the booking editor
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("meanwhile"); // at the other station, before it lets go
        QTest::addColumn<int>("part");          // whose resource it was
        QTest::addColumn<int>("lg");
        QTest::addColumn<QList<int>>("said"); // at the press
        const QString renamed = "UPDATE Reservation SET Resource = 'Room 2b' WHERE Resource = "
                                "'Room 2'; UPDATE Resource SET Resource = 'Room 2b' WHERE "
                                "Resource = 'Room 2'";
        const QString roomDeleted = "DELETE FROM Resource WHERE Resource = 'Room 2'";
        const QString suiteDeleted = "DELETE FROM Resource WHERE Resource = 'Suite'";
        const QList<int> save{BookingMessage::NoResource};
        const QList<int> leave{285, BookingMessage::NoResource};
        QTest::newRow("booking editor, Modify, renamed, English")
            << false << "Modify" << renamed << 0 << 0 << save;
        QTest::newRow("booking editor, Split, deleted, French")
            << false << "Split" << roomDeleted << 0 << 1000 << save;
        QTest::newRow("booking editor, Leave answered Yes, renamed, French")
            << false << "Annuler" << renamed << 0 << 1000 << leave;
        const QList<int> chooseFirst{BookingMessage::ChooseCategory};
        QTest::newRow("booking editor, invoice, deleted, English")
            << false << "CdInvoice" << roomDeleted << 0 << 0 << chooseFirst;
        QTest::newRow("booking editor, search, renamed, French")
            << false << "Holes" << renamed << 0 << 1000 << chooseFirst;
        QTest::newRow("split editor, Modify, first part's renamed, French")
            << true << "Modify" << renamed << 0 << 1000 << save;
        QTest::newRow("split editor, Merge, second part's deleted, English")
            << true << "Merge" << suiteDeleted << 1 << 0 << save;
        QTest::newRow("split editor, Leave answered Yes, second part's deleted, French")
            << true << "Annuler" << suiteDeleted << 1 << 1000 << leave;
        QTest::newRow("split editor, invoice, first part's renamed, English")
            << true << "CdInvoice" << renamed << 0 << 0 << chooseFirst;
    }
    void aResourceGoneElsewhereBeforeThePressChoosesNothing() {
        QFETCH(bool, split);
        QFETCH(QString, button);
        QFETCH(QString, meanwhile);
        QFETCH(int, part);
        QFETCH(int, lg);
        QFETCH(QList<int>, said);
        EditorStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 row = s.addDurand(split, "Suite");
        QStringList after;
        std::optional<RefusingPlan> refusing;
        const bool changed =
            openWhileRefused(s, row, split, PlanRefusal::Busy, refusing, [&](EditorDialog &w) {
                QCOMPARE(s.messages.ids(), QList<int>{927});
                type(w.Nom, QStringLiteral("Dupont"));
                refusing.reset();
                for (const QString &sql : meanwhile.split(QLatin1Char(';')))
                    QVERIFY2(s.exec(sql), qPrintable(s.planError()));
                after = s.rows();
                s.messages.shown.clear();
                s.messages.answers << MsgAnswer::Yes << MsgAnswer::Yes;
                QPushButton *press = w.findChild<QPushButton *>(button);
                QVERIFY(press);
                press->click();
                QCOMPARE(s.messages.ids(), said);
                QVERIFY(w.isVisible());
                QCOMPARE(w.Nom->text(), QStringLiteral("Dupont"));
                const auto p = std::size_t(part);
                QCOMPARE(w.Category[p]->currentIndex(), -1);
                QCOMPARE(w.Resource[p]->count(), 0);
                QCOMPARE(w.focusWidget(), w.Category[p]);
                if (split) // the other part, still listed, is chosen as the booking has it
                    QCOMPARE(w.Resource[1 - p]->currentText(), part == 0 ? "Suite" : "Room 2");
                QCOMPARE(s.rows(), after);
                w.Flg_Changed = false;
                w.Annuler->click();
            });
        QVERIFY(!changed);
        QCOMPARE(s.windows.shownNames.size(), 1); // no search, no invoice
        QCOMPARE(s.rows(), after);
    }

    // A resource chosen in an editor's lists, renamed (its bookings with it) or deleted at
    // another station before the save: nothing is written on a name the plan no longer has. That
    // is said naming it (899), the editor stays with what was typed, and its lists are read
    // again: that part's category and resource have nothing chosen, the focus on its categories,
    // the other part keeping its own. The next save writes on what the user then chooses.
    void aResourceGoneBeforeTheSaveIsSaidAndNotWritten_data() {
        QTest::addColumn<bool>("split"); // the split editor, else the booking editor
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("part"); // whose resource the user changes to the Suite
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QStringList>("written"); // the rows' resources at the end
        // The other part changed to Room 1, deleted as well: said at once too (893), its lists
        // showing nothing chosen.
        QTest::addColumn<bool>("otherGone");
        const QString renamed = "UPDATE Resource SET Resource = 'Suite X' WHERE Resource = "
                                "'Suite'";
        const QString deleted = "DELETE FROM Resource WHERE Resource = 'Suite'";
        QTest::newRow("booking editor, Modify, nothing changed, English")
            << false << "Modify" << 0 << QString() << 0 << QStringList{"Suite"} << false;
        QTest::newRow("booking editor, Modify, renamed, French")
            << false << "Modify" << 0 << renamed << 1000 << QStringList{"Room 1"} << false;
        QTest::newRow("booking editor, Split, deleted, English")
            << false << "Split" << 0 << deleted << 0 << QStringList{"Room 1", "Room 1"} << false;
        QTest::newRow("split editor, Modify, nothing changed, French")
            << true << "Modify" << 1 << QString() << 1000 << QStringList{"Room 2", "Suite"}
            << false;
        QTest::newRow("split editor, Modify, second part's deleted, French")
            << true << "Modify" << 1 << deleted << 1000 << QStringList{"Room 2", "Room 1"} << false;
        QTest::newRow("split editor, Merge, first part's renamed, English")
            << true << "Merge" << 0 << renamed << 0 << QStringList{"Room 1"} << false;
        // The other part's resource moved to another category meanwhile: still listed, it is
        // kept, shown in its new category.
        QTest::newRow("split editor, Modify, second part's deleted, first part's moved, English")
            << true << "Modify" << 1
            << deleted + ";UPDATE Resource SET Color = 2 WHERE Resource = 'Room 2'" << 0
            << QStringList{"Room 2", "Room 1"} << false;
        for (const int part : {0, 1})
            QTest::addRow("split editor, Modify, part %d's deleted, the other's too, %s", part + 1,
                          part ? "French" : "English")
                << true << "Modify" << part
                << deleted + ";DELETE FROM Resource WHERE Resource = 'Room 1'" << part * 1000
                << QStringList{"Room 2", "Room 2"} << true;
    }
    void aResourceGoneBeforeTheSaveIsSaidAndNotWritten() {
        QFETCH(bool, otherGone);
        QFETCH(bool, split);
        QFETCH(QString, button);
        QFETCH(int, part);
        QFETCH(QString, meanwhile);
        QFETCH(int, lg);
        QFETCH(QStringList, written);
        EditorStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 row = s.addDurand(split, "Room 2");
        const QStringList before = s.rows();
        if (button == QLatin1String("Merge")) // 405 answered Yes at both Merges, 899 between
            s.messages.answers << MsgAnswer::Yes << MsgAnswer::Ok << MsgAnswer::Yes;
        const auto drive = [&](EditorDialog &w) {
            const auto p = std::size_t(part);
            type(w.Nom, QStringLiteral("Dupont"));
            w.Category[p]->setCurrentIndex(1); // the Suite, the first of its category
            QCOMPARE(w.Resource[p]->currentText(), QStringLiteral("Suite"));
            if (otherGone) {
                QComboBox *other = w.Resource[1 - p];
                other->setCurrentIndex(other->findText(QStringLiteral("Room 1")));
                QCOMPARE(other->currentText(), QStringLiteral("Room 1"));
            }
            if (!meanwhile.isEmpty()) // another station
                for (const QString &sql : meanwhile.split(QLatin1Char(';')))
                    QVERIFY2(s.exec(sql), qPrintable(s.planError()));
            QPushButton *press = w.findChild<QPushButton *>(button);
            QVERIFY(press);
            pressAsTheUser(*press, Press::Mouse);
            if (meanwhile.isEmpty())
                return; // written, and the editor closed
            QList<int> said{899};
            if (button == QLatin1String("Merge"))
                said.prepend(405);
            if (otherGone)
                said << 893;
            QCOMPARE(s.messages.ids(), said);
            // The writer names the first part's resource, which it writes first; the other part's
            // is said after.
            QStringList named;
            for (const MessageRecord &m : s.messages.shown)
                if (m.id != 405)
                    named << m.text;
            const QStringList gone = !otherGone  ? QStringList{"Suite"}
                                     : part == 0 ? QStringList{"Suite", "Room 1"}
                                                 : QStringList{"Room 1", "Suite"};
            QCOMPARE(named.value(0), Res_Text(899 + lg).replace(QLatin1Char('|'), gone.value(0)));
            if (otherGone)
                QCOMPARE(named.value(1),
                         Res_Text(893 + lg).replace(QLatin1Char('|'), gone.value(1)));
            QVERIFY(w.isVisible());
            QCOMPARE(s.rows(), before);
            QCOMPARE(w.Nom->text(), QStringLiteral("Dupont"));
            QCOMPARE(w.Category[p]->currentIndex(), -1);
            QCOMPARE(w.Resource[p]->count(), 0);
            if (!otherGone)
                QCOMPARE(w.focusWidget(), w.Category[p]);
            if (split && !otherGone) // the other part keeps its own
                QCOMPARE(w.Resource[1 - p]->currentText(), QStringLiteral("Room 2"));
            // The user chooses again: the first of the first category (Room 1, or Room 2 when
            // Room 1 went), for every part left with nothing chosen.
            const QString again = otherGone ? QStringLiteral("Room 2") : QStringLiteral("Room 1");
            for (const int chosen : {part, 1 - part}) {
                if (chosen != part && !otherGone)
                    continue;
                QCOMPARE(w.Category[std::size_t(chosen)]->currentIndex(), -1);
                QCOMPARE(w.Resource[std::size_t(chosen)]->count(), 0);
                w.Category[std::size_t(chosen)]->setCurrentIndex(0);
                QCOMPARE(w.Resource[std::size_t(chosen)]->currentText(), again);
            }
            s.messages.shown.clear();
            pressAsTheUser(*press, Press::Mouse);
            QCOMPARE(s.messages.ids(),
                     button == QLatin1String("Merge") ? QList<int>{405} : QList<int>{});
        };
        QVERIFY(openBookingRow(s, row, [&](QDialog &d) { drive(static_cast<EditorDialog &>(d)); }));
        QCOMPARE(s.windows.shownNames.size(), 1);
        QCOMPARE(s.resources(), written);
        QVERIFY(s.rows().join(QLatin1Char(' ')).contains(QStringLiteral("Dupont")));
    }

    // A resource the free-resource search lists that the editor's lists, read at its opening, do
    // not hold: another station renamed one (its bookings with it) or added one since. Taken
    // (218, Yes), the lists are read again and show it chosen in its category, in the lists of
    // the part searched for (both for the whole split booking), and the save writes it there.
    // Gone as well before the search's answer: that is said naming it (893), and that part's
    // lists show nothing chosen, the other part keeping its own. The other part's own resource
    // renamed as well: that is said at once naming it (893), its lists showing nothing chosen;
    // the save then finds that part's row changed with the rename, and writes nothing.
    void aResourceTheSearchGivesIsTheOneTaken_data() {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("second"); // the second part's resource
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("meanwhile"); // at the other station, before the search
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("goneBeforeExit");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QStringList>("written"); // the rows' resources at the end
        const QString renamed = "UPDATE Resource SET Resource = 'Suite X' WHERE Resource = "
                                "'Suite'";
        const QString added =
            "INSERT INTO Resource (Resource, Color, \"Order\") VALUES ('Annex', 1, 5)";
        QTest::newRow("booking editor, renamed, English")
            << false << "Room 2"
            << "Holes" << renamed << "Suite X" << false << 0 << QStringList{"Suite X"};
        QTest::newRow("booking editor, added, French")
            << false << "Room 2"
            << "Holes" << added << "Annex" << false << 1000 << QStringList{"Annex"};
        QTest::newRow("split editor, second part, added, French")
            << true << "Room 2"
            << "Holes2" << added << "Annex" << false << 1000 << QStringList{"Room 2", "Annex"};
        QTest::newRow("split editor, whole booking, renamed, English")
            << true << "Room 2"
            << "Holes" << renamed << "Suite X" << false << 0 << QStringList{"Suite X", "Suite X"};
        QTest::newRow("split editor, first part, renamed then deleted before Exit, French")
            << true << "Room 2"
            << "Holes1" << renamed << "Suite X" << true << 1000 << QStringList{"Room 1", "Room 2"};
        for (const int lg : {0, 1000})
            QTest::addRow("split editor, first part, added, the second part's renamed, %s",
                          lg ? "French" : "English")
                << true << "Suite"
                << "Holes1"
                << added + ";" + renamed +
                       ";UPDATE Reservation SET Resource = 'Suite X' WHERE Resource = 'Suite'"
                << "Annex" << false << lg << QStringList{"Room 2", "Suite X"};
    }
    void aResourceTheSearchGivesIsTheOneTaken() {
        QFETCH(bool, split);
        QFETCH(QString, second);
        QFETCH(QString, button);
        QFETCH(QString, meanwhile);
        QFETCH(QString, taken);
        QFETCH(bool, goneBeforeExit);
        QFETCH(int, lg);
        QFETCH(QStringList, written);
        EditorStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 row = s.addDurand(split, second.toLatin1().constData());
        s.messages.answers.enqueue(MsgAnswer::Yes); // to 218
        // The parts whose lists the search is for.
        const int first = button == QLatin1String("Holes2") ? 1 : 0;
        const int last = split && button == QLatin1String("Holes") ? 1 : first;
        const bool otherRenamed = split && meanwhile.contains(QStringLiteral("UPDATE Reservation"));
        const auto drive = [&](EditorDialog &w) {
            for (const QString &sql : meanwhile.split(QLatin1Char(';')))
                QVERIFY2(s.exec(sql), qPrintable(s.planError()));
            // What the user sees behind 893: the resource taken already shown for its part.
            QStringList behind893;
            s.messages.whileShown = [&](const MessageRecord &m) {
                if (m.id == 893)
                    behind893 << w.Resource[0]->currentText() + "/" + w.Resource[1]->currentText();
            };
            s.windows.then([&](QDialog &d) {
                auto &search = static_cast<Trous &>(d);
                search.Category->setCurrentIndex(0); // all categories
                pressOnRowOf(search.LesTrous, 1, taken);
                if (goneBeforeExit)
                    QVERIFY2(s.exec("DELETE FROM Resource WHERE Resource = ?", {taken}),
                             qPrintable(s.planError()));
                pressAsTheUser(*search.OK, Press::Mouse);
            });
            QPushButton *search = w.findChild<QPushButton *>(button);
            QVERIFY(search);
            pressAsTheUser(*search, Press::Mouse);
            if (goneBeforeExit) {
                QCOMPARE(s.messages.ids(), (QList<int>{218, 893}));
                checkChosenResourceGoneSaid(s, lg, taken);
                checkNothingChosen(w, 0);
                QCOMPARE(w.Resource[1]->currentText(), QStringLiteral("Room 2"));
                w.Category[0]->setCurrentIndex(0); // the user chooses: Room 1, the first
            } else if (otherRenamed) {
                QCOMPARE(s.messages.ids(), (QList<int>{218, 893}));
                checkChosenResourceGoneSaid(s, lg, second);
                QCOMPARE(behind893, QStringList{taken + "/"});
                QCOMPARE(w.Category[0]->currentIndex(), 1);
                QCOMPARE(w.Resource[0]->currentText(), taken);
                checkNothingChosen(w, 1);
                w.Category[1]->setCurrentIndex(1); // the user chooses: Suite X, the first
                QCOMPARE(w.Resource[1]->currentText(), QStringLiteral("Suite X"));
            } else {
                QCOMPARE(s.messages.ids(), QList<int>{218});
                for (int part = first; part <= last; ++part) {
                    QCOMPARE(w.Category[std::size_t(part)]->currentIndex(), 1);
                    QCOMPARE(w.Resource[std::size_t(part)]->currentText(), taken);
                }
            }
            s.messages.whileShown = nullptr;
            s.messages.shown.clear();
            pressAsTheUser(*w.Modify, Press::Mouse);
            QCOMPARE(s.messages.ids(), otherRenamed ? QList<int>{930} : QList<int>{});
        };
        QVERIFY(openBookingRow(s, row, [&](QDialog &d) { drive(static_cast<EditorDialog &>(d)); }));
        QCOMPARE(s.windows.shownNames.size(), 2);
        QCOMPARE(s.resources(), written);
    }

    // After a save refused for the second part's resource (899: its lists then show nothing
    // chosen), each part's search asks only the lists it starts from: the first part's opens on
    // the first part's resource; the second part's and the whole booking's say 894 (choose a
    // category first) and open nothing.
    void eachPartsSearchAsksOnlyItsOwnLists_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("lg");
        QTest::newRow("first part's search, English") << "Holes1" << true << 0;
        QTest::newRow("first part's search, French") << "Holes1" << true << 1000;
        QTest::newRow("second part's search, English") << "Holes2" << false << 0;
        QTest::newRow("whole booking's search, French") << "Holes" << false << 1000;
    }
    void eachPartsSearchAsksOnlyItsOwnLists() {
        QFETCH(QString, button);
        QFETCH(bool, opens);
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        const qint64 row = s.addDurand(true, "Room 2");
        const QStringList before = s.rows();
        edit<ReservationSplit>(s, row, [&](ReservationSplit &w) {
            w.Category[1]->setCurrentIndex(1); // the Suite for the second part
            QVERIFY2(s.exec("DELETE FROM Resource WHERE Resource = 'Suite'"),
                     qPrintable(s.planError()));
            pressAsTheUser(*w.Modify, Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>{899});
            QCOMPARE(w.Category[1]->currentIndex(), -1);
            s.messages.shown.clear();
            if (opens)
                s.windows.then([](QDialog &d) {
                    auto &search = static_cast<Trous &>(d);
                    QCOMPARE(search.From_Form, 3);
                    QCOMPARE(search.Resource->text(), QStringLiteral("Room 2"));
                    search.OK->click();
                });
            QPushButton *search = w.findChild<QPushButton *>(button);
            QVERIFY(search);
            pressAsTheUser(*search, Press::Mouse);
            QCOMPARE(s.messages.ids(), opens ? QList<int>{} : QList<int>{894});
            QCOMPARE(w.Resource[0]->currentText(), QStringLiteral("Room 2"));
            QCOMPARE(w.Category[1]->currentIndex(), -1);
            w.Flg_Changed = false;
            w.Annuler->click();
        });
        QCOMPARE(s.windows.shownNames.size(), opens ? 2 : 1);
        QCOMPARE(s.rows(), before);
    }

    // The earliest dates follow the start calendar when the dialog is first shown and again when
    // a window opened from it has closed.
    void theSplitEditorIsActivatedOnShowAndAfterAChildWindow() {
        EditorStation s;
        const qint64 part1 = s.addRow("Room 1", "2026-02-25", "2026-03-05", "Long", {}, "1");
        s.addRow("Room 1", "2026-03-05", "2026-03-09", "Long", {}, "2");
        edit<ReservationSplit>(s, part1, [&s](ReservationSplit &w) {
            QCOMPARE(w.activations(), 1);
            QCOMPARE(w.FirstDate->text(), day(s, QDate(2026, 2, 25)));
            QCOMPARE(w.CalS->dateFrom(), QDate(2026, 2, 26));
            QCOMPARE(w.CalT->dateFrom(), QDate(2026, 2, 27));
            QCOMPARE(w.CalF->dateTo(), s.g.LastDate.addDays(-2));
            QCOMPARE(w.CalS->dateTo(), s.g.LastDate.addDays(-1));
            QVERIFY(pickDay(*w.CalF, QDate(2026, 3, 2)));
            QCOMPARE(w.activations(), 1);
            s.windows.then([](QDialog &) {}); // the black list, closed at once
            w.BlackList->click();
            QCOMPARE(w.activations(), 2);
            QCOMPARE(w.FirstDate->text(), day(s, s.g.FirstDate));
            QCOMPARE(w.CalS->dateFrom(), s.g.FirstDate.addDays(1));
        });
    }
};

QDL_TEST(BookingEditors)
#include "tst_BookingEditors.moc"
