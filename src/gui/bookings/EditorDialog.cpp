/*
 * Shared base of the booking editors. The constructor builds the calendar frames, period labels,
 * invoice frame, group button with its rectangle and the closing buttons, and sets their captions.
 * Subclasses place these with bookingColumn, groupButtonLayout and closingButtons, fill them with
 * loadShared, and create their calendars with makeCalendar. A save ends in written, which accepts,
 * or in writeFailed; planChanged_ records that the plan may differ from what the board showed.
 */
#include "gui/bookings/EditorDialog.h"

#include "core/bookings/GroupDates.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/customers/EditorBoxes.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

EditorDialog::EditorDialog(Global_State &state, BookingWindow window, QWidget *parent)
    : BookingDialog(state, window, parent) {
    Lib_Custom = makeLabel(this, "Lib_Custom");
    PicCalF = framedPicture(this, FrFrom, "FrFrom", "PicCalF");
    PicCalT = framedPicture(this, FrTo, "FrTo", "PicCalT");
    FirstDate = makeLabel(this, "FirstDate");
    LastDate = makeLabel(this, "LastDate");
    LastDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frmInvoice = new QGroupBox(this);
    frmInvoice->setObjectName(QStringLiteral("frmInvoice"));
    InvNb = makeLineEdit(frmInvoice, "InvNb", 12);
    // The number is only shown and comes back from the invoice editor, so the box is read-only and
    // skipped by keyboard focus.
    InvNb->setReadOnly(true);
    // An invoice number is short: the box leaves the width to the booking's fields.
    InvNb->setMinimumWidth(InvNb->fontMetrics().averageCharWidth() * 14);
    InvNb->setFocusPolicy(Qt::NoFocus);
    CdInvoice = makeButton(frmInvoice, "CdInvoice");
    auto *invoice = new QHBoxLayout(frmInvoice);
    invoice->addWidget(InvNb);
    invoice->addWidget(CdInvoice);
    RecForTheGroup = new QFrame(this);
    RecForTheGroup->setObjectName(QStringLiteral("RecForTheGroup"));
    RecForTheGroup->setFrameShape(QFrame::Box);
    // The frame keeps its place while hidden, so showing it for a group member does not shift the
    // layout around the group button.
    QSizePolicy keepPlace = RecForTheGroup->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    RecForTheGroup->setSizePolicy(keepPlace);
    cmdGroup = makeButton(this, "cmdGroup");
    Modify = makeButton(this, "Modify");
    Modify->setDefault(true);
    Supprimer = makeButton(this, "Supprimer");
    Annuler = makeButton(this, "Annuler");

    // A remark of a few lines; the scroll bar shows the rest.
    Remarque->setFixedHeight(Remarque->fontMetrics().lineSpacing() * 6 + 12);

    const int lg = g.Id_Lg;
    Lib_Custom->setText(Res_Text(276 + lg));
    FrFrom->setTitle(Res_Text(296 + lg));
    FrTo->setTitle(Res_Text(369 + lg));
    frmInvoice->setTitle(Res_Text(396 + lg));
    CdInvoice->setText(Res_Text(191 + lg));
    Modify->setText(Res_Text(391 + lg));
    Supprimer->setText(Res_Text(168 + lg));
    Annuler->setText(Res_Text(171 + lg));

    connect(cmdGroup, &QPushButton::clicked, this, &EditorDialog::cmdGroup_Click);
    connect(CdInvoice, &QPushButton::clicked, this, [this] { CdInvoice_Click(); });
    connect(Annuler, &QPushButton::clicked, this, &EditorDialog::Annuler_Click);
}

void EditorDialog::loadShared(const Current_Booking &b) {
    const int lg = g.Id_Lg;
    // Any non-zero group number marks a member; it chooses the group button's caption and shows
    // the rectangle.
    const bool member = b.GroupNb_L != 0;
    cmdGroup->setText(Res_Text((member ? 490 : 734) + lg));
    RecForTheGroup->setVisible(member);
    setBoxText(Nom, b.Nom_L);
    setBoxText(Email, b.Email_L);
    HowMany->setText(QString::number(b.HowMany_L));
    setRemarkText(b.Rem_L);
    InvNb->setText(b.InvNb_L);
    paintSwatches();
    setChosenColor(b.Color_L);
}

clsCalendar *EditorDialog::makeCalendar(PictureBox *box, int type, const QDate &last,
                                        const QDate &day, const std::function<void()> &clicked) {
    auto *c = new clsCalendar(g, this);
    c->setPictureBox(box);
    c->SetType(type);
    c->SetDateTo(last);
    c->SetDate(day);
    connect(c, &clsCalendar::DateClicked, this, clicked);
    return c;
}

QLayout *EditorDialog::groupButtonLayout() {
    // The rectangle lies under the button, a little larger, in the same cell.
    auto *cell = new QGridLayout;
    const QSize button = cmdGroup->sizeHint();
    // Ten pixels more than the button's size hint leaves a five-pixel border on each side once the
    // button is centred in the cell; for example, a 90×24 button gets a 100×34 rectangle.
    RecForTheGroup->setMinimumSize(button + QSize(10, 10));
    cell->addWidget(RecForTheGroup, 0, 0);
    cell->addWidget(cmdGroup, 0, 0, Qt::AlignCenter);
    // Raised so the button is drawn over the rectangle that shares its cell.
    cmdGroup->raise();
    return cell;
}

QVBoxLayout *EditorDialog::bookingColumn(QLayout *fields, FieldsWidth width) {
    auto *book = new QVBoxLayout(FrBook);
    book->addLayout(fields);
    book->addWidget(cmdSendEmail, 0, Qt::AlignLeft);
    auto *blackList = new QHBoxLayout(FrBL);
    blackList->addWidget(BlackList);
    blackList->addWidget(PutBlackList);
    // A narrow column stacks the black-list and invoice frames; any other width puts them side by
    // side.
    QBoxLayout *lower =
        width == FieldsWidth::Narrow ? static_cast<QBoxLayout *>(new QVBoxLayout) : new QHBoxLayout;
    lower->addWidget(FrBL);
    lower->addWidget(frmInvoice);
    auto *column = new QVBoxLayout;
    column->addWidget(FrBook);
    column->addLayout(lower);
    return column;
}

QHBoxLayout *EditorDialog::closingButtons(QPushButton *extra) {
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(extra);
    buttons->addWidget(Modify);
    buttons->addWidget(Supprimer);
    buttons->addWidget(Annuler);
    return buttons;
}

void EditorDialog::writeFailed(const BookingOutcome &outcome) {
    showBookingOutcome(outcome, g.Id_Lg);
    // After the message, RowChanged closes the dialog as rejected. ResourceGone keeps it open and
    // reads the lists again, naming the vanished resources only when that reading succeeded. Any
    // other result only shows the message.
    if (outcome.result == BookingResult::RowChanged) {
        planChanged_ = true; // another station's change: the board shows it
        reject();
    } else if (outcome.result == BookingResult::ResourceGone) {
        // For the user to choose another, what was typed kept.
        const ListsReadAgain again = readListsAgain();
        if (again.read)
            sayResourcesGone(again.gone, outcome.insert);
    }
}

void EditorDialog::written(const Current_Booking &b) {
    // Only the Current_Booking part of the global state is overwritten; its other fields stay as
    // they were.
    static_cast<Current_Booking &>(g) = b;
    planChanged_ = true;
    accept();
}

void EditorDialog::cmdGroup_Click() {
    // The request for the group editor is left in OpenGroup, and the dialog closes as rejected so
    // that its caller can act on it.
    g.OpenGroup = true;
    reject();
}

void EditorDialog::Annuler_Click() {
    Leave_Click();
}

void EditorDialog::Check_GroupDates() {
    const GroupDatesCheck check = qdl::Check_GroupDates(
        g.Cnt_DB, g.GroupNb_L, g.Param_CheckGroupDate, CalF->GetDate(), CalT->GetDate());
    // A failed check only shows its outcome; the calendars stay as they were.
    if (!check.outcome) {
        showBookingOutcome(check.outcome, g.Id_Lg);
        return;
    }
    // The question is skipped when the check has nothing to ask or the dialog cannot hold the
    // group's dates. No, which is the default answer, also leaves the dates unchanged.
    if (!check.ask || !canTakeGroupDates(check) ||
        msgBox(GroupDatesMessage::GroupDateQuestion, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo,
               MsgAnswer::No) != MsgAnswer::Yes)
        return;
    const GroupDatesAnswer taken = groupDatesTaken(check);
    // Flg_Changed is only raised here, never cleared, so an earlier change survives a take that
    // changed nothing.
    Flg_Changed = Flg_Changed || taken.changed;
    CalF->SetDate(taken.start);
    CalT->SetDate(taken.end);
    countDays();
}

} // namespace qdl
