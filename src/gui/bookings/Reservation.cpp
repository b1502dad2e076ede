/*
 * The booking editor window. The constructor arranges the booking column on the left and the
 * calendars, period row, resource and buttons on the right, then Form_Load fills everything from
 * the current booking in the global state. Modify, Split and Delete each call one booking writer
 * and end in written or writeFailed. The invoice button opens the invoice editor on the values
 * shown.
 */
#include "gui/bookings/Reservation.h"

#include "gui/invoice/InvoiceOpening.h"

#include "core/bookings/BookingWriters.h"
#include "core/bookings/SplitBooking.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/Trous.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/customers/EditorBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

Reservation::Reservation(Global_State &state, QWidget *parent)
    : EditorDialog(state, BookingWindow::Editor, parent) {
    Bloc = new QCheckBox(this);
    Bloc->setObjectName(QStringLiteral("Bloc"));
    Lib_nbjour = makeLabel(this, "Lib_nbjour");
    NB_Jour = countBox(this, "NB_Jour", 6);
    Split = makeButton(this, "Split");

    // The booking's fields on the left, the period, the resource and the buttons on the right.
    QVBoxLayout *left = bookingColumn(layOutFields(Bloc, Lib_Custom));
    left->addStretch();
    layOutSwatches();

    layoutLists(0)->addWidget(Holes[0], 1, 2);
    QHBoxLayout *buttons = closingButtons(Split);
    buttons->insertLayout(0, groupButtonLayout());
    auto *right = new QVBoxLayout;
    right->addLayout(calendarPair(FrFrom, FrTo));
    right->addLayout(periodRow(FirstDate, Lib_nbjour, NB_Jour, LastDate));
    right->addWidget(FrResource[0]);
    right->addWidget(Lib_Color);
    right->addStretch();
    right->addLayout(buttons);

    layoutColumns(left, right);

    connect(Modify, &QPushButton::clicked, this, &Reservation::Modify_Click);
    connect(Supprimer, &QPushButton::clicked, this, &Reservation::Supprimer_Click);
    connect(Split, &QPushButton::clicked, this, &Reservation::Split_Click);

    Form_Load();
}

void Reservation::Form_Load() {
    const int lg = g.Id_Lg;
    Bloc->setText(Res_Text(181 + lg));
    Lib_nbjour->setText(Res_Text(310 + lg));
    Split->setText(Res_Text(211 + lg));

    loadShared(g);
    Bloc->setChecked(g.Bloc_L);

    // The start may go up to the day before the board's last date and the end up to the last date,
    // so any start accepted from a click leaves at least one day before the end's limit.
    CalF = makeCalendar(PicCalF, 1, g.LastDate.addDays(-1), g.DD_L, [this] { CalF_DateClicked(); });
    CalT = makeCalendar(PicCalT, 2, g.LastDate, g.DF_L, [this] { CalT_DateClicked(); });
    // A booking that starts before the board's first date can keep its start.
    const QDate earliest = std::min(CalF->GetDate(), g.FirstDate);
    FirstDate->setText(shortDate(earliest));
    CalF->SetDateFrom(earliest);
    CalT->SetDateFrom(earliest.addDays(1));
    LastDate->setText(shortDate(g.LastDate));
    countDays();

    Load_Combo();
    // Cleared after loading, so the values just loaded count as unchanged.
    Flg_Changed = false;
}

int Reservation::days() const {
    // Days from start to end: 10 to 13 May gives 3, equal dates give 0, and an end before the
    // start gives a negative count.
    return int(CalF->GetDate().daysTo(CalT->GetDate()));
}

void Reservation::countDays() {
    NB_Jour->setText(QString::number(days()));
}

void Reservation::CalF_DateClicked() {
    Flg_Changed = true;
    countDays();
}

void Reservation::CalT_DateClicked() {
    // Both calendars mark the dialog changed and recount the days in the same way.
    CalF_DateClicked();
}

FreeResourceRequest Reservation::freeResourceRequest(int From_Form) const {
    // The base request, with its period taken from the calendars as shown rather than as read.
    FreeResourceRequest r = BookingDialog::freeResourceRequest(From_Form);
    r.from = CalF->GetDate();
    r.to = CalT->GetDate();
    return r;
}

std::optional<Current_Booking> Reservation::edited() {
    const std::optional<int> persons = typedPersons();
    if (!persons)
        return std::nullopt;
    Current_Booking b = g; // the split code, group kind, group number and row as read
    b.Res_L = Resource[0]->currentText();
    b.Nom_L = Nom->text();
    b.Color_L = chosenColor();
    b.HowMany_L = *persons;
    b.Rem_L = remarkText();
    b.Email_L = Email->text();
    b.InvNb_L = InvNb->text();
    b.DD_L = CalF->GetDate();
    b.DF_L = CalT->GetDate();
    b.Bloc_L = Bloc->isChecked();
    return b;
}

void Reservation::Modify_Click() {
    const int lg = g.Id_Lg;
    // A resource list the plan did not give is read first: the booking's own resource.
    if (!listsReadForSave())
        return;
    // The group check runs before the date test, so dates taken from the group are the ones
    // tested.
    Check_GroupDates();
    // A zero or negative count, such as an end equal to the start, is refused with a message.
    if (days() <= 0) {
        msgBox(BookingMessage::BadDates, lg, MsgIcon::Information);
        return;
    }
    if (Nom->text().isEmpty()) {
        msgBox(SplitMessage::EmptyName, lg, MsgIcon::Critical);
        Nom->setFocus();
        return;
    }
    std::optional<Current_Booking> b = edited();
    // edited has already told the user why the persons could not be stored.
    if (!b)
        return;
    const BookingOutcome outcome = MAJ_Reservation(g.Cnt_DB, *b);
    if (!outcome) {
        writeFailed(outcome);
        return;
    }
    written(*b);
}

void Reservation::Supprimer_Click() {
    if (msgBox(SplitMessage::ConfirmDelete, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo,
               MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // The row and, when no other booking carries its number, its invoice: one transaction.
    Current_Booking b = g;
    // The booking deleted is the one read into the global state, not the dialog's edits.
    const BookingOutcome outcome = Supprimer_Reservation(g.Cnt_DB, b);
    if (!outcome) {
        writeFailed(outcome);
        return;
    }
    hide();
    written(b);
}

void Reservation::CdInvoice_Click() {
    // The invoice shows the booking's resource.
    if (!listsReadForWindow())
        return;
    // The request is built from the dialog's current values, so edits that are not yet saved
    // appear on the invoice.
    InvoiceRequest r = invoiceRequest(g.Color_L, InvNb, &g.Row_L);
    r.kind = InvoiceRequest::Kind::Booking;
    r.Remark = Remarque->toPlainText();
    r.DtFrom = CalF->GetDate();
    r.DtTo = CalT->GetDate();
    r.Days = NB_Jour->text();
    r.Resource = Resource[0]->currentText();
    openInvoiceEditor(g, r, this);
    // Copied back so that the current booking carries the number the invoice editor left in InvNb,
    // even if the dialog is then left without saving.
    g.InvNb_L = InvNb->text();
}

void Reservation::Split_Click() {
    if (!listsReadForSave())
        return;
    Check_GroupDates();
    // Splitting needs at least two days, one for each part: 10 to 11 May (1 day) is refused, while
    // 10 to 12 May passes.
    if (days() < 2) {
        msgBox(SplitMessage::OneDay, g.Id_Lg, MsgIcon::Information);
        return;
    }
    std::optional<Current_Booking> b = edited();
    if (!b)
        return;
    // Part 1 rewritten into the row, part 2 added: one transaction.
    const BookingOutcome outcome = splitBooking(g.Cnt_DB, *b);
    if (!outcome) {
        writeFailed(outcome);
        return;
    }
    written(*b);
}

} // namespace qdl
