#include "gui/bookings/ReservationGrp.h"

#include "gui/invoice/InvoiceOpening.h"

#include "core/board/BoardControls.h"
#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/GroupChanges.h"
#include "core/bookings/GroupMessages.h"
#include "core/bookings/GroupOpening.h"
#include "core/customers/PlanWriting.h"
#include "core/platform/Messages.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/platform/FocusReasons.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/OpeningList.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/TypedText.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qdl {

namespace {

// A box that shows a value and takes no typing.
QLineEdit *shownBox(QWidget *parent, const char *name, int chars) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * chars + 12);
    return box;
}

} // namespace

ReservationGrp::ReservationGrp(Global_State &state, QWidget *parent)
    : BookingDialog(state, BookingWindow::Group, parent) {
    lblNb->setObjectName(QStringLiteral("lblNumber"));
    lblGroup = makeLabel(this, "lblGroup");
    optCustomer = new QRadioButton(this);
    optCustomer->setObjectName(QStringLiteral("optCustomer"));
    optCustomer->setChecked(true);
    optAgent = new QRadioButton(this);
    optAgent->setObjectName(QStringLiteral("optAgent"));
    Bloc = new QCheckBox(this);
    Bloc->setObjectName(QStringLiteral("Bloc"));
    frmInvoice = new QGroupBox(this);
    frmInvoice->setObjectName(QStringLiteral("frmInvoice"));
    InvNb = makeLineEdit(this, "InvNb", 10);
    InvNb->setMinimumWidth(0);
    CdInvoice = makeButton(this, "CdInvoice");
    PicCalF = framedPicture(this, FrFrom, "FrFrom", "PicCalF");
    PicCalT = framedPicture(this, FrTo, "FrTo", "PicCalT");
    Lib_nbjour = makeLabel(this, "Lib_nbjour");
    NB_Jour = shownBox(this, "NB_Jour", 6);
    NB_Jour->setAlignment(Qt::AlignRight);
    FirstDate = makeLabel(this, "FirstDate");
    LastDate = makeLabel(this, "LastDate");
    LastDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    frBooking = new QGroupBox(this);
    frBooking->setObjectName(QStringLiteral("frBooking"));
    LbUsers = makeLabel(this, "LbUsers");
    Customer = new OpeningList(this, [this] { return Customer_DropDown(); });
    Customer->setObjectName(QStringLiteral("Customer"));
    Customer->setEditable(true);
    Customer->setInsertPolicy(QComboBox::NoInsert);
    keepTypedText(*Customer); // a name typed is a new name for the member shown
    Customer->setMinimumContentsLength(NomLength);
    Customer->lineEdit()->setMaxLength(NomLength);
    // The list, not its text field, has the focus: its focus changes tell when it is left.
    Customer->installEventFilter(this);
    LbFrom = makeLabel(this, "LbFrom");
    LbTo = makeLabel(this, "LbTo");
    LbNbDays = makeLabel(this, "LbNbDays");
    LbResource = makeLabel(this, "LbResource");
    DtFrom = shownBox(this, "DtFrom", 13);
    DtTo = shownBox(this, "DtTo", 13);
    Days = shownBox(this, "Days", 4);
    Resource = shownBox(this, "Resource", 12);
    DtFromS = shownBox(this, "DtFromS", 13);
    DtToS = shownBox(this, "DtToS", 13);
    DaysS = shownBox(this, "DaysS", 4);
    ResourceS = shownBox(this, "ResourceS", 12);
    LbRemark = makeLabel(this, "LbRemark");
    Remark = makeRemarkBox(this, "Remark");
    Remark->installEventFilter(this);
    Remark->setMinimumHeight(Remark->fontMetrics().lineSpacing() * 3);
    Remark->setMaximumHeight(Remark->fontMetrics().lineSpacing() * 4 + 8);
    NbRequested = shownBox(this, "NbRequested", 5);
    NbRequested->setAlignment(Qt::AlignRight);
    lblPossibleUsers = makeLabel(this, "lblPossibleUsers");
    cboPossible =
        new OpeningList(this, [this] { return candidatesRead_.ok() || Load_PossibleUsers(); });
    cboPossible->setObjectName(QStringLiteral("cboPossible"));
    cboPossible->setMinimumContentsLength(37);
    QFont fixed = cboPossible->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    cboPossible->setFont(fixed); // the entries are columns of blanks
    cmdAdd = makeButton(this, "cmdAdd");
    cmdRemove = makeButton(this, "cmdRemove");
    ModifyGroup = makeButton(this, "ModifyGroup");
    SplitGroup = makeButton(this, "SplitGroup");
    DeleteGroup = makeButton(this, "DeleteGroup");
    CmdExit = makeButton(this, "CmdExit");

    // The group's fields, colours and period on the left; the members on the right.
    auto *kind = new QHBoxLayout;
    kind->addWidget(lblGroup);
    kind->addStretch();
    kind->addWidget(optCustomer);
    kind->addWidget(optAgent);
    QGridLayout *fields = layOutFields(Bloc);
    auto *invoice = new QHBoxLayout(frmInvoice);
    invoice->addWidget(InvNb);
    invoice->addWidget(CdInvoice);
    auto *more = new QHBoxLayout;
    more->addWidget(frmInvoice);
    more->addWidget(cmdSendEmail, 0, Qt::AlignBottom);
    auto *book = new QVBoxLayout(FrBook);
    book->addLayout(kind);
    book->addLayout(fields);
    book->addLayout(more);
    layOutSwatches();
    auto *buttons = new QGridLayout;
    buttons->addWidget(ModifyGroup, 0, 0);
    buttons->addWidget(SplitGroup, 0, 1);
    buttons->addWidget(DeleteGroup, 1, 0);
    buttons->addWidget(CmdExit, 1, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(FrBook);
    left->addWidget(Lib_Color);
    left->addStretch();
    left->addLayout(buttons);

    auto *users = new QHBoxLayout;
    users->addWidget(LbUsers);
    users->addWidget(Customer, 1);
    users->addWidget(NbRequested);
    auto *member = new QGridLayout;
    member->addWidget(LbFrom, 0, 0);
    member->addWidget(LbTo, 0, 1);
    member->addWidget(LbNbDays, 0, 2);
    member->addWidget(LbResource, 0, 3);
    member->addWidget(DtFrom, 1, 0);
    member->addWidget(DtTo, 1, 1);
    member->addWidget(Days, 1, 2);
    member->addWidget(Resource, 1, 3);
    member->addWidget(DtFromS, 2, 0);
    member->addWidget(DtToS, 2, 1);
    member->addWidget(DaysS, 2, 2);
    member->addWidget(ResourceS, 2, 3);
    // The second part's row keeps its place when hidden, so the window does not jump.
    member->setRowMinimumHeight(2, DtFromS->sizeHint().height());
    member->setColumnStretch(4, 1);
    auto *change = new QHBoxLayout;
    change->addWidget(cmdAdd);
    change->addStretch();
    change->addWidget(cmdRemove);
    auto *booking = new QVBoxLayout(frBooking);
    booking->addLayout(users);
    booking->addLayout(member);
    booking->addWidget(LbRemark);
    booking->addWidget(Remark);
    booking->addLayout(change);
    booking->addWidget(lblPossibleUsers);
    booking->addWidget(cboPossible);
    auto *right = new QVBoxLayout;
    right->addLayout(calendarPair(FrFrom, FrTo));
    right->addLayout(periodRow(FirstDate, Lib_nbjour, NB_Jour, LastDate));
    right->addWidget(frBooking);
    right->addStretch();

    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right);
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(optCustomer, &QRadioButton::clicked, this, &ReservationGrp::optCustomer_Click);
    connect(optAgent, &QRadioButton::clicked, this, &ReservationGrp::optAgent_Click);
    connect(Customer, &QComboBox::activated, this, &ReservationGrp::memberChosen);
    connect(Customer, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index != Cur_User)
            memberChosen(index);
    });
    connect(Remark, &QPlainTextEdit::textChanged, this, [this] {
        if (!showingMember_)
            remarkTyped_ = true;
    });
    connect(Customer->lineEdit(), &QLineEdit::textEdited, this, &ReservationGrp::Customer_Change);
    connect(cmdAdd, &QPushButton::clicked, this, &ReservationGrp::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &ReservationGrp::cmdRemove_Click);
    connect(ModifyGroup, &QPushButton::clicked, this, &ReservationGrp::ModifyGroup_Click);
    connect(CdInvoice, &QPushButton::clicked, this, &ReservationGrp::CdInvoice_Click);
    connect(SplitGroup, &QPushButton::clicked, this, &ReservationGrp::SplitGroup_Click);
    connect(DeleteGroup, &QPushButton::clicked, this, &ReservationGrp::DeleteGroup_Click);
    connect(CmdExit, &QPushButton::clicked, this, &ReservationGrp::CmdExit_Click);

    Form_Load();
}

ReservationGrp::~ReservationGrp() {
    // No focus change of a closing window reaches the handlers.
    Customer->removeEventFilter(this);
    Remark->removeEventFilter(this);
}

void ReservationGrp::Form_Load() {
    const int lg = g.Id_Lg;
    lblNb->setText(QStringLiteral("Number"));
    LbUsers->setText(Res_Text(718 + lg));
    LbResource->setText(Res_Text(334 + lg));
    LbFrom->setText(Res_Text(296 + lg));
    LbTo->setText(Res_Text(369 + lg));
    LbNbDays->setText(Res_Text(310 + lg));
    LbRemark->setText(Res_Text(664 + lg));
    cmdRemove->setText(Res_Text(735 + lg));
    cmdAdd->setText(Res_Text(736 + lg));
    lblPossibleUsers->setText(Res_Text(737 + lg));
    Bloc->setText(Res_Text(181 + lg));
    FrFrom->setTitle(Res_Text(296 + lg));
    FrTo->setTitle(Res_Text(369 + lg));
    Lib_nbjour->setText(Res_Text(310 + lg));
    optCustomer->setText(Res_Text(276 + lg));
    optAgent->setText(Res_Text(493 + lg));
    Lib_Remark->setText(Res_Text(328 + lg));
    frmInvoice->setTitle(Res_Text(396 + lg));
    CdInvoice->setText(Res_Text(191 + lg));
    DeleteGroup->setText(Res_Text(496 + lg));
    SplitGroup->setText(Res_Text(738 + lg));
    ModifyGroup->setText(Res_Text(497 + lg));
    CmdExit->setText(Res_Text(171 + lg));

    paintSwatches();

    CalF = new clsCalendar(g, this);
    CalF->setPictureBox(PicCalF);
    CalF->SetType(1);
    CalF->SetDateTo(g.LastDate.addDays(-1));
    CalT = new clsCalendar(g, this);
    CalT->setPictureBox(PicCalT);
    CalT->SetType(2);
    CalT->SetDateTo(g.LastDate);
    connect(CalF, &clsCalendar::DateClicked, this, &ReservationGrp::CalF_DateClicked);
    connect(CalT, &clsCalendar::DateClicked, this, &ReservationGrp::CalT_DateClicked);
}

int ReservationGrp::days() const {
    return int(CalF->GetDate().daysTo(CalT->GetDate()));
}

void ReservationGrp::showGroupMessage(int id) {
    const GroupMessageBox box = groupMessageBox(id);
    msgBox(id, g.Id_Lg, box.icon, box.buttons, box.defaultAnswer);
}

bool ReservationGrp::written(const BookingOutcome &outcome) {
    if (outcome.ok())
        return true;
    showBookingOutcome(outcome, g.Id_Lg);
    if (readAgainAfterWrite(outcome.status))
        readAgain(true);
    return false;
}

qint64 ReservationGrp::shownMemberRow() const {
    return shownMember().rowId;
}

void ReservationGrp::readAgain(bool whole) {
    const qint64 shown = shownMemberRow();
    quiet_ = true;
    if (!whole || !load(shown)) {
        // The member list alone; where the plan cannot be read, the list as read last.
        Load_Users(-1);
        selectMember(memberEntry(shown));
    }
    quiet_ = false;
}

RowIdentity ReservationGrp::shownMember() const {
    return Cur_User >= 0 && Cur_User < members.size() ? members.at(Cur_User).first.Row_L
                                                      : RowIdentity();
}

int ReservationGrp::memberEntry(qint64 rowId) const {
    for (int i = 0; i < members.size(); ++i)
        for (const Current_Booking *row : members.at(i).rows())
            if (row->Row_L.rowId == rowId)
                return i;
    return members.isEmpty() ? -1 : 0;
}

bool ReservationGrp::Form_Activate() {
    return load(-1);
}

bool ReservationGrp::load(qint64 memberRow) {
    const bool changedBefore = Flg_Changed;
    // The group's head; a group is made around the booking when it has none.
    Current_Booking &booking = g;
    const GroupOpening opening = openGroup(g.Cnt_DB, booking);
    if (opening.otherPartForgotten)
        showGroupMessage(GroupMessage::Forgotten);
    if (!opening.outcome) {
        // The members and bookings kept were not read with the group as the plan holds it now:
        // the next press that needs them reads them.
        if (!opening.outcome.status.ok()) {
            membersRead_ = opening.outcome.status;
            candidatesRead_ = opening.outcome.status;
        }
        if (quiet_)
            return false;
        // The group's head not read is a refused read; else the group could not be made.
        if (!opening.headRead)
            msgBoxRefusedRead(g.Id_Lg, opening.headRead);
        else
            showBookingOutcome(opening.outcome, g.Id_Lg);
        return false;
    }
    if (opening.created) {
        Flg_NewGroup = true;
        planChanged_ = true;
    }
    head = opening.head;
    for (QLineEdit *box : {DtFrom, DtTo, Days, Resource})
        box->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{Customer, DtFrom, DtTo, Days, Resource})
        paintControl(w, WinWhite, WinBlack);

    Nom->setText(head.Nom_L);
    setChosenColor(head.Color_L);
    HowMany->setText(QString::number(head.HowMany_L));
    Email->setText(head.Email_L);
    setRemarkText(head.Rem_L);
    InvNb->setText(head.InvNb_L);
    if (head.Bloc_L)
        Bloc->setChecked(true);
    if (head.GroupId_L == GroupCode::Agent)
        optAgent->setChecked(true);
    lblGroup->setText(Res_Text(489 + g.Id_Lg) + QString::number(head.GroupNb_L));

    if (!Flg_Loaded) {
        CalF->SetDate(head.DD_L);
        CalT->SetDate(head.DF_L);
    }

    Load_Users(-1);
    selectMember(memberEntry(memberRow));
    NbRequested->setText(QString::number(members.size()));

    const QDate first = std::min(CalF->GetDate(), g.FirstDate);
    FirstDate->setText(shortDate(first));
    CalF->SetDateFrom(first);
    CalT->SetDateFrom(first.addDays(1));
    LastDate->setText(shortDate(g.LastDate));
    NB_Jour->setText(QString::number(days()));
    loadedFrom_ = CalF->GetDate();
    loadedTo_ = CalT->GetDate();

    if (membersRead_) {
        Load_PossibleUsers();
    } else {
        // The member list refused (said) stops the load's reads: no bookings then.
        possibleUsers.clear();
        candidatesRead_ = membersRead_;
        showCandidates();
    }

    // Filling the fields is no edit: the first load clears the flag, the later ones keep it.
    Flg_Changed = Flg_Loaded && changedBefore;
    Flg_Loaded = true;
    return true;
}

void ReservationGrp::Load_Users(int entry) {
    // Where the plan cannot be read, the list stays as it was read last.
    QList<GroupMember> read;
    membersRead_ = qdl::Load_Users(g.Cnt_DB, g.GroupNb_L, &read);
    if (membersRead_)
        members = read;
    else if (!quiet_)
        msgBoxRefusedRead(g.Id_Lg, membersRead_);
    showMembers(entry);
}

void ReservationGrp::showMembers(int entry) {
    {
        const QSignalBlocker quiet(Customer);
        Customer->clear();
        for (const GroupMember &m : members)
            Customer->addItem(m.first.Nom_L);
        Customer->setCurrentIndex(-1);
        Customer->setEditText(QString());
    }
    Cur_User = -1;
    New_UserName.clear();
    remarkTyped_ = false;
    busyRefused_ = false;
    showSecondPart(false);
    selectMember(entry);
}

void ReservationGrp::selectMember(int entry) {
    if (entry < 0 || entry >= members.size())
        return;
    {
        const QSignalBlocker quiet(Customer);
        Customer->setCurrentIndex(entry);
        Customer->setEditText(members.at(entry).first.Nom_L);
    }
    Customer_Click();
}

bool ReservationGrp::Load_PossibleUsers() {
    candidatesRead_ =
        qdl::Load_PossibleUsers(g.Cnt_DB, CalF->GetDate(), CalT->GetDate(), &possibleUsers);
    if (!candidatesRead_ && !quiet_)
        msgBoxRefusedList(g.Id_Lg, candidatesRead_);
    showCandidates();
    return candidatesRead_.ok();
}

void ReservationGrp::showCandidates() {
    cboPossible->clear();
    for (const Current_Booking &c : possibleUsers)
        cboPossible->addItem(possibleUserText(c));
    if (cboPossible->count() > 0)
        cboPossible->setCurrentIndex(0);
}

// ---- Kind and members ----------------------------------------------------------------------

void ReservationGrp::optCustomer_Click() {
    chooseKind(false);
}

void ReservationGrp::optAgent_Click() {
    chooseKind(true);
}

void ReservationGrp::chooseKind(bool agent) {
    if (writeWaiting(false) == Typed::Written) {
        Flg_Changed = true;
        if (written(setGroupKind(g.Cnt_DB, head, agent)))
            return;
    }
    showKind();
}

void ReservationGrp::showKind() {
    const bool agent = head.GroupId_L == GroupCode::Agent;
    optAgent->setChecked(agent);
    optCustomer->setChecked(!agent);
}

void ReservationGrp::showMember(const Current_Booking &row, QLineEdit *from, QLineEdit *to,
                                QLineEdit *count, QLineEdit *resource) {
    from->setText(shortDate(row.DD_L));
    to->setText(shortDate(row.DF_L));
    count->setText(QString::number(row.DD_L.daysTo(row.DF_L)));
    resource->setText(row.Res_L);
    // Resources the plan did not give tell no category: the boxes stay white.
    const int category = std::min(GetCategory(planResources(), row.Res_L), 5);
    for (QLineEdit *box : {from, to, count, resource})
        if (category < 0)
            paintControl(box, WinWhite, WinBlack);
        else
            paintControl(box, g.Category_Color[std::size_t(category)],
                         categoryTextColor(g, category));
}

void ReservationGrp::showSecondPart(bool shown) {
    for (QLineEdit *box : {DtFromS, DtToS, DaysS, ResourceS}) {
        if (!shown)
            box->clear();
        box->setVisible(shown);
    }
}

void ReservationGrp::Customer_Click() {
    const int index = Customer->currentIndex();
    if (index < 0 || index >= members.size())
        return;
    Cur_User = index;
    New_UserName.clear();
    if (planResources().isEmpty())
        readResources();
    const GroupMember &m = members.at(index);
    const int colour = std::clamp(m.first.Color_L, 0, 5);
    paintControl(Customer, g.Booking_Color[std::size_t(colour)], bookingTextColor(g, colour));
    showMember(m.first, DtFrom, DtTo, Days, Resource);
    showingMember_ = true;
    Remark->setPlainText(shownRemark(m.first.Rem_L));
    showingMember_ = false;
    remarkTyped_ = false;
    // The second part is the member's own, looked up at each choice; none: the boxes go.
    if (m.second)
        showMember(*m.second, DtFromS, DtToS, DaysS, ResourceS);
    showSecondPart(m.second.has_value());
}

void ReservationGrp::memberChosen(int index) {
    if (writeWaiting(false) == Typed::Waits) {
        // The member shown stays shown, with the name typed for it.
        const QSignalBlocker quiet(Customer);
        Customer->setCurrentIndex(Cur_User);
        if (!New_UserName.isEmpty())
            Customer->setEditText(New_UserName);
        return;
    }
    // Writing a name reads the list again, in the same order: the entry chosen is the same.
    if (index != Customer->currentIndex()) {
        const QSignalBlocker quiet(Customer);
        Customer->setCurrentIndex(index);
    }
    Customer_Click();
}

void ReservationGrp::Customer_Change(const QString &text) {
    New_UserName = text;
}

void ReservationGrp::Customer_LostFocus() {
    if (writeWaiting(false) != Typed::Written)
        noteRefusal();
}

bool ReservationGrp::Customer_DropDown() {
    return writeWaiting(false) == Typed::Written && membersAsThePlanHolds();
}

void ReservationGrp::Remark_LostFocus() {
    // The remark is written each time the box is left with a new text in it.
    if (isRemarkToWrite(storedRemark(Remark->toPlainText())))
        remarkTyped_ = true;
    if (writeWaiting(false) != Typed::Written)
        noteRefusal();
}

bool ReservationGrp::isRemarkToWrite(const QString &remark) const {
    // An emptied box writes nothing (a remark is not cleared here).
    if (remark.isEmpty() || Cur_User < 0 || Cur_User >= members.size())
        return false;
    for (const Current_Booking *row : members.at(Cur_User).rows())
        if (row->Rem_L != remark)
            return true;
    return false;
}

ReservationGrp::Typed ReservationGrp::writeWaiting(bool closing) {
    // The remark first: writing a name shows the member again from the plan.
    const Typed remark = writeRemark(closing);
    const Typed typed = remark == Typed::Written ? writeName(closing) : remark;
    if (typed == Typed::Written)
        busyRefused_ = false;
    return typed;
}

ReservationGrp::Typed ReservationGrp::writeRemark(bool closing) {
    if (!remarkTyped_)
        return Typed::Written;
    const QString remark = storedRemark(Remark->toPlainText());
    if (!isRemarkToWrite(remark)) {
        remarkTyped_ = false;
        return Typed::Written;
    }
    bool clearBox = false;
    const BookingOutcome outcome =
        changeMemberRemark(g.Cnt_DB, members, Cur_User, remark, &clearBox);
    if (!outcome)
        return typedTextRefused(outcome, closing);
    remarkTyped_ = false;
    busyRefused_ = false;
    planChanged_ = true;
    if (clearBox) {
        showingMember_ = true;
        Remark->clear();
        showingMember_ = false;
    }
    return Typed::Written;
}

ReservationGrp::Typed ReservationGrp::writeName(bool closing) {
    if (New_UserName.isEmpty())
        return Typed::Written;
    const int entry = Cur_User;
    const BookingOutcome outcome = renameMember(g.Cnt_DB, members, entry, New_UserName);
    if (!outcome)
        return typedTextRefused(outcome, closing);
    New_UserName.clear();
    planChanged_ = true;
    Load_Users(entry);
    return Typed::Written;
}

ReservationGrp::Typed ReservationGrp::typedTextRefused(const BookingOutcome &outcome,
                                                       bool closing) {
    if (!readAgainAfterWrite(outcome.status)) {
        // The text waits for the plan. Only a text that met the busy plan once already goes
        // with the editor as it closes, said so: a first refusal keeps it and the editor.
        if (closing && busyRefused_) {
            msgBox(PlanBusyTextNotKept, g.Id_Lg, MsgIcon::Exclamation);
            return Typed::NotKept;
        }
        msgBox(PlanBusyMessage, g.Id_Lg, MsgIcon::Exclamation);
        busyRefused_ = true;
        return Typed::Waits;
    }
    showBookingOutcome(outcome, g.Id_Lg);
    readAgain(false);
    return Typed::GivenBack;
}

void ReservationGrp::membersChanged(const MemberChange &change) {
    Flg_UsersChanged = true;
    if (change.otherPartForgotten)
        showGroupMessage(GroupMessage::Forgotten);
    if (!written(change.outcome))
        return;
    planChanged_ = true;
    Form_Activate();
}

void ReservationGrp::cmdAdd_Click() {
    if (writeWaiting(false) != Typed::Written)
        return;
    // Bookings the plan did not give are read first; a list read is shown, to choose from.
    if (!candidatesRead_ && (!Load_PossibleUsers() || !possibleUsers.isEmpty()))
        return;
    membersChanged(addMember(g.Cnt_DB, g.GroupNb_L, possibleUsers, cboPossible->currentIndex()));
}

void ReservationGrp::cmdRemove_Click() {
    if (writeWaiting(false) != Typed::Written)
        return;
    // A member list the plan did not give is read first. The press goes on for the member shown
    // when the plan still lists it (or when it lists none); else the list read is shown, to
    // choose from.
    const RowIdentity shown = shownMember();
    const bool listRead = membersRead_.ok();
    if (!membersAsThePlanHolds())
        return;
    // The member shown at the press, still that booking: the plan gives the row number of a
    // deleted last row to the next booking made, which may have joined the group since.
    if (!listRead && !members.isEmpty()) {
        const BookingOutcome same = stillTheBookingShown(g.Cnt_DB, shown, shownMember());
        if (same.result == BookingResult::RowChanged)
            return; // the list as the plan holds it is shown, to choose from
        if (!same) {
            msgBoxRefusedRead(g.Id_Lg, same.status);
            return;
        }
    }
    membersChanged(removeMember(g.Cnt_DB, members, Cur_User));
}

void ReservationGrp::colorChosen(int index) {
    if (!membersAsThePlanHolds())
        return;
    const int entry = Cur_User;
    if (!written(recolourMembers(g.Cnt_DB, members, index)))
        return;
    planChanged_ = planChanged_ || !members.isEmpty();
    Load_Users(entry);
}

void ReservationGrp::done(int result) {
    closing_ = true;
    BookingDialog::done(result);
}

bool ReservationGrp::eventFilter(QObject *watched, QEvent *event) {
    // A typed name or remark is written when the user leaves its box for another control; not
    // while the focus is only away in another window or a popup (the text may be half-typed),
    // nor as the window closes: the focus it loses then is no edit.
    if (event->type() == QEvent::FocusOut && !closing_ &&
        leftForAnotherControl(*watched, *static_cast<QFocusEvent *>(event))) {
        if (watched == Customer)
            Customer_LostFocus();
        else if (watched == Remark)
            Remark_LostFocus();
    }
    // Enter hands in a typed name, the box keeping the focus.
    if (event->type() == QEvent::KeyPress && watched == Customer &&
        !Customer->view()->isVisible()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Customer_LostFocus();
    }
    return BookingDialog::eventFilter(watched, event);
}

// ---- Period, modifying, splitting, deleting, leaving ------------------------------------

void ReservationGrp::CalF_DateClicked() {
    dateChosen();
}

void ReservationGrp::CalT_DateClicked() {
    dateChosen();
}

void ReservationGrp::dateChosen() {
    // The load that follows shows the members from the plan: what waits is written first.
    if (writeWaiting(false) != Typed::Written) {
        CalF->SetDate(loadedFrom_);
        CalT->SetDate(loadedTo_);
        return;
    }
    Flg_Changed = true;
    NB_Jour->setText(QString::number(days()));
    Form_Activate();
}

void ReservationGrp::CdInvoice_Click() {
    InvoiceRequest r = invoiceRequest(head.Color_L, InvNb, &head.Row_L, nullptr,
                                      [this](const QString &n) { head.InvNb_L = n; });
    r.kind = InvoiceRequest::Kind::Group;
    r.GrpNb = head.GroupNb_L;
    r.GrpDtFrom = CalF->GetDate();
    r.GrpDtTo = CalT->GetDate();
    openInvoiceEditor(g, r, this);
}

Current_Booking ReservationGrp::editedHead(int persons) const {
    Current_Booking edited = head;
    edited.Nom_L = Nom->text();
    edited.Color_L = chosenColor();
    edited.HowMany_L = persons;
    edited.Email_L = Email->text();
    edited.Rem_L = remarkText();
    if (!InvNb->text().trimmed().isEmpty())
        edited.InvNb_L = InvNb->text().trimmed();
    edited.GroupId_L = optAgent->isChecked() ? GroupCode::Agent : GroupCode::Several;
    edited.Bloc_L = Bloc->isChecked();
    edited.DD_L = CalF->GetDate();
    edited.DF_L = CalT->GetDate();
    return edited;
}

ReservationGrp::Modified ReservationGrp::modify() {
    const int lg = g.Id_Lg;
    if (!membersAsThePlanHolds())
        return Modified::Failed;
    Current_Booking edited = editedHead(0);
    const GroupModifyCheck check = checkModifyGroup(edited, members);
    if (check.refusal) {
        showGroupMessage(check.refusal);
        if (check.refusal == GroupMessage::EmptyName)
            Nom->setFocus();
        return Modified::Refused;
    }
    const std::optional<int> persons = typedPersons();
    if (!persons)
        return Modified::Refused;
    edited.HowMany_L = *persons;
    bool numberOk = true;
    if (!InvNb->text().trimmed().isEmpty() &&
        (InvNb->text().trimmed().toLongLong(&numberOk) == 0 || !numberOk)) {
        msgBox(BookingMessage::BadValue, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               InvNb->text());
        InvNb->setFocus();
        return Modified::Refused;
    }
    bool takeDates = true;
    if (check.askDates) {
        const GroupMessageBox box = groupMessageBox(GroupMessage::MemberDates);
        takeDates = msgBox(GroupMessage::MemberDates, lg, box.icon, box.buttons,
                           box.defaultAnswer) == MsgAnswer::Yes;
    }
    const GroupModify m = qdl::ModifyGroup(g.Cnt_DB, edited, members, takeDates);
    if (!written(m.outcome))
        return Modified::Failed;
    planChanged_ = true;
    head = edited;
    for (int i = 0; i < m.datesKept; ++i)
        showGroupMessage(GroupMessage::DatesKept);
    return Modified::Done;
}

void ReservationGrp::ModifyGroup_Click() {
    if (writeWaiting(false) != Typed::Written)
        return;
    if (modify() == Modified::Done && !Flg_Exit)
        accept();
}

bool ReservationGrp::membersAsThePlanHolds() {
    if (membersRead_)
        return true;
    // Read apart, so that a refusal leaves the list and any text typed for a member as they are.
    QList<GroupMember> read;
    membersRead_ = qdl::Load_Users(g.Cnt_DB, g.GroupNb_L, &read);
    if (!membersRead_) {
        msgBoxRefusedRead(g.Id_Lg, membersRead_);
        return false;
    }
    const qint64 shown = shownMemberRow();
    members = read;
    showMembers(memberEntry(shown));
    NbRequested->setText(QString::number(members.size()));
    return true;
}

bool ReservationGrp::dissolve() {
    if (!membersAsThePlanHolds())
        return false;
    if (!written(qdl::SplitGroup(g.Cnt_DB, head, members)))
        return false;
    planChanged_ = true;
    return true;
}

void ReservationGrp::SplitGroup_Click() {
    if (!Flg_Exit && writeWaiting(false) != Typed::Written)
        return;
    if (!Flg_Exit) {
        const GroupMessageBox box = groupMessageBox(GroupMessage::ConfirmSplit);
        if (msgBox(GroupMessage::ConfirmSplit, g.Id_Lg, box.icon, box.buttons, box.defaultAnswer) !=
            MsgAnswer::Yes)
            return;
    }
    if (dissolve() && !Flg_Exit)
        accept();
}

void ReservationGrp::DeleteGroup_Click() {
    const GroupMessageBox box = groupMessageBox(GroupMessage::ConfirmDelete);
    if (msgBox(GroupMessage::ConfirmDelete, g.Id_Lg, box.icon, box.buttons, box.defaultAnswer) !=
        MsgAnswer::Yes)
        return;
    if (!membersAsThePlanHolds())
        return;
    if (!written(qdl::DeleteGroup(g.Cnt_DB, head, members)))
        return;
    planChanged_ = true;
    accept();
}

void ReservationGrp::CmdExit_Click() {
    // A typed name or remark waiting is written first. Where the plan, busy at another station,
    // cannot take it, the editor stays with the text, said so; where it still cannot take it at
    // the next leave, the editor closes all the same (nobody is held in it while another station
    // holds the plan), having said that the text is not kept.
    switch (writeWaiting(true)) {
    case Typed::Waits:
        return;
    case Typed::NotKept:
        accept();
        return;
    case Typed::Written:
    case Typed::GivenBack:
        break;
    }
    GroupLeave leave{Flg_NewGroup, Flg_UsersChanged, Flg_Changed, {}, {}};
    for (;;) {
        switch (nextLeaveStep(leave)) {
        case GroupLeaveStep::AskKeep: {
            const GroupMessageBox box = groupMessageBox(GroupMessage::KeepGroup);
            leave.keepAnswer =
                msgBox(GroupMessage::KeepGroup, g.Id_Lg, box.icon, box.buttons, box.defaultAnswer);
            break;
        }
        case GroupLeaveStep::AskModify: {
            const GroupMessageBox box = groupMessageBox(GroupMessage::ModifyOnLeave);
            leave.modifyAnswer = msgBox(GroupMessage::ModifyOnLeave, g.Id_Lg, box.icon, box.buttons,
                                        box.defaultAnswer);
            break;
        }
        case GroupLeaveStep::StayOpen:
            return;
        case GroupLeaveStep::DropGroup:
            Flg_Exit = true;
            if (!dissolve()) {
                Flg_Exit = false;
                return;
            }
            accept();
            return;
        case GroupLeaveStep::ModifyGroup:
            Flg_Exit = true;
            // A refused check is said and the leaving goes on, the edits lost; a write that
            // failed keeps the editor open.
            if (modify() == Modified::Failed) {
                Flg_Exit = false;
                return;
            }
            accept();
            return;
        case GroupLeaveStep::Close:
            accept();
            return;
        }
    }
}

bool openGroupEditor(Global_State &g, QWidget *parent) {
    ReservationGrp window(g, parent);
    if (!window.Form_Activate())
        return window.planChanged();
    runModal(window);
    return window.planChanged();
}

} // namespace qdl
