/*
 * Builds and drives the split-booking editor: the constructor creates the split calendar, the lock
 * boxes and the day counts and lays them out with the shared booking widgets, then Form_Load
 * copies the stored form into the controls. showEvent runs Form_Activate once to set each
 * calendar's earliest date, and childWindowClosed runs it again after the invoice editor. Modify
 * and Merge read the lists, check the dates, gather the controls into a SplitBookingForm through
 * shown() and pass it to the core save or merge call, and written() then receives the resulting
 * booking. Delete works from form_ as loaded.
 */
#include "gui/bookings/ReservationSplit.h"

#include "gui/invoice/InvoiceOpening.h"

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

ReservationSplit::ReservationSplit(Global_State &state, const SplitPartner &partner,
                                   QWidget *parent)
    : EditorDialog(state, BookingWindow::Split, parent), partner_(partner) {
    // The object names Bloc(0) and Bloc(1) tell the two lock boxes apart; index 0 is the booking's
    // part 1.
    for (int part = 0; part < 2; ++part) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Bloc(%1)").arg(part));
        Bloc[std::size_t(part)] = box;
    }
    PicCalS = framedPicture(this, Frame1, "Frame1", "PicCalS");
    Lib_nbjour1 = makeLabel(this, "Lib_nbjour1");
    NB_Jour1 = countBox(this, "NB_Jour1", 6);
    Lib_nbjour2 = makeLabel(this, "Lib_nbjour2");
    NB_Jour2 = countBox(this, "NB_Jour2", 6);
    Merge = makeButton(this, "Merge");

    // The booking's fields on the left, in a narrow column; the three calendars, the two parts
    // and the buttons on the right: the dialog keeps to the width of a 1024-pixel screen.
    QVBoxLayout *left =
        bookingColumn(layOutFields(nullptr, Lib_Custom, FieldsWidth::Narrow), FieldsWidth::Narrow);
    left->addLayout(groupButtonLayout());
    layOutSwatches();
    left->addStretch();

    auto *calendars = new QGridLayout;
    // The split calendar's frame has no title: the three boxes are aligned on their bottoms.
    calendars->addWidget(FrFrom, 0, 0, Qt::AlignBottom);
    calendars->addWidget(Frame1, 0, 1, Qt::AlignBottom);
    calendars->addWidget(FrTo, 0, 2, Qt::AlignBottom);
    // Under the calendars: the earliest start and part 1's days, part 2's days and the last date.
    auto *count1 = new QHBoxLayout;
    count1->addWidget(FirstDate);
    count1->addStretch();
    count1->addWidget(Lib_nbjour1);
    count1->addWidget(NB_Jour1);
    auto *count2 = new QHBoxLayout;
    count2->addWidget(Lib_nbjour2);
    count2->addWidget(NB_Jour2);
    count2->addStretch();
    count2->addWidget(LastDate);
    calendars->addLayout(count1, 1, 0);
    calendars->addLayout(count2, 1, 2);
    auto *parts = new QHBoxLayout;
    for (int part = 0; part < 2; ++part) {
        const auto p = std::size_t(part);
        QGridLayout *grid = layoutLists(part);
        grid->addWidget(Bloc[p], 2, 0);
        grid->addWidget(Holes[p], 2, 1, Qt::AlignRight);
        parts->addWidget(FrResource[p]);
    }
    QHBoxLayout *buttons = closingButtons(Merge);
    buttons->insertWidget(0, Holes[2]);
    auto *right = new QVBoxLayout;
    right->addLayout(calendars);
    right->addLayout(parts);
    right->addWidget(Lib_Color);
    right->addStretch();
    right->addLayout(buttons);

    layoutColumns(left, right);

    connect(Modify, &QPushButton::clicked, this, &ReservationSplit::Modify_Click);
    connect(Merge, &QPushButton::clicked, this, &ReservationSplit::Merge_Click);
    connect(Supprimer, &QPushButton::clicked, this, &ReservationSplit::Supprimer_Click);

    Form_Load();
}

void ReservationSplit::Form_Load() {
    const int lg = g.Id_Lg;
    // Each text is the resource string at its base index plus the language offset g.Id_Lg; both
    // day-count labels share one string.
    Bloc[0]->setText(Res_Text(181 + lg));
    Bloc[1]->setText(Res_Text(414 + lg));
    Lib_nbjour1->setText(Res_Text(310 + lg));
    Lib_nbjour2->setText(Res_Text(310 + lg));
    Merge->setText(Res_Text(186 + lg));

    // form_ holds both rows as loaded; shown() starts from a copy of it, so fields the dialog
    // never edits are written back unchanged.
    form_ = splitFormOf(g, partner_.other);
    loadShared(g);

    // Each calendar's last date leaves one day for every later part: with g.LastDate on the 31st,
    // the start can reach the 29th, the split the 30th and the end the 31st.
    CalF = makeCalendar(PicCalF, 1, g.LastDate.addDays(-2), form_.start,
                        [this] { CalF_DateClicked(); });
    CalS = makeCalendar(PicCalS, 2, g.LastDate.addDays(-1), form_.split,
                        [this] { CalS_DateClicked(); });
    CalT = makeCalendar(PicCalT, 3, g.LastDate, form_.end, [this] { CalT_DateClicked(); });

    fillLists(Unlisted::FirstCategory);
    for (int part = 0; part < 2; ++part)
        Bloc[std::size_t(part)]->setChecked(form_.locked.at(std::size_t(part)));
    countDays();
    // Loading set the calendars, lists and boxes; clearing the flag afterwards keeps those changes
    // from counting as the user's edits.
    Flg_Changed = false;
}

bool ReservationSplit::fillLists(Unlisted unlisted) {
    for (QComboBox *list : Category) {
        // The blocker keeps the clearing and refilling from firing the list's index-change
        // handling; index -1 leaves no category chosen until chooseOwnResource picks one.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const QString &name : g.Category_Name)
            list->addItem(name);
        list->setCurrentIndex(-1);
    }
    // Each part's own resource with its category; resources the plan did not give choose
    // nothing: the lists stay empty.
    if (!readResources())
        return false;
    // The call stands before && so that both parts are chosen even after one fails; the result is
    // true only when both succeed.
    bool chosen = true;
    // The second part first, so that the first part the plan no longer lists keeps the focus.
    for (int part = 1; part >= 0; --part)
        chosen = chooseOwnResource(part, form_.resource.at(std::size_t(part)), unlisted) && chosen;
    return chosen;
}

void ReservationSplit::showEvent(QShowEvent *event) {
    EditorDialog::showEvent(event);
    // Only the first show activates; windows opened from the dialog re-activate through
    // childWindowClosed instead.
    if (!shownOnce_) {
        shownOnce_ = true;
        Form_Activate();
    }
}

void ReservationSplit::Form_Activate() {
    ++activations_;
    const QDate start = CalF->GetDate();
    // A booking that starts before the plan's first date keeps its own start selectable: with
    // g.FirstDate on 1 March and the start on 25 February, the start calendar opens from 25
    // February, the split from the 26th and the end from the 27th, so each later part keeps at
    // least one day.
    const QDate earliest = start < g.FirstDate ? start : g.FirstDate;
    FirstDate->setText(shortDate(earliest));
    CalF->SetDateFrom(earliest);
    CalS->SetDateFrom(earliest.addDays(1));
    CalT->SetDateFrom(earliest.addDays(2));
    LastDate->setText(shortDate(g.LastDate));
}

void ReservationSplit::countDays() {
    // Both counts are plain day differences, with the split day ending part 1 and starting part 2:
    // start on the 1st, split on the 4th and end on the 9th give 3 and 5. They turn negative when
    // the dates are out of order.
    NB_Jour1->setText(QString::number(CalF->GetDate().daysTo(CalS->GetDate())));
    NB_Jour2->setText(QString::number(CalS->GetDate().daysTo(CalT->GetDate())));
}

void ReservationSplit::CalF_DateClicked() {
    // Each of the three calendars marks the form changed and recounts both parts.
    Flg_Changed = true;
    countDays();
}

void ReservationSplit::CalS_DateClicked() {
    CalF_DateClicked();
}

void ReservationSplit::CalT_DateClicked() {
    CalF_DateClicked();
}

FreeResourceRequest ReservationSplit::freeResourceRequest(int From_Form) const {
    // The search window's period and resource follow the mode: mode 3 looks at part 1 (start to
    // split, part 1's resource), mode 4 at part 2 (split to end, part 2's resource), and every
    // other mode at the whole stay with part 1's resource.
    FreeResourceRequest r = BookingDialog::freeResourceRequest(From_Form);
    r.from = From_Form == 4 ? CalS->GetDate() : CalF->GetDate();
    r.to = From_Form == 3 ? CalS->GetDate() : CalT->GetDate();
    r.resource = From_Form == 4 ? Resource[1]->currentText() : Resource[0]->currentText();
    return r;
}

std::optional<SplitBookingForm> ReservationSplit::shown() {
    const std::optional<int> persons = typedPersons();
    if (!persons)
        return std::nullopt;
    // The copy keeps both rows' identities; only the fields below are taken from the controls.
    SplitBookingForm form = form_;
    form.clicked.Nom_L = Nom->text();
    form.clicked.Color_L = chosenColor();
    form.clicked.Rem_L = remarkText();
    form.clicked.Email_L = Email->text();
    form.clicked.HowMany_L = *persons;
    form.clicked.InvNb_L = InvNb->text();
    for (std::size_t p = 0; p < 2; ++p) {
        form.resource[p] = Resource[p]->currentText();
        form.locked[p] = Bloc[p]->isChecked();
    }
    form.start = CalF->GetDate();
    form.split = CalS->GetDate();
    form.end = CalT->GetDate();
    return form;
}

bool ReservationSplit::partnerConfirmed() {
    if (!partner_.ambiguous())
        return true;
    // Names the other part by its resource and dates so the user can tell which booking would be
    // affected; the default answer No cancels.
    const QString where = QStringLiteral("%1 (%2 - %3)")
                              .arg(partner_.other.Res_L, shortDate(partner_.other.DD_L),
                                   shortDate(partner_.other.DF_L));
    return msgBox(SplitMessage::AmbiguousPartner, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::YesNo,
                  MsgAnswer::No, where) == MsgAnswer::Yes;
}

bool ReservationSplit::canTakeGroupDates(const GroupDatesCheck &check) const {
    return splitDayInside(CalS->GetDate(), check.groupStart, check.groupEnd);
}

void ReservationSplit::Modify_Click() {
    const int lg = g.Id_Lg;
    // Resource lists the plan did not give are read first: each part's own resource.
    if (!listsReadForSave())
        return;
    // Check_GroupDates comes before the day check, so any group dates it takes are the ones
    // measured.
    Check_GroupDates();
    // Each part needs at least one day: the split must lie after the start and before the end.
    if (CalF->GetDate().daysTo(CalS->GetDate()) < 1 ||
        CalS->GetDate().daysTo(CalT->GetDate()) < 1) {
        msgBox(SplitMessage::BadDates, lg, MsgIcon::Critical);
        return;
    }
    if (Nom->text().isEmpty()) {
        msgBox(SplitMessage::EmptyName, lg, MsgIcon::Critical);
        Nom->setFocus();
        return;
    }
    std::optional<SplitBookingForm> form = shown();
    if (!form)
        return;
    // On failure writeFailed reports it and the dialog stays open with its values.
    const BookingOutcome outcome = saveSplitBooking(g.Cnt_DB, *form);
    if (!outcome) {
        writeFailed(outcome);
        return;
    }
    // written receives the chosen part's row as saved, derived from the same form.
    written(splitSaveRowsOf(*form).clicked);
}

void ReservationSplit::Merge_Click() {
    const int lg = g.Id_Lg;
    // The merged booking takes part 1's resource from its list.
    if (!listsReadForSave())
        return;
    // Both confirmations come before any check, so a No leaves the dialog and its dates untouched.
    if (msgBox(SplitMessage::ConfirmMerge, lg, MsgIcon::Question, MsgButtons::YesNo,
               MsgAnswer::No) != MsgAnswer::Yes)
        return;
    if (!partnerConfirmed())
        return;
    Check_GroupDates();
    if (CalF->GetDate().daysTo(CalS->GetDate()) < 1 ||
        CalS->GetDate().daysTo(CalT->GetDate()) < 1) {
        msgBox(SplitMessage::MergeDates, lg, MsgIcon::Critical);
        return;
    }
    std::optional<SplitBookingForm> form = shown();
    if (!form)
        return;
    Current_Booking merged;
    // mergeSplitBooking fills merged with the booking as a single row; that row, not form_, is
    // what written receives.
    const BookingOutcome outcome = mergeSplitBooking(g.Cnt_DB, *form, &merged);
    if (!outcome) {
        writeFailed(outcome);
        return;
    }
    written(merged);
}

void ReservationSplit::CdInvoice_Click() {
    // The invoice shows each part's resource.
    if (!listsReadForWindow())
        return;
    // Part 1 and part 2 as the calendars show them; the number goes to both rows.
    const int first = form_.clickedPart() == 0 ? 0 : 1;
    RowIdentity *part1 = first == 0 ? &form_.clicked.Row_L : &form_.otherRow;
    RowIdentity *part2 = first == 0 ? &form_.otherRow : &form_.clicked.Row_L;
    // The callback records a number the invoice receives in form_'s clicked row.
    InvoiceRequest r = invoiceRequest(g.Color_L, InvNb, part1, part2,
                                      [this](const QString &n) { form_.clicked.InvNb_L = n; });
    r.kind = InvoiceRequest::Kind::Split;
    r.Remark = Remarque->toPlainText();
    // Part 1 runs from start to split and part 2 from split to end; the day counts are taken from
    // the boxes as shown.
    r.DtFrom = CalF->GetDate();
    r.DtTo = CalS->GetDate();
    r.Days = NB_Jour1->text();
    r.Resource = Resource[0]->currentText();
    r.DtFromS = CalS->GetDate();
    r.DtToS = CalT->GetDate();
    r.DaysS = NB_Jour2->text();
    r.ResourceS = Resource[1]->currentText();
    openInvoiceEditor(g, r, this);
    // Runs after the editor returns, setting the earliest dates again from the start calendar.
    childWindowClosed();
}

void ReservationSplit::Supprimer_Click() {
    if (msgBox(SplitMessage::ConfirmDelete, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo,
               MsgAnswer::No) != MsgAnswer::Yes)
        return;
    if (!partnerConfirmed())
        return;
    // Both rows and, when no other booking carries its number, their invoice.
    SplitBookingForm form = form_;
    // Delete uses form_ as loaded, not the controls, so edits made in the dialog do not change
    // which rows are removed.
    const BookingOutcome outcome = deleteSplitBooking(g.Cnt_DB, form);
    if (!outcome) {
        writeFailed(outcome);
        return;
    }
    // The dialog hides before written is told; the booking passed on is copied from g with Row_L
    // cleared.
    hide();
    Current_Booking gone = g;
    gone.Row_L.clear();
    written(gone);
}

} // namespace qdl
