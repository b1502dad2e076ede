#include "gui/bookings/ReservationCreer.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/NewBooking.h"
#include "core/customers/BlackListStore.h"
#include "core/customers/CustomerEntries.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/Trous.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/customers/WriteMessages.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qdl {

ReservationCreer::ReservationCreer(Global_State &state, QWidget *parent)
    : BookingDialog(state, BookingWindow::NewBooking, parent) {
    optCustomer = new QRadioButton(this);
    optCustomer->setObjectName(QStringLiteral("optCustomer"));
    optCustomer->setChecked(true);
    optAgent = new QRadioButton(this);
    optAgent->setObjectName(QStringLiteral("optAgent"));
    CustomerList = makeButton(this, "CustomerList");
    AgentList = makeButton(this, "AgentList");
    Bloc = new QCheckBox(this);
    Bloc->setObjectName(QStringLiteral("Bloc"));
    PicCalF = framedPicture(this, FrFrom, "FrFrom", "PicCalF");
    PicCalT = framedPicture(this, FrTo, "FrTo", "PicCalT");
    Lib_nbjour = makeLabel(this, "Lib_nbjour");
    NB_Jour = countBox(this, "NB_Jour", 6);
    FirstDate = makeLabel(this, "FirstDate");
    LastDate = makeLabel(this, "LastDate");
    LastDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNbAvailable = makeLabel(this, "lblNbAvailable");
    NbAvailable = countBox(this, "NbAvailable", 6);
    lblNbRequested = makeLabel(this, "lblNbRequested");
    NbRequested = numberBox(this, "NbRequested", 5);
    const auto spinButton = [this](const char *name, Qt::ArrowType arrow) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, NbRequested->sizeHint().height() / 2);
        return b;
    };
    UpRequested = spinButton("UpRequested", Qt::UpArrow);
    DownRequested = spinButton("DownRequested", Qt::DownArrow);
    Create = makeButton(this, "Create");
    Create->setDefault(true);
    CdExit = makeButton(this, "CdExit");

    // The booking's fields on the left, the period and the resources on the right.
    auto *kind = new QHBoxLayout;
    kind->addWidget(optCustomer);
    kind->addWidget(optAgent);
    kind->addStretch();
    QGridLayout *fields = layOutFields(Bloc);
    auto *lists = new QHBoxLayout;
    lists->addWidget(CustomerList);
    lists->addWidget(AgentList);
    auto *more = new QHBoxLayout;
    more->addWidget(BlackList);
    more->addWidget(cmdSendEmail);
    auto *book = new QVBoxLayout(FrBook);
    book->addLayout(kind);
    book->addLayout(fields);
    book->addLayout(lists);
    book->addLayout(more);
    layOutSwatches();
    auto *left = new QVBoxLayout;
    left->addWidget(FrBook);
    left->addWidget(Lib_Color);
    left->addStretch();

    QGridLayout *resources = layoutLists(0);
    resources->addWidget(Holes[0], 1, 2);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(lblNbAvailable);
    numbers->addWidget(NbAvailable);
    numbers->addSpacing(20);
    numbers->addWidget(lblNbRequested);
    numbers->addWidget(NbRequested);
    auto *spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(UpRequested);
    spin->addWidget(DownRequested);
    numbers->addLayout(spin);
    numbers->addStretch();
    resources->addLayout(numbers, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Create);
    buttons->addWidget(CdExit);
    auto *right = new QVBoxLayout;
    right->addLayout(calendarPair(FrFrom, FrTo));
    right->addLayout(periodRow(FirstDate, Lib_nbjour, NB_Jour, LastDate));
    right->addWidget(FrResource[0]);
    right->addStretch();
    right->addLayout(buttons);

    layoutColumns(left, right);

    connect(NbRequested, &QLineEdit::textChanged, this, &ReservationCreer::NbRequested_Change);
    connect(UpRequested, &QToolButton::clicked, this, [this] { spinRequested(1); });
    connect(DownRequested, &QToolButton::clicked, this, [this] { spinRequested(-1); });
    connect(optCustomer, &QRadioButton::clicked, this, &ReservationCreer::optCustomer_Click);
    connect(optAgent, &QRadioButton::clicked, this, &ReservationCreer::optAgent_Click);
    connect(CustomerList, &QPushButton::clicked, this, &ReservationCreer::CustomerList_Click);
    connect(AgentList, &QPushButton::clicked, this, &ReservationCreer::AgentList_Click);
    connect(Create, &QPushButton::clicked, this, &ReservationCreer::Create_Click);
    connect(CdExit, &QPushButton::clicked, this, &ReservationCreer::CdExit_Click);

    Form_Load();
}

void ReservationCreer::Form_Load() {
    const int lg = g.Id_Lg;
    optCustomer->setText(Res_Text(276 + lg));
    optAgent->setText(Res_Text(493 + lg));
    CustomerList->setText(Res_Text(166 + lg));
    AgentList->setText(Res_Text(487 + lg));
    Bloc->setText(Res_Text(181 + lg));
    FrFrom->setTitle(Res_Text(296 + lg));
    FrTo->setTitle(Res_Text(369 + lg));
    Lib_nbjour->setText(Res_Text(310 + lg));
    lblNbAvailable->setText(Res_Text(488 + lg));
    lblNbRequested->setText(Res_Text(729 + lg));
    Create->setText(Res_Text(163 + lg));
    CdExit->setText(Res_Text(171 + lg));
    HowMany->setText(QStringLiteral("1"));
    NbRequested->setText(QStringLiteral("1"));

    paintSwatches();
    setChosenColor(0);

    FirstDate->setText(shortDate(g.FirstDate));
    LastDate->setText(shortDate(g.LastDate));

    // A first day outside the board's period is shown as it is.
    CalF = new clsCalendar(g, this);
    CalF->setPictureBox(PicCalF);
    CalF->SetType(1);
    CalF->SetDateFrom(g.FirstDate);
    CalF->SetDateTo(g.LastDate.addDays(-1));
    CalF->SetDate(g.DD_L);
    CalT = new clsCalendar(g, this);
    CalT->setPictureBox(PicCalT);
    CalT->SetType(2);
    CalT->SetDateFrom(g.FirstDate.addDays(1));
    CalT->SetDateTo(g.LastDate);
    CalT->SetDate(CalF->GetDate().addDays(7));
    connect(CalF, &clsCalendar::DateClicked, this, &ReservationCreer::CalF_DateClicked);
    connect(CalT, &clsCalendar::DateClicked, this, &ReservationCreer::CalT_DateClicked);
    NB_Jour->setText(QString::number(days()));

    g.Split_L = QStringLiteral("0");
    g.GroupId_L = QStringLiteral("C");

    if (const std::optional<QString> remark = remarkTemplate(g.Param_WithFrame, programFolder()))
        setRemarkText(*remark);

    Load_Combo();
    Flg_Changed = false;
}

int ReservationCreer::days() const {
    return int(CalF->GetDate().daysTo(CalT->GetDate()));
}

void ReservationCreer::Count_Available() {
    // No category chosen (the lists read at a press did not hold the resource pressed on):
    // nothing to count until the user chooses one.
    if (Category[0]->currentIndex() < 0) {
        Available.reset();
        NbAvailable->clear();
        return;
    }
    const DbRead<int> counted = Available_Nb(g.Cnt_DB, Category[0]->currentIndex(), CalF->GetDate(),
                                             CalT->GetDate(), Free_Res);
    const DbStatus &status = counted.status;
    const int n = counted.value;
    if (!status) {
        // No figure for what the plan did not count.
        Available.reset();
        NbAvailable->clear();
        msgBox(976, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               reasonText(status, g.Id_Lg));
        return;
    }
    if (n >= 0) {
        Available = n;
        NbAvailable->setText(QString::number(n));
        return;
    }
    Available = 0;
    NbAvailable->setText(QStringLiteral("0"));
    msgBox(279, g.Id_Lg, MsgIcon::Critical);
}

void ReservationCreer::CalF_DateClicked() {
    Flg_Changed = true;
    NB_Jour->setText(QString::number(days()));
    // Lists the plan did not give are read first, which counts over the new period.
    if (listsGiven())
        Count_Available();
    else
        listsReadForPress();
}

void ReservationCreer::CalT_DateClicked() {
    CalF_DateClicked();
}

void ReservationCreer::NbRequested_Change() {
    Flg_Changed = true;
    Set_BookingKind();
}

void ReservationCreer::spinRequested(int step) {
    const int n = requestedFromText(NbRequested->text()).value_or(1 - step);
    NbRequested->setText(QString::number(std::clamp(n + step, 1, MaxRequested)));
}

void ReservationCreer::optCustomer_Click() {
    Flg_Changed = true;
    Set_BookingKind();
}

void ReservationCreer::optAgent_Click() {
    Flg_Changed = true;
    Set_BookingKind();
}

void ReservationCreer::Set_BookingKind() {
    if (optAgent->isChecked())
        g.GroupId_L = QStringLiteral("A");
    else if (NbRequested->text() == QLatin1String("1"))
        g.GroupId_L = QStringLiteral("C");
    else
        g.GroupId_L = QStringLiteral("L");
}

void ReservationCreer::pickFromList(const QString &customOrAgent) {
    g.CustomOrAgent = customOrAgent;
    bool bookingsWritten = false;
    const std::optional<CustomerPick> pick =
        Customer_From_Reservation(g, this, customOrAgent, Nom->text(), &bookingsWritten);
    // An entry edited in the list wrote its bookings: the board is drawn again as this window
    // closes, whether a booking is made or not.
    if (bookingsWritten)
        planChanged_ = true;
    if (!pick)
        return;
    Nom->setText(pick->Nom);
    Email->setText(pick->Email);
    setRemarkText(pick->Remarque);
    Flg_Search = true;
}

void ReservationCreer::CustomerList_Click() {
    pickFromList(QStringLiteral("RQ_Customer"));
}

void ReservationCreer::AgentList_Click() {
    pickFromList(QStringLiteral("RQ_Agent"));
}

FreeResourceRequest ReservationCreer::freeResourceRequest(int From_Form) const {
    FreeResourceRequest r = BookingDialog::freeResourceRequest(From_Form);
    r.from = CalF->GetDate();
    r.to = CalT->GetDate();
    return r;
}

Current_Booking ReservationCreer::Create_Booking(int persons) const {
    Current_Booking b;
    b.Nom_L = Nom->text();
    b.Color_L = chosenColor();
    b.DD_L = CalF->GetDate();
    b.DF_L = CalT->GetDate();
    b.Email_L = Email->text();
    b.HowMany_L = persons;
    b.Rem_L = remarkText();
    b.InvNb_L.clear(); // a new row never has an invoice number
    b.Bloc_L = Bloc->isChecked();
    b.Res_L = Resource[0]->currentText();
    b.Split_L = QStringLiteral("0");
    b.GroupId_L = g.GroupId_L;
    b.GroupNb_L = 0;
    return b;
}

void ReservationCreer::Create_Click() {
    const int lg = g.Id_Lg;
    if (days() <= 0) {
        msgBox(279, lg, MsgIcon::Information);
        return;
    }
    if (Nom->text().isEmpty()) {
        msgBox(347, lg, MsgIcon::Critical);
        Nom->setFocus();
        return;
    }
    // The typed numbers and texts, before anything is asked or written.
    const std::optional<int> persons = typedPersons();
    if (!persons)
        return;
    const std::optional<int> requested = requestedFromText(NbRequested->text());
    if (!requested) {
        msgBox(BookingMessage::Requested, lg, MsgIcon::Critical);
        NbRequested->setFocus();
        return;
    }
    if (!checkStationWrites(g))
        return;
    // Lists the plan did not give are read first, as the opening reads them: the booking goes
    // on the resource pressed on and a group on its category, counted then. Refused, that is
    // said once and nothing is chosen, asked or written; read without the resource pressed on
    // (gone or renamed meanwhile), or without a category chosen since, nothing is chosen for
    // the user: that is said, and the lists are left to choose from.
    const bool listed = listsGiven();
    if (!listsReadForSave())
        return;
    // A count the plan did not give is taken again before anything is chosen from its list of
    // free resources or weighed against it (the lists' read has just taken one); refused again,
    // that is said and nothing is asked or written.
    if (!Available && listed)
        Count_Available();
    if (!Available)
        return;
    Set_BookingKind();
    const Current_Booking typed = Create_Booking(*persons);
    const bool group = typed.GroupId_L != GroupCode::Customer;
    QStringList members;
    if (group) {
        const DbRead<QStringList> read =
            newGroupMembers(g.Cnt_DB, Category[0]->currentIndex(), Free_Res, *requested);
        if (!read.ok()) {
            reportWriteFailure(g, read.status);
            return;
        }
        members = read.value;
    }
    const BookingOutcome checked = checkNewBooking(typed, members.size());
    if (!checked) {
        showBookingOutcome(checked, lg);
        switch (checked.messageId) {
        case BookingMessage::NameTooLong:
            Nom->setFocus();
            break;
        case BookingMessage::EmailTooLong:
            Email->setFocus();
            break;
        case BookingMessage::RemarkTooLong:
            Remarque->setFocus();
            break;
        default:
            break;
        }
        return;
    }

    // The questions.
    if (*requested > *Available &&
        msgBox(730, lg, MsgIcon::Information, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    BlackListHit hit;
    DbStatus status = Search_BlackList(g.Cnt_DB, Nom->text(), hit);
    if (!status) {
        reportWriteFailure(g, status);
        return;
    }
    if (hit.found) {
        BL_Remark = hit.remark;
        const QString twoLines = QStringLiteral("\n\n");
        MessageRecord m;
        m.id = 362;
        m.text = Res_Text(362 + lg) + twoLines + BL_Remark + twoLines + Res_Text(289 + lg);
        m.icon = MsgIcon::Critical;
        m.buttons = MsgButtons::YesNo;
        m.defaultAnswer = MsgAnswer::No;
        if (MessageService::current().show(m) != MsgAnswer::Yes) {
            reject();
            return;
        }
    }
    if (!Flg_Search) {
        bool known = false;
        status = Customer_Search(g.Cnt_DB, Nom->text(), known);
        if (!status) {
            reportWriteFailure(g, status);
            return;
        }
        if (known) {
            const bool agent = optAgent->isChecked();
            if (msgBox(agent ? 731 : 423, lg, MsgIcon::Information, MsgButtons::YesNo,
                       MsgAnswer::Yes) == MsgAnswer::Yes) {
                pickFromList(agent ? QStringLiteral("RQ_Agent") : QStringLiteral("RQ_Customer"));
                return;
            }
        }
    }

    // The writing: one row, or the group's counter, head and members together.
    Current_Booking written = typed;
    BookingOutcome outcome;
    if (!group) {
        outcome = Creer_Reservation(g.Cnt_DB, written);
    } else {
        int groupNb = 0;
        outcome = createGroup(g.Cnt_DB, typed, members, &groupNb);
        written.Split_L = SplitCode::Head;
        written.Res_L.clear();
        written.GroupNb_L = groupNb;
        written.Row_L.clear();
    }
    if (!outcome) {
        // A resource renamed or deleted at another station since the lists were read: they are
        // read again for the user to choose, what was typed kept. A group keeps its category,
        // its free resources counted again, and is made again from those as it is.
        showBookingOutcome(outcome, lg);
        if (outcome.result == BookingResult::ResourceGone) {
            const ListsReadAgain again = readListsAgain();
            if (again.read)
                sayResourcesGone(again.gone, outcome.insert);
        }
        return;
    }
    static_cast<Current_Booking &>(g) = written;
    created_ = true;
    if (group && members.size() < *requested)
        msgBox(975, lg, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok,
               QString::number(members.size()));
    accept();
}

void ReservationCreer::CdExit_Click() {
    Leave_Click();
}

bool openNewBooking(Global_State &g, QWidget *parent, const QString &resource, const QDate &day) {
    if (!checkStationWrites(g))
        return false;
    g.Res_L = resource;
    g.DD_L = day;
    ReservationCreer window(g, parent);
    runModal(window);
    return window.created() || window.planChanged();
}

} // namespace qdl
