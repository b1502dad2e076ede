/*
 * Builds and runs the invoice editor dialog. It lays out the booking frame, the entry zones, the
 * line grid and the button frames, reads the header settings and options in Form_Load, and on
 * first activation reads the stored invoice, the group members and the account lists. The entry
 * zones form three groups (service, modifier, payment): focusing or picking in one paints it
 * active and sets ZoneGroup, and lineFromZones builds from that group the line that the add,
 * insert and modify buttons put into lines_, the list behind the grid, which showLines draws.
 * Saving, posting, unposting and deleting go through runSequence, which needs the invoice read
 * first (numberRead_) and keeps the stored row identities in readRows_ for the next sequence.
 * Flg_Filling marks text the program puts into zones, so that the number-zone change handler
 * computes nothing from it.
 */
#include "gui/invoice/Invoice.h"

#include "core/bookings/InvoiceNumbers.h"
#include "core/invoice/AccountTotals.h"
#include "core/invoice/HeaderStore.h"
#include "core/invoice/InvoiceAccountLists.h"
#include "core/invoice/InvoiceDeletion.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/Clock.h"
#include "core/platform/NetworkDirExist.h"
#include "core/platform/NumberEntry.h"
#include "core/platform/db/Command.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"
#include "core/strings/LeadingNumber.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/invoice/MarkedLineDelegate.h"
#include "gui/invoice/VerifyCreditCard.h"
#include "gui/platform/ChosenRowGrid.h"
#include "gui/platform/ColumnTitles.h"
#include "gui/platform/DateAsker.h"
#include "gui/platform/FirstActivation.h"
#include "gui/platform/FocusReasons.h"
#include "gui/platform/GridKeys.h"
#include "gui/platform/ListBeforePick.h"
#include "gui/platform/NumberValidator.h"
#include "gui/platform/OneLineFields.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/TypedText.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace qdl {

namespace {

// The editor last constructed, returned by openEditor; the destructor clears it only while it
// still points at the editor being destroyed, so a newer editor's entry survives an older one's
// deletion.
Invoice *s_openEditor = nullptr;

// Divisor that turns the designed grid sizes (GridHeight, GridWidth, the designed column widths)
// into pixels: a designed width of 1100 gives 73 pixels.
constexpr int TwipsPerPixel = 15;
// ActiveBack paints the zone group being edited and a line marked while a question is asked about
// it; Navy and Red are the total box's grounds for an ordinary and an unpaid invoice.
const QColor ActiveBack(192, 0, 0);
const QColor Navy(0, 0, 128);
const QColor Red(255, 0, 0);

// Creates a child of parent with the given object name; the parent owns it through Qt's
// parent-child tree and deletes it with itself.
template <typename T> T *named(QWidget *parent, const char *name) {
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// An editable entry zone at least width pixels wide, 70 unless given.
QLineEdit *zone(QWidget *parent, const char *name, int width = 70) {
    QLineEdit *e = named<QLineEdit>(parent, name);
    e->setMinimumWidth(width);
    return e;
}

// A zone that is shown but not typed in, such as the booking dates, days and resource, which a
// double-click copies into the entry zones (see eventFilter).
QLineEdit *readOnlyZone(QWidget *parent, const char *name, int width = 70) {
    QLineEdit *e = zone(parent, name, width);
    e->setReadOnly(true);
    return e;
}

// A list as wide as `width` whatever its entries, so that long account, group or member names
// never widen the window; its drop-down widens to show them whole.
void keepWidth(QComboBox *c, int width) {
    // The field sizes itself to a minimum contents length rather than to its longest entry, so
    // adding entries cannot grow the list and with it the window.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumWidth(width);
    const auto widenDropDown = [c] {
        QAbstractItemView *view = c->view();
        view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth());
    };
    // The drop-down's width hint changes with the entries, so it is widened again each time rows
    // are inserted or the model is reset.
    QObject::connect(c->model(), &QAbstractItemModel::rowsInserted, c, widenDropDown);
    QObject::connect(c->model(), &QAbstractItemModel::modelReset, c, widenDropDown);
}

// An account list: an account is chosen by a pick; while none is, its text is a free label.
QComboBox *accountCombo(QWidget *parent, const char *name) {
    // Editable, so that a label can be typed instead of picked; NoInsert keeps the Return key from
    // adding the typed text to the entries.
    QComboBox *c = named<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    keepTypedText(*c);
    keepWidth(c, 200);
    return c;
}

// The back colour is the ground of a zone, of a label, and of the field of a list without a text
// part, which draws it as a button's face.
void paint(QWidget *w, const QColor &back, const QColor &fore) {
    // The same pair of colours goes to every role a zone, a label, a list field or a button face
    // takes its ground or ink from, so the widget shows in that pair whichever of these roles its
    // style uses.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::ButtonText, fore);
    // A hint in an empty field (a list the plan did not give) in the field's own ink, lighter,
    // so that it reads on a dark field too.
    QColor hint = fore;
    hint.setAlpha(170);
    p.setColor(QPalette::PlaceholderText, hint);
    w->setPalette(p);
    // Without auto-fill a plain widget such as a label would not draw its Window colour, and the
    // ground set above would not show.
    w->setAutoFillBackground(true);
}

// A list the plan did not give says so in its field, where an entry would show (`text`; empty:
// it says nothing).
void sayUnread(QComboBox *list, const QString &text) {
    // An editable list shows the hint in its line edit; a list without a text part uses its own
    // placeholder, which shows while no entry is current.
    if (QLineEdit *field = list->lineEdit())
        field->setPlaceholderText(text);
    else
        list->setPlaceholderText(text);
}

// The account name of a list entry: the text before the first "[" less the blank before it.
QString entryName(const QString &text) {
    // Example: "Room 12 [A]" has "[" at index 8, so left(7) gives "Room 12"; a text starting with
    // "[" gives an empty name, and a text with no "[" is returned whole.
    const qsizetype p = text.indexOf(QLatin1Char('['));
    if (p < 0)
        return text;
    return text.left(std::max<qsizetype>(0, p - 1));
}

} // namespace

Invoice::Invoice(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    // The open-editor pointer is set first; printing_ gets the address of Flg_SkipActivate, the
    // flag Form_Activate obeys once and then clears. The controls must exist before Form_Load,
    // which sets their captions and shows or disables them by the options.
    setObjectName(QStringLiteral("Invoice"));
    s_openEditor = this;
    printing_ = std::make_unique<InvoicePrinting>(g, this, &Flg_SkipActivate);
    buildControls();
    Form_Load();
}

Invoice::~Invoice() {
    if (s_openEditor == this)
        s_openEditor = nullptr;
}

Invoice *Invoice::openEditor() {
    return s_openEditor;
}

void Invoice::buildControls() {
    auto *outer = new QVBoxLayout(this);
    // Close-set, so that a split booking's invoice with the manager frame keeps to 768 pixels.
    outer->setSpacing(3);
    outer->setContentsMargins(6, 4, 6, 4);

    // Customer and booking frame.
    auto *top = new QHBoxLayout;
    auto *customer = new QVBoxLayout;
    LbResponsible = named<QLabel>(this, "LbResponsible");
    Nom = zone(this, "Nom", 160);
    LbUsers = named<QLabel>(this, "LbUsers");
    Customer = named<QComboBox>(this, "Customer");
    keepWidth(Customer, 160);
    // Hidden from the start: while Customer stays hidden, Form_Activate reads no members and
    // printInputs treats the invoice as no group invoice.
    LbUsers->hide();
    Customer->hide();
    customer->addWidget(LbResponsible);
    customer->addWidget(Nom);
    customer->addWidget(LbUsers);
    customer->addWidget(Customer);
    customer->addStretch();
    top->addLayout(customer);

    // The booking frame: row 1 holds the booking, row 2 the second part of a split booking, and
    // lblTip shares row 2 with it; Customer_Click shows one or the other.
    frBooking = named<QGroupBox>(this, "frBooking");
    auto *fb = new QGridLayout(frBooking);
    fb->setVerticalSpacing(1);
    fb->setContentsMargins(6, 2, 6, 2);
    LbFrom = named<QLabel>(frBooking, "LbFrom");
    LbTo = named<QLabel>(frBooking, "LbTo");
    LbNbDays = named<QLabel>(frBooking, "LbNbDays");
    LbResource = named<QLabel>(frBooking, "LbResource");
    LbRemark = named<QLabel>(frBooking, "LbRemark");
    DtFrom = readOnlyZone(frBooking, "DtFrom");
    DtTo = readOnlyZone(frBooking, "DtTo");
    Days = readOnlyZone(frBooking, "Days", 40);
    Resource = readOnlyZone(frBooking, "Resource");
    DtFromS = readOnlyZone(frBooking, "DtFromS");
    DtToS = readOnlyZone(frBooking, "DtToS");
    DaysS = readOnlyZone(frBooking, "DaysS", 40);
    ResourceS = readOnlyZone(frBooking, "ResourceS");
    Remark = named<QTextEdit>(frBooking, "Remark");
    Remark->setReadOnly(true);
    Remark->setMaximumHeight(60);
    lblTip = named<QLabel>(frBooking, "lblTip");
    lblTip->setWordWrap(true);
    fb->addWidget(LbFrom, 0, 0);
    fb->addWidget(LbTo, 0, 1);
    fb->addWidget(LbNbDays, 0, 2);
    fb->addWidget(LbResource, 0, 3);
    fb->addWidget(LbRemark, 0, 4);
    fb->addWidget(DtFrom, 1, 0);
    fb->addWidget(DtTo, 1, 1);
    fb->addWidget(Days, 1, 2);
    fb->addWidget(Resource, 1, 3);
    fb->addWidget(Remark, 1, 4, 2, 1);
    fb->addWidget(DtFromS, 2, 0);
    fb->addWidget(DtToS, 2, 1);
    fb->addWidget(DaysS, 2, 2);
    fb->addWidget(ResourceS, 2, 3);
    fb->addWidget(lblTip, 2, 0, 1, 4);
    // The second-part zones start hidden; Customer_Click shows them only when it finds a matching
    // second part.
    for (QWidget *w : {static_cast<QWidget *>(DtFromS), static_cast<QWidget *>(DtToS),
                       static_cast<QWidget *>(DaysS), static_cast<QWidget *>(ResourceS)})
        w->hide();
    top->addWidget(frBooking, 1);
    outer->addLayout(top);

    // Entry zones.
    FrInvoice = named<QGroupBox>(this, "FrInvoice");
    auto *fi = new QGridLayout(FrInvoice);
    fi->setVerticalSpacing(1);
    fi->setContentsMargins(6, 2, 6, 2);
    LbDesignation = named<QLabel>(FrInvoice, "LbDesignation");
    LbDebut = named<QLabel>(FrInvoice, "LbDebut");
    LbFin = named<QLabel>(FrInvoice, "LbFin");
    LbQuantity = named<QLabel>(FrInvoice, "LbQuantity");
    LbUnit = named<QLabel>(FrInvoice, "LbUnit");
    LbPrice = named<QLabel>(FrInvoice, "LbPrice");
    Designation = accountCombo(FrInvoice, "Designation");
    Debut = zone(FrInvoice, "Debut");
    Fin = zone(FrInvoice, "Fin");
    Quantity = zone(FrInvoice, "Quantity");
    UnitPrice = zone(FrInvoice, "UnitPrice");
    Price = zone(FrInvoice, "Price");
    LbModification = named<QLabel>(FrInvoice, "LbModification");
    LbFixed = named<QLabel>(FrInvoice, "LbFixed");
    LbRate = named<QLabel>(FrInvoice, "LbRate");
    LbAmount = named<QLabel>(FrInvoice, "LbAmount");
    LbIncluded = named<QLabel>(FrInvoice, "LbIncluded");
    LbNotIncluded = named<QLabel>(FrInvoice, "LbNotIncluded");
    Modification = accountCombo(FrInvoice, "Modification");
    Fixed = zone(FrInvoice, "Fixed");
    Rate = zone(FrInvoice, "Rate");
    Amount = zone(FrInvoice, "Amount");
    Included = zone(FrInvoice, "Included");
    NotIncluded = zone(FrInvoice, "NotIncluded");
    LbPayment = named<QLabel>(FrInvoice, "LbPayment");
    lbDtPay = named<QLabel>(FrInvoice, "lbDtPay");
    LbPaid = named<QLabel>(FrInvoice, "LbPaid");
    Payment = accountCombo(FrInvoice, "Payment");
    DtPaid = zone(FrInvoice, "DtPaid");
    Paid = zone(FrInvoice, "Paid");
    lblInvoiceGroup = named<QLabel>(FrInvoice, "lblInvoiceGroup");
    cboGroups = named<QComboBox>(FrInvoice, "cboGroups");
    cboGroups->setEditable(true);
    cboGroups->setInsertPolicy(QComboBox::NoInsert);
    // Width 0: the groups list asks no minimum width of its own beyond its contents policy.
    keepWidth(cboGroups, 0);
    // The groups list keeps this dark red ground; setZoneColours never repaints it, as it is in
    // none of the three zone groups.
    paint(cboGroups, QColor(128, 0, 0), Qt::white);
    lblTipZoneDate = named<QLabel>(FrInvoice, "lblTipZoneDate");
    Frame4 = named<QGroupBox>(FrInvoice, "Frame4");
    CdClearInput = named<QPushButton>(Frame4, "CdClearInput");
    (new QVBoxLayout(Frame4))->addWidget(CdClearInput);
    // Six rows of the entry grid, labels over their zones, for the service, modifier and payment
    // groups; the group list and the clear button sit in cells the three payment columns leave
    // free.
    const QList<QWidget *> row1{LbDesignation, LbDebut, LbFin, LbQuantity, LbUnit, LbPrice};
    const QList<QWidget *> row2{Designation, Debut, Fin, Quantity, UnitPrice, Price};
    const QList<QWidget *> row3{LbModification, LbFixed,    LbRate,
                                LbAmount,       LbIncluded, LbNotIncluded};
    const QList<QWidget *> row4{Modification, Fixed, Rate, Amount, Included, NotIncluded};
    const QList<QWidget *> row5{LbPayment, lbDtPay, LbPaid};
    const QList<QWidget *> row6{Payment, DtPaid, Paid};
    const QList<QList<QWidget *>> rows{row1, row2, row3, row4, row5, row6};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            fi->addWidget(rows[r][c], r, c);
    fi->addWidget(lblInvoiceGroup, 4, 3, 1, 2);
    fi->addWidget(cboGroups, 5, 3, 1, 2);
    fi->addWidget(Frame4, 4, 5, 2, 1);
    fi->addWidget(lblTipZoneDate, 6, 0, 1, 6);
    outer->addWidget(FrInvoice);

    // Number row.
    auto *numbers = new QHBoxLayout;
    lblInvoiceNb = named<QLabel>(this, "lblInvoiceNb");
    InvNb = readOnlyZone(this, "InvNb");
    // The invoice number and posted date are shown only: read-only and disabled.
    InvNb->setEnabled(false);
    lblPostedDate = named<QLabel>(this, "lblPostedDate");
    PostedDate = readOnlyZone(this, "PostedDate");
    PostedDate->setEnabled(false);
    lblTipInvNb = named<QLabel>(this, "lblTipInvNb");
    cdCreditCard = named<QPushButton>(this, "cdCreditCard");
    for (QWidget *w : QList<QWidget *>{lblInvoiceNb, InvNb, lblPostedDate, PostedDate, lblTipInvNb})
        numbers->addWidget(w);
    numbers->addStretch();
    numbers->addWidget(cdCreditCard);
    outer->addLayout(numbers);

    // The grid and the buttons beside it.
    auto *middle = new QHBoxLayout;
    // Nine columns: 0 is the label, 1 to 5 the amounts, and 6 to 8 are hidden; showLines fills all
    // nine from each InvoiceLine.
    TbInvoice = named<ChosenRowGrid>(this, "TbInvoice");
    TbInvoice->setColumnCount(9);
    TbInvoice->horizontalHeader()->hide();
    TbInvoice->verticalHeader()->hide();
    TbInvoice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TbInvoice->setSelectionBehavior(QAbstractItemView::SelectRows);
    TbInvoice->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 6; c <= 8; ++c)
        TbInvoice->setColumnHidden(c, true);
    TbInvoice->setItemDelegate(new MarkedLineDelegate(TbInvoice)); // the line asked about
    TbInvoice->viewport()->installEventFilter(this); // the label column follows its width
    keepCurrentRowShown(*TbInvoice);                 // the line the buttons act on
    middle->addWidget(TbInvoice, 1);
    auto *buttons = new QVBoxLayout;
    // Makes a framed group of buttons, creating each into the member it points at; members and
    // names are walked in step, so both lists must be the same length. The i-th button goes to row
    // i/2, column i%2: the third of four goes to row 1, column 0.
    const auto frame = [&](const char *name, std::initializer_list<QPushButton **> members,
                           std::initializer_list<const char *> names) {
        QGroupBox *box = named<QGroupBox>(this, name);
        auto *l = new QGridLayout(box); // two buttons a row: the window keeps to 768 pixels
        auto n = names.begin();
        int i = 0;
        for (QPushButton **m : members) {
            *m = named<QPushButton>(box, *n++);
            l->addWidget(*m, i / 2, i % 2);
            ++i;
        }
        buttons->addWidget(box);
        return box;
    };
    frAdd = frame("frAdd", {&CdAdd, &CdInsert, &CdModify, &cdVoid},
                  {"CdAdd", "CdInsert", "CdModify", "cdVoid"});
    frSave = frame("frSave", {&CdSaveInv, &CdRestoreInv}, {"CdSaveInv", "CdRestoreInv"});
    Frame2 = frame("Frame2", {&CdPreView, &cdPrint}, {"CdPreView", "cdPrint"});
    Frame3 = frame("Frame3", {&CdExit}, {"CdExit"});
    // The total and the posting buttons stand under the line buttons, so that the window keeps
    // to the width of a 1024-pixel screen.
    frPayed = named<QGroupBox>(this, "frPayed");
    auto *fp = new QGridLayout(frPayed);
    txtTotal = readOnlyZone(frPayed, "txtTotal", 90);
    txtTotal->setAlignment(Qt::AlignRight);
    paint(txtTotal, Navy, Qt::white);
    cdPayed = named<QPushButton>(frPayed, "cdPayed");
    cdUnpaid = named<QPushButton>(frPayed, "cdUnpaid");
    fp->addWidget(txtTotal, 0, 0, 1, 2);
    fp->addWidget(cdPayed, 1, 0);
    fp->addWidget(cdUnpaid, 1, 1);
    buttons->addWidget(frPayed);
    buttons->addStretch();
    middle->addLayout(buttons);
    outer->addLayout(middle, 1);

    // Totals and posting.
    auto *bottom = new QHBoxLayout;
    // Makes a totals frame of an add button, a delete-all button and a delete-one button; the
    // delete-one button is stored in cdDeleteTotal at index and carries that index as its "Index"
    // property.
    const auto totals = [&](const char *name, QPushButton *&add, const char *addName,
                            QPushButton *&all, const char *allName, int index) {
        QGroupBox *box = named<QGroupBox>(this, name);
        auto *l = new QHBoxLayout(box);
        add = named<QPushButton>(box, addName);
        all = named<QPushButton>(box, allName);
        cdDeleteTotal[std::size_t(index)] = named<QPushButton>(box, "cdDeleteTotal");
        cdDeleteTotal[std::size_t(index)]->setProperty("Index", index);
        l->addWidget(add);
        l->addWidget(all);
        l->addWidget(cdDeleteTotal[std::size_t(index)]);
        bottom->addWidget(box);
        return box;
    };
    frInvoiceTotals =
        totals("frInvoiceTotals", CdAddTotal, "CdAddTotal", CdDeleteTotals, "CdDeleteTotals", 0);
    frInvoiceSubTotals = totals("frInvoiceSubTotals", cdAddSubTotal, "cdAddSubTotal",
                                cdDeleteSubtotals, "cdDeleteSubtotals", 1);
    frModifiersTotals = totals("frModifiersTotals", CdAddTotalsM, "CdAddTotalsM", CdDeleteTotalsM,
                               "CdDeleteTotalsM", 2);
    outer->addLayout(bottom);

    // The manager frame and its buttons start hidden: Form_Load shows the frame and the delete
    // button by the lock options, and Form_Activate, LockAfterPayed and UnLockAfterUnPost show the
    // rest by the invoice's posted state.
    frManager = named<QGroupBox>(this, "frManager");
    auto *fm = new QHBoxLayout(frManager);
    cmdDeleteInv = named<QPushButton>(frManager, "cmdDeleteInv");
    CdClearInv = named<QPushButton>(frManager, "CdClearInv");
    CdDelete = named<QPushButton>(frManager, "CdDelete");
    cdChangeDate = named<QPushButton>(frManager, "cdChangeDate");
    cmdUnpostInv = named<QPushButton>(frManager, "cmdUnpostInv");
    for (QPushButton *b : {cmdDeleteInv, CdClearInv, CdDelete, cdChangeDate, cmdUnpostInv}) {
        fm->addWidget(b);
        b->hide();
    }
    frManager->hide();
    outer->addWidget(frManager);

    // Hidden carriers.
    GrpNb = named<QLineEdit>(this, "GrpNb");
    GrpDtFrom = named<QLineEdit>(this, "GrpDtFrom");
    GrpDtTo = named<QLineEdit>(this, "GrpDtTo");
    Printed = named<QLineEdit>(this, "Printed");
    AddUp = named<QLineEdit>(this, "AddUp");
    for (QLineEdit *e : {GrpNb, GrpDtFrom, GrpDtTo, Printed, AddUp})
        e->hide();

    // Tab order: Exit first, then the zones, the line buttons and the rest.
    const QList<QWidget *> order{CdExit,
                                 Designation,
                                 Debut,
                                 Fin,
                                 Quantity,
                                 UnitPrice,
                                 Price,
                                 Modification,
                                 Fixed,
                                 Rate,
                                 Amount,
                                 Included,
                                 NotIncluded,
                                 Payment,
                                 Paid,
                                 CdAdd,
                                 CdInsert,
                                 CdModify,
                                 CdSaveInv,
                                 CdRestoreInv,
                                 DtPaid,
                                 cdPayed,
                                 txtTotal,
                                 cdVoid,
                                 CdPreView,
                                 cdPrint,
                                 cmdUnpostInv,
                                 cmdDeleteInv,
                                 CdDelete,
                                 CdClearInv,
                                 cdChangeDate,
                                 CdDeleteTotals,
                                 CdAddTotal,
                                 cdDeleteSubtotals,
                                 cdAddSubTotal,
                                 CdDeleteTotalsM,
                                 CdAddTotalsM,
                                 Days,
                                 Resource,
                                 DtTo,
                                 DtFrom,
                                 Remark,
                                 DaysS,
                                 ResourceS,
                                 DtToS,
                                 DtFromS,
                                 Nom,
                                 Customer,
                                 cboGroups,
                                 CdClearInput,
                                 cdCreditCard,
                                 cdDeleteTotal[0],
                                 cdDeleteTotal[1],
                                 cdDeleteTotal[2],
                                 cdUnpaid};
    // Chains each widget to the next, so Tab runs down the list from CdExit to cdUnpaid.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    // Events of the zones.
    for (QWidget *w : QList<QWidget *>{
             Designation, Debut,  Fin,      Quantity,    UnitPrice, Price,  Modification, Fixed,
             Rate,        Amount, Included, NotIncluded, Payment,   DtPaid, Paid,         DtFrom,
             DtTo,        Days,   Resource, DtFromS,     DtToS,     DaysS,  ResourceS}) {
        // The editor watches every zone for focus, double-click and key events (see eventFilter);
        // an account list is watched through its line edit as well, since the keys and the focus
        // of its text go there.
        w->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->lineEdit()->installEventFilter(this);
    }
    // Opened by the user, a list the plan did not give is read then.
    for (QComboBox *list : {cboGroups, Customer})
        list->installEventFilter(this);
    // Each number zone gets a validator that reads with the current formats; every change of its
    // text, typed or set by the program, goes through numberZoneChanged.
    for (QLineEdit *e : numberZones()) {
        new NumberValidator([this](const QString &t) { return isNumber(t, formats()); }, e);
        connect(e, &QLineEdit::textChanged, this, [this, e] { numberZoneChanged(e); });
    }
    // note records a list's state after each fill, and restore returns to it when reading a picked
    // account or a group's accounts fails.
    servicesBefore_ = new ListBeforePick(*Designation);
    modifiersBefore_ = new ListBeforePick(*Modification);
    groupsBefore_ = new ListBeforePick(*cboGroups);
    // activated fires only on a choice of the user, not when the code sets the current index, so
    // these handlers do not run while lists are filled; readGroupMembers calls Customer_Click
    // itself.
    connect(Designation, qOverload<int>(&QComboBox::activated), this, &Invoice::Designation_Click);
    connect(Modification, qOverload<int>(&QComboBox::activated), this,
            &Invoice::Modification_Click);
    connect(Payment, qOverload<int>(&QComboBox::activated), this, &Invoice::Payment_Click);
    connect(cboGroups, qOverload<int>(&QComboBox::activated), this, &Invoice::cboGroups_Click);
    connect(Customer, qOverload<int>(&QComboBox::activated), this, &Invoice::Customer_Click);
    // The line a press of the mouse is on, or a key chooses, is the line the buttons act on.
    const auto lineChosen = [this] {
        // The row is taken only when it is a real line: an empty invoice shows one blank row,
        // whose index is not below NbLines().
        if (const int row = TbInvoice->currentRow(); row >= 0 && row < NbLines())
            current_ = row;
        TbInvoice_Click();
    };
    connect(TbInvoice, &QTableWidget::cellPressed, this, lineChosen);
    connect(TbInvoice, &ChosenRowGrid::rowChosenByKey, this, lineChosen);

    const auto click = [this](QPushButton *b, void (Invoice::*handler)()) {
        connect(b, &QPushButton::clicked, this, handler);
    };
    click(CdClearInput, &Invoice::CdClearInput_Click);
    click(CdAdd, &Invoice::CdAdd_Click);
    click(CdInsert, &Invoice::CdInsert_Click);
    click(CdModify, &Invoice::CdModify_Click);
    click(cdVoid, &Invoice::cdVoid_Click);
    click(CdDelete, &Invoice::CdDelete_Click);
    // The three delete-one buttons share cdDeleteTotal_Click, each passing its own index.
    for (int i = 0; i < 3; ++i)
        connect(cdDeleteTotal[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cdDeleteTotal_Click(i); });
    // Each delete-all button removes every line of one type code: "4" for the modifier totals, "6"
    // for the subtotals, "5" for the totals.
    connect(CdDeleteTotalsM, &QPushButton::clicked, this, [this] { DeleteLinesOfType("4"); });
    connect(cdDeleteSubtotals, &QPushButton::clicked, this, [this] { DeleteLinesOfType("6"); });
    connect(CdDeleteTotals, &QPushButton::clicked, this, [this] { DeleteLinesOfType("5"); });
    click(CdAddTotal, &Invoice::CdAddTotal_Click);
    click(cdAddSubTotal, &Invoice::cdAddSubTotal_Click);
    click(CdAddTotalsM, &Invoice::CdAddTotalsM_Click);
    click(cdPayed, &Invoice::cdPayed_Click);
    click(cdUnpaid, &Invoice::cdUnpaid_Click);
    click(cdChangeDate, &Invoice::cdChangeDate_Click);
    click(cmdDeleteInv, &Invoice::cmdDeleteInv_Click);
    click(cmdUnpostInv, &Invoice::cmdUnpostInv_Click);
    click(CdRestoreInv, &Invoice::CdRestoreInv_Click);
    click(CdSaveInv, &Invoice::CdSaveInv_Click);
    click(CdClearInv, &Invoice::CdClearInv_Click);
    click(CdExit, &Invoice::CdExit_Click);
    click(CdPreView, &Invoice::CdPreView_Click);
    click(cdPrint, &Invoice::cdPrint_Click);
    click(cdCreditCard, &Invoice::cdCreditCard_Click);
    // The name and the labels are stored on one line: a line break pasted into a text zone
    // never reaches the plan (the number zones keep their own rule).
    keepFieldsOnOneLine(this);
}

// ---- Loading and activation

void Invoice::setCaptions() {
    // Each caption is Res_Text of its id plus g.Id_Lg; the widget's kind decides whether the text
    // goes to a label, a button or a frame title, and a widget of any other kind gets nothing.
    const int lg = g.Id_Lg;
    setWindowTitle(productName());
    const auto text = [&](QWidget *w, int id) {
        const QString t = Res_Text(id + lg);
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(t);
        else if (auto *b = qobject_cast<QPushButton *>(w))
            b->setText(t);
        else if (auto *f = qobject_cast<QGroupBox *>(w))
            f->setTitle(t);
    };
    const QList<QPair<QWidget *, int>> captions{{cmdDeleteInv, 647},
                                                {cmdUnpostInv, 649},
                                                {LbResponsible, 276},
                                                {LbUsers, 718},
                                                {LbResource, 334},
                                                {LbFrom, 296},
                                                {LbDebut, 296},
                                                {LbTo, 369},
                                                {LbFin, 369},
                                                {LbNbDays, 310},
                                                {LbRemark, 328},
                                                {lblTip, 626},
                                                {lblTipZoneDate, 627},
                                                {LbDesignation, 433},
                                                {LbQuantity, 425},
                                                {LbUnit, 426},
                                                {LbPrice, 427},
                                                {LbModification, 434},
                                                {LbFixed, 440},
                                                {LbAmount, 437},
                                                {LbPaid, 437},
                                                {LbRate, 435},
                                                {LbIncluded, 436},
                                                {LbNotIncluded, 445},
                                                {lbDtPay, 467},
                                                {LbPayment, 438},
                                                {lblInvoiceGroup, 748},
                                                {lblInvoiceNb, 396},
                                                {lblTipInvNb, 671},
                                                {lblPostedDate, 607},
                                                {cdChangeDate, 521},
                                                {CdClearInv, 353},
                                                {CdDelete, 352},
                                                {CdSaveInv, 207},
                                                {CdRestoreInv, 204},
                                                {CdClearInput, 441},
                                                {cdCreditCard, 811},
                                                {frInvoiceTotals, 527},
                                                {frInvoiceSubTotals, 520},
                                                {frModifiersTotals, 529},
                                                {CdAddTotal, 151},
                                                {cdAddSubTotal, 151},
                                                {CdAddTotalsM, 151},
                                                {CdAdd, 151},
                                                {CdDeleteTotals, 443},
                                                {cdDeleteSubtotals, 443},
                                                {CdDeleteTotalsM, 443},
                                                {cdDeleteTotal[0], 502},
                                                {cdDeleteTotal[1], 502},
                                                {cdDeleteTotal[2], 502},
                                                {cdPayed, 223},
                                                {cdUnpaid, 837},
                                                {CdInsert, 395},
                                                {CdModify, 391},
                                                {cdVoid, 442},
                                                {CdPreView, 503},
                                                {cdPrint, 195},
                                                {CdExit, 171}};
    for (const auto &c : captions)
        text(c.first, c.second);
    // Id 151 captions four add buttons; the total and subtotal buttons are told apart by these
    // tooltips.
    CdAddTotal->setToolTip(Res_Text(469 + lg));
    cdAddSubTotal->setToolTip(Res_Text(528 + lg));
}

// Reads the header layout from the Company section of the options file into the members
// printInputs hands to printing, and sets HeaderHeight. It returns a failed status only when the
// plan refuses the header row, and Form_Load then leaves the editor unloaded.
DbStatus Invoice::readHeaderSettings() {
    const QString ini = g.PathIni;
    const QString company = QStringLiteral("Company");
    HeaderHeight = 0;
    for (;;) {
        // An empty header type counts as "T"; any type but "I" and "P" takes the identity-lines
        // path at the end of the loop.
        HeaderType = Ini_Read(company, QStringLiteral("HeaderType"), QString(), ini);
        if (HeaderType.isEmpty())
            HeaderType = QStringLiteral("T");
        if (HeaderType == QLatin1String("I")) {
            // The picture's size is the designer's row. A plan that refuses to give it is no
            // answer: the header stays as chosen, and the editor does not open.
            if (File_Exists(g.LogoPath)) {
                // The header row is read only when the logo file exists; a negative rowid means
                // the plan holds no header row.
                const HeaderRead header = readHeaderRow(g.Cnt_DB, false);
                if (!header.status) {
                    msgBoxRefusedRead(g.Id_Lg, header.status);
                    return header.status;
                }
                if (header.rowid >= 0) {
                    const HeaderLayout &l = header.layout;
                    // Example: a logo part 1200 high and 800 wide beside an identity part 900 high
                    // and 2000 wide gives PictureHeight 1200, PictureWidth 2800 and HeaderHeight
                    // 1300.
                    PictureHeight = std::max(l.LgHeight, l.IdHeight);
                    PictureWidth = l.LgWidth + l.IdWidth;
                    HeaderHeight = PictureHeight + 100;
                    return header.status;
                }
            }
            // No logo file or no header row: a message is shown and "T" is written as the header
            // type, so the next pass of the loop reads it and takes the identity-lines path.
            msgBox(542, g.Id_Lg, MsgIcon::Critical);
            Ini_Write(company, QStringLiteral("HeaderType"), QStringLiteral("T"), ini);
            continue;
        }
        if (HeaderType == QLatin1String("P")) {
            // PrintedHeight is read as its leading number, empty counting as 0. Example: "2.5"
            // gives 3600 when g.Id_Lg is 0 and 1418 when it is 1000; any other g.Id_Lg leaves
            // HeaderHeight at 0.
            QString height = Ini_Read(company, QStringLiteral("PrintedHeight"), QString(), ini);
            if (height.isEmpty())
                height = QStringLiteral("0");
            const double value = leadingNumber(height);
            if (g.Id_Lg == 0)
                HeaderHeight = int(std::lround(value * 1440));
            else if (g.Id_Lg == 1000)
                HeaderHeight = int(std::lround(value * 567));
            return DbStatus::success();
        }
        // The seven identity lines Id1 to Id7 are read as they stand, empty ones included.
        for (int i = 0; i < 7; ++i)
            IdLines[std::size_t(i)] =
                Ini_Read(company, QStringLiteral("Id%1").arg(i + 1), QString(), ini);
        QString bold = Ini_Read(company, QStringLiteral("IdBold"), QString(), ini);
        if (bold.isEmpty()) {
            bold = QStringLiteral("ONONNNN");
            Ini_Write(company, QStringLiteral("IdBold"), bold, ini);
        }
        for (int i = 0; i < 7; ++i)
            IdBoldFlags[std::size_t(i)] = bold.mid(i, 1) == QLatin1String("O");
        IdAlign = Ini_Read(company, QStringLiteral("IdAlign"), QString(), ini);
        // A missing IdBord is written as "O", which turns the identity border on; any other value
        // turns it off.
        QString border = Ini_Read(company, QStringLiteral("IdBord"), QString(), ini);
        if (border.isEmpty()) {
            border = QStringLiteral("O");
            Ini_Write(company, QStringLiteral("IdBord"), border, ini);
        }
        Flg_IdBord = border == QLatin1String("O");
        IdLineCount = 0;
        // The count is the position of the last non-empty line among Id1 to Id6, empty lines
        // before it counting too. Example: only Id1 and Id4 filled give 4 lines and a HeaderHeight
        // of 4 × 320 + 230 = 1510; no line filled gives 0.
        for (int n = 6; n >= 1; --n)
            if (!IdLines[std::size_t(n - 1)].isEmpty()) {
                IdLineCount = n;
                break;
            }
        HeaderHeight = IdLineCount == 0 ? 0 : IdLineCount * 320 + 230;
        return DbStatus::success();
    }
}

// Sets the captions and the manager controls the options allow, then reads the header settings; if
// that fails, loaded_ is false and the symbol, decimals, posting date and grid sizes below are not
// read.
void Invoice::Form_Load() {
    setCaptions();
    if (g.Param_UseGroups == QLatin1String("N"))
        cboGroups->setEnabled(false);
    // The manager frame shows when either lock option is "N"; its delete button only when deleting
    // is unlocked.
    if (g.Param_LockInvoice == QLatin1String("N") || g.Param_LockDelete == QLatin1String("N"))
        frManager->show();
    if (g.Param_LockDelete == QLatin1String("N"))
        cmdDeleteInv->show();
    loaded_ = readHeaderSettings().ok();
    if (!loaded_)
        return;

    const QString ini = g.PathIni;
    const QString company = QStringLiteral("Company");
    Place = Ini_Read(company, QStringLiteral("Place"), QString(), ini);
    Symbol = Ini_Read(company, QStringLiteral("Symbol"), QString(), ini);
    QString before = Ini_Read(company, QStringLiteral("SymbolBefore"), QString(), ini);
    // A missing SymbolBefore is written as "N" and read back; only "O" sets Flg_SymbolBefore.
    if (before.isEmpty()) {
        Ini_Write(company, QStringLiteral("SymbolBefore"), QStringLiteral("N"), ini);
        before = Ini_Read(company, QStringLiteral("SymbolBefore"), QStringLiteral("N"), ini);
    }
    Flg_SymbolBefore = before == QLatin1String("O");
    const InvoiceFormats options = InvoiceFormats::ofOptions(ini);
    NbDecimal = options.NbDecimal;
    OnlyIfDecExist = options.OnlyIfDecExist;
    // The posting date starts as today; restoring a posted invoice replaces it with the stored
    // date, and cdChangeDate_Click lets a manager pick another.
    PostingDate = today();

    // g.Ecran_H of 800 or 1024 with g.Ecran_F "L" gets ten visible rows and the larger grid;
    // anything else gets nine. GridWidthScroll, 250 more, is the width pageToCurrentLine asks for
    // once the rows outnumber VisibleRows.
    if ((g.Ecran_H == 800 && g.Ecran_F == QLatin1String("L")) ||
        (g.Ecran_H == 1024 && g.Ecran_F == QLatin1String("L"))) {
        VisibleRows = 10;
        GridHeight = 2365;
        GridWidth = 8280;
    } else {
        VisibleRows = 9;
        GridHeight = 2260;
        GridWidth = 8300;
    }
    GridWidthScroll = GridWidth + 250;
}

void Invoice::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A modal editor is given the keyboard over its opener, whatever a box did before it was on
    // screen. A modeless one comes to the front with the keyboard once it is on screen (after a
    // box of its loading, which came from the list that opened it) and reads its invoice then: a
    // box of that reading comes from it and gives the keyboard back to it.
    if (isModal())
        activateShown();
    else if (!std::exchange(firstActivationAsked_, true))
        runFirstActivation(*this, [this] { activateShown(); });
}

// Activates the invoice, then gives the keyboard to the exit button, which heads the tab order.
void Invoice::activateShown() {
    Form_Activate();
    if (!CdExit->hasFocus())
        CdExit->setFocus();
}

void Invoice::Form_Activate() {
    // Flg_SkipActivate skips exactly one activation and is cleared by it; after that Flg_Activated
    // turns every later activation into a no-op, so the reads below run once per editor.
    if (Flg_SkipActivate) {
        Flg_SkipActivate = false;
        return;
    }
    if (Flg_Activated)
        return;
    Flg_Activated = true;
    // The first read the plan refuses is said, and the reads after it are not made (each would
    // wait its own second): what they fill says that the plan did not give it.
    membersUnread_ = !Customer->isHidden();
    listsUnread_ = true;
    readListsNotGivenAfter(RefreshInvoice());
    // With the invoice lock off, an unposted invoice offers date change, clearing and deleting
    // lines, and a posted one offers unposting; Flg_Posted was set through LockAfterPayed if the
    // restored invoice had a posting date.
    if (g.Param_LockInvoice == QLatin1String("N")) {
        if (!Flg_Posted) {
            cdChangeDate->show();
            CdClearInv->show();
            CdDelete->show();
        } else {
            cmdUnpostInv->show();
        }
    }
    // From here on, number-zone changes compute prices and amounts; applyStationMode then disables
    // the storing buttons on a station that cannot write.
    Flg_Filling = false;
    applyStationMode();
}

// Empties the lines and the remembered picks, then reads the stored invoice if there is a number.
// With no number there is nothing to read and the result is true; it is false only when the read
// was refused.
bool Invoice::RefreshInvoice() {
    lines_.clear();
    current_ = 0;
    Sv_DesIndex = Sv_ModIndex = Sv_PayIndex = -1;
    DecExist = false;
    // The grid grows with the window; its designed height is what it asks for.
    TbInvoice->setMinimumHeight(std::min(GridHeight / TwipsPerPixel, 100));
    TbInvoice->setMinimumWidth(GridWidth / TwipsPerPixel);
    showLines();
    const bool read = InvNb->text().isEmpty() || restoreInvoice();
    ShowPostedDate();
    return read;
}

// answered is false when the invoice read was refused: no further read is then made, and each list
// due shows the unread hint instead. A refused member read likewise stops the account lists being
// read, as the refusal was already said.
void Invoice::readListsNotGivenAfter(bool answered) {
    bool go = answered;
    if (membersUnread_) {
        go = go && readGroupMembers();
        if (!go)
            sayUnread(Customer, Res_Text(897 + g.Id_Lg));
    }
    if (!listsUnread_)
        return;
    if (go)
        FillGroups();
    else
        showListsUnread(true);
}

// ---- Group members

bool Invoice::readGroupMembers() {
    // Opens the plan's responsible and users queries for the group number in GrpNb, text that is
    // no number reading as 0. The users query opens only after the responsible one; if either
    // fails, both stored recordsets stay as they were and the status of the failed step is said.
    DbStatus st;
    const int group = GrpNb->text().toInt();
    const auto open = [&](const char *name) -> RecordsetPtr {
        const CommandPtr q = planQuery(g.Cnt_DB, QLatin1String(name), &st);
        if (!q)
            return nullptr;
        q->setParameter(0, group);
        return q->open(&st);
    };
    RecordsetPtr responsible = open("RQ_GroupResponsible");
    RecordsetPtr users = responsible ? open("RQ_GroupUsers") : nullptr;
    if (!users) {
        msgBoxRefusedRead(g.Id_Lg, st);
        return false;
    }
    RsResponsible = std::move(responsible);
    RsUsers = std::move(users);
    membersUnread_ = false;
    Customer->clear();
    sayUnread(Customer, QString());
    GroupMemberRows.clear();
    int position = 0;
    // Only members whose Split text sorts below "2" are listed, so second parts of a split booking
    // get no entry; GroupMemberRows maps each entry to its 0-based row. Example: rows with Split
    // "0", "2", "1" give entries for rows 0 and 2.
    for (RsUsers->moveFirst(); !RsUsers->eof(); RsUsers->moveNext(), ++position)
        if (RsUsers->value(QStringLiteral("Split")).toString() < QLatin1String("2")) {
            Customer->addItem(RsUsers->value(QStringLiteral("Nom")).toString());
            GroupMemberRows << position;
        }
    // The first member is chosen at once, so the booking frame shows a booking as soon as the list
    // is read.
    if (Customer->count() > 0) {
        Customer->setCurrentIndex(0);
        Customer_Click();
    }
    return true;
}

void Invoice::Customer_Click() {
    const int index = Customer->currentIndex();
    if (!RsUsers || index < 0 || index >= GroupMemberRows.size())
        return;
    // The recordset position is 1-based here: entry 1 mapped to row 2 moves to position 3.
    RsUsers->setAbsolutePosition(GroupMemberRows.at(index) + 1);
    if (RsUsers->eof())
        return;
    const int c = RsUsers->value(QStringLiteral("Couleur")).toInt();
    // Colour indexes 0 to 5 paint the list in that booking colour; the character at the same index
    // of Booking_TextFlags gives black ink when "N" and white otherwise. Any other index leaves
    // the colours as they were.
    if (c >= 0 && c < 6) {
        const bool black = g.Booking_TextFlags.mid(c, 1) == QLatin1String("N");
        paint(Customer, windowsColor(g.Booking_Color[std::size_t(c)]),
              black ? Qt::black : Qt::white);
    }
    const InvoiceFormats f = formats();
    const QDate from = RsUsers->value(QStringLiteral("Date_Deb")).toDate();
    const QDate to = RsUsers->value(QStringLiteral("Date_Fin")).toDate();
    DtFrom->setText(dateText(from, f));
    DtTo->setText(dateText(to, f));
    Days->setText(QString::number(from.daysTo(to)));
    Resource->setText(resourceWithoutStar(RsUsers->value(QStringLiteral("Resource")).toString()));
    Remark->setPlainText(RsUsers->value(QStringLiteral("Remarque")).toString());
    const QString split = RsUsers->value(QStringLiteral("Split")).toString();
    const QString name = RsUsers->value(QStringLiteral("Nom")).toString();
    bool second = false;
    if (split == QLatin1String("1")) {
        // The second part: the same guest and colour, starting on the day the first part ends.
        for (RsUsers->moveFirst(); !RsUsers->eof(); RsUsers->moveNext()) {
            if (RsUsers->value(QStringLiteral("Split")).toString() != QLatin1String("2") ||
                RsUsers->value(QStringLiteral("Nom")).toString() != name ||
                RsUsers->value(QStringLiteral("Couleur")).toInt() != c ||
                RsUsers->value(QStringLiteral("Date_Deb")).toDate() != to)
                continue;
            const QDate fromS = RsUsers->value(QStringLiteral("Date_Deb")).toDate();
            const QDate toS = RsUsers->value(QStringLiteral("Date_Fin")).toDate();
            DtFromS->setText(dateText(fromS, f));
            DtToS->setText(dateText(toS, f));
            DaysS->setText(QString::number(fromS.daysTo(toS)));
            ResourceS->setText(
                resourceWithoutStar(RsUsers->value(QStringLiteral("Resource")).toString()));
            second = true;
            break;
        }
    }
    // The search leaves RsUsers on another row; the next Customer_Click moves back by position, so
    // the recordset's place between calls carries no meaning.
    for (QWidget *w : QList<QWidget *>{DtFromS, DtToS, DaysS, ResourceS})
        w->setVisible(second);
    // Without a second part the tip takes its place and the second-part zones are emptied, so
    // printInputs passes no dates of an earlier member.
    lblTip->setVisible(!second);
    if (!second)
        for (QLineEdit *e : {DtFromS, DtToS, DaysS, ResourceS})
            e->clear();
}

// ---- Groups and account lists

void Invoice::FillGroups() {
    // Asks which groups the invoice may choose from, given the group and lock options and the
    // locked group of the options file. With allAccounts the group list is disabled and all
    // accounts are listed; otherwise the groups are offered and the first one's accounts are read.
    // Any refusal leaves the lists showing the unread hint.
    const InvoiceGroupChoice choice = invoiceGroupChoice(
        g.Cnt_DB, g.Param_UseGroups, g.Param_LockGroups,
        Ini_Read(QStringLiteral("Company"), QStringLiteral("LockedGroup"), QString(), g.PathIni));
    if (!choice.status.ok()) {
        msgBoxRefusedRead(g.Id_Lg, choice.status);
        showListsUnread(true);
        return;
    }
    cboGroups->clear();
    cboGroups->setEnabled(!choice.allAccounts);
    sayUnread(cboGroups, QString());
    lblInvoiceGroup->setText(Res_Text(choice.captionId + g.Id_Lg));
    // The caption's ink, red or black, comes with the choice; its ground is the window's own.
    paint(lblInvoiceGroup, palette().color(QPalette::Window), choice.captionRed ? Red : Qt::black);
    allAccounts_ = choice.allAccounts;
    if (choice.allAccounts) {
        const InvoiceAccountLists lists = allAccountLists(g.Cnt_DB, formats().decimalSymbol);
        if (lists.status.ok()) {
            showAccountLists(lists);
        } else {
            msgBoxRefusedRead(g.Id_Lg, lists.status);
            showListsUnread(false);
        }
        return;
    }
    // The lists of the first group offered; with none, those of no group (empty).
    cboGroups->addItems(choice.groups);
    cboGroups->setCurrentIndex(cboGroups->count() > 0 ? 0 : -1);
    if (cboGroups->count() == 0)
        cboGroups->setEditText(QString());
    // The zones keep what they hold: nothing as the editor opens, or what was typed while the
    // plan did not give the lists.
    if (!FillAccounts(false)) {
        // No group shows chosen whose accounts are not listed: choosing it reads them.
        cboGroups->setCurrentIndex(-1);
        cboGroups->setEditText(QString());
        showListsUnread(false);
    }
    // The group list is noted as it stands now, chosen or emptied, so that a refused pick later
    // returns to this state.
    groupsBefore_->note();
}

// A picked group's accounts are read with the entry zones emptied; if the plan refuses, the group
// list goes back to its noted state and the account lists stay as they were.
void Invoice::cboGroups_Click() {
    if (!FillAccounts())
        groupsBefore_->restore();
}

// Reads the accounts of the group named in the group list; the zones are emptied only when
// emptyZones is set, and under Flg_Filling so that the number zones compute nothing meanwhile.
bool Invoice::FillAccounts(bool emptyZones) {
    const InvoiceAccountLists lists =
        groupAccountLists(g.Cnt_DB, cboGroups->currentText(), formats().decimalSymbol);
    if (!lists.status.ok()) {
        msgBoxRefusedRead(g.Id_Lg, lists.status);
        return false;
    }
    if (emptyZones) {
        Flg_Filling = true;
        for (QComboBox *c : {Designation, Modification, Payment})
            c->setEditText(QString());
        for (QLineEdit *e : {Debut, Fin, Quantity, UnitPrice, Price, Fixed, Amount, Rate, Included,
                             NotIncluded, DtPaid, Paid})
            e->clear();
        Flg_Filling = false;
    }
    showAccountLists(lists);
    return true;
}

// Refills a list with no entry chosen. While the lists are unread, a typed label is carried over;
// otherwise the text is cleared. The hint is set last, and an empty hint removes the one shown.
void Invoice::fillList(QComboBox *list, const QStringList &entries, const QString &unread) {
    // A label typed while the plan did not give the list stays.
    const QString typed = listsUnread_ ? list->currentText() : QString();
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
    list->setEditText(typed);
    sayUnread(list, unread);
}

// With all three lists filled, the lists count as read, and the service and modifier lists' states
// are noted for restore; the payment list keeps no noted state.
void Invoice::showAccountLists(const InvoiceAccountLists &lists) {
    fillList(Designation, lists.Designation, QString());
    fillList(Modification, lists.Modification, QString());
    fillList(Payment, lists.Payment, QString());
    listsUnread_ = false;
    servicesBefore_->note();
    modifiersBefore_->note();
}

// Empties the account lists and shows the unread hint in them. groupBox adds the group list, which
// is also disabled, unless groups are off by the options.
void Invoice::showListsUnread(bool groupBox) {
    const QString unread = Res_Text(897 + g.Id_Lg);
    QList<QComboBox *> lists{Designation, Modification, Payment};
    // Groups off by the options: the group box offers none, read or not.
    if (groupBox && g.Param_UseGroups != QLatin1String("N")) {
        lists << cboGroups;
        cboGroups->setEnabled(false);
    }
    for (QComboBox *list : lists)
        fillList(list, {}, unread);
    listsUnread_ = true;
    servicesBefore_->note();
    modifiersBefore_->note();
}

// Reads again the lists in use, all accounts or those of the chosen group, with the same decimal
// symbol as the first read.
void Invoice::readAccountListsAgain() {
    const QChar decimal = formats().decimalSymbol;
    const InvoiceAccountLists lists =
        allAccounts_ ? allAccountLists(g.Cnt_DB, decimal)
                     : groupAccountLists(g.Cnt_DB, cboGroups->currentText(), decimal);
    if (!lists.status.ok()) {
        // The lists stay as they were, and the choices made in them with them.
        msgBoxRefusedRead(g.Id_Lg, lists.status);
        return;
    }
    showAccountLists(lists);
    // The positions chosen were those of the lists as they were.
    Sv_DesIndex = Sv_ModIndex = Sv_PayIndex = -1;
}

// ---- Entry zones

InvoiceFormats Invoice::formats() const {
    // The station's number and date formats with the decimals Form_Load read; every reading and
    // writing of zone text goes through them.
    return InvoiceFormats::ofStation(NbDecimal, OnlyIfDecExist);
}

// Active zones are white on dark red, inactive ones black on white.
void Invoice::setZoneColours(const QList<QWidget *> &zones, bool active) {
    for (QWidget *zone : zones) {
        // A combo's text part takes the colours; its list keeps the usual ones.
        auto *combo = qobject_cast<QComboBox *>(zone);
        QWidget *w = combo ? combo->lineEdit() : zone;
        if (active)
            paint(w, ActiveBack, Qt::white);
        else
            paint(w, Qt::white, Qt::black);
    }
}

void Invoice::HighlightDesZones() {
    // ZoneGroup names the group lineFromZones builds from: 1 service, 2 modifier, 3 payment; 0,
    // before any zone was entered, builds nothing.
    ZoneGroup = 1;
    setZoneColours({Modification, Fixed, Amount, Rate, Included, NotIncluded}, false);
    setZoneColours({DtPaid, Payment, Paid}, false);
    setZoneColours({Designation, Debut, Fin, Quantity, UnitPrice, Price}, true);
}

void Invoice::HighlightModZones() {
    ZoneGroup = 2;
    setZoneColours({Designation, Debut, Fin, Quantity, UnitPrice, Price}, false);
    setZoneColours({DtPaid, Payment, Paid}, false);
    setZoneColours({Modification, Fixed, Amount, Rate, Included, NotIncluded}, true);
}

void Invoice::HighlightPayZones() {
    // Entering an empty payment group puts today's date into its date zone; a group holding any
    // text keeps it.
    if (DtPaid->text().isEmpty() && Payment->currentText().isEmpty() && Paid->text().isEmpty())
        DtPaid->setText(dateText(today(), formats()));
    ZoneGroup = 3;
    setZoneColours({Designation, Debut, Fin, Quantity, UnitPrice, Price}, false);
    setZoneColours({Modification, Fixed, Amount, Rate, Included, NotIncluded}, false);
    setZoneColours({DtPaid, Payment, Paid}, true);
}

// Stores the text a zone has on entry, to give back if leaving it finds the text wrong. The date
// zones always remember; a number zone remembers only a text that reads as a number, so it keeps
// its earlier remembered text otherwise.
void Invoice::rememberOnFocus(QLineEdit *e) {
    const bool always = e == Debut || e == Fin || e == DtPaid;
    if (always || isNumber(e->text(), formats()))
        remembered_[e] = e->text();
}

// Gives back the remembered text, empty when none was stored, and notes the refusal; nothing
// happens when the zone already holds it.
void Invoice::giveBackLeftText(QLineEdit *e) {
    const QString back = remembered_.value(e);
    if (e->text() == back)
        return;
    e->setText(back);
    noteRefusal();
}

// The payment date may be empty but otherwise must read as a date; Debut and Fin must read as a
// number or as a date.
void Invoice::leaveDateZone(QLineEdit *e) {
    const InvoiceFormats f = formats();
    const QString t = e->text();
    const bool wrong =
        e == DtPaid ? !t.isEmpty() && !readDate(t, f) : !isNumber(t, f) && !readDate(t, f);
    if (wrong)
        giveBackLeftText(e);
}

// The zones whose text must read as a number; Debut, Fin and DtPaid are checked by leaveDateZone
// instead.
QList<QLineEdit *> Invoice::numberZones() const {
    return {Quantity, UnitPrice, Price, Fixed, Rate, Amount, Included, NotIncluded, Paid};
}

// An empty number zone is left as it is; a text that reads as no number is given back.
void Invoice::leaveNumberZone(QLineEdit *e) {
    const QString t = e->text();
    if (!t.isEmpty() && !isNumber(t, formats()))
        giveBackLeftText(e);
}

void Invoice::numberZoneChanged(QLineEdit *e) {
    // Flg_Filling and restoring_ mark text the program is setting, which computes nothing here.
    if (Flg_Filling || restoring_)
        return;
    // What is typed is held by the zone's validator; a text the program put in that no number
    // starts with gives the remembered text back, and its change computes what follows.
    const auto reading = [this](const QString &t) { return isNumber(t, formats()); };
    if (numberEntryOf(e->text(), reading, formats().groupSymbol) == NumberEntry::Refused) {
        e->setText(remembered_.value(e));
        return;
    }
    // Quantity and unit price drive the service price; fixed, rate and amount drive the modifier's
    // included and added parts.
    if (e == Quantity || e == UnitPrice)
        servicePrice();
    else if (e == Fixed || e == Rate || e == Amount)
        modifierAmount();
}

// Example: quantity 3 and unit price 12.50 give 37.50. A zone that does not read, a product times
// cannot give, or one larger than MaxInvoiceAmount shows "0". Flg_Filling is saved and put back,
// so a caller already filling keeps it set.
void Invoice::servicePrice() {
    const InvoiceFormats f = formats();
    const std::optional<Currency> q = readAmount(Quantity->text(), f);
    const std::optional<Currency> u = readAmount(UnitPrice->text(), f);
    std::optional<Currency> price;
    if (q && u)
        price = u->times(*q);
    const bool filling = Flg_Filling;
    Flg_Filling = true;
    Price->setText(price && price->abs() <= Currency::fromWhole(MaxInvoiceAmount)
                       ? generalText(*price, f)
                       : QStringLiteral("0"));
    Flg_Filling = filling;
}

// The modifier's share of amount at rate percent: included takes it out of an amount that holds
// it, added puts it on top, each plus the fixed part. Example: fixed 0, amount 110, rate 10 give a
// share of 1100, included 1100 / 110 = 10 and added 1100 / 100 = 11. Flg_Included chooses which
// zone shows its value; the other shows "0".
void Invoice::modifierAmount() {
    const InvoiceFormats f = formats();
    const std::optional<Currency> fixed = readAmount(Fixed->text(), f);
    const std::optional<Currency> rate = readAmount(Rate->text(), f);
    const std::optional<Currency> amount = readAmount(Amount->text(), f);
    Currency included, added;
    // If any of the three zones does not read, both results stay default-constructed Currency
    // values.
    if (fixed && rate && amount) {
        const std::optional<Currency> share = amount->times(*rate);
        const Currency hundred = Currency::fromWhole(100);
        const std::optional<Currency> in =
            share ? share->dividedBy(*rate + hundred) : std::optional<Currency>();
        const std::optional<Currency> on =
            share ? share->dividedBy(hundred) : std::optional<Currency>();
        // A rate of -100 has no included share: it counts as 0.
        included = *fixed + in.value_or(Currency());
        added = *fixed + on.value_or(Currency());
    }
    const bool filling = Flg_Filling;
    Flg_Filling = true;
    Included->setText(Flg_Included ? generalText(included, f) : QStringLiteral("0"));
    NotIncluded->setText(Flg_Included ? QStringLiteral("0") : generalText(added, f));
    Flg_Filling = filling;
}

// Reads the first row, by rowid, of the table whose column of the same name equals name exactly,
// case counted. A null result means the plan refused: the service or modifier list is put back to
// its noted state and the refusal is said. A read with no row is no failure; callers check eof.
RecordsetPtr Invoice::readChosenAccount(const QString &table, const QString &name) {
    DbStatus st;
    RecordsetPtr row = Recordset::openSql(
        g.Cnt_DB,
        QStringLiteral("SELECT * FROM %1 WHERE %1 = ?1 COLLATE BINARY ORDER BY %1, rowid LIMIT 1")
            .arg(table),
        {name}, &st);
    if (!row) {
        (table == QLatin1String("Designation") ? servicesBefore_ : modifiersBefore_)->restore();
        msgBoxRefusedRead(g.Id_Lg, st);
    }
    return row;
}

// Picking a service shows only its name and resets the service zones; when a row is found,
// quantity 1, the stored unit price and the same price are filled. Focus goes to Price when the
// unit price is zero and to Quantity otherwise, and that zone's text is remembered as if it had
// been entered.
void Invoice::Designation_Click() {
    const int index = Designation->currentIndex();
    if (index < 0)
        return;
    const QString name = entryName(Designation->itemText(index));
    const RecordsetPtr service = readChosenAccount(QStringLiteral("Designation"), name);
    if (!service)
        return;
    // The pick is remembered only once its account row was read; lineFromZones compares it with
    // the label to mark the line as picked.
    Sv_DesIndex = index;
    Flg_Filling = true;
    Designation->setEditText(name);
    Debut->clear();
    Fin->clear();
    Quantity->setText(QStringLiteral("0"));
    UnitPrice->setText(QStringLiteral("0"));
    Price->setText(QStringLiteral("0"));
    if (!service->eof()) {
        const QString unit = generalText(
            Currency::fromVariant(service->value(QStringLiteral("UnitPrice"))), formats());
        UnitPrice->setText(unit);
        Quantity->setText(QStringLiteral("1"));
        Price->setText(unit);
    }
    QLineEdit *next =
        readAmount(UnitPrice->text(), formats()).value_or(Currency()).isZero() ? Price : Quantity;
    next->setFocus();
    next->selectAll();
    rememberOnFocus(next);
    Flg_Filling = false;
    HighlightDesZones();
}

void Invoice::Modification_Click() {
    const int index = Modification->currentIndex();
    if (index < 0)
        return;
    const QString name = entryName(Modification->itemText(index));
    const RecordsetPtr row = readChosenAccount(QStringLiteral("Modification"), name);
    if (!row)
        return;
    Sv_ModIndex = index;
    Flg_Filling = true;
    Modification->setEditText(name);
    const InvoiceFormats f = formats();
    if (!row->eof()) {
        Fixed->setText(generalText(Currency::fromVariant(row->value(QStringLiteral("Fixed"))), f));
        Rate->setText(generalText(Currency::fromVariant(row->value(QStringLiteral("Rate"))), f));
        const bool rated = !readAmount(Rate->text(), f).value_or(Currency()).isZero();
        // Amount takes the service price only for a modifier with a rate and a non-empty price,
        // "0" otherwise; Flg_Included and the AddUp and Printed carriers take the account's flags
        // before modifierAmount computes.
        Amount->setText(!Price->text().isEmpty() && rated ? Price->text() : QStringLiteral("0"));
        Flg_Included = row->value(QStringLiteral("Included")).toBool();
        modifierAmount();
        AddUp->setText(row->value(QStringLiteral("AddUp")).toBool() ? QStringLiteral("Y")
                                                                    : QStringLiteral("N"));
        Printed->setText(row->value(QStringLiteral("Printed")).toBool() ? QStringLiteral("Y")
                                                                        : QStringLiteral("N"));
    }
    const bool rated = !readAmount(Rate->text(), f).value_or(Currency()).isZero();
    // Focus goes to Amount for a modifier with a rate, to NotIncluded for a rate of zero.
    QLineEdit *next = rated ? Amount : NotIncluded;
    next->setFocus();
    next->selectAll();
    rememberOnFocus(next);
    Flg_Filling = false;
    HighlightModZones();
}

// No account row is read for a payment; an empty paid zone starts at "0".
void Invoice::Payment_Click() {
    const int index = Payment->currentIndex();
    if (index < 0)
        return;
    Sv_PayIndex = index;
    Flg_Filling = true;
    if (Paid->text().isEmpty())
        Paid->setText(QStringLiteral("0"));
    Paid->setFocus();
    Paid->selectAll();
    rememberOnFocus(Paid);
    Flg_Filling = false;
    HighlightPayZones();
}

// On leaving the modifier list, the chosen entry's text shrinks to its account name, as a pick
// shows it.
void Invoice::Modification_LostFocus() {
    if (Modification->currentIndex() >= 0)
        Modification->setEditText(entryName(Modification->itemText(Modification->currentIndex())));
}

// The remembered pick of Designation or Modification, and of Payment for any other object.
int &Invoice::rememberedChoice(const QObject *list) {
    return list == Designation ? Sv_DesIndex : list == Modification ? Sv_ModIndex : Sv_PayIndex;
}

// A key released over a picked account refuses the typing: a message is shown, the list is emptied
// and the pick forgotten, so the next keys type freely. With no pick remembered, typing is free.
void Invoice::comboKeyUp(QComboBox *combo, int &remembered) {
    if (remembered == -1)
        return;
    msgBox(815, g.Id_Lg, MsgIcon::Critical);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    remembered = -1;
}

// Opens the date asker at the zone's date, or at a null date when the zone holds none; when no
// date comes back the zone keeps its text.
void Invoice::datePicker(QLineEdit *e) {
    const std::optional<QDate> shown = readDate(e->text(), formats());
    const std::optional<QDate> picked = askDate(g, shown.value_or(QDate()), this);
    if (picked)
        e->setText(dateText(*picked, formats()));
}

// Two numbers in Debut and Fin give their difference: 100 and 250 give 150. Otherwise two dates
// give the days between them: the 3rd and 7th of one month give 4. Anything else leaves the
// quantity as it was.
void Invoice::Quantity_DblClick() {
    HighlightDesZones();
    const InvoiceFormats f = formats();
    const std::optional<double> a = readNumber(Debut->text(), f);
    const std::optional<double> b = readNumber(Fin->text(), f);
    if (a && b) {
        Quantity->setText(generalText(*b - *a, f));
        return;
    }
    const std::optional<QDate> d1 = readDate(Debut->text(), f);
    const std::optional<QDate> d2 = readDate(Fin->text(), f);
    if (d1 && d2)
        Quantity->setText(QString::number(d1->daysTo(*d2)));
}

// A double-click on Amount or Paid copies the total box's text.
void Invoice::copyTotalInto(QLineEdit *e) {
    e->setText(txtTotal->text());
}

// A double-click on either part swaps the two texts and makes the modifier group active.
void Invoice::swapIncluded() {
    const QString in = Included->text();
    const QString notIn = NotIncluded->text();
    Included->setText(notIn);
    NotIncluded->setText(in);
    HighlightModZones();
}

// Takes every bracketed part out of the service label, then appends the resource in brackets.
// Example: "Room [A] extra" becomes "Room extra", then with resource "B12" shows "Room extra
// [B12]". A "[" without a later "]" stops the stripping.
void Invoice::resourceIntoLabel(QLineEdit *resource) {
    QString text = Designation->currentText();
    for (;;) {
        const qsizetype p1 = text.indexOf(QLatin1Char('['));
        if (p1 < 0)
            break;
        const qsizetype p2 = text.indexOf(QLatin1Char(']'), p1);
        if (p2 < 0)
            break;
        // The bracketed part goes with the character before it (a label starting with "[" loses
        // only the bracketed part).
        text = text.left(std::max<qsizetype>(0, p1 - 1)) + text.mid(p2 + 1);
    }
    Designation->setEditText(text + QStringLiteral(" [") + resource->text() + QLatin1Char(']'));
    HighlightDesZones();
}

// Empties every entry zone but the payment date, under Flg_Filling so that nothing is computed;
// the lines and the remembered picks stay.
void Invoice::CdClearInput_Click() {
    Flg_Filling = true;
    InvoiceChanged = true;
    Designation->setEditText(QString());
    for (QLineEdit *e : {Debut, Fin, Quantity, UnitPrice, Price})
        e->clear();
    Modification->setEditText(QString());
    for (QLineEdit *e : {Fixed, Amount, Rate, Included, NotIncluded})
        e->clear();
    Payment->setEditText(QString());
    Paid->clear();
    Flg_Filling = false;
}

// Events of an account list's line edit are handled as the list's own through w, while watched
// stays the object that got the event.
bool Invoice::eventFilter(QObject *watched, QEvent *event) {
    QObject *w = watched;
    for (QComboBox *c : {Designation, Modification, Payment})
        if (watched == c->lineEdit())
            w = c;
    const QEvent::Type type = event->type();
    // The label column is refitted whenever the grid's viewport is resized.
    if (watched == TbInvoice->viewport() && type == QEvent::Resize)
        fitLabelColumn();
    const bool accountList = w == Designation || w == Modification || w == Payment;
    if (opensTheList(watched, event) && !readListOpened(w))
        return true; // the plan still did not give it: said, and nothing opens
    if (type == QEvent::FocusIn) {
        // A zone the focus only comes back to (from another window, a popup) goes on with the
        // edit it held: what was typed so far is no text to give back.
        if (gotTheFocusAnew(*watched, *static_cast<QFocusEvent *>(event))) {
            if (accountList)
                keysDownInList_.clear();
            if (auto *e = qobject_cast<QLineEdit *>(w))
                rememberOnFocus(e);
        }
        // Focus in any zone of a group paints that group active and makes it the group
        // lineFromZones builds from.
        if (w == Designation || w == Debut || w == Fin || w == Quantity || w == UnitPrice ||
            w == Price)
            HighlightDesZones();
        else if (w == Modification || w == Fixed || w == Rate || w == Amount || w == Included ||
                 w == NotIncluded)
            HighlightModZones();
        else if (w == Payment || w == Paid || w == DtPaid)
            HighlightPayZones();
    } else if (type == QEvent::FocusOut &&
               leftForAnotherControl(*watched, *static_cast<QFocusEvent *>(event))) {
        // A zone is checked when the user leaves it for another control, not while the focus is
        // only away in another window or a popup, over a half-typed text.
        if (w == Debut || w == Fin || w == DtPaid)
            leaveDateZone(static_cast<QLineEdit *>(w));
        else if (auto *e = qobject_cast<QLineEdit *>(w); e && numberZones().contains(e))
            leaveNumberZone(e);
        else if (w == Modification)
            Modification_LostFocus();
    } else if (type == QEvent::MouseButtonDblClick) {
        // Double-clicks copy booking data into the entry zones (dates into Debut or Fin, days into
        // Quantity, the resource into the service label) or open the date asker over a date zone;
        // each one handled here is consumed.
        if (w == Debut || w == Fin || w == DtPaid)
            datePicker(static_cast<QLineEdit *>(w));
        else if (w == Quantity)
            Quantity_DblClick();
        else if (w == Amount || w == Paid)
            copyTotalInto(static_cast<QLineEdit *>(w));
        else if (w == Included || w == NotIncluded)
            swapIncluded();
        else if (w == DtFrom || w == DtFromS) {
            Debut->setText(static_cast<QLineEdit *>(w)->text());
            HighlightDesZones();
        } else if (w == DtTo || w == DtToS) {
            Fin->setText(static_cast<QLineEdit *>(w)->text());
            HighlightDesZones();
        } else if (w == Days || w == DaysS) {
            Quantity->setText(static_cast<QLineEdit *>(w)->text());
            HighlightDesZones();
        } else if (w == Resource || w == ResourceS) {
            resourceIntoLabel(static_cast<QLineEdit *>(w));
        } else {
            return QDialog::eventFilter(watched, event);
        }
        return true;
    } else if (type == QEvent::KeyPress && accountList) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // The key is recorded as pressed inside the list, so that its release counts as typing
        // there.
        keysDownInList_.insert(key);
        // Over a chosen account the keys that step through the list choose no other account:
        // their release refuses the typing as any other key's does. Alt+Down still opens the
        // list.
        const bool steps = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown;
        // Alt with a stepping key is let through, as it opens the list instead.
        if (steps && !(keyEvent->modifiers() & Qt::AltModifier) && rememberedChoice(w) != -1)
            return true;
    } else if (type == QEvent::KeyRelease && accountList) {
        // The release of a key pressed elsewhere, such as the Tab that brought the focus in,
        // is no typing over the account.
        if (keysDownInList_.remove(static_cast<QKeyEvent *>(event)->key()))
            comboKeyUp(static_cast<QComboBox *>(w), rememberedChoice(w));
    }
    return QDialog::eventFilter(watched, event);
}

// A mouse press on the list itself, F4, or Alt with Up or Down opens the list.
bool Invoice::opensTheList(const QObject *watched, const QEvent *event) const {
    const auto *list = qobject_cast<const QComboBox *>(watched);
    if (!list)
        return false; // a press in a list's text field is typing there
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                                        (key->modifiers() & Qt::AltModifier));
}

// Before an unread list opens, its read is tried again: the account lists through a new
// FillGroups, the members through readGroupMembers. Returns whether the list is read now.
bool Invoice::readListOpened(QObject *list) {
    if (listsUnread_ && (list == Designation || list == Modification || list == Payment)) {
        FillGroups();
        return !listsUnread_;
    }
    if (membersUnread_ && list == Customer)
        return readGroupMembers();
    return true;
}

// ---- The grid

void Invoice::setCurrentRow(int row) {
    // Example: with 3 lines a row of 5 becomes 2 and -1 becomes 0; with no lines it is 0.
    current_ = std::clamp(row, 0, std::max(0, NbLines() - 1));
}

// Rebuilds the grid text from lines_, keeping at least one row; rows beyond the lines are blank.
// Items are created once with their alignment (label left, column 5 right, the others centred) and
// reused; the label's text is also its tooltip.
void Invoice::showLines() {
    const int rows = std::max(1, NbLines());
    TbInvoice->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 9; ++c) {
            const QString text = r < NbLines() ? lines_.at(r)[c] : QString();
            QTableWidgetItem *item = TbInvoice->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(c == 0   ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                       : c == 5 ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                                : Qt::Alignment(Qt::AlignCenter));
                TbInvoice->setItem(r, c, item);
            }
            item->setText(text);
            if (c == 0)
                item->setToolTip(text);
        }
    fitColumns();
}

void Invoice::fitColumns() {
    // The designed widths of the amount columns are the least: each is as wide as its widest
    // text (a date column as a date of the short format). The label column takes what they leave
    // of the grid's width (fitLabelColumn), so that they stay in view whatever the labels; a
    // label longer than its column shows whole in its tooltip.
    const int designed[] = {3000, 1100, 1100, 1000, 1000, 1000};
    const QFontMetrics metrics(TbInvoice->font());
    const int padding = columnPadding(*TbInvoice);
    // The two date columns, 1 and 2, are at least as wide as a fixed date in the current format
    // plus the column padding.
    const int date = metrics.horizontalAdvance(dateText(QDate(2000, 12, 28), formats())) + padding;
    for (int c = 1; c < 6; ++c) {
        int width = std::max(designed[c] / TwipsPerPixel, c <= 2 ? date : 0);
        for (const InvoiceLine &line : lines_)
            width = std::max(width, metrics.horizontalAdvance(line[c]) + padding);
        TbInvoice->setColumnWidth(c, width);
    }
    fitLabelColumn();
}

// Example: a viewport 700 wide and amount columns summing 480 leave 220 for the label, never less
// than the header's minimum section size.
void Invoice::fitLabelColumn() {
    int amounts = 0;
    for (int c = 1; c < 6; ++c)
        amounts += TbInvoice->columnWidth(c);
    TbInvoice->setColumnWidth(0, std::max(TbInvoice->horizontalHeader()->minimumSectionSize(),
                                          TbInvoice->viewport()->width() - amounts));
}

void Invoice::pageToCurrentLine() {
    const bool scroll = TbInvoice->rowCount() > VisibleRows;
    TbInvoice->setMinimumWidth((scroll ? GridWidthScroll : GridWidth) / TwipsPerPixel);
    if (scroll) {
        const int top = VisibleRows * (current_ / VisibleRows);
        TbInvoice->scrollToItem(TbInvoice->item(top, 0), QAbstractItemView::PositionAtTop);
    }
}

// The current line is chosen in the grid and given the keyboard, so the buttons act on what is
// highlighted.
void Invoice::selectCurrentLine() {
    TbInvoice->setCurrentCell(current_, 0);
    TbInvoice->selectRow(current_);
    TbInvoice->setFocus();
}

// LineText keeps the appended line's text; the new line becomes current.
void Invoice::appendLine(const InvoiceLine &line) {
    lines_ << line;
    LineText = line.text();
    current_ = NbLines() - 1;
    showLines();
}

void Invoice::TbInvoice_Click() {
    selectCurrentLine();
}

void Invoice::markCurrentRow(bool marked) {
    // Marked, the line is white on dark red over its highlight; unmarked, it is drawn as every
    // other line (black on white, highlighted while it is the line chosen).
    for (int c = 0; c <= 5; ++c)
        if (QTableWidgetItem *item = TbInvoice->item(current_, c)) {
            item->setData(Qt::BackgroundRole, marked ? QVariant(QBrush(ActiveBack)) : QVariant());
            item->setData(Qt::ForegroundRole, marked ? QVariant(QBrush(Qt::white)) : QVariant());
        }
}

// Marks the current line during the question and unmarks it after; No is the default, and any
// other answer counts as yes.
bool Invoice::askAboutCurrentRow(int id) {
    markCurrentRow(true);
    const MsgAnswer answer =
        msgBox(id, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No);
    markCurrentRow(false);
    return answer != MsgAnswer::No;
}

// Builds a line from the group ZoneGroup names; a builder may refuse, giving no line, and before
// any zone was entered nothing is built.
std::optional<InvoiceLine> Invoice::lineFromZones() {
    const InvoiceFormats f = formats();
    std::optional<InvoiceLine> line;
    QComboBox *list = nullptr;
    int chosen = -1;
    switch (ZoneGroup) {
    case 1:
        line = serviceLine(Designation->currentText(), Debut->text(), Fin->text(), Quantity->text(),
                           UnitPrice->text(), Price->text(), f, DecExist);
        list = Designation;
        chosen = Sv_DesIndex;
        break;
    case 2:
        line = modifierLine(Modification->currentText(), Fixed->text(), Rate->text(),
                            Amount->text(), Included->text(), NotIncluded->text(), AddUp->text(),
                            Printed->text(), f, DecExist);
        list = Modification;
        chosen = Sv_ModIndex;
        break;
    case 3:
        line = paymentLine(Payment->currentText(), DtPaid->text(), Paid->text(), f, DecExist);
        list = Payment;
        chosen = Sv_PayIndex;
        break;
    default:
        return std::nullopt; // no zone had the focus yet: no line
    }
    // The label names the account chosen in the list (a resource may follow it), or was typed.
    if (line) {
        const bool picked =
            chosen >= 0 && chosen < list->count() &&
            entryName(list->itemText(chosen)) == accountNameOfLine(line->Typ(), (*line)[0]);
        line->label = picked ? InvoiceLine::Label::Picked : InvoiceLine::Label::Typed;
    }
    return line;
}

// Nothing is added before a zone group was entered; the invoice counts as changed even when the
// builder then refuses.
void Invoice::CdAdd_Click() {
    if (ZoneGroup == 0)
        return;
    InvoiceChanged = true;
    const std::optional<InvoiceLine> line = lineFromZones();
    if (!line)
        return;
    appendLine(*line);
    // When DecExist is set, the lines go through PutDecimale and are shown again.
    if (DecExist)
        PutDecimale();
    pageToCurrentLine();
    ComputeTotal();
    selectCurrentLine();
}

// The insert asks first, then puts an empty line at the current row and lets CdModify_Click fill
// it with InsertMode set, so no second question is asked; if no line could be built, the empty
// line, whose type is empty, is taken out again.
void Invoice::CdInsert_Click() {
    if (NbLines() == 0 || ZoneGroup == 0)
        return;
    InvoiceChanged = true;
    if (askAboutCurrentRow(451)) {
        const int r = current_;
        lines_.insert(r, InvoiceLine());
        current_ = r;
        InsertMode = true;
        CdModify_Click();
        if (lines_.at(r).Typ().isEmpty()) {
            lines_.removeAt(r); // nothing was built: nothing is inserted
            current_ = r;
        }
        showLines();
    }
    pageToCurrentLine();
    ComputeTotal();
    selectCurrentLine();
}

void Invoice::CdModify_Click() {
    if (NbLines() == 0 || ZoneGroup == 0)
        return;
    InvoiceChanged = true;
    bool write = true;
    if (!InsertMode)
        write = askAboutCurrentRow(448);
    // InsertMode is cleared before the line is built, so it serves one call only, even when the
    // build fails.
    InsertMode = false;
    if (write) {
        if (const std::optional<InvoiceLine> line = lineFromZones()) {
            lines_[current_] = *line;
            RemoveDecimale();
            showLines();
        }
    }
    pageToCurrentLine();
    ComputeTotal();
    selectCurrentLine();
}

// Only a line that carries money can be voided; voidedLine gives the voided version, which
// replaces the line in place.
void Invoice::cdVoid_Click() {
    if (NbLines() == 0)
        return;
    InvoiceChanged = true;
    if (!lines_.at(current_).carriesMoney()) {
        msgBox(622, g.Id_Lg, MsgIcon::Critical);
    } else if (askAboutCurrentRow(620)) {
        lines_[current_] = voidedLine(lines_.at(current_), g.Id_Lg);
        showLines();
        ComputeTotal();
    }
    pageToCurrentLine();
    selectCurrentLine();
}

// After the removal the current row is clamped, so deleting the last line makes the one before it
// current.
void Invoice::CdDelete_Click() {
    if (NbLines() == 0)
        return;
    InvoiceChanged = true;
    if (askAboutCurrentRow(447)) {
        lines_.removeAt(current_);
        setCurrentRow(current_);
        RemoveDecimale();
        showLines();
    }
    pageToCurrentLine();
    ComputeTotal();
    selectCurrentLine();
}

// Only a total, subtotal or modifier-total line (type "5", "6" or "4") is deleted from the totals
// frames; any other current line gets a message.
void Invoice::cdDeleteTotal_Click(int) {
    const QString typ = NbLines() == 0 ? QString() : lines_.at(current_).Typ();
    if (typ == QLatin1String("4") || typ == QLatin1String("5") || typ == QLatin1String("6"))
        CdDelete_Click();
    else
        msgBox(549, g.Id_Lg, MsgIcon::Critical);
}

// After the removal the last line, if any, becomes current and is scrolled into view.
void Invoice::DeleteLinesOfType(const QString &code) {
    if (NbLines() == 0)
        return;
    InvoiceChanged = true;
    if (msgBox(531, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) !=
        MsgAnswer::No) {
        lines_.removeIf([&](const InvoiceLine &l) { return l.Typ() == code; });
        showLines();
        if (NbLines() > 0) {
            current_ = NbLines() - 1;
            pageToCurrentLine();
        } else {
            current_ = 0;
        }
    }
    selectCurrentLine();
}

// ---- Totals and decimals

void Invoice::ComputeTotal() {
    // Runs the total routine in box mode: the total box is refreshed and no line is appended.
    TotalToBox = true;
    CdAddTotal_Click();
    TotalToBox = false;
}

// Computes the total of all lines and its text, then acts by mode: for printing (TotalForPrint) it
// stops there, for the box (TotalToBox) it writes txtTotal, and for a press it appends a total
// line and marks the invoice changed.
void Invoice::CdAddTotal_Click() {
    const bool click = !TotalForPrint && !TotalToBox;
    if (click)
        InvoiceChanged = true;
    const InvoiceFormats f = formats();
    InvoiceTotal = invoiceTotal(lines_, f);
    TotalText = sumText(InvoiceTotal, f, DecExist, true);
    if (TotalForPrint)
        return;
    if (TotalToBox) {
        txtTotal->setText(TotalText);
        return;
    }
    appendLine(totalLine(TotalText, g.Id_Lg));
    pageToCurrentLine();
    selectCurrentLine();
}

// The subtotal subtotalAmount gives over the lines is written in the sum format and appended as a
// line.
void Invoice::cdAddSubTotal_Click() {
    InvoiceChanged = true;
    Currency s = subtotalAmount(lines_, formats());
    const QString text = sumText(s, formats(), DecExist, true);
    appendLine(subtotalLine(text, g.Id_Lg));
    pageToCurrentLine();
    selectCurrentLine();
}

// Appends the modifier total lines modifierTotalLines gives, possibly none, and makes the last
// line current.
void Invoice::CdAddTotalsM_Click() {
    InvoiceChanged = true;
    const InvoiceLines totals = modifierTotalLines(lines_, formats(), DecExist, g.Id_Lg);
    for (const InvoiceLine &l : totals)
        appendLine(l);
    if (NbLines() > 0) {
        current_ = NbLines() - 1;
        pageToCurrentLine();
    }
    selectCurrentLine();
}

// Calls the free function of the same name on lines_ with the current formats and shows the
// result.
void Invoice::PutDecimale() {
    qdl::PutDecimale(lines_, formats());
    showLines();
}

void Invoice::RemoveDecimale() {
    qdl::RemoveDecimale(lines_, formats(), DecExist);
    showLines();
}

// ---- Numbers, posting and the plan

InvoiceDocument Invoice::document() const {
    // Gathers what the sequences store: name, lines, unpaid mark, posting date and formats. A
    // hidden booking frame marks a cash sale. The leaving date comes from the booking's end and,
    // while the second part shows, from its end too.
    InvoiceDocument d;
    d.Nom = Nom->text();
    d.lines = lines_;
    d.cashSale = frBooking->isHidden();
    d.unpaid = Flg_Unpaid;
    d.postingDate = PostingDate;
    d.formats = formats();
    const std::optional<QDate> to = readDate(DtTo->text(), d.formats);
    const std::optional<QDate> toS = readDate(DtToS->text(), d.formats);
    d.leavingDate = leavingDateOf(to, DtToS->isHidden() ? std::nullopt : toS);
    return d;
}

// The station writes only with an open, writable connection and the Update option not "N".
bool Invoice::stationWrites() const {
    return g.Cnt_DB && g.Cnt_DB->isOpen() && !g.Cnt_DB->readOnly() &&
           g.Param_Update != QLatin1String("N");
}

void Invoice::applyStationMode() {
    if (stationWrites())
        return;
    // A consulting station still prints: the print path then stores nothing.
    for (QPushButton *b : {CdSaveInv, cdPayed, cdUnpaid, cmdDeleteInv, cmdUnpostInv, cdChangeDate})
        b->setEnabled(false);
}

// Returns the writer that puts the invoice number onto the bookings, or none for a cash sale. The
// writer uses the identities runSequence points pendingLinks_ at, so it must run only inside a
// sequence runSequence starts.
NumberWriter Invoice::SetInvNbInReservation() {
    if (frBooking->isHidden())
        return {}; // a cash sale belongs to no booking
    return [this](const QString &oldNumber, const QString &newNumber) -> InvoiceOutcome {
        BookingOutcome written;
        // Both identities: the split booking is written; one: the single booking; none: bookings
        // are found by their old number.
        if (request.row && request.other) {
            written = UpdateInvNbReservationSplit(g.Cnt_DB, *pendingLinks_.row,
                                                  *pendingLinks_.other, newNumber);
        } else if (request.row) {
            written = UpdateInvNbReservation(g.Cnt_DB, *pendingLinks_.row, newNumber);
        } else {
            written = UpdateInvNbInReservation(g.Cnt_DB, oldNumber, newNumber);
        }
        // A failed write becomes a failed outcome carrying its message id, insert text and plan
        // status.
        if (!written) {
            InvoiceOutcome failed = InvoiceOutcome::failed(written.messageId, written.insert);
            failed.status = written.status;
            return failed;
        }
        return {};
    };
}

bool Invoice::runSequence(const std::function<InvoiceOutcome()> &sequence) {
    // The sequences act on the rows stored under the number as the editor read them.
    if (!invoiceRead(UnreadForWrite))
        return false;
    // The identities the bookings' write moves on are copies until the sequence commits.
    RowIdentity row = request.row ? *request.row : RowIdentity();
    RowIdentity other = request.other ? *request.other : RowIdentity();
    pendingLinks_.row = &row;
    pendingLinks_.other = &other;
    const InvoiceOutcome outcome = sequence();
    pendingLinks_.row = pendingLinks_.other = nullptr;
    // g.Dbinfo, when set, is requeried whatever the outcome.
    if (g.Dbinfo)
        (void)g.Dbinfo->requery();
    if (!outcome) {
        showInvoiceOutcome(outcome, g.Id_Lg);
        // An account was renamed or removed since the lists were read: they show the accounts
        // as they are now, to choose it again.
        if (outcome.messageId == InvoiceMessage::AccountGone)
            readAccountListsAgain();
        return false;
    }
    // On success the stored identities become what the next sequence acts on, and the invoice
    // counts as read.
    readRows_ = outcome.identity;
    numberRead_ = true;
    if (request.written)
        request.written(outcome.number, outcome.identity.named.value_or(NamedInvoice()));
    // The lines are stored now: they are kept as they are from here on.
    for (InvoiceLine &line : lines_)
        line.label = InvoiceLine::Label::Kept;
    // A number the sequence changed is shown, the old one kept in OldInvNb; for a booking invoice
    // the moved identities are copied back to the opener's, the posted date is refreshed and the
    // opener is told.
    if (outcome.number != outcome.oldNumber) {
        OldInvNb = outcome.oldNumber;
        InvNb->setText(outcome.number);
        if (!frBooking->isHidden()) {
            if (request.row)
                *request.row = row;
            if (request.other)
                *request.other = other;
            ShowPostedDate();
            if (request.showNumber)
                request.showNumber(outcome.number);
            if (request.registerChanged)
                *request.registerChanged = true;
        }
    }
    return true;
}

// Example: number "105" shows the posted date; a number whose leading value is not above 0 shows
// the tip instead; no number shows neither.
void Invoice::ShowPostedDate() {
    PostedDate->setText(dateText(PostingDate, formats()));
    PostedDate->hide();
    lblPostedDate->hide();
    lblTipInvNb->hide();
    if (InvNb->text().isEmpty())
        return;
    if (leadingNumber(InvNb->text()) > 0) {
        PostedDate->show();
        lblPostedDate->show();
    } else {
        lblTipInvNb->show();
    }
}

// Posting needs lines, an unposted invoice, a writing station, a zero balance and a confirmed
// question; with no lines it only selects the grid's line.
void Invoice::postInvoice(bool unpaid) {
    if (NbLines() == 0) {
        selectCurrentLine();
        return;
    }
    if (Flg_Posted || !stationWrites())
        return;
    // A total that does not read counts as 1 unit, so it refuses the posting as any non-zero total
    // does.
    if (!readAmount(txtTotal->text(), formats()).value_or(Currency::fromUnits(1)).isZero()) {
        msgBox(505, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (msgBox(unpaid ? 836 : 545, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::No) ==
        MsgAnswer::No)
        return;
    const bool wasUnpaid = Flg_Unpaid;
    // Marked unpaid before the sequence, so the document carries the mark; a failed sequence puts
    // the mark and the box's colour back.
    if (unpaid) {
        Flg_Unpaid = true;
        paint(txtTotal, Red, Qt::white);
    }
    const QString ini =
        Ini_Read(QStringLiteral("Company"), QStringLiteral("Stopgap"), QString(), g.PathIni);
    // The Stopgap option counts as on when set to anything but "N".
    const bool stopgap = !ini.isEmpty() && ini != QLatin1String("N");
    const InvoiceDocument d = document();
    const QString number = InvNb->text();
    if (!runSequence([&] {
            return postInvoiceSequence(g.Cnt_DB, d, number, readRows_, stopgap, g.BgAcPeriod,
                                       SetInvNbInReservation());
        })) {
        Flg_Unpaid = wasUnpaid;
        paint(txtTotal, Flg_Unpaid ? Red : Navy, Qt::white);
        return;
    }
    InvoiceChanged = false;
    LockAfterPayed();
}

void Invoice::cdPayed_Click() {
    postInvoice(false);
}

void Invoice::cdUnpaid_Click() {
    postInvoice(true);
}

void Invoice::cdChangeDate_Click() {
    // The asker opens without a date; no answer keeps the posting date.
    if (const std::optional<QDate> picked = askDate(g, QDate(), this))
        PostingDate = *picked;
}

// The line, total, save and clear controls a posted invoice disables and unposting enables again.
QList<QWidget *> Invoice::lockedControls() const {
    return {frAdd,
            CdAdd,
            CdInsert,
            CdModify,
            cdVoid,
            frSave,
            CdSaveInv,
            CdRestoreInv,
            frInvoiceTotals,
            CdAddTotal,
            CdDeleteTotals,
            frInvoiceSubTotals,
            cdAddSubTotal,
            cdDeleteSubtotals,
            frModifiersTotals,
            CdAddTotalsM,
            CdDeleteTotalsM,
            cdDeleteTotal[0],
            cdDeleteTotal[1],
            cdDeleteTotal[2],
            CdClearInput};
}

// Marks the invoice posted and disables what would change it; applyStationMode runs last, so a
// station that cannot write keeps its storing buttons disabled.
void Invoice::LockAfterPayed() {
    Flg_Posted = true;
    cdPayed->setEnabled(false);
    cdUnpaid->setEnabled(false);
    if (g.Param_LockInvoice == QLatin1String("N"))
        cmdUnpostInv->show();
    cdChangeDate->hide();
    CdClearInv->hide();
    CdDelete->hide();
    for (QWidget *w : lockedControls())
        w->setEnabled(false);
    applyStationMode();
}

// Enabling the locked controls enables CdSaveInv too, so applyStationMode runs last to disable it
// again where the station cannot write.
void Invoice::UnLockAfterUnPost() {
    Flg_Posted = false;
    cdPayed->setEnabled(true);
    cdUnpaid->setEnabled(true);
    Flg_Unpaid = false;
    paint(txtTotal, Navy, Qt::white);
    if (g.Param_LockInvoice == QLatin1String("N")) {
        cdChangeDate->show();
        CdClearInv->show();
        CdDelete->show();
    }
    cmdUnpostInv->hide();
    for (QWidget *w : lockedControls())
        w->setEnabled(true);
    applyStationMode();
}

// An invoice without a number closes without deleting; one with a number is deleted through its
// sequence after confirmation, and a failed deletion keeps the editor open.
void Invoice::cmdDeleteInv_Click() {
    if (!InvNb->text().isEmpty()) {
        if (!stationWrites())
            return;
        if (msgBox(648, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) ==
            MsgAnswer::No)
            return;
        const QString number = InvNb->text();
        if (!runSequence([&] {
                return deleteInvoiceSequence(g.Cnt_DB, number, readRows_, SetInvNbInReservation());
            }))
            return;
    }
    closing_ = true;
    RsResponsible.reset();
    RsUsers.reset();
    done(QDialog::Accepted);
}

// Unposting needs a posted invoice, a writing station and, for a group invoice, the group head
// read; the document goes to the sequence with its unpaid mark off.
void Invoice::cmdUnpostInv_Click() {
    if (!Flg_Posted || !stationWrites() || !groupHeadRead())
        return;
    InvoiceDocument d = document();
    d.unpaid = false;
    const QString number = InvNb->text();
    if (!runSequence([&] {
            return unpostInvoiceSequence(g.Cnt_DB, d, number, readRows_, SetInvNbInReservation());
        }))
        return;
    UnLockAfterUnPost();
    ShowPostedDate();
}

// ---- Restore, save, clear and close

void Invoice::CdRestoreInv_Click() {
    // The lists the opening did not get are read with the invoice, so that its payments can be
    // chosen; a refusal of the plan is said once for the press.
    readListsNotGivenAfter(restoreInvoice());
}

bool Invoice::restoreInvoice() {
    // Opened from a register line, the first restore is the register's read, which found the
    // bookings the line names; what the line named stays as that read found it.
    const bool first = !numberRead_;
    // The register's read is used at most once, since exchange leaves request.read empty;
    // request.named is passed only on the first read.
    StoredInvoice stored =
        first && request.read
            ? *std::exchange(request.read, std::nullopt)
            : readStoredInvoice(g.Cnt_DB, InvNb->text(), formats(),
                                first && request.named ? &*request.named : nullptr);
    if (!stored.status.ok()) {
        // The window keeps what it shows. An invoice never read stays unread: no sequence acts
        // on it until a restore reads it.
        msgBoxRefusedRead(g.Id_Lg, stored.status);
        return false;
    }
    // A later restore keeps the named invoice the first read found.
    if (!first)
        stored.identity.named = readRows_.named;
    if (stored.found) {
        // A found invoice with a header and a valid posting date is posted: it takes that date and
        // unpaid mark and locks. Found while lines are shown, an unposted one asks: Yes replaces
        // them, No appends the stored lines after them, Cancel changes nothing.
        if (stored.hasHeader && stored.postingDate.isValid()) {
            PostingDate = stored.postingDate;
            PostedDate->setText(dateText(PostingDate, formats()));
            Flg_Unpaid = stored.unpaid;
            paint(txtTotal, Flg_Unpaid ? Red : Navy, Qt::white);
            LockAfterPayed();
        } else if (NbLines() != 0) {
            const MsgAnswer a =
                msgBox(517, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes);
            if (a == MsgAnswer::Cancel)
                return true;
            if (a == MsgAnswer::Yes) {
                lines_.clear();
                InvoiceChanged = false;
            }
        }
        lines_ << stored.lines;
        DecExist = DecExist || stored.DecExist;
        // The sequences act on the rows restored now. When none are found the editor keeps what
        // it read before, so that a save does not store again what another station deleted.
        readRows_ = stored.identity;
        // The last line becomes current, or row 0 with no lines.
        current_ = std::max(0, NbLines() - 1);
        showLines();
        if (DecExist)
            PutDecimale();
        pageToCurrentLine();
        selectCurrentLine();
        ComputeTotal();
    } else if (!numberRead_) {
        // The number held nothing when the editor first read it: the sequences act on that.
        readRows_ = stored.identity;
    }
    numberRead_ = true;
    selectCurrentLine();
    return true;
}

// Stores the document through the save sequence; only success clears the change mark, which
// CdExit_Click checks to keep the editor open after a failed save.
void Invoice::CdSaveInv_Click() {
    if (!stationWrites() || !groupHeadRead())
        return;
    const InvoiceDocument d = document();
    const QString number = InvNb->text();
    if (runSequence([&] {
            return saveInvoiceSequence(g.Cnt_DB, d, number, readRows_, SetInvNbInReservation());
        }))
        InvoiceChanged = false;
}

// Once confirmed, clearing empties the zones and every line and sets the total box again.
void Invoice::CdClearInv_Click() {
    if (NbLines() == 0)
        return;
    InvoiceChanged = true;
    if (msgBox(450, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::No)
        return;
    CdClearInput_Click();
    lines_.clear();
    current_ = 0;
    showLines();
    ComputeTotal();
}

// A posted or unchanged invoice, or a station that cannot write, closes without asking.
void Invoice::CdExit_Click() {
    if (!Flg_Posted && InvoiceChanged && stationWrites()) {
        const MsgAnswer a =
            msgBox(518, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes);
        if (a == MsgAnswer::Cancel)
            return;
        if (a == MsgAnswer::Yes) {
            CdSaveInv_Click();
            if (InvoiceChanged)
                return; // the save failed and said why: the invoice stays open
        }
    }
    RsResponsible.reset();
    RsUsers.reset();
    closing_ = true;
    done(QDialog::Accepted);
}

// closing_ is set on the exit path; a close that comes before it goes through CdExit_Click, which
// may cancel or keep the editor open.
void Invoice::closeEvent(QCloseEvent *event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    CdExit_Click();
    // Closed from its frame: the exit only hides it while this close goes on, so the close
    // itself ends it (a modeless editor is deleted then, and the next opening finds none open).
    if (closing_)
        event->accept();
}

// Escape and other rejections also go through CdExit_Click until it has set closing_.
void Invoice::reject() {
    if (closing_)
        QDialog::reject();
    else
        CdExit_Click();
}

// Collects, as they stand at the call, everything printing needs: the header layout, the number
// and posting date, the booking texts, the lines and the formats.
InvoicePrintInputs Invoice::printInputs() {
    InvoicePrintInputs in;
    in.HeaderType = HeaderType;
    in.IdText = IdLines;
    in.IdIsBold = IdBoldFlags;
    in.IdAlign = IdAlign;
    in.IdBorder = Flg_IdBord;
    in.NbIdLines = IdLineCount;
    in.PictHeight = PictureHeight;
    in.PictWidth = PictureWidth;
    in.HeaderHeight = HeaderHeight;
    in.LogoPath = g.LogoPath;
    in.InvNb = InvNb->text();
    in.InvDate = PostingDate;
    in.Place = Place;
    // The general comment as the options file holds it now.
    in.Comment =
        Ini_Read(QStringLiteral("Company"), QStringLiteral("Comment"), QString(), g.PathIni);
    in.Nom = Nom->text();
    in.Resource = Resource->text();
    in.DtFrom = DtFrom->text();
    in.DtTo = DtTo->text();
    in.ResourceS = ResourceS->text();
    in.DtFromS = DtFromS->text();
    in.DtToS = DtToS->text();
    in.Remark = Remark->toPlainText();
    in.groupInvoice = !Customer->isHidden();
    in.GrpDtFrom = GrpDtFrom->text();
    in.GrpDtTo = GrpDtTo->text();
    // The group head id is taken only for a group invoice whose responsible row was read and is
    // not at its end.
    if (in.groupInvoice && RsResponsible && !RsResponsible->eof())
        in.groupHeadId = RsResponsible->value(QStringLiteral("GroupId")).toString();
    in.grid = lines_;
    in.style.Symbol = Symbol;
    in.style.SymbolBefore = Flg_SymbolBefore;
    in.style.formats = formats();
    // The editor's total routine in print mode: the grid, the total box and the mark of changes
    // stay as they are.
    in.totalText = [this] {
        TotalForPrint = true;
        CdAddTotal_Click();
        TotalForPrint = false;
        return TotalText;
    };
    in.PrintGroups = g.Param_PrintGroups;
    in.Id_Lg = g.Id_Lg;
    return in;
}

// An invoice with a number must have been read before anything is shown or stored; otherwise the
// given message says so and the action stops. One without a number has nothing to read.
bool Invoice::invoiceRead(int unreadMessage) {
    if (numberRead_ || InvNb->text().isEmpty())
        return true;
    msgBox(unreadMessage, g.Id_Lg, MsgIcon::Exclamation);
    return false;
}

// True when no member read is due, or when the read tried again now succeeds.
bool Invoice::groupHeadRead() {
    return !membersUnread_ || readGroupMembers();
}

void Invoice::CdPreView_Click() {
    // A page without the lines the plan did not give would show a balance of 0.
    if (!invoiceRead(UnreadForShow) || !groupHeadRead())
        return;
    printing_->CdPreView_Click([this] { return printInputs(); });
    if (NbLines() > 0)
        selectCurrentLine();
}

void Invoice::cdPrint_Click() {
    // Stored or not (a consulting station prints without storing), as the preview.
    if (!invoiceRead(UnreadForShow) || !groupHeadRead())
        return;
    // The invoice is stored first, through the editor's own save (which says why it failed).
    const auto store = [this] {
        const InvoiceDocument d = document();
        const QString number = InvNb->text();
        const bool stored = runSequence([&] {
            return saveInvoiceSequence(g.Cnt_DB, d, number, readRows_, SetInvNbInReservation());
        });
        if (stored)
            InvoiceChanged = false;
        return stored;
    };
    // printing_ is handed the store step and a way to gather the inputs, and calls them as it
    // needs them.
    printing_->cdPrint_Click(store, [this] { return printInputs(); });
    if (NbLines() > 0)
        selectCurrentLine();
}

// Opens the card check window with the editor as its parent.
void Invoice::cdCreditCard_Click() {
    VerifyCreditCard::open(g, this);
}

} // namespace qdl
