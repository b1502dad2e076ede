/*
 * Builds and runs the shared body of the booking dialogs: a row of the Variants table, picked by
 * BookingWindow, decides which controls the constructor makes (zero, one or two pairs of category
 * and resource lists, the free-resource search buttons, the blacklist buttons) and how the lists
 * behave. The fields, the six colour swatches and the list pairs feed one change flag,
 * Flg_Changed, which Leave_Click asks about before closing. The lists are filled from the plan's
 * resources read into planResources_. Because filling and reselecting run Category_Click and
 * Resource_Click, which mark the dialog changed, the code that fills them saves and restores
 * Flg_Changed. Resources renamed or removed at another station are found by reading the plan
 * again, and the user is told about them.
 */
#include "gui/bookings/BookingDialog.h"

#include "core/board/BoardControls.h"
#include "core/bookings/BookingChecks.h"
#include "core/customers/PlanWriting.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/Trous.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/platform/EscapeKey.h"
#include "gui/platform/PictureBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace qdl {

namespace {

// The variant table, one row per dialog, in the order of BookingWindow.
constexpr std::array<BookingVariant, 4> Variants{{
    {.window = BookingWindow::NewBooking,
     .name = "ReservationCreer",
     .listPairs = 1,
     .allCategories = true,
     .categorySetsChanged = false,
     .keepsChosenResource = true,
     .countsFree = true,
     .blankEmptyList = false,
     .holes = {{{"Holes", 728, 1}, {}, {}}},
     .blackList = true,
     .putBlackList = false,
     .leaveQuestion = 284,
     .groupCheckOnLeave = false},
    {.window = BookingWindow::Editor,
     .name = "Reservation",
     .listPairs = 1,
     .allCategories = false,
     .categorySetsChanged = true,
     .keepsChosenResource = false,
     .countsFree = false,
     .blankEmptyList = true,
     .holes = {{{"Holes", 155, 2}, {}, {}}},
     .blackList = true,
     .putBlackList = true,
     .leaveQuestion = 285,
     .groupCheckOnLeave = true},
    {.window = BookingWindow::Split,
     .name = "ReservationSplit",
     .listPairs = 2,
     .allCategories = false,
     .categorySetsChanged = false,
     .keepsChosenResource = false,
     .countsFree = false,
     .blankEmptyList = true,
     .holes = {{{"Holes1", 407, 3}, {"Holes2", 408, 4}, {"Holes", 155, 5}}},
     .blackList = true,
     .putBlackList = true,
     .leaveQuestion = 285,
     .groupCheckOnLeave = true},
    {.window = BookingWindow::Group,
     .name = "ReservationGrp",
     .listPairs = 0,
     .allCategories = false,
     .categorySetsChanged = false,
     .keepsChosenResource = false,
     .countsFree = false,
     .blankEmptyList = false,
     .holes = {},
     .blackList = false,
     .putBlackList = false,
     .leaveQuestion = 0,
     .groupCheckOnLeave = false},
}};

// A control's name: plain with one pair of lists, "Name(i)" with two.
QString listName(const char *name, int part, int pairs) {
    // With two pairs the part number is appended as it is: part 0 gives "FrResource(0)", part 1
    // gives "FrResource(1)"; with one pair the name stays plain.
    const QString n = QString::fromLatin1(name);
    return pairs > 1 ? QStringLiteral("%1(%2)").arg(n).arg(part) : n;
}

} // namespace

// Indexes the table by the enum's value, so BookingWindow's order must match the table's rows and
// the value must be one of its four.
const BookingVariant &bookingVariant(BookingWindow window) {
    return Variants[std::size_t(window)];
}

BookingDialog::BookingDialog(Global_State &state, BookingWindow window, QWidget *parent)
    : QDialog(parent), variant(bookingVariant(window)), g(state) {
    setObjectName(QString::fromLatin1(variant.name));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Escape leaves as the leave button does, asking about unsaved edits, never dropping them
    // silently; the close box keeps closing without a question.
    escapeRuns(*this, [this] { leaveButton_Click(); });

    FrBook = new QGroupBox(this);
    FrBook->setObjectName(QStringLiteral("FrBook"));
    Nom = makeLineEdit(this, "Nom", NomLength);
    // The Tag property holds the index of the chosen colour, 0 to 5, as text; setChosenColor
    // writes it and chosenColor reads it back.
    Nom->setProperty("Tag", QStringLiteral("0"));
    lblemail = makeLabel(this, "lblemail");
    Email = makeLineEdit(this, "Email", EmailLength);
    lblNb = makeLabel(this, "lblNb");
    HowMany = makeLineEdit(this, "HowMany", 6);
    HowMany->setMinimumWidth(0);
    // Wide enough for about ten average characters, whatever the font.
    HowMany->setMaximumWidth(HowMany->fontMetrics().averageCharWidth() * 10);
    HowMany->setAlignment(Qt::AlignCenter);
    Lib_Remark = makeLabel(this, "Lib_Remark");
    Remarque = makeRemarkBox(this, "Remarque");
    Lib_Color = new QGroupBox(this);
    Lib_Color->setObjectName(QStringLiteral("Lib_Color"));
    for (int i = 0; i < 6; ++i) {
        QLineEdit *swatch = new QLineEdit(Lib_Color);
        swatch->setObjectName(QStringLiteral("Def_Cl(%1)").arg(i));
        swatch->setReadOnly(true); // only its colours and the click matter
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
        Def_Cl[std::size_t(i)] = swatch;
    }
    connect(Nom, &QLineEdit::textChanged, this, &BookingDialog::Nom_Change);
    connect(Email, &QLineEdit::textChanged, this, &BookingDialog::Email_Change);
    connect(HowMany, &QLineEdit::textChanged, this, &BookingDialog::HowMany_Change);
    connect(Remarque, &QPlainTextEdit::textChanged, this, &BookingDialog::Remarque_Change);

    // The Group variant has no pairs and gets no lists; Split gets two pairs, so every later loop
    // over parts is bounded by listPairs.
    for (int part = 0; part < variant.listPairs; ++part)
        makeLists(part);
    // Holes[i] keeps the table's index, so Holes_Click(i) finds its own From_Form; entries with no
    // name make no button and leave Holes[i] null.
    for (std::size_t i = 0; i < variant.holes.size(); ++i) {
        const HolesButton &h = variant.holes[i];
        if (!h.name)
            continue;
        Holes[i] = makeButton(this, h.name);
        connect(Holes[i], &QPushButton::clicked, this, [this, i] { Holes_Click(int(i)); });
    }
    // The blacklist frame exists only for variants that can add to the blacklist; the captions
    // further down check FrBL for null.
    if (variant.putBlackList) {
        FrBL = new QGroupBox(this);
        FrBL->setObjectName(QStringLiteral("FrBL"));
    }
    if (variant.blackList) {
        BlackList = makeButton(this, "BlackList");
        connect(BlackList, &QPushButton::clicked, this, &BookingDialog::BlackList_Click);
    }
    if (variant.putBlackList) {
        PutBlackList = makeButton(this, "PutBlackList");
        connect(PutBlackList, &QPushButton::clicked, this, &BookingDialog::PutBlackList_Click);
    }
    cmdSendEmail = makeButton(this, "cmdSendEmail");
    connect(cmdSendEmail, &QPushButton::clicked, this, &BookingDialog::cmdSendEmail_Click);

    // The shared captions; the dialog sets its own.
    const int lg = g.Id_Lg;
    // Each caption is a text id plus the language offset g.Id_Lg, so one base id serves every
    // language.
    FrBook->setTitle(Res_Text(257 + lg));
    lblemail->setText(QStringLiteral("Email"));
    lblNb->setText(Res_Text(816 + lg));
    Lib_Remark->setText(Res_Text(664 + lg));
    Lib_Color->setTitle(Res_Text(269 + lg));
    for (int part = 0; part < variant.listPairs; ++part) {
        lblCategory[std::size_t(part)]->setText(Res_Text(540 + lg));
        lblResource[std::size_t(part)]->setText(Res_Text(333 + lg));
    }
    for (std::size_t i = 0; i < variant.holes.size(); ++i)
        if (Holes[i])
            Holes[i]->setText(Res_Text(variant.holes[i].caption + lg));
    if (FrBL)
        FrBL->setTitle(Res_Text(246 + lg));
    if (BlackList)
        BlackList->setText(Res_Text((variant.putBlackList ? 191 : 157) + lg));
    if (PutBlackList)
        PutBlackList->setText(Res_Text(151 + lg));
    cmdSendEmail->setText(Res_Text(579 + lg));
}

void BookingDialog::makeLists(int part) {
    const auto p = std::size_t(part);
    const int pairs = variant.listPairs;
    FrResource[p] = new QGroupBox(this);
    FrResource[p]->setObjectName(listName("FrResource", part, pairs));
    lblCategory[p] = new QLabel(this);
    lblCategory[p]->setObjectName(listName("lblCategory", part, pairs));
    Category[p] = new QComboBox(this);
    Category[p]->setObjectName(listName("Category", part, pairs));
    lblResource[p] = new QLabel(this);
    lblResource[p]->setObjectName(listName("lblResource", part, pairs));
    Resource[p] = new QComboBox(this);
    Resource[p]->setObjectName(listName("Resource", part, pairs));
    Resource[p]->setMinimumContentsLength(12);
    // clear() and setCurrentIndex(-1) emit index -1; the guard keeps those from running the click
    // handlers.
    connect(Category[p], &QComboBox::currentIndexChanged, this, [this, part](int index) {
        if (index >= 0)
            Category_Click(part);
    });
    connect(Resource[p], &QComboBox::currentIndexChanged, this, [this, part](int index) {
        if (index >= 0)
            Resource_Click(part);
    });
}

// A left press on a swatch picks that colour and is consumed, so the read-only line edit never
// takes the cursor; any other event or widget goes to QDialog.
bool BookingDialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The swatch's position in Def_Cl is the colour index passed on, 0 to 5.
        const auto swatch = std::find(Def_Cl.begin(), Def_Cl.end(), watched);
        if (swatch != Def_Cl.end()) {
            Def_Cl_Click(int(swatch - Def_Cl.begin()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Fields, swatches and the change flag ------------------------------------------------

void BookingDialog::paintSwatches() {
    // Each swatch shows the label and colours of its booking colour from the global state.
    for (int i = 0; i < 6; ++i) {
        QLineEdit *swatch = Def_Cl[std::size_t(i)];
        swatch->setText(g.Booking_Label[std::size_t(i)]);
        paintControl(swatch, g.Booking_Color[std::size_t(i)], bookingTextColor(g, i));
    }
}

void BookingDialog::setChosenColor(int index) {
    // Out-of-range indexes are clamped: 9 becomes 5 and -2 becomes 0, so Booking_Color is never
    // read outside its six entries.
    const int i = std::clamp(index, 0, 5);
    paintControl(Nom, g.Booking_Color[std::size_t(i)], bookingTextColor(g, i));
    Nom->setProperty("Tag", QString::number(i));
}

// Returned without a parent, so the caller places it. Wide, with both labels, the rows are name 0,
// email 1, persons 2, remark label 3, remark 4; narrow puts each label above its zone, moving
// persons to row 4.
QGridLayout *BookingDialog::layOutFields(QWidget *lock, QWidget *nameLabel, FieldsWidth width) {
    auto *fields = new QGridLayout;
    int row = 0;
    // A zone after its label, or under it for narrow fields.
    const auto labelled = [&](QWidget *label, QWidget *zone) {
        // A null label gives the zone the whole row, all three columns.
        if (!label) {
            fields->addWidget(zone, row++, 0, 1, 3);
        } else if (width == FieldsWidth::Narrow) {
            fields->addWidget(label, row++, 0, 1, 3);
            fields->addWidget(zone, row++, 0, 1, 3);
        } else {
            fields->addWidget(label, row, 0);
            fields->addWidget(zone, row++, 1, 1, 2);
        }
    };
    labelled(nameLabel, Nom);
    labelled(lblemail, Email);
    if (width == FieldsWidth::Narrow)
        for (QLineEdit *zone : {Nom, Email})
            zone->setMinimumWidth(zone->fontMetrics().averageCharWidth() * 30);
    fields->addWidget(lblNb, row, 0);
    fields->addWidget(HowMany, row, 1);
    // The optional lock shares the persons row, right-aligned in the last column.
    if (lock)
        fields->addWidget(lock, row, 2, Qt::AlignRight);
    ++row;
    fields->addWidget(Lib_Remark, row++, 0, 1, 3);
    fields->addWidget(Remarque, row, 0, 1, 3);
    // The persons box keeps its width and the labels theirs: the last column takes the rest.
    fields->setColumnStretch(2, 1);
    return fields;
}

// Two rows of three: swatch i sits at row i / 3, column i % 3, so swatch 4 lands at row 1, column
// 1.
void BookingDialog::layOutSwatches() {
    auto *swatches = new QGridLayout(Lib_Color);
    for (int i = 0; i < 6; ++i)
        swatches->addWidget(Def_Cl[std::size_t(i)], i / 3, i % 3);
}

int BookingDialog::chosenColor() const {
    bool ok = false;
    const int i = Nom->property("Tag").toString().toInt(&ok);
    // A Tag that is not a number, or lies outside 0 to 5, reads as colour 0.
    return ok && i >= 0 && i <= 5 ? i : 0;
}

void BookingDialog::Def_Cl_Click(int index) {
    // If writing the pending texts fails, the colour stays as it was and the dialog is not marked
    // changed.
    if (!writeWaitingTexts())
        return;
    Flg_Changed = true;
    setChosenColor(index);
    Nom->setFocus();
    colorChosen(index);
}

// These handlers also run for texts set by code, not only for typing; that is why callers that
// fill the dialog restore Flg_Changed afterwards.
void BookingDialog::Nom_Change() {
    Flg_Changed = true;
}

void BookingDialog::Email_Change() {
    Flg_Changed = true;
}

void BookingDialog::HowMany_Change() {
    Flg_Changed = true;
}

void BookingDialog::Remarque_Change() {
    Flg_Changed = true;
}

InvoiceRequest BookingDialog::invoiceRequest(int storedColor, QLineEdit *invNb, RowIdentity *row,
                                             RowIdentity *other,
                                             std::function<void(const QString &)> also) {
    InvoiceRequest r;
    r.Nom = Nom->text();
    // The stored colour is clamped as in setChosenColor before its colours are converted for the
    // invoice.
    const int c = std::clamp(storedColor, 0, 5);
    r.nameBack = windowsColor(g.Booking_Color[std::size_t(c)]);
    r.nameFore = windowsColor(bookingTextColor(g, c));
    r.InvNb = invNb->text();
    r.row = row;
    r.other = other;
    // The callback, run when the invoice gets a number, also marks the plan changed so that the
    // board is drawn again, then hands the number to `also` when one is given.
    r.showNumber = [this, invNb, also](const QString &number) {
        planChanged_ = true;
        invNb->setText(number);
        if (also)
            also(number);
    };
    return r;
}

QString BookingDialog::remarkText() const {
    return storedRemark(Remarque->toPlainText());
}

void BookingDialog::setRemarkText(const QString &stored) {
    Remarque->setPlainText(shownRemark(stored));
}

// ---- Category and resource lists ---------------------------------------------------------

bool BookingDialog::readResources() {
    // On failure the lists are emptied, so nothing is chosen from an outdated read; the Group
    // editor, which has no lists, reports the failure as a plain read.
    resourcesRead_ = readPlanResources(g.Cnt_DB, &planResources_);
    if (!resourcesRead_) {
        planResources_.clear();
        // The group editor shows no list of them: its refusal is a read's.
        if (variant.listPairs > 0)
            msgBoxRefusedList(g.Id_Lg, resourcesRead_);
        else
            msgBoxRefusedRead(g.Id_Lg, resourcesRead_);
    }
    return resourcesRead_.ok();
}

// Answers Refused when the lists cannot be filled, NotFound when a pair has no category (that list
// gets the focus), Read otherwise; EveryPair checks pairs 0 to listPairs - 1, which is no pair at
// all for Group.
BookingDialog::ListsAnswer BookingDialog::listsReadForPress(int part) {
    if (!listsGiven()) {
        // Filling the lists selects in them, which marks the dialog changed: only the user's
        // edits do.
        const bool changed = Flg_Changed;
        fillLists(Unlisted::Nothing);
        Flg_Changed = changed;
        if (!listsGiven())
            return ListsAnswer::Refused;
    }
    const int first = part == EveryPair ? 0 : part;
    const int last = part == EveryPair ? variant.listPairs - 1 : part;
    for (int p = first; p <= last; ++p) {
        QComboBox *category = Category[std::size_t(p)];
        if (category->currentIndex() < 0) {
            category->setFocus();
            return ListsAnswer::NotFound;
        }
    }
    return ListsAnswer::Read;
}

bool BookingDialog::listsReadForSave() {
    // Called without a part, so every pair is checked; a Refused answer has already shown its
    // message while the lists were being filled.
    const ListsAnswer answer = listsReadForPress();
    if (answer == ListsAnswer::NotFound)
        showBookingOutcome(BookingOutcome::refused(BookingMessage::NoResource), g.Id_Lg);
    return answer == ListsAnswer::Read;
}

bool BookingDialog::listsReadForWindow(int part) {
    const ListsAnswer answer = listsReadForPress(part);
    if (answer == ListsAnswer::NotFound)
        msgBox(BookingMessage::ChooseCategory, g.Id_Lg, MsgIcon::Information);
    return answer == ListsAnswer::Read;
}

// Parts from takenFirst to takenLast are about to get a resource of their own, so their current
// one is not reported as gone. If the read fails, the lists stay as they were and `read` stays
// false.
BookingDialog::ListsReadAgain BookingDialog::readListsAgain(int takenFirst, int takenLast) {
    planChanged_ = true; // another station's change: the board's rows show it
    ListsReadAgain again;
    QList<PlanResource> fresh;
    const DbStatus read = readPlanResources(g.Cnt_DB, &fresh);
    if (!read) {
        msgBoxRefusedList(g.Id_Lg, read);
        return again;
    }
    planResources_ = fresh;
    resourcesRead_ = read;
    again.read = true;
    const bool changed = Flg_Changed;
    // The second pair first, so that a first pair that lost its resource keeps the focus.
    for (int part = variant.listPairs - 1; part >= 0; --part) {
        const auto p = std::size_t(part);
        const QString resource = Resource[p]->currentText();
        const bool taken = part >= takenFirst && part <= takenLast;
        // Prepending while walking backwards keeps the names in pair order: with "A" lost in pair
        // 0 and "B" in pair 1, gone becomes [A, B]. Duplicates and empty names are left out.
        if (!chooseListedResource(part, resource, Category[p]->currentIndex()) && !taken &&
            !resource.isEmpty() && !again.gone.contains(resource))
            again.gone.prepend(resource);
    }
    Flg_Changed = changed;
    return again;
}

// One message per lost resource; the name in `said`, already reported by the caller, is skipped.
void BookingDialog::sayResourcesGone(const QStringList &gone, const QString &said) {
    for (const QString &resource : gone)
        if (resource != said)
            msgBox(BookingMessage::ChosenResourceGone, g.Id_Lg, MsgIcon::Exclamation,
                   MsgButtons::Ok, MsgAnswer::Ok, resource);
}

// An exact, case-sensitive match on the names from the last successful read.
bool BookingDialog::planLists(const QString &resource) const {
    return std::any_of(planResources_.cbegin(), planResources_.cend(),
                       [&resource](const PlanResource &r) { return r.name == resource; });
}

bool BookingDialog::chooseListedResource(int part, const QString &resource, int position) {
    if (!planLists(resource)) {
        // A default picked here would be one the user never saw: the lists stay to choose from,
        // and nothing is counted from a category they no longer show.
        chooseNothing(part);
        if (variant.countsFree)
            countFree();
        return false;
    }
    // With no position, or a category that does not hold the resource, the resource's own category
    // decides the position.
    if (position < 0 ||
        !resourcesOfSelector(planResources_, selectorOf(position)).contains(resource))
        position = categoryPosition(GetCategory(planResources_, resource));
    // chooseCategory runs Category_Click, which fills the resource list again and selects a
    // default; chooseResource then puts the wanted resource in its place.
    Load_ResourceList(part, position);
    chooseCategory(part, position);
    chooseResource(part, resource);
    return true;
}

// Only when `unlisted` asks for it does a resource the plan does not list leave the lists at the
// first category and its first resource, and the call still returns true.
bool BookingDialog::chooseOwnResource(int part, const QString &resource, Unlisted unlisted) {
    if (unlisted == Unlisted::Nothing || planLists(resource))
        return chooseListedResource(part, resource, -1);
    // As the lists treat a name they do not know: the first category, its first resource.
    const int position = categoryPosition(-1);
    Load_ResourceList(part, position);
    chooseCategory(part, position);
    return true;
}

void BookingDialog::chooseNothing(int part) {
    const auto p = std::size_t(part);
    // With signals blocked, neither click handler runs, so the pair is emptied without marking the
    // dialog changed.
    const QSignalBlocker quietCategory(Category[p]);
    const QSignalBlocker quietResource(Resource[p]);
    Category[p]->setCurrentIndex(-1);
    Resource[p]->clear();
    // No category's colours for lists that show none.
    paintControl(Category[p], WinWhite, WinBlack);
    paintControl(Resource[p], WinWhite, WinBlack);
    Category[p]->setFocus();
}

// With the all-categories entry at the top, category k sits at position k + 1; an unknown category
// (-1) gives position 0 in either layout. For example, category 2 is at position 3 in NewBooking
// and at position 2 elsewhere.
int BookingDialog::categoryPosition(int category) const {
    return variant.allCategories ? std::max(category, -1) + 1 : std::max(category, 0);
}

int BookingDialog::selectorOf(int position) const {
    // A selector of resourcesOfSelector: 0 every resource, k category k - 1.
    return std::max(variant.allCategories ? position : position + 1, 0);
}

bool BookingDialog::Load_Combo(Unlisted unlisted) {
    // The Group editor has no lists, and there is nothing to fill.
    if (variant.listPairs == 0)
        return true;
    {
        const QSignalBlocker quietCategory(Category[0]);
        const QSignalBlocker quietResource(Resource[0]);
        Category[0]->clear();
        Resource[0]->clear();
        // The all-categories entry comes first, which is the extra position categoryPosition
        // counts.
        if (variant.allCategories)
            Category[0]->addItem(Res_Text(609 + g.Id_Lg));
        for (const QString &name : g.Category_Name)
            Category[0]->addItem(name);
        Category[0]->setCurrentIndex(-1);
    }
    // Resources the plan did not give choose nothing: the lists stay empty and nothing is
    // counted from them.
    if (!readResources())
        return false;
    // The lists now hold the categories of this read, and the station's chosen resource, g.Res_L,
    // is selected in them.
    return chooseOwnResource(0, g.Res_L, unlisted);
}

void BookingDialog::Load_ResourceList(int part, int position) {
    QComboBox *list = Resource[std::size_t(part)];
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(resourcesOfSelector(planResources_, selectorOf(position)));
    list->setCurrentIndex(-1);
}

void BookingDialog::chooseCategory(int part, int position) {
    QComboBox *list = Category[std::size_t(part)];
    if (position < 0 || position >= list->count())
        return;
    // setCurrentIndex emits no signal when the position is unchanged, so the handler is called
    // directly and the resource list is filled in either case.
    if (list->currentIndex() == position)
        Category_Click(part);
    else
        list->setCurrentIndex(position); // runs Category_Click
}

void BookingDialog::chooseResource(int part, const QString &name) {
    QComboBox *list = Resource[std::size_t(part)];
    // A name missing from the list leaves the selection as it is.
    const int index = list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    if (list->currentIndex() == index)
        Resource_Click(part);
    else
        list->setCurrentIndex(index); // runs Resource_Click
}

void BookingDialog::Category_Click(int part) {
    const auto p = std::size_t(part);
    const int position = Category[p]->currentIndex();
    if (position < 0)
        return;
    // A category chosen in lists the plan did not give: they are filled first as the opening
    // fills them, then the category chosen is taken from there (as a change of category). It is
    // the user's own choice: taken also when the plan no longer lists the booking's resource.
    if (!listsGiven()) {
        listsReadForPress();
        // Filling may leave a different category selected; the user's choice is applied again, and
        // this time it runs through the normal path below.
        if (listsGiven() && Category[p]->currentIndex() != position)
            chooseCategory(part, position);
        return;
    }
    if (variant.categorySetsChanged)
        Flg_Changed = true;
    const QString before = Resource[p]->currentText();
    Load_ResourceList(part, position);
    // After the reload nothing is selected, so any pick of 0 or more emits a change and runs
    // Resource_Click. An empty category selects nothing, and its colours are not applied.
    int pick = Resource[p]->count() > 0 ? 0 : -1;
    // NewBooking keeps the previous resource when the new category still lists it, for example
    // when switching to all categories.
    if (variant.keepsChosenResource) {
        const int kept = Resource[p]->findText(before, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (kept >= 0)
            pick = kept;
    }
    if (pick >= 0)
        Resource[p]->setCurrentIndex(pick); // runs Resource_Click
    if (variant.countsFree)
        countFree();
}

void BookingDialog::Resource_Click(int part) {
    // Every selection marks the dialog changed, including selections made by code; a resource of
    // unknown category (-1) takes the colours of category 0.
    Flg_Changed = true;
    const int category = GetCategory(planResources_, Resource[std::size_t(part)]->currentText());
    Apply_Color(part, std::max(category, 0));
}

void BookingDialog::Apply_Color(int part, int category) {
    const auto p = std::size_t(part);
    const int c = std::clamp(category, 0, 5);
    // In Editor and Split an empty resource list is painted white on black, and its category list
    // keeps its colours.
    if (variant.blankEmptyList && Resource[p]->count() == 0) {
        paintControl(Resource[p], WinWhite, WinBlack);
        return;
    }
    const int back = g.Category_Color[std::size_t(c)];
    const int fore = categoryTextColor(g, c);
    paintControl(Category[p], back, fore);
    paintControl(Resource[p], back, fore);
}

// ---- Layout --------------------------------------------------------------------------------

QGridLayout *BookingDialog::layoutLists(int part) {
    const auto p = std::size_t(part);
    auto *grid = new QGridLayout(FrResource[p]);
    grid->addWidget(lblCategory[p], 0, 0);
    grid->addWidget(Category[p], 0, 1);
    grid->addWidget(lblResource[p], 1, 0);
    grid->addWidget(Resource[p], 1, 1);
    return grid;
}

void BookingDialog::layoutColumns(QLayout *left, QLayout *right) {
    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right);
    // The fixed size constraint makes the dialog follow its contents, and the user cannot resize
    // it.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

// ---- Buttons -------------------------------------------------------------------------------

FreeResourceRequest BookingDialog::freeResourceRequest(int From_Form) const {
    FreeResourceRequest r;
    r.From_Form = From_Form;
    r.Nom_Caller = Nom->text();
    // Only the first pair is sent, and Group, which has no lists, sends an empty resource.
    if (Resource[0])
        r.resource = Resource[0]->currentText();
    return r;
}

std::optional<int> BookingDialog::typedPersons() {
    const std::optional<int> persons = personsFromText(HowMany->text());
    // Text that is not a valid number of persons is reported, and the focus goes back to the
    // field.
    if (!persons) {
        msgBox(BookingMessage::Persons, g.Id_Lg, MsgIcon::Critical);
        HowMany->setFocus();
    }
    return persons;
}

void BookingDialog::Holes_Click(int button) {
    // The mode comes from the table: 1 for NewBooking, 2 for Editor, and 3, 4 or 5 for the three
    // Split buttons.
    const int mode = variant.holes[std::size_t(button)].From_Form;
    // Mode 3 is the first part, 4 the second, 5 both; the others have one pair of lists.
    const int first = mode == 4 ? 1 : 0;
    // Mode 4 gives pair 1 only, mode 5 gives pairs 0 and 1, and every other mode gives pair 0.
    const int last = mode == 5 ? 1 : first;
    // The search starts from the resource and category of the pairs it is for: with none chosen
    // there, it has nothing to start from.
    if (!listsReadForWindow(first == last ? first : EveryPair))
        return;
    const std::optional<FreeResourceChoice> chosen =
        openFreeResourceSearch(g, this, freeResourceRequest(mode));
    if (chosen)
        takeChosenResource(first, std::min(last, variant.listPairs - 1), mode, *chosen);
    childWindowClosed();
}

void BookingDialog::takeChosenResource(int first, int last, int mode,
                                       const FreeResourceChoice &chosen) {
    // The search read the plan as it is now: a resource the lists, read earlier, do not hold was
    // renamed or added at another station meanwhile. The lists are read again first.
    // The other part's lists may lose their resource as well: that is said once the pairs
    // searched for show their choice.
    ListsReadAgain again;
    // Only a resource unknown to the current lists causes the plan to be read again; the searched
    // pairs are passed as taken.
    if (!planLists(chosen.resource)) {
        again = readListsAgain(first, last);
        if (!again.read)
            return;
    }
    const int position = Trous::categoryListPosition(mode, chosen.category);
    bool taken = true;
    for (int part = last; part >= first; --part)
        taken = chooseListedResource(part, chosen.resource, position) && taken;
    // Gone as well, between the search and its answer: never another resource in its place.
    if (!taken)
        again.gone.prepend(chosen.resource);
    sayResourcesGone(again.gone);
}

void BookingDialog::BlackList_Click() {
    openBlackListWindow(g, this);
    childWindowClosed();
}

void BookingDialog::PutBlackList_Click() {
    // The name and remark are also kept in the global state before the common blacklist code runs.
    g.N_Add_BL = Nom->text();
    g.R_Add_BL = remarkText();
    BlackList_Add_Commun(g, g.N_Add_BL, g.R_Add_BL);
}

void BookingDialog::cmdSendEmail_Click() {
    Send_Mail(g, Email->text());
}

void BookingDialog::Leave_Click() {
    // Editor and Split check the group's dates before anything else.
    if (variant.groupCheckOnLeave)
        groupDateCheck();
    // Group has no question (0) and closes at once. Cancel keeps the dialog open, Yes saves
    // instead of closing here, and No discards the edits and closes.
    if (Flg_Changed && variant.leaveQuestion != 0) {
        const MsgAnswer answer = msgBox(variant.leaveQuestion, g.Id_Lg, MsgIcon::Question,
                                        MsgButtons::YesNoCancel, MsgAnswer::Cancel);
        if (answer == MsgAnswer::Cancel)
            return;
        if (answer == MsgAnswer::Yes) {
            saveAction();
            return;
        }
    }
    reject();
}

} // namespace qdl
