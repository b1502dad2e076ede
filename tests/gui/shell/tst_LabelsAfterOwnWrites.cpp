// The board after a write that this station's own windows make on a booking row: an invoice
// posted, un-posted or deleted from the registers, a remark written in the alarm window (for a
// split part, on both parts), which leave the board as it was drawn, its labels carrying the row
// as it was read; a first invoice saved or an invoice posted from a booking's own editor, and a
// customer edited in the new booking's customer list, after which the board is drawn again. The
// next right press on the booking's label, or Open in the booking navigation window, opens that
// booking at once, as the plan holds it now, and says nothing; a drag of its label moves it,
// keeping what the plan holds. After a purge the bookings purged no longer have labels.
#include "StationFixture.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/finance/RegisterLine.h"
#include "gui/board/Board.h"
#include "gui/board/BookingControl.h"
#include "gui/bookings/EditorDialog.h"
#include "gui/bookings/ReservationCreer.h"
#include "gui/customers/Customer.h"
#include "gui/customers/CustomerUpdate.h"
#include "gui/finance/InvoiceControl.h"
#include "gui/finance/InvoiceHistory.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/invoice/Invoice.h"
#include "gui/reports/Alarm.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace qdl;
using namespace qdltest;

namespace {

// The shown window named `name`.
template <typename W> W *shownWindow(const char *name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return qobject_cast<W *>(w);
    return nullptr;
}

// While a press on a label opens its editor, the board holds the mouse and the keyboard until the
// press ends: the buttons of the windows opened then are clicked.
bool insideALabelPress = false;

// `button` pressed by the mouse, in its window brought to the front as the pointer's press does.
void press(QAbstractButton &button) {
    QVERIFY2(button.isVisible() && button.isEnabled(), qPrintable(button.objectName()));
    if (insideALabelPress) {
        button.click();
        return;
    }
    QWidget *window = button.window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QCOMPARE(window->childAt(button.mapTo(window, button.rect().center())), &button);
    const QString name = button.objectName();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    pressAsTheUser(button, Press::Mouse);
    QVERIFY2(clicked.size() == 1, qPrintable(name));
}

// The line of `customer` in a register, pressed by the mouse.
void pressLine(RegisterGrid &grid, const QString &customer) {
    for (int row = 0; row < grid.lineCount(); ++row) {
        const QModelIndex cell = grid.lines().index(row, ColCustomer);
        if (cell.data().toString() == customer) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
            QCOMPARE(grid.currentRow(), row + 1);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no line of %1").arg(customer)));
}

// The register by period on its waiting invoices, the line of `customer` pressed.
InvoiceControl *waitingInvoiceOf(ExamplePlanStation &s, const QString &customer) {
    chooseFromTheMenu(*s.main, "M_InvoicePeriod");
    auto *w = shownWindow<InvoiceControl>("InvoiceControl");
    if (!w || !QTest::qWaitFor([w] { return !w->txtHowMany->text().isEmpty(); })) {
        QTest::qFail("the register showed no line", __FILE__, __LINE__);
        return nullptr;
    }
    if (!w->optPdIv->isChecked())
        press(*w->optPdIv);
    pressLine(*w->lstInvoice, customer);
    return w;
}

// The invoice's total paid with the first means of payment, then posted as paid (545, Yes).
void payAndPost(ExamplePlanStation &s, Invoice &e) {
    e.Payment->setCurrentIndex(0);
    e.Payment_Click();
    e.Paid->setText(e.txtTotal->text());
    press(*e.CdAdd);
    s.messages.answers.enqueue(MsgAnswer::Yes);
    press(*e.cdPayed);
    QVERIFY(e.Flg_Posted);
}

// A first line on an invoice with none, then saved.
void firstLineSaved(Invoice &e) {
    QVERIFY(e.Designation->findText("Room", Qt::MatchStartsWith) >= 0);
    e.Designation->setCurrentIndex(e.Designation->findText("Room", Qt::MatchStartsWith));
    e.Designation_Click();
    e.Quantity->setText(QStringLiteral("1"));
    press(*e.CdAdd);
    press(*e.CdSaveInv);
    QVERIFY(!e.InvNb->text().isEmpty());
}

// Whether `l` shows `name` on the row of `resource`.
bool isOn(const BoardModel &m, const BoardLabel &l, const QString &name, const QString &resource) {
    const int middle = l.Top + l.Height / 2;
    for (const BoardLabel &row : m.Res_Lib)
        if (row.Caption == resource && middle >= row.Top && middle < row.Top + row.Height)
            return QString(l.Caption).remove(QLatin1Char('#')) == name;
    return false;
}

// The middle of the label of `name` on the row of `resource`, in the board's pixels.
QPoint labelOf(const Board &b, const QString &name, const QString &resource) {
    for (const BoardLabel &l : b.model.Lab)
        if (l.Visible && isOn(b.model, l, name, resource))
            return QPoint((l.Left + l.Width / 2) / 15, (l.Top + l.Height / 2) / 15);
    QTest::qFail(qPrintable(QStringLiteral("no label of %1 on %2").arg(name, resource)), __FILE__,
                 __LINE__);
    return {};
}

// The booking editor's own right press on a label, `inside` then acting in the editor.
void rightPress(ExamplePlanStation &s, const QString &name, const QString &resource,
                const std::function<void(EditorDialog &)> &inside) {
    Board &b = *s.main->board();
    const QPoint at = labelOf(b, name, resource);
    s.windows.then([inside](QDialog &d) {
        auto *w = qobject_cast<EditorDialog *>(&d);
        QVERIFY2(w, qPrintable(d.objectName()));
        insideALabelPress = true;
        inside(*w);
        insideALabelPress = false;
    });
    QTest::mousePress(&b, Qt::RightButton, {}, at);
    QTest::mouseRelease(&b, Qt::RightButton, {}, at);
    insideALabelPress = false;
}

// The value of `column` of the booking of `name` on `resource` as the board read it at its last
// drawing (the rows its labels open).
QVariant drawnValue(const Global_State &g, const QString &name, const QString &resource,
                    const QString &column) {
    const RecordsetPtr &rs = g.RS;
    if (!rs)
        return QStringLiteral("<no drawing>");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->value(QStringLiteral("Nom")).toString() == name &&
            rs->value(QStringLiteral("Resource")).toString() == resource)
            return rs->value(column);
    return QStringLiteral("<not drawn>");
}

// ---- The writes

void postedFromTheRegister(ExamplePlanStation &s) {
    InvoiceControl *w = waitingInvoiceOf(s, "Olsen Erik");
    QVERIFY(w);
    s.windows.then([&s](QDialog &d) {
        auto &e = static_cast<Invoice &>(d);
        payAndPost(s, e);
        press(*e.CdExit);
    });
    press(*w->cdOpen);
    press(*w->CdExit);
}

void deletedFromTheRegister(ExamplePlanStation &s) {
    InvoiceControl *w = waitingInvoiceOf(s, "Nguyen Linh");
    QVERIFY(w);
    s.windows.then([&s](QDialog &d) {
        auto &e = static_cast<Invoice &>(d);
        s.messages.answers.enqueue(MsgAnswer::Yes);
        press(*e.cmdDeleteInv);
    });
    press(*w->cdOpen);
    press(*w->CdExit);
}

void unpostedFromThePaidList(ExamplePlanStation &s) {
    chooseFromTheMenu(*s.main, "M_Paid");
    auto *list = shownWindow<InvoiceHistory>("InvoiceHistory");
    QVERIFY(list);
    pressLine(*list->lstInvoice, "Dubois Marc");
    press(*list->cdOpen);
    QVERIFY(QTest::qWaitFor([] {
        const Invoice *e = Invoice::openEditor();
        return e && e->Flg_Activated;
    }));
    Invoice &e = *Invoice::openEditor();
    press(*e.cmdUnpostInv);
    QVERIFY2(!e.Flg_Posted, qPrintable(QString::number(s.messages.ids().value(0))));
    press(*e.CdExit);
    QTRY_VERIFY(!Invoice::openEditor());
    press(*list->CdExit);
}

void firstInvoiceFromTheBookingEditor(ExamplePlanStation &s) {
    rightPress(s, "Keller Anna", "Suite 2", [&s](EditorDialog &w) {
        s.windows.then([](QDialog &d) {
            auto &e = static_cast<Invoice &>(d);
            firstLineSaved(e);
            press(*e.CdExit);
        });
        press(*w.CdInvoice);
        QVERIFY(!w.InvNb->text().isEmpty());
        press(*w.Annuler);
    });
}

void postedFromTheSplitEditor(ExamplePlanStation &s) {
    rightPress(s, "Garcia Lucia", "Luxe 4", [&s](EditorDialog &w) {
        s.windows.then([&s](QDialog &d) {
            auto &e = static_cast<Invoice &>(d);
            payAndPost(s, e);
            press(*e.CdExit);
        });
        press(*w.CdInvoice);
        press(*w.Annuler);
    });
}

// A remark typed for the booking on line `resource` of alarm list `kind`, the box left by Tab.
void remarkInTheAlarmWindow(ExamplePlanStation &s, int kind, const QString &resource) {
    s.windows.then([kind, resource](QDialog &d) {
        auto &w = static_cast<Alarm &>(d);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QListWidget *list = w.List_Alarm[std::size_t(kind)];
        const QList<QListWidgetItem *> found = list->findItems(resource, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
        QCOMPARE(w.frame.Resource->text(), resource);
        QTest::mouseClick(w.frame.Remarque->viewport(), Qt::LeftButton);
        w.frame.Remarque->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.frame.Remarque, " - late");
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        press(*w.OK);
    });
    chooseFromTheMenu(*s.main, "M_Alarm");
}

void remarkOfAnArrival(ExamplePlanStation &s) {
    remarkInTheAlarmWindow(s, Arrival, "Mini 3");
}

void remarkOfASplitPartLeaving(ExamplePlanStation &s) {
    remarkInTheAlarmWindow(s, Leaving, "Luxe 4");
}

// New booking (Ctrl+K), its customer list, Olsen Erik double-clicked and given an e-mail, Modify;
// the list and the new booking left by Exit.
void customerEditedInTheNewBookingsList(ExamplePlanStation &s) {
    s.windows.then([&s](QDialog &d) {
        auto &creer = static_cast<ReservationCreer &>(d);
        s.windows.then([&s](QDialog &d) {
            auto &list = static_cast<Customer &>(d);
            s.windows.then([](QDialog &d) {
                auto &editor = static_cast<CustomerUpdate &>(d);
                QCOMPARE(editor.Nom->text(), QStringLiteral("Olsen Erik"));
                QTest::mouseClick(editor.Email, Qt::LeftButton);
                QTest::keyClicks(editor.Email, "erik@example.no");
                press(*editor.OK);
            });
            const QList<QTableWidgetItem *> found =
                list.ListClient->findItems("Olsen Erik", Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            const QPoint at = list.ListClient->visualItemRect(found.first()).center();
            QTest::mouseClick(list.ListClient->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list.ListClient->viewport(), Qt::LeftButton, {}, at);
            press(*list.Sortir);
        });
        press(*creer.CustomerList);
        press(*creer.CdExit);
    });
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : s.main, Qt::Key_K, Qt::ControlModifier);
}

struct OwnWrite {
    const char *name;
    void (*write)(ExamplePlanStation &);
    const char *booking; // pressed afterwards
    const char *resource;
    const char *column; // that the write changed
    const char *shown;  // the resources its editor shows
    bool drawnAgain;    // the board drawn again as the window closed
};

const OwnWrite Writes[] = {
    {"register by period, a waiting invoice posted", postedFromTheRegister, "Olsen Erik", "Suite 1",
     "InvNb", "Suite 1", false},
    {"register by period, a waiting invoice deleted", deletedFromTheRegister, "Nguyen Linh",
     "Mini 3", "InvNb", "Mini 3", false},
    {"paid invoices, an invoice un-posted", unpostedFromThePaidList, "Dubois Marc", "Suite 2",
     "InvNb", "Suite 2", false},
    {"booking editor, its first invoice saved", firstInvoiceFromTheBookingEditor, "Keller Anna",
     "Suite 2", "InvNb", "Suite 2", true},
    {"split editor, its invoice posted, the other part pressed", postedFromTheSplitEditor,
     "Garcia Lucia", "Studio 5", "InvNb", "Luxe 4/Studio 5", true},
    {"alarm window, a remark", remarkOfAnArrival, "Nguyen Linh", "Mini 3", "Remarque", "Mini 3",
     false},
    {"alarm window, a split part's remark, the other part pressed", remarkOfASplitPartLeaving,
     "Garcia Lucia", "Studio 5", "Remarque", "Luxe 4/Studio 5", false},
    {"new booking's customer list, a customer edited", customerEditedInTheNewBookingsList,
     "Olsen Erik", "Suite 1", "Email", "Suite 1", true},
};

enum class Then { RightPress, NavigationOpen, Drag };

// A left drag of the label of `name` on `resource` three days to the right and one row down (up
// from the last row); the booking goes there, a part of a split booking keeping its dates.
// Says where it should have gone: the resource and the shift in days.
std::pair<QString, int> dragThreeDaysOn(ExamplePlanStation &s, const QString &name,
                                        const QString &resource, bool splitPart) {
    Board &b = *s.main->board();
    const QPoint from = labelOf(b, name, resource);
    const BoardModel &m = b.model;
    int row = 0;
    while (row < int(m.Res_Lib.size()) && m.Res_Lib[std::size_t(row)].Caption != resource)
        ++row;
    const bool last = row + 1 >= s.g.Nb_Res - s.g.r || row + 1 >= int(m.Res_Lib.size()) ||
                      m.Res_Lib[std::size_t(row + 1)].Caption.isEmpty();
    const int target = last ? row - 1 : row + 1;
    const QPoint to = from + QPoint(3 * s.g.PasH / 15, (target - row) * s.g.PasV / 15);
    QTest::mousePress(&b, Qt::LeftButton, {}, from);
    for (int k = 1; k <= 8; ++k)
        QTest::mouseMove(&b, from + (to - from) * k / 8);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, to);
    return {m.Res_Lib[std::size_t(target)].Caption, splitPart ? 0 : 3};
}

} // namespace

Q_DECLARE_METATYPE(Then)

class LabelsAfterOwnWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theNextPressOpensTheBooking_data() {
        QTest::addColumn<int>("write");
        QTest::addColumn<Then>("then");
        for (int i = 0; i < int(std::size(Writes)); ++i) {
            QTest::addRow("%s, its label", Writes[i].name) << i << Then::RightPress;
            QTest::addRow("%s, the navigation window's Open", Writes[i].name)
                << i << Then::NavigationOpen;
            QTest::addRow("%s, a drag of its label", Writes[i].name) << i << Then::Drag;
        }
    }
    void theNextPressOpensTheBooking() {
        QFETCH(int, write);
        QFETCH(Then, then);
        const OwnWrite &w = Writes[write];
        // The alarms of the day of arrival and of the day before leaving.
        ExamplePlanStation s([](StationFixture &f) {
            f.setIni(QStringLiteral("Alarm"), QStringLiteral("NbDays"),
                     QStringLiteral("1\\1\\0\\0\\"));
            f.setIni(QStringLiteral("Company"), QStringLiteral("HeaderType"), QStringLiteral("T"));
            // Posted invoices may be un-posted, invoices deleted.
            f.setIni(QStringLiteral("Security"), QStringLiteral("LockInvoice"),
                     QStringLiteral("N"));
            f.setIni(QStringLiteral("Security"), QStringLiteral("LockDelete"), QStringLiteral("N"));
            // A drag moves the dates too.
            f.setIni(QStringLiteral("Security"), QStringLiteral("LockDate"), QStringLiteral("N"));
            // The navigation windows in the menus.
            f.setIni(QStringLiteral("Remember"), QStringLiteral("Manual"), QStringLiteral("O"));
        });
        s.plan = s.g.DF_nom;
        QTRY_COMPARE(QApplication::activeWindow(), s.main);
        const QString name = QString::fromLatin1(w.booking);
        const QString resource = QString::fromLatin1(w.resource);
        const QString column = QString::fromLatin1(w.column);
        const auto stored = [&] {
            return s.scalar(QStringLiteral("SELECT %1 FROM Reservation WHERE Nom = ? AND "
                                           "Resource = ?")
                                .arg(column),
                            {name, resource});
        };
        const QVariant before = stored();
        QCOMPARE(drawnValue(s.g, name, resource, column), before);

        w.write(s);
        if (QTest::currentTestFailed())
            return;
        QStringList said;
        for (const MessageRecord &m : s.messages.shown)
            said << QString::number(m.id) + ": " + m.text;
        QVERIFY2(s.messages.ids().isEmpty() || s.messages.ids() == QList<int>{545} ||
                     s.messages.ids() == QList<int>{648},
                 qPrintable(said.join('\n')));
        const QVariant now = stored();
        QVERIFY2(now != before, qPrintable(now.toString()));
        // Written without drawing the board again, its label carries the row as read before; the
        // booking editors draw it again as they close.
        QCOMPARE(drawnValue(s.g, name, resource, column), w.drawnAgain ? now : before);
        s.messages.shown.clear();
        QVERIFY(!QApplication::activeModalWidget());

        if (then == Then::Drag) {
            // Moved as the plan holds it: its remark and invoice number as they are now.
            const QString row = "SELECT %1 FROM Reservation WHERE rowid = ?";
            const QVariant rowId = s.scalar(
                "SELECT rowid FROM Reservation WHERE Nom = ? AND Resource = ?", {name, resource});
            const auto values = [&] {
                return s
                    .scalar(row.arg("Nom || '|' || Date_Deb || '|' || Date_Fin || '|' || "
                                    "ifnull(Email, '') || '|' || ifnull(Remarque, '') || "
                                    "'|' || ifnull(InvNb, '') || '|' || Resource"),
                            {rowId})
                    .toString();
            };
            const QString held = values();
            const bool splitPart = s.scalar(row.arg("Split"), {rowId}).toString() != "0";
            const QDate from = s.scalar(row.arg("Date_Deb"), {rowId}).toDate();
            const QDate to = s.scalar(row.arg("Date_Fin"), {rowId}).toDate();
            const auto [room, days] = dragThreeDaysOn(s, name, resource, splitPart);
            QCOMPARE(s.messages.ids(), QList<int>{});
            QStringList expected = held.split('|');
            expected[1] = from.addDays(days).toString(Qt::ISODate);
            expected[2] = to.addDays(days).toString(Qt::ISODate);
            expected[6] = room;
            QCOMPARE(values(), expected.join('|'));
            // Drawn where it went (on a row it may share with another booking).
            QCOMPARE(drawnValue(s.g, name, room, "Date_Deb").toDate(), from.addDays(days));
            return;
        }

        // The editor opens on the booking as the plan holds it, its invoice number and remark
        // included.
        QString opened;
        const auto inside = [&](EditorDialog &e) {
            QStringList resources;
            for (int part = 0; part < e.variant.listPairs; ++part)
                resources << e.Resource[std::size_t(part)]->currentText();
            opened = QStringList{e.Nom->text(), resources.join(QLatin1Char('/')), e.InvNb->text(),
                                 e.Remarque->toPlainText()}
                         .join(QLatin1Char('|'));
            press(*e.Annuler);
        };
        if (then == Then::NavigationOpen) {
            chooseFromTheMenu(*s.main, "M_MnlBooking");
            auto *control = s.main->findChild<BookingControl *>();
            QVERIFY(control);
            control->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(control));
            Board &b = *s.main->board();
            // The navigation window marks the labels one after the other; its forward button
            // goes to the booking.
            const auto marked = [&] {
                const BoardLabel &r = b.model.Repere;
                return r.Visible && isOn(b.model, r, name, resource);
            };
            for (int step = 0; step < 40 && !marked(); ++step)
                press(*control->Avant);
            QVERIFY(marked());
            s.windows.then([&](QDialog &d) {
                auto *e = qobject_cast<EditorDialog *>(&d);
                QVERIFY2(e, qPrintable(d.objectName()));
                e->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(e));
                inside(*e);
            });
            press(*control->OpenB);
        } else {
            rightPress(s, name, resource, inside);
        }
        QCOMPARE(s.messages.ids(), QList<int>{});
        const QString invoice =
            s.scalar("SELECT ifnull(InvNb, '') FROM Reservation WHERE Nom = ? AND Resource = ?",
                     {name, resource})
                .toString();
        const QString remark =
            s.scalar("SELECT ifnull(Remarque, '') FROM Reservation WHERE Nom = ? AND "
                     "Resource = ?",
                     {name, resource})
                .toString()
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(opened, QStringList({name, QString::fromLatin1(w.shown), invoice, remark})
                             .join(QLatin1Char('|')));
    }

    // Tools > Purge, years later: every booking of the example ended before the limit. None is
    // drawn afterwards, and a right press where one was drawn finds an empty cell (the new
    // booking opens), never a booking gone.
    void thePurgeTakesItsBookingsOffTheBoard() {
        ExamplePlanStation s;
        s.plan = s.g.DF_nom;
        QTRY_COMPARE(QApplication::activeWindow(), s.main);
        Board &b = *s.main->board();
        const QPoint olsen = labelOf(b, "Olsen Erik", "Suite 1");
        s.clock.set(QDateTime(QDate(2030, 1, 10), QTime(12, 0)));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        chooseFromTheMenu(*s.main, "M_Purge");
        QCOMPARE(s.messages.ids(), (QList<int>{287, 320}));
        QCOMPARE(s.scalar("SELECT count(*) FROM Reservation").toInt(), 0);
        QStringList drawn;
        for (const BoardLabel &l : b.model.Lab)
            if (l.Visible)
                drawn << l.Caption;
        QCOMPARE(drawn, QStringList{});
        s.messages.shown.clear();
        s.windows.then([](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("ReservationCreer"));
            static_cast<ReservationCreer &>(d).CdExit->click();
        });
        QTest::mousePress(&b, Qt::RightButton, {}, olsen);
        QTest::mouseRelease(&b, Qt::RightButton, {}, olsen);
        QCOMPARE(s.messages.ids(), QList<int>{});
    }
};

QDL_TEST(LabelsAfterOwnWrites)
#include "tst_LabelsAfterOwnWrites.moc"
