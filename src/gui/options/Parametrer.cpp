/*
 * Edits the program's options in a six-tab dialog and saves them to the options file, and the last
 * invoice number to the plan as well. The constructor builds every tab, registers the six secret
 * fields and calls Form_Load, which sets the captions, applies the station type and runs
 * ReadOptions. ReadOptions reads the plan's last invoice number, then loads the file, puts
 * fallbacks in place of empty values, and resets a damaged file once before reloading it. OK_Click
 * checks the fields, writes them through writeOptions and reports the outcome in g.Flg_OkCl.
 * eventFilter drives label renames, colour menus and code confirmation.
 */
#include "gui/options/Parametrer.h"

#include "core/board/OriginDate.h"
#include "core/board/ScreenFrame.h"
#include "core/bookings/NewBooking.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/options/OptionsForm.h"
#include "core/options/OptionsSave.h"
#include "core/plandb/PlanWrites.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/IniDates.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionValues.h"
#include "core/settings/OptionsCopy.h"
#include "core/settings/RegionalDates.h"
#include "core/settings/Value_Scrambler.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/bookings/DatePickers.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/FocusReasons.h"
#include "gui/platform/Launcher.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/OneLineFields.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/PopupRunner.h"
#include "gui/settings/Comment.h"
#include "gui/settings/Ecran.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

namespace qdl {

namespace {

// Colours are plain integers here, read by windowsColor and made by windowsValue; the foreground
// menus of the labels only toggle between these two.
constexpr int kBlack = 0;
constexpr int kWhite = 16777215;

// Returns the same pointer, so each widget can be created, named and stored in one expression.
template <typename W> W *named(W *widget, const QString &name) {
    widget->setObjectName(name);
    return widget;
}

QString keySection(OptionId id) {
    return optionKey(id).sectionName();
}
QString keyName(OptionId id) {
    return optionKey(id).keyName();
}

// The section and key come from optionKey; a key absent from the file reads as an empty string,
// which loadOptionsOnce treats like any empty value.
QString raw(const IniFile &ini, OptionId id) {
    return ini.value(keySection(id), keyName(id), QString());
}

// Changes only the in-memory IniFile: nothing reaches the disk until save() is called on it.
void put(IniFile &ini, OptionId id, const QString &value) {
    ini.setValue(keySection(id), keyName(id), value);
}

// A check box value as the options file keeps it.
QString yesNo(const QCheckBox *box) {
    return flagText(box->isChecked());
}

// Sets a check box; its own handler runs when the value changes.
void setChecked(QCheckBox *box, bool on) {
    box->setChecked(on);
}

// These two are stored through AccessCodes and limited to 20 characters; the four publishing
// passwords are scrambled instead and take up to 50.
bool isAccessCode(OptionId id) {
    return id == OptionId::Security_AccesPlanning || id == OptionId::Security_AccesOptions;
}

int windowsValue(const QColor &colour) {
    // The inverse of the integer form: red 255 alone gives 255, blue 255 alone gives 16711680, and
    // kWhite is 255 + 65280 + 16711680 = 16777215.
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Spinners

UpDown::UpDown(QLineEdit *buddy, int min, int max, int step, QWidget *parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), step_(step) {
    // The spinner holds no value of its own: each click reads and rewrites the text of its buddy
    // field, which for the board sizes is disabled and changes only through it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("up"));
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("down"));
    for (QToolButton *b : {up, down}) {
        b->setFixedSize(18, 11);
        // Holding an arrow repeats the step, and with NoFocus a click on an arrow leaves the
        // keyboard focus where it was.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    // Up adds one step and down takes one away, in units of the spinner's own step.
    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::stepBy(int steps) {
    bool ok = false;
    // A text that is not a whole number jumps to an end of the range: with min 5, max 60 and step
    // 5, up starts from 0 and lands on 5, and down starts from 65 and lands on 60.
    int value = buddy_->text().trimmed().toInt(&ok);
    if (!ok)
        value = steps > 0 ? min_ - step_ : max_ + step_;
    // Steps are added, not aligned: 7 with step 5 goes up to 12. qBound then keeps the result
    // inside min and max.
    value = qBound(min_, value + steps * step_, max_);
    buddy_->setText(QString::number(value));
}

// ---------------------------------------------------------------------------------------------
// The window

Parametrer::Parametrer(OpenerContext &context, QWidget *parent)
    : QDialog(parent), c(context), g(context.g) {
    setObjectName(QStringLiteral("Parametrer"));
    setWindowTitle(productName());

    Tab_Options = named(new QTabWidget(this), QStringLiteral("Tab_Options"));
    // The tab bar's FocusIn reaches eventFilter, which calls Tab_Options_GotFocus.
    Tab_Options->tabBar()->installEventFilter(this);
    const char *tabNames[] = {"TabWorking",   "TabLooking",  "TabBooking",
                              "TabInvoicing", "TabSecurity", "TabInternet"};
    QList<QWidget *> tabs;
    for (const char *name : tabNames) {
        QWidget *tab = named(new QWidget, QString::fromLatin1(name));
        // Tabs start untitled; setCaptions gives them their texts from the language's resource
        // ids.
        Tab_Options->addTab(tab, QString());
        tabs << tab;
    }
    // The order matters: buildInternet ends with buildSecrets, which reads AP and AO from the
    // security tab and the password fields of both publishing frames, so it must follow
    // buildSecurity.
    buildWorking(tabs[0]);
    buildLooking(tabs[1]);
    buildBooking(tabs[2]);
    buildInvoicing(tabs[3]);
    buildSecurity(tabs[4]);
    buildInternet(tabs[5]);

    OK = named(new QPushButton(this), QStringLiteral("OK"));
    Annuler = named(new QPushButton(this), QStringLiteral("Annuler"));
    frmRestore = named(new QGroupBox(this), QStringLiteral("frmRestore"));
    RestoreOption = named(new QPushButton(frmRestore), QStringLiteral("RestoreOption"));
    Restaurer = named(new QPushButton(frmRestore), QStringLiteral("Restaurer"));
    // The two restore buttons share a frame on the left of the bottom row; Cancel and OK sit on
    // the right after a stretch.
    auto *restoreLayout = new QHBoxLayout(frmRestore);
    restoreLayout->addWidget(RestoreOption);
    restoreLayout->addWidget(Restaurer);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(frmRestore);
    bottom->addStretch();
    bottom->addWidget(Annuler);
    bottom->addWidget(OK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tab_Options);
    layout->addLayout(bottom);

    // The popup menus of the labels; their entries read the same in both languages.
    M_Changer = named(new QMenu(QStringLiteral("Reservation"), this), QStringLiteral("M_Changer"));
    M_ChangeLib =
        named(M_Changer->addAction(QStringLiteral("&Label")), QStringLiteral("M_ChangeLib"));
    M_Couleur_Lib =
        named(M_Changer->addAction(QStringLiteral("&Fore color")), QStringLiteral("M_Couleur_Lib"));
    M_Couleur_Fond = named(M_Changer->addAction(QStringLiteral("&Back color")),
                           QStringLiteral("M_Couleur_Fond"));
    M_Echelle = named(new QMenu(QStringLiteral("Echelle"), this), QStringLiteral("M_Echelle"));
    M_ForeColor =
        named(M_Echelle->addAction(QStringLiteral("&Fore color")), QStringLiteral("M_ForeColor"));
    M_BackColor =
        named(M_Echelle->addAction(QStringLiteral("&Back color")), QStringLiteral("M_BackColor"));
    // Each action only calls its handler: the label it acts on is held in Sel_Index and
    // Flg_Definition, which the mouse-down that opened the menu set.
    connect(M_ChangeLib, &QAction::triggered, this, [this] { M_ChangeLib_Click(); });
    connect(M_Couleur_Lib, &QAction::triggered, this, [this] { M_Couleur_Lib_Click(); });
    connect(M_Couleur_Fond, &QAction::triggered, this, [this] { M_Couleur_Fond_Click(); });
    connect(M_ForeColor, &QAction::triggered, this, [this] { M_ForeColor_Click(); });
    connect(M_BackColor, &QAction::triggered, this, [this] { M_BackColor_Click(); });

    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Annuler, &QPushButton::clicked, this, [this] { Annuler_Click(); });
    connect(Restaurer, &QPushButton::clicked, this, [this] { Restaurer_Click(); });
    connect(RestoreOption, &QPushButton::clicked, this, [this] { RestoreOption_Click(); });

    keepFieldsOnOneLine(this);
    // Runs last, because the captions and the loading reach widgets on every tab; the loading may
    // also reject the dialog before it is ever shown.
    Form_Load();
}

Parametrer::~Parametrer() = default;

void Parametrer::buildWorking(QWidget *tab) {
    chkAutoCompact = named(new QCheckBox(tab), QStringLiteral("chkAutoCompact"));
    Language = named(new QGroupBox(tab), QStringLiteral("Language"));
    Francais =
        named(new QRadioButton(QStringLiteral("&Français"), Language), QStringLiteral("Francais"));
    English =
        named(new QRadioButton(QStringLiteral("&English"), Language), QStringLiteral("English"));
    // English starts checked, so the language group keeps it when the file holds neither of the
    // two values loading knows.
    English->setChecked(true);
    auto *lang = new QVBoxLayout(Language);
    lang->addWidget(Francais);
    lang->addWidget(English);
    Ecran_Settings = named(new QPushButton(tab), QStringLiteral("Ecran_Settings"));
    connect(Ecran_Settings, &QPushButton::clicked, this, [this] { Ecran_Settings_Click(); });

    frmNetwork = named(new QGroupBox(tab), QStringLiteral("frmNetwork"));
    frmMode = named(new QGroupBox(frmNetwork), QStringLiteral("frmMode"));
    Consulting = named(new QRadioButton(frmMode), QStringLiteral("Consulting"));
    Updating = named(new QRadioButton(frmMode), QStringLiteral("Updating"));
    // Updating starts checked; loading then checks one of the two from the file.
    Updating->setChecked(true);
    auto *mode = new QVBoxLayout(frmMode);
    mode->addWidget(Updating);
    mode->addWidget(Consulting);
    frmRefresh = named(new QGroupBox(frmNetwork), QStringLiteral("frmRefresh"));
    RefreshScreen = named(new QCheckBox(frmRefresh), QStringLiteral("RefreshScreen"));
    lblEvery = named(new QLabel(frmRefresh), QStringLiteral("lblEvery"));
    NbSecond = named(new QLineEdit(frmRefresh), QStringLiteral("NbSecond"));
    // Three characters are enough for the refresh range of 5 to 60 seconds that its spinner sets
    // below.
    NbSecond->setMaxLength(3);
    NbSecond->setMaximumWidth(40);
    lblSeconds = named(new QLabel(frmRefresh), QStringLiteral("lblSeconds"));
    auto *refresh = new QGridLayout(frmRefresh);
    // Row 1 will hold the seconds field, its spinner in column 2 and the unit label in column 3,
    // added once the spinner exists.
    refresh->addWidget(RefreshScreen, 0, 0, 1, 4);
    refresh->addWidget(lblEvery, 1, 0);
    refresh->addWidget(NbSecond, 1, 1);
    auto *network = new QHBoxLayout(frmNetwork);
    network->addWidget(frmMode);
    network->addWidget(frmRefresh);
    connect(RefreshScreen, &QCheckBox::toggled, this, [this] { RefreshScreen_Click(); });

    frmScreenDrawing = named(new QGroupBox(tab), QStringLiteral("frmScreenDrawing"));
    auto sizeField = [](QWidget *parent, const char *name, int length) {
        auto *field = named(new QLineEdit(parent), QString::fromLatin1(name));
        field->setMaxLength(length);
        field->setEnabled(false); // changed only through the spinners and the Restore buttons
        field->setAlignment(Qt::AlignCenter);
        field->setMaximumWidth(50);
        return field;
    };
    frmDays = named(new QGroupBox(frmScreenDrawing), QStringLiteral("frmDays"));
    // The maximum lengths follow the spinner ranges set below: two digits for 30 to 65 days, three
    // for steps up to 350, four for widths up to 3000.
    Day_Nb = sizeField(frmDays, "Day_Nb", 2);
    PasH = sizeField(frmDays, "PasH", 3);
    lblDay_Nb = named(new QLabel(frmDays), QStringLiteral("lblDay_Nb"));
    lblPasH = named(new QLabel(frmDays), QStringLiteral("lblPasH"));
    cmdResetDay = named(new QPushButton(frmDays), QStringLiteral("cmdResetDay"));
    frmResources = named(new QGroupBox(frmScreenDrawing), QStringLiteral("frmResources"));
    Res_Nb = sizeField(frmResources, "Res_Nb", 2);
    PasV = sizeField(frmResources, "PasV", 3);
    Res_W = sizeField(frmResources, "Res_W", 4);
    lblRes_Nb = named(new QLabel(frmResources), QStringLiteral("lblRes_Nb"));
    lblPasV = named(new QLabel(frmResources), QStringLiteral("lblPasV"));
    lblRes_W = named(new QLabel(frmResources), QStringLiteral("lblRes_W"));
    cmdResetRes = named(new QPushButton(frmResources), QStringLiteral("cmdResetRes"));
    frmBooking = named(new QGroupBox(frmScreenDrawing), QStringLiteral("frmBooking"));
    Lab_E = sizeField(frmBooking, "Lab_E", 3);
    lblLab_Nb = named(new QLabel(frmBooking), QStringLiteral("lblLab_Nb"));
    cmdResetLab = named(new QPushButton(frmBooking), QStringLiteral("cmdResetLab"));

    Fr325 = named(new QGroupBox(tab), QStringLiteral("Fr325"));
    Lab311 = named(new QLabel(Fr325), QStringLiteral("Lab311"));
    Nb_Year = named(new QLineEdit(Fr325), QStringLiteral("Nb_Year"));
    Nb_Year->setMaxLength(1);
    Nb_Year->setMaximumWidth(30);
    Lab375 = named(new QLabel(Fr325), QStringLiteral("Lab375"));

    // The spinners, each bound to its box: range and step.
    auto spinner = [this](int index, QLineEdit *box, int min, int max, int step) {
        // Each spinner is stored at a fixed index of UpDownArray; RefreshScreen_Click relies on
        // index 6 being the refresh-seconds spinner.
        auto *s = new UpDown(box, min, max, step, box->parentWidget());
        s->setObjectName(QStringLiteral("UpDown(%1)").arg(index));
        UpDownArray[size_t(index)] = s;
        return s;
    };
    // The 5 to 60 range matches the check that OK_Click applies to NbSecond before saving.
    refresh->addWidget(spinner(6, NbSecond, 5, 60, 5), 1, 2);
    refresh->addWidget(lblSeconds, 1, 3);
    refresh->setColumnStretch(4, 1);
    auto sizeRow = [](QGridLayout *grid, int row, QLabel *label, QLineEdit *box, UpDown *s) {
        // The label's buddy is the spinner's up arrow rather than the disabled field; having a
        // buddy also makes setCaptions keep the label's access key.
        label->setBuddy(s->up);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(s, row, 2);
    };
    auto *days = new QGridLayout(frmDays);
    // The day count runs from 30 to 65 by 1, the horizontal step from 150 to 350 by 10.
    sizeRow(days, 0, lblDay_Nb, Day_Nb, spinner(7, Day_Nb, 30, 65, 1));
    sizeRow(days, 1, lblPasH, PasH, spinner(8, PasH, 150, 350, 10));
    days->addWidget(cmdResetDay, 2, 0, 1, 3);
    auto *resources = new QGridLayout(frmResources);
    // Resources count from 10 to 40 by 1 and the vertical step runs 150 to 700 by 10; index 9
    // below is the width, 800 to 3000 by 50.
    sizeRow(resources, 0, lblRes_Nb, Res_Nb, spinner(10, Res_Nb, 10, 40, 1));
    sizeRow(resources, 1, lblPasV, PasV, spinner(11, PasV, 150, 700, 10));
    sizeRow(resources, 2, lblRes_W, Res_W, spinner(9, Res_W, 800, 3000, 50));
    resources->addWidget(cmdResetRes, 3, 0, 1, 3);
    auto *booking = new QGridLayout(frmBooking);
    // The booking label size runs from 100 to 700 by 10, at index 13.
    sizeRow(booking, 0, lblLab_Nb, Lab_E, spinner(13, Lab_E, 100, 700, 10));
    booking->addWidget(cmdResetLab, 1, 0, 1, 3);
    booking->setRowStretch(2, 1);
    auto *drawing = new QHBoxLayout(frmScreenDrawing);
    drawing->addWidget(frmDays, 0, Qt::AlignTop);
    drawing->addWidget(frmResources, 0, Qt::AlignTop);
    drawing->addWidget(frmBooking, 0, Qt::AlignTop);
    auto *purge = new QHBoxLayout(Fr325);
    purge->addWidget(Lab311);
    purge->addWidget(Nb_Year);
    // The years kept range from 1 to 9, the same bounds OK_Click checks for Nb_Year.
    purge->addWidget(spinner(5, Nb_Year, 1, 9, 1));
    purge->addWidget(Lab375);
    purge->addStretch();

    // Every change of a size marks the board for a new frame.
    for (QLineEdit *size : {Day_Nb, PasH, PasV, Res_Nb, Res_W, Lab_E})
        connect(size, &QLineEdit::textChanged, this, [this] { g.RedrawFrame = true; });
    // The reset buttons fill the size fields from the default numbers for the screen, through
    // restoreSizes.
    connect(cmdResetDay, &QPushButton::clicked, this, [this] { cmdResetDay_Click(); });
    connect(cmdResetRes, &QPushButton::clicked, this, [this] { cmdResetRes_Click(); });
    connect(cmdResetLab, &QPushButton::clicked, this, [this] { cmdResetLab_Click(); });

    auto *top = new QHBoxLayout;
    top->addWidget(Language);
    auto *topRight = new QVBoxLayout;
    topRight->addWidget(chkAutoCompact);
    topRight->addWidget(Ecran_Settings);
    topRight->addWidget(Fr325);
    top->addLayout(topRight);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(frmNetwork);
    layout->addWidget(frmScreenDrawing);
    layout->addStretch();
}

void Parametrer::buildLooking(QWidget *tab) {
    auto colourLabel = [this](QWidget *parent, const QString &name) {
        // Colour labels take their clicks through eventFilter; their integer colours live in the
        // properties setLabelColors sets, starting as black on white until loading gives them
        // theirs.
        auto *label = named(new QLabel(parent), name);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(90, 22);
        label->setFrameShape(QFrame::Box);
        label->installEventFilter(this);
        setLabelColors(label, kWhite, kBlack);
        return label;
    };
    frmDay = named(new QGroupBox(tab), QStringLiteral("frmDay"));
    frmPeriod = named(new QGroupBox(tab), QStringLiteral("frmPeriod"));
    // Echelle 0 and 1 sit in the day frame; 2 to 4 go in front of the three period rows below.
    for (int i = 0; i < 5; ++i)
        Echelle[size_t(i)] = colourLabel(i < 2 ? static_cast<QWidget *>(frmDay) : frmPeriod,
                                         QStringLiteral("Echelle(%1)").arg(i));
    auto *day = new QHBoxLayout(frmDay);
    day->addWidget(Echelle[0]);
    day->addWidget(Echelle[1]);

    Fr299 = named(new QGroupBox(tab), QStringLiteral("Fr299"));
    Fr371 = named(new QGroupBox(Fr299), QStringLiteral("Fr371"));
    Ligne = named(new QRadioButton(Fr371), QStringLiteral("Ligne"));
    Tiret = named(new QRadioButton(Fr371), QStringLiteral("Tiret"));
    // Line and front start checked; loading then picks one of each pair from the grid value.
    Ligne->setChecked(true);
    auto *type = new QVBoxLayout(Fr371);
    type->addWidget(Ligne);
    type->addWidget(Tiret);
    Fr313 = named(new QGroupBox(Fr299), QStringLiteral("Fr313"));
    Front = named(new QRadioButton(Fr313), QStringLiteral("Front"));
    Back = named(new QRadioButton(Fr313), QStringLiteral("Back"));
    Front->setChecked(true);
    auto *order = new QVBoxLayout(Fr313);
    order->addWidget(Front);
    order->addWidget(Back);
    auto *grid = new QHBoxLayout(Fr299);
    grid->addWidget(Fr371);
    grid->addWidget(Fr313);

    lblFrom = named(new QLabel(frmPeriod), QStringLiteral("lblFrom"));
    lblTo = named(new QLabel(frmPeriod), QStringLiteral("lblTo"));
    lblOpenCalendar = named(new QLabel(frmPeriod), QStringLiteral("lblOpenCalendar"));
    auto *periods = new QGridLayout(frmPeriod);
    periods->addWidget(lblFrom, 0, 1);
    periods->addWidget(lblTo, 0, 2);
    for (int i = 0; i < 6; ++i) {
        // Fields pair up as the from and to of one period: index i goes to row 1 + i / 2 and
        // column 1 + i % 2, so 0 and 1 share a row and 2 and 3 the next.
        QLineEdit *field = named(new QLineEdit(frmPeriod), QStringLiteral("Period(%1)").arg(i));
        field->setMaxLength(30);
        // The filter delivers double-clicks to Period_DblClick and focus-outs to Period_LostFocus.
        field->installEventFilter(this);
        Period[size_t(i)] = field;
        periods->addWidget(field, 1 + i / 2, 1 + i % 2);
    }
    for (int i = 0; i < 3; ++i)
        periods->addWidget(Echelle[size_t(2 + i)], 1 + i, 0);
    periods->addWidget(lblOpenCalendar, 4, 0, 1, 3);

    frmBorder = named(new QGroupBox(tab), QStringLiteral("frmBorder"));
    Border = named(new QCheckBox(frmBorder), QStringLiteral("Border"));
    BookingBorder = named(new QCheckBox(frmBorder), QStringLiteral("BookingBorder"));
    AvailableBorder = named(new QCheckBox(frmBorder), QStringLiteral("AvailableBorder"));
    AvailableColor = named(new QCheckBox(frmBorder), QStringLiteral("AvailableColor"));
    auto *border = new QVBoxLayout(frmBorder);
    for (QCheckBox *b : {Border, BookingBorder, AvailableBorder, AvailableColor})
        border->addWidget(b);
    RayePast = named(new QCheckBox(tab), QStringLiteral("RayePast"));
    WkEnd = named(new QCheckBox(tab), QStringLiteral("WkEnd"));

    auto *left = new QVBoxLayout;
    left->addWidget(frmDay);
    left->addWidget(frmPeriod);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(Fr299);
    right->addWidget(frmBorder);
    right->addWidget(RayePast);
    right->addWidget(WkEnd);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);
}

void Parametrer::buildBooking(QWidget *tab) {
    LblOriginDate = named(new QLabel(tab), QStringLiteral("LblOriginDate"));
    txtOriginDate = named(new QLineEdit(tab), QStringLiteral("txtOriginDate"));
    txtOriginDate->setMaxLength(30);
    txtOriginDate->setMaximumWidth(110);
    // The filter brings the focus and double-click events used by the calendar and by the
    // past-date check.
    txtOriginDate->installEventFilter(this);
    cmdSearchDate = named(new QPushButton(tab), QStringLiteral("cmdSearchDate"));
    lblTipCalendar1 = named(new QLabel(tab), QStringLiteral("lblTipCalendar1"));
    connect(cmdSearchDate, &QPushButton::clicked, this, [this] { cmdSearchDate_Click(); });

    Lib_Remark = named(new QGroupBox(tab), QStringLiteral("Lib_Remark"));
    WithFrame = named(new QCheckBox(Lib_Remark), QStringLiteral("WithFrame"));
    DefineFrame = named(new QPushButton(Lib_Remark), QStringLiteral("DefineFrame"));
    auto *remark = new QVBoxLayout(Lib_Remark);
    remark->addWidget(WithFrame);
    remark->addWidget(DefineFrame);
    connect(DefineFrame, &QPushButton::clicked, this, [this] { DefineFrame_Click(); });

    FrAlarm = named(new QGroupBox(tab), QStringLiteral("FrAlarm"));
    Lab306 = named(new QLabel(FrAlarm), QStringLiteral("Lab306"));
    Lab243 = named(new QLabel(FrAlarm), QStringLiteral("Lab243"));
    Lab229 = named(new QLabel(FrAlarm), QStringLiteral("Lab229"));
    Lab231 = named(new QLabel(FrAlarm), QStringLiteral("Lab231"));
    auto *alarms = new QGridLayout(FrAlarm);
    const QLabel *labels[] = {Lab306, Lab243, Lab229, Lab231};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *field = named(new QLineEdit(FrAlarm), QStringLiteral("Alm_NbJ(%1)").arg(i));
        // The first two alarms take 0 to 15 days in two characters; the last two take -31 to 31 in
        // three, leaving room for the minus sign.
        field->setMaxLength(i < 2 ? 2 : 3);
        field->setMaximumWidth(40);
        Alm_NbJ[size_t(i)] = field;
        auto *s = new UpDown(field, i < 2 ? 0 : -31, i < 2 ? 15 : 31, 1, FrAlarm);
        s->setObjectName(QStringLiteral("UpDown(%1)").arg(i));
        // These four spinners take UpDownArray indices 0 to 3, the same numbers as their fields.
        UpDownArray[size_t(i)] = s;
        alarms->addWidget(field, i, 0);
        alarms->addWidget(s, i, 1);
        alarms->addWidget(const_cast<QLabel *>(labels[i]), i, 2);
    }
    chkSeeExtension = named(new QCheckBox(FrAlarm), QStringLiteral("chkSeeExtension"));
    alarms->addWidget(chkSeeExtension, 4, 0, 1, 3);
    alarms->setColumnStretch(3, 1);

    auto labelArray = [this](QGroupBox *frame, std::array<QLabel *, 6> &array,
                             const QString &name) {
        auto *grid = new QGridLayout(frame);
        // Six labels in rows of two; each starts black on white until loadOptionsOnce gives it its
        // name and colours.
        for (int i = 0; i < 6; ++i) {
            auto *label = named(new QLabel(frame), QStringLiteral("%1(%2)").arg(name).arg(i));
            label->setAutoFillBackground(true);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumSize(120, 22);
            label->setFrameShape(QFrame::Box);
            label->installEventFilter(this);
            setLabelColors(label, kWhite, kBlack);
            array[size_t(i)] = label;
            grid->addWidget(label, i / 2, i % 2);
        }
    };
    frmReservation = named(new QGroupBox(tab), QStringLiteral("frmReservation"));
    labelArray(frmReservation, Definition, QStringLiteral("Definition"));
    // A hidden editor shared by the six booking labels: M_ChangeLib_Click lays it over the chosen
    // label and endRename copies its text back. It has the labels' parent, so their geometry fits
    // it directly.
    Lib = named(new QLineEdit(frmReservation), QStringLiteral("Lib"));
    Lib->hide();
    Lib->installEventFilter(this);
    frmResource = named(new QGroupBox(tab), QStringLiteral("frmResource"));
    labelArray(frmResource, Category, QStringLiteral("Category"));
    LibCat = named(new QLineEdit(frmResource), QStringLiteral("LibCat"));
    LibCat->hide();
    // The filter reports its focus-out, which ends a rename open on the categories.
    LibCat->installEventFilter(this);

    auto *origin = new QHBoxLayout;
    origin->addWidget(LblOriginDate);
    origin->addWidget(txtOriginDate);
    origin->addWidget(cmdSearchDate);
    origin->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(origin);
    left->addWidget(lblTipCalendar1);
    left->addWidget(Lib_Remark);
    left->addWidget(FrAlarm);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(frmReservation);
    right->addWidget(frmResource);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);
}

void Parametrer::buildInvoicing(QWidget *tab) {
    chkUseGroups = named(new QCheckBox(tab), QStringLiteral("chkUseGroups"));
    chkPrintGroups = named(new QCheckBox(tab), QStringLiteral("chkPrintGroups"));
    // Both start ticked; loading changes them only through the three-way rule, where an empty
    // value also ticks.
    chkUseGroups->setChecked(true);
    chkPrintGroups->setChecked(true);

    frmAccountingPeriod = named(new QGroupBox(tab), QStringLiteral("frmAccountingPeriod"));
    lblLastInvoiceNumber =
        named(new QLabel(frmAccountingPeriod), QStringLiteral("lblLastInvoiceNumber"));
    txtNumInv =
        named(new QLineEdit(QStringLiteral("0"), frmAccountingPeriod), QStringLiteral("txtNumInv"));
    txtNumInv->setMaxLength(10);
    // Its FocusIn saves the text that txtNumInv_Change falls back to.
    txtNumInv->installEventFilter(this);
    cdSearchInvNb = named(new QPushButton(frmAccountingPeriod), QStringLiteral("cdSearchInvNb"));
    lblBeginPeriod = named(new QLabel(frmAccountingPeriod), QStringLiteral("lblBeginPeriod"));
    DtPeriod = named(new QLineEdit(frmAccountingPeriod), QStringLiteral("DtPeriod"));
    DtPeriod->setMaxLength(30);
    DtPeriod->installEventFilter(this);
    lblTipCalendar = named(new QLabel(frmAccountingPeriod), QStringLiteral("lblTipCalendar"));
    chkStopgap = named(new QCheckBox(frmAccountingPeriod), QStringLiteral("chkStopgap"));
    cdRenumber = named(new QPushButton(frmAccountingPeriod), QStringLiteral("cdRenumber"));
    auto *period = new QGridLayout(frmAccountingPeriod);
    period->addWidget(lblBeginPeriod, 0, 0);
    period->addWidget(DtPeriod, 0, 1);
    period->addWidget(lblTipCalendar, 1, 0, 1, 3);
    period->addWidget(lblLastInvoiceNumber, 2, 0);
    period->addWidget(txtNumInv, 2, 1);
    period->addWidget(cdSearchInvNb, 2, 2);
    period->addWidget(chkStopgap, 3, 0);
    period->addWidget(cdRenumber, 3, 2);
    connect(txtNumInv, &QLineEdit::textChanged, this, [this] { txtNumInv_Change(); });
    connect(cdSearchInvNb, &QPushButton::clicked, this, [this] { cdSearchInvNb_Click(); });
    connect(cdRenumber, &QPushButton::clicked, this, [this] { cdRenumber_Click(); });

    FrHeader = named(new QGroupBox(tab), QStringLiteral("FrHeader"));
    OpText = named(new QRadioButton(FrHeader), QStringLiteral("OpText"));
    OpImage = named(new QRadioButton(FrHeader), QStringLiteral("OpImage"));
    OpPrinted = named(new QRadioButton(FrHeader), QStringLiteral("OpPrinted"));
    OpText->setChecked(true);
    CdHeaderText = named(new QPushButton(FrHeader), QStringLiteral("CdHeaderText"));
    CdHeaderImage = named(new QPushButton(FrHeader), QStringLiteral("CdHeaderImage"));
    // Disabled until loading gets the last invoice number from the plan.
    CdHeaderImage->setEnabled(false);
    LeaveHeight = named(new QLineEdit(FrHeader), QStringLiteral("LeaveHeight"));
    LeaveHeight->setMaxLength(4);
    LeaveHeight->setMaximumWidth(50);
    LbSpace = named(new QLabel(FrHeader), QStringLiteral("LbSpace"));
    CkVerifyA4 = named(new QCheckBox(FrHeader), QStringLiteral("CkVerifyA4"));
    cmdComment = named(new QPushButton(FrHeader), QStringLiteral("cmdComment"));
    auto *header = new QGridLayout(FrHeader);
    header->addWidget(OpText, 0, 0);
    header->addWidget(CdHeaderText, 0, 1);
    header->addWidget(OpImage, 1, 0);
    header->addWidget(CdHeaderImage, 1, 1);
    header->addWidget(OpPrinted, 2, 0);
    auto *space = new QHBoxLayout;
    space->addWidget(LeaveHeight);
    space->addWidget(LbSpace);
    header->addLayout(space, 2, 1);
    header->addWidget(CkVerifyA4, 3, 0);
    header->addWidget(cmdComment, 3, 1);
    connect(CdHeaderText, &QPushButton::clicked, this, [this] { CdHeaderText_Click(); });
    connect(CdHeaderImage, &QPushButton::clicked, this, [this] { CdHeaderImage_Click(); });
    connect(cmdComment, &QPushButton::clicked, this, [this] { cmdComment_Click(); });

    FrMoney = named(new QGroupBox(tab), QStringLiteral("FrMoney"));
    LbDecimal = named(new QLabel(FrMoney), QStringLiteral("LbDecimal"));
    NbDecimal = named(new QLineEdit(FrMoney), QStringLiteral("NbDecimal"));
    NbDecimal->setMaxLength(1);
    NbDecimal->setMaximumWidth(30);
    OnlyIfDecExist = named(new QCheckBox(FrMoney), QStringLiteral("OnlyIfDecExist"));
    LbSymbol = named(new QLabel(FrMoney), QStringLiteral("LbSymbol"));
    Symbol = named(new QLineEdit(FrMoney), QStringLiteral("Symbol"));
    Symbol->setMaxLength(3);
    Symbol->setMaximumWidth(50);
    chkBefore = named(new QCheckBox(FrMoney), QStringLiteral("chkBefore"));
    auto *money = new QGridLayout(FrMoney);
    money->addWidget(LbDecimal, 0, 0);
    money->addWidget(NbDecimal, 0, 1);
    // Decimals range from 0 to 2, the same bounds OK_Click checks, and take index 4 of
    // UpDownArray.
    auto *decimals = new UpDown(NbDecimal, 0, 2, 1, FrMoney);
    decimals->setObjectName(QStringLiteral("UpDown(4)"));
    UpDownArray[4] = decimals;
    money->addWidget(decimals, 0, 2);
    money->addWidget(LbSymbol, 1, 0);
    money->addWidget(Symbol, 1, 1);
    money->addWidget(chkBefore, 1, 3);
    // On a line of its own: its text is long in French.
    money->addWidget(OnlyIfDecExist, 2, 0, 1, 4);
    // Each change enables OnlyIfDecExist only for a decimal count above 0.
    connect(NbDecimal, &QLineEdit::textChanged, this, [this] { NbDecimal_Change(); });

    LbPlace = named(new QLabel(tab), QStringLiteral("LbPlace"));
    Place = named(new QLineEdit(tab), QStringLiteral("Place"));
    Place->setMaxLength(50);

    auto *left = new QVBoxLayout;
    left->addWidget(chkUseGroups);
    left->addWidget(chkPrintGroups);
    left->addWidget(frmAccountingPeriod);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(FrHeader);
    right->addWidget(FrMoney);
    auto *place = new QHBoxLayout;
    place->addWidget(LbPlace);
    place->addWidget(Place);
    right->addLayout(place);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);
}

void Parametrer::buildSecurity(QWidget *tab) {
    chkVerifRS = named(new QCheckBox(tab), QStringLiteral("chkVerifRS"));
    Fr308 = named(new QGroupBox(tab), QStringLiteral("Fr308"));
    lblInvoices = named(new QGroupBox(Fr308), QStringLiteral("lblInvoices"));
    Frame1 = named(new QFrame(lblInvoices), QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // The two locks that depend on each other share Frame1; the group lock sits outside it.
    LockInvoice = named(new QCheckBox(Frame1), QStringLiteral("LockInvoice"));
    LockDelete = named(new QCheckBox(Frame1), QStringLiteral("LockDelete"));
    auto *frame1 = new QVBoxLayout(Frame1);
    frame1->addWidget(LockInvoice);
    frame1->addWidget(LockDelete);
    chkLockGroups = named(new QCheckBox(lblInvoices), QStringLiteral("chkLockGroups"));
    auto *invoices = new QVBoxLayout(lblInvoices);
    invoices->addWidget(Frame1);
    invoices->addWidget(chkLockGroups);
    lblBookings = named(new QGroupBox(Fr308), QStringLiteral("lblBookings"));
    LockDate = named(new QCheckBox(lblBookings), QStringLiteral("LockDate"));
    (new QVBoxLayout(lblBookings))->addWidget(LockDate);
    frmStationType = named(new QGroupBox(Fr308), QStringLiteral("frmStationType"));
    LockMode = named(new QCheckBox(frmStationType), QStringLiteral("LockMode"));
    lblLockMode = named(new QLabel(frmStationType), QStringLiteral("lblLockMode"));
    auto *station = new QVBoxLayout(frmStationType);
    station->addWidget(LockMode);
    station->addWidget(lblLockMode);
    auto *locks = new QVBoxLayout(Fr308);
    locks->addWidget(lblInvoices);
    locks->addWidget(lblBookings);
    locks->addWidget(frmStationType);
    // The handlers tie these two: ticking LockInvoice ticks LockDelete, and unticking LockDelete
    // unticks LockInvoice.
    connect(LockInvoice, &QCheckBox::toggled, this, [this] { LockInvoice_Click(); });
    connect(LockDelete, &QCheckBox::toggled, this, [this] { LockDelete_Click(); });

    Fr236 = named(new QGroupBox(tab), QStringLiteral("Fr236"));
    // Label3 is not in the list setCaptions walks, so it keeps the product name as its text.
    Label3 = named(new QLabel(productName(), Fr236), QStringLiteral("Label3"));
    AP = named(new QLineEdit(Fr236), QStringLiteral("AP"));
    CP = named(new QLabel(Fr236), QStringLiteral("CP"));
    LabOptions = named(new QLabel(Fr236), QStringLiteral("LabOptions"));
    AO = named(new QLineEdit(Fr236), QStringLiteral("AO"));
    CO = named(new QLabel(Fr236), QStringLiteral("CO"));
    auto *codes = new QGridLayout(Fr236);
    codes->addWidget(Label3, 0, 0);
    codes->addWidget(AP, 0, 1);
    codes->addWidget(CP, 0, 2);
    codes->addWidget(LabOptions, 1, 0);
    codes->addWidget(AO, 1, 1);
    codes->addWidget(CO, 1, 2);
    // With a buddy, the options-code label keeps its access key in setCaptions, and that key moves
    // the focus to AO.
    LabOptions->setBuddy(AO);

    Manual = named(new QCheckBox(tab), QStringLiteral("Manual"));
    chkCheckGroupDate = named(new QCheckBox(tab), QStringLiteral("chkCheckGroupDate"));
    MaskPassword = named(new QCheckBox(tab), QStringLiteral("MaskPassword"));
    // Ticked by default; loading unticks it only when the file holds N.
    MaskPassword->setChecked(true);
    connect(MaskPassword, &QCheckBox::toggled, this, [this] { MaskPassword_Click(); });
    frmFTPtimeout = named(new QGroupBox(tab), QStringLiteral("frmFTPtimeout"));
    txtNbMinute = named(new QLineEdit(frmFTPtimeout), QStringLiteral("txtNbMinute"));
    txtNbMinute->setMaxLength(2);
    lblNbMinute = named(new QLabel(frmFTPtimeout), QStringLiteral("lblNbMinute"));
    auto *timeout = new QHBoxLayout(frmFTPtimeout);
    timeout->addWidget(txtNbMinute);
    timeout->addWidget(lblNbMinute);
    // The timeout frame stays hidden, yet loading and saving still read and write txtNbMinute.
    frmFTPtimeout->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(chkVerifRS);
    left->addWidget(Fr308);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(Fr236);
    right->addWidget(Manual);
    right->addWidget(chkCheckGroupDate);
    right->addWidget(MaskPassword);
    right->addWidget(frmFTPtimeout);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);
}

void Parametrer::buildPublishing(PublishingFrame &f, const QString &x, const QString &frameName) {
    // The suffix keeps object names apart between the two frames: txtUNameF becomes txtUNameFW in
    // one frame and txtUNameFA in the other.
    f.frame = named(new QGroupBox, frameName);
    f.frmFile = named(new QGroupBox(f.frame), QStringLiteral("frmFile") + x);
    f.frmConnection = named(new QGroupBox(f.frame), QStringLiteral("frmConnection") + x);
    auto field = [&x](QWidget *parent, const QString &name) {
        auto *edit = named(new QLineEdit(parent), name + x);
        edit->setMaxLength(50);
        return edit;
    };
    auto label = [&x](QWidget *parent, const QString &name) {
        return named(new QLabel(parent), name + x);
    };
    f.txtUNameF = field(f.frmFile, QStringLiteral("txtUNameF"));
    f.txtPswdF = field(f.frmFile, QStringLiteral("txtPswdF"));
    f.txtNbDays = field(f.frmFile, QStringLiteral("txtNbDays"));
    // The day count is then cut to five characters, below the 50 that field() set.
    f.txtNbDays->setMaxLength(5);
    f.lblUNameF = label(f.frmFile, QStringLiteral("lblUNameF"));
    f.lblPswdF = label(f.frmFile, QStringLiteral("lblPswdF"));
    f.lblNbDays = label(f.frmFile, QStringLiteral("lblNbDays"));
    // The confirm labels sit beside the two password fields; buildSecrets hides them until a first
    // typing.
    f.confirmF = named(new QLabel(QStringLiteral("CONFIRME"), f.frmFile), QStringLiteral("F") + x);
    f.txtServer = field(f.frmConnection, QStringLiteral("txtServer"));
    f.txtDir = field(f.frmConnection, QStringLiteral("txtDir"));
    f.txtUNameC = field(f.frmConnection, QStringLiteral("txtUNameC"));
    f.txtPswdC = field(f.frmConnection, QStringLiteral("txtPswdC"));
    f.lblServer = label(f.frmConnection, QStringLiteral("lblServer"));
    f.lblDirectory = label(f.frmConnection, QStringLiteral("lblDirectory"));
    f.lblUNameC = label(f.frmConnection, QStringLiteral("lblUNameC"));
    f.lblPswdC = label(f.frmConnection, QStringLiteral("lblPswdC"));
    f.confirmC =
        named(new QLabel(QStringLiteral("CONFIRME"), f.frmConnection), QStringLiteral("C") + x);
    f.chkVerify = named(new QCheckBox(f.frmConnection), QStringLiteral("chkVerify") + x);
    const std::pair<QLabel *, QLineEdit *> buddies[] = {
        {f.lblUNameF, f.txtUNameF}, {f.lblPswdF, f.txtPswdF},   {f.lblNbDays, f.txtNbDays},
        {f.lblServer, f.txtServer}, {f.lblDirectory, f.txtDir}, {f.lblUNameC, f.txtUNameC},
        {f.lblPswdC, f.txtPswdC}};
    // Every label gets its field as buddy, so setCaptions keeps their access keys.
    for (const auto &[l, e] : buddies)
        l->setBuddy(e);
    auto *file = new QGridLayout(f.frmFile);
    file->addWidget(f.lblUNameF, 0, 0);
    file->addWidget(f.txtUNameF, 0, 1);
    file->addWidget(f.lblPswdF, 1, 0);
    file->addWidget(f.txtPswdF, 1, 1);
    file->addWidget(f.confirmF, 1, 2);
    file->addWidget(f.lblNbDays, 2, 0);
    file->addWidget(f.txtNbDays, 2, 1);
    auto *connection = new QGridLayout(f.frmConnection);
    connection->addWidget(f.lblServer, 0, 0);
    connection->addWidget(f.txtServer, 0, 1);
    connection->addWidget(f.lblDirectory, 1, 0);
    connection->addWidget(f.txtDir, 1, 1);
    connection->addWidget(f.lblUNameC, 2, 0);
    connection->addWidget(f.txtUNameC, 2, 1);
    connection->addWidget(f.lblPswdC, 3, 0);
    connection->addWidget(f.txtPswdC, 3, 1);
    connection->addWidget(f.confirmC, 3, 2);
    connection->addWidget(f.chkVerify, 4, 1);
    auto *layout = new QHBoxLayout(f.frame);
    layout->addWidget(f.frmFile, 0, Qt::AlignTop);
    layout->addWidget(f.frmConnection, 0, Qt::AlignTop);
}

void Parametrer::buildInternet(QWidget *tab) {
    // W and A are the two PublishingFrame members; publishingKeys pairs each with its option ids.
    buildPublishing(W, QStringLiteral("W"), QStringLiteral("frmOmbrelastica"));
    buildPublishing(A, QStringLiteral("A"), QStringLiteral("frmAvailabilityOnline"));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(W.frame);
    layout->addWidget(A.frame);
    layout->addStretch();

    // The six secret fields share one protocol.
    buildSecrets();
}

// ---------------------------------------------------------------------------------------------
// Secret fields

void Parametrer::buildSecrets() {
    // The order fixes secrets_: entries 0 and 1 are the planning and options codes, which
    // Tab_Options_GotFocus reads by index.
    const std::pair<QLineEdit *, QLabel *> fields[] = {{AP, CP},
                                                       {AO, CO},
                                                       {W.txtPswdF, W.confirmF},
                                                       {W.txtPswdC, W.confirmC},
                                                       {A.txtPswdF, A.confirmF},
                                                       {A.txtPswdC, A.confirmC}};
    const OptionId ids[] = {
        OptionId::Security_AccesPlanning,       OptionId::Security_AccesOptions,
        OptionId::Ombrelastica_PasswordF,       OptionId::Ombrelastica_PasswordC,
        OptionId::AvailabilityOnline_PasswordF, OptionId::AvailabilityOnline_PasswordC};
    for (int i = 0; i < 6; ++i) {
        Secret s;
        s.field = fields[i].first;
        s.confirm = fields[i].second;
        s.id = ids[i];
        // The confirm label appears only while a second typing is awaited.
        s.confirm->hide();
        s.confirm->setAutoFillBackground(true);
        QPalette palette = s.confirm->palette();
        palette.setColor(QPalette::Window, windowsColor(65535));
        palette.setColor(QPalette::WindowText, windowsColor(255));
        s.confirm->setPalette(palette);
        // Access codes take 20 characters and passwords 50, the same limits whatever the echo
        // mode.
        s.field->setMaxLength(isAccessCode(s.id) ? 20 : 50);
        s.field->installEventFilter(this);
        QLineEdit *field = s.field;
        // Any text change, typed or set without a signal blocker, marks the secret as changed;
        // Secret_LostFocus acts only on fields that are changed or awaiting confirmation.
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            if (Secret *secret = secretOf(field))
                secret->changed = true;
        });
        // Fully set up before being appended, so secretOf finds each record by its field pointer
        // from here on.
        secrets_ << s;
    }
    // Applies the current MaskPassword state to all six fields now that they are registered.
    MaskPassword_Click();
}

Parametrer::Secret *Parametrer::secretOf(QLineEdit *field) {
    // A linear search over the six records; null for any field that is not a secret.
    for (Secret &s : secrets_)
        if (s.field == field)
            return &s;
    return nullptr;
}

void Parametrer::MaskPassword_Click() {
    // Runs on every toggle of the box and again during loading, so the echo mode follows it for
    // all six fields.
    for (const Secret &s : secrets_) {
        // Typed characters show as "$" while the box is ticked.
        s.field->setEchoMode(MaskPassword->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
        s.field->setStyleSheet(QStringLiteral("lineedit-password-character: 36"));
    }
}

void Parametrer::loadSecret(Secret &s, const IniFile &ini) {
    // Keeps the stored text as it is; secretToStore writes it back unchanged unless a new value is
    // confirmed.
    s.stored = raw(ini, s.id);
    // Clearing the confirmed value means a reload drops any confirmation not yet saved.
    s.confirmed.reset();
    bool set = false;
    if (isAccessCode(s.id)) {
        const AccessCodeKind kind = s.id == OptionId::Security_AccesPlanning
                                        ? AccessCodeKind::Planning
                                        : AccessCodeKind::Options;
        // An access code counts as set only when its state is Hashed or Scrambled.
        const AccessCodeState state = AccessCodes::stateOf(kind, s.stored);
        set = state == AccessCodeState::Hashed || state == AccessCodeState::Scrambled;
    } else if (!s.stored.isEmpty()) {
        // A password whose stored form unscrambles to the no-code marker counts as unset, as does
        // an empty one.
        set = unscrambleValue(optionKey(s.id).role, s.stored) != noCodeMarker();
    }
    // The field never shows a stored secret: it opens empty and settled.
    const QSignalBlocker quiet(s.field);
    s.field->clear();
    // A set secret shows only a placeholder text, resource 959 in the current language; an unset
    // one shows nothing.
    s.field->setPlaceholderText(set ? Res_Text(959 + g.Id_Lg) : QString());
    s.changed = false;
}

QString Parametrer::secretToStore(const Secret &s) const {
    // Without a confirmation the stored text goes back untouched; an empty one is replaced by the
    // scrambled no-code value for the option's role.
    if (!s.confirmed)
        return s.stored.isEmpty() ? scrambledNoCode(optionKey(s.id).role) : s.stored;
    if (s.id == OptionId::Security_AccesPlanning)
        return AccessCodes::storedValueFor(AccessCodeKind::Planning, *s.confirmed);
    if (s.id == OptionId::Security_AccesOptions)
        return AccessCodes::storedValueFor(AccessCodeKind::Options, *s.confirmed);
    // Confirming an empty password stores the no-code marker scrambled, so a password is cleared
    // by typing nothing twice.
    const QString clear = s.confirmed->isEmpty() ? noCodeMarker() : *s.confirmed;
    return scrambleValue(optionKey(s.id).role, clear);
}

void Parametrer::Secret_LostFocus(QLineEdit *field) {
    // A small state machine for each secret: the first focus-out after a change keeps the text and
    // asks for it again, and the next focus-out compares the two typings.
    Secret *s = secretOf(field);
    // Leaving an untouched field with no confirmation pending changes nothing.
    if (!s || (!s->awaiting && !s->changed))
        return;
    if (!s->awaiting) {
        // The first typing: kept, and asked again.
        s->awaiting = true;
        s->first = field->text();
        field->clear();
        s->confirm->show();
        // The focus comes back through the event loop, once the focus change in progress has
        // completed.
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return;
    }
    // The same text typed twice is accepted; the confirmed value stays in memory until OK writes
    // it.
    if (field->text() == s->first) {
        // A password the scrambler cannot hold is refused here, before anything is kept.
        if (!isAccessCode(s->id) && !isLatin1Text(field->text())) {
            msgText(scramblerRefusalText(g.Id_Lg), MsgIcon::Critical);
            // The confirmation is abandoned: awaiting, the first typing and the confirm label all
            // go.
            s->awaiting = false;
            s->first.clear();
            s->confirm->hide();
            const QSignalBlocker quiet(field);
            // Under the blocker the field gets back the last confirmed text, or nothing, without
            // being marked changed.
            field->setText(s->confirmed.value_or(QString()));
            s->changed = false;
            noteRefusal();
            return;
        }
        // The field keeps showing the text just confirmed; changed drops so leaving again does
        // nothing.
        s->confirmed = field->text();
        s->first.clear();
        s->changed = false;
        s->awaiting = false;
        s->confirm->hide();
        return;
    }
    // On a mismatch, message 385 offers another try: Yes clears the field and keeps awaiting a
    // second typing to compare with the first.
    if (msgBox(385, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::Yes) ==
        MsgAnswer::Yes) {
        field->clear();
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        noteRefusal();
        return;
    }
    // No gives up the new value and puts the last confirmed text, or nothing, back in the field.
    s->changed = false;
    s->awaiting = false;
    const QString typed = field->text();
    const QString back = s->confirmed.value_or(QString());
    field->setText(back); // a change like any other
    // setText above marks the field changed through its signal; this overwrites that with whether
    // the typed text differed from the one put back.
    s->changed = typed != back;
    s->first.clear();
    s->confirm->hide();
    noteRefusal();
}

// ---------------------------------------------------------------------------------------------
// Loading

// The keys of the two publishing frames, in the order the window reads and writes them: file
// user, file password, days, server, FTP user, FTP password, verify, folder.
std::array<std::pair<Parametrer::PublishingFrame *, std::array<OptionId, 8>>, 2>
Parametrer::publishingKeys() {
    // Indices 1 and 5, the passwords, are not read through read() during loading: loadSecret reads
    // each through its Secret's own id, and saving writes secretToStore there.
    return {{{&W,
              {OptionId::Ombrelastica_UserNameF, OptionId::Ombrelastica_PasswordF,
               OptionId::Ombrelastica_NbDays, OptionId::Ombrelastica_Server,
               OptionId::Ombrelastica_UserNameC, OptionId::Ombrelastica_PasswordC,
               OptionId::Ombrelastica_Verify, OptionId::Ombrelastica_Directory}},
             {&A,
              {OptionId::AvailabilityOnline_UserNameF, OptionId::AvailabilityOnline_PasswordF,
               OptionId::AvailabilityOnline_NbDays, OptionId::AvailabilityOnline_Server,
               OptionId::AvailabilityOnline_UserNameC, OptionId::AvailabilityOnline_PasswordC,
               OptionId::AvailabilityOnline_Verify, OptionId::AvailabilityOnline_Directory}}}};
}

void Parametrer::setCaptions() {
    const int lg = g.Id_Lg;
    // Tab titles by index, in the order the tabs were built.
    const int tabIds[] = {536, 182, 217, 478, 210, 786};
    for (int i = 0; i < 6; ++i)
        Tab_Options->setTabText(i, Res_Text(tabIds[i] + lg));
    // Each pair is a widget and a resource id offset by g.Id_Lg; one id may serve several widgets,
    // as 698 does for the three reset buttons.
    const std::pair<QWidget *, int> captions[] = {{frmRestore, 781},
                                                  {Restaurer, 780},
                                                  {RestoreOption, 658},
                                                  {OK, 208},
                                                  {Annuler, 160},
                                                  // Working
                                                  {chkAutoCompact, 429},
                                                  {Language, 305},
                                                  {Ecran_Settings, 209},
                                                  {frmNetwork, 665},
                                                  {frmRefresh, 767},
                                                  {RefreshScreen, 660},
                                                  {lblSeconds, 667},
                                                  {lblEvery, 666},
                                                  {frmMode, 766},
                                                  {Consulting, 707},
                                                  {Updating, 708},
                                                  {frmScreenDrawing, 696},
                                                  {frmDays, 310},
                                                  {cmdResetDay, 698},
                                                  {lblPasH, 694},
                                                  {lblDay_Nb, 693},
                                                  {frmResources, 333},
                                                  {cmdResetRes, 698},
                                                  {lblPasV, 695},
                                                  {lblRes_W, 694},
                                                  {lblRes_Nb, 693},
                                                  {frmBooking, 258},
                                                  {cmdResetLab, 698},
                                                  {lblLab_Nb, 695},
                                                  {Fr325, 325},
                                                  {Lab311, 311},
                                                  {Lab375, 375},
                                                  // Looking
                                                  {frmDay, 339},
                                                  {Echelle[1], 367},
                                                  {Echelle[0], 368},
                                                  {Fr299, 299},
                                                  {Fr371, 371},
                                                  {Ligne, 180},
                                                  {Tiret, 170},
                                                  {Fr313, 313},
                                                  {Front, 173},
                                                  {Back, 156},
                                                  {frmPeriod, 537},
                                                  {Echelle[2], 330},
                                                  {Echelle[3], 329},
                                                  {lblFrom, 296},
                                                  {lblTo, 369},
                                                  {Echelle[4], 539},
                                                  {lblOpenCalendar, 638},
                                                  {frmBorder, 159},
                                                  {Border, 618},
                                                  {BookingBorder, 158},
                                                  {AvailableBorder, 678},
                                                  {AvailableColor, 679},
                                                  {RayePast, 176},
                                                  {WkEnd, 683},
                                                  // Booking
                                                  {frmResource, 540},
                                                  {frmReservation, 258},
                                                  {FrAlarm, 239},
                                                  {chkSeeExtension, 659},
                                                  {Lab306, 306},
                                                  {Lab243, 243},
                                                  {Lab229, 229},
                                                  {Lab231, 231},
                                                  {Lib_Remark, 328},
                                                  {DefineFrame, 413},
                                                  {WithFrame, 412},
                                                  {cmdSearchDate, 526},
                                                  {lblTipCalendar1, 638},
                                                  {LblOriginDate, 234},
                                                  // Invoicing
                                                  {chkPrintGroups, 373},
                                                  {chkUseGroups, 752},
                                                  {frmAccountingPeriod, 697},
                                                  {cdSearchInvNb, 526},
                                                  {chkStopgap, 644},
                                                  {cdRenumber, 645},
                                                  {lblLastInvoiceNumber, 632},
                                                  {lblBeginPeriod, 637},
                                                  {lblTipCalendar, 638},
                                                  {FrHeader, 444},
                                                  {CkVerifyA4, 512},
                                                  {cmdComment, 709},
                                                  {OpImage, 462},
                                                  {OpText, 461},
                                                  {OpPrinted, 483},
                                                  {CdHeaderText, 163},
                                                  {CdHeaderImage, 163},
                                                  {LbSpace, 479},
                                                  {FrMoney, 474},
                                                  {OnlyIfDecExist, 477},
                                                  {chkBefore, 544},
                                                  {LbSymbol, 475},
                                                  {LbDecimal, 476},
                                                  {LbPlace, 473},
                                                  // Security
                                                  {frmFTPtimeout, 790},
                                                  {lblNbMinute, 801},
                                                  {MaskPassword, 185},
                                                  {chkCheckGroupDate, 336},
                                                  {Manual, 184},
                                                  {Fr236, 236},
                                                  {CP, 274},
                                                  {LabOptions, 192},
                                                  {CO, 274},
                                                  {Fr308, 308},
                                                  {lblInvoices, 651},
                                                  {LockInvoice, 623},
                                                  {LockDelete, 650},
                                                  {chkLockGroups, 663},
                                                  {lblBookings, 258},
                                                  {LockDate, 193},
                                                  {frmStationType, 710},
                                                  {LockMode, 768},
                                                  {lblLockMode, 216},
                                                  {chkVerifRS, 569},
                                                  // Internet
                                                  {A.frame, 788},
                                                  {A.frmFile, 789},
                                                  {A.lblUNameF, 791},
                                                  {A.lblNbDays, 657},
                                                  {A.lblPswdF, 792},
                                                  {A.frmConnection, 790},
                                                  {A.chkVerify, 676},
                                                  {A.lblServer, 804},
                                                  {A.lblUNameC, 791},
                                                  {A.lblDirectory, 793},
                                                  {A.lblPswdC, 792},
                                                  {W.frame, 787},
                                                  {W.frmConnection, 790},
                                                  {W.chkVerify, 676},
                                                  {W.lblServer, 804},
                                                  {W.lblDirectory, 793},
                                                  {W.lblUNameC, 791},
                                                  {W.lblPswdC, 792},
                                                  {W.frmFile, 789},
                                                  {W.lblNbDays, 657},
                                                  {W.lblPswdF, 792},
                                                  {W.lblUNameF, 791}};
    for (const auto &[widget, id] : captions) {
        // The pattern below removes a lone ampersand but not the first of a doubled one: Sa&ve
        // becomes Save, and A && B becomes A & B.
        const QString text = Res_Text(id + lg);
        // QGroupBox is tested first; check boxes, radio buttons and push buttons all take setText
        // through QAbstractButton.
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            box->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            // A label shows its access key only for the field it leads to.
            label->setText(label->buddy() ? text
                                          : QString(text).remove(
                                                QRegularExpression(QStringLiteral("&(?!&)"))));
    }
}

void Parametrer::Form_Load() {
    setCaptions();
    // The origin date is shown in the station's short regional format, the same format dateText
    // uses.
    const QString format = dateFieldFormat(SystemInfo::current().regional().shortDateFormat);
    txtOriginDate->setText(g.FirstUse.toString(format));
    // Station type before options: applyStationType only disables controls, and ReadOptions may
    // still reject the dialog.
    applyStationType();
    ReadOptions();
}

void Parametrer::applyStationType() {
    // N marks a consulting station: it cannot change its mode, the years kept, the compaction or
    // the remark frame, and tabs 3 and 4, invoicing and security, are closed to it.
    const bool consulting = g.Param_Update == QLatin1String("N");
    if (consulting) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{frmMode, Updating, Consulting, Fr325, Lab311, Lab375,
                                              chkAutoCompact, Lib_Remark, WithFrame, DefineFrame})
            w->setEnabled(false);
        Tab_Options->setTabEnabled(3, false);
        Tab_Options->setTabEnabled(4, false);
    }
    // Search and renumbering write into the plan at once: only with a plan open for update.
    const bool writable = planWritableHere();
    // Re-evaluated on each load, so the two plan buttons follow the plan's state at opening.
    cdSearchInvNb->setEnabled(writable);
    cdRenumber->setEnabled(writable);
}

bool Parametrer::planWritableHere() const {
    // Needs an open plan, a station in update mode (O) and a connection that planWritable accepts.
    return g.DB_Open && g.Param_Update == QLatin1String("O") && planWritable(g.Cnt_DB);
}

QString Parametrer::dateText(const QDate &date) const {
    return date.toString(dateFieldFormat(SystemInfo::current().regional().shortDateFormat));
}

QDate Parametrer::dateOf(const QString &text) const {
    // dateText and dateOf share one regional format, so a date shown by one reads back through the
    // other.
    return readRegionalDate(text, SystemInfo::current().regional().shortDateFormat);
}

void Parametrer::ReadOptions() {
    // The last invoice number is the plan's, read first: a plan that does not give it (busy at
    // another station, above all) is said once and is no damaged options file. The window then
    // does not open, having touched nothing; loading again, it leaves the zone as it is.
    std::optional<qint64> lastInvoice;
    if (g.DB_Open && g.Cnt_DB) {
        DbStatus st;
        const QVariant max =
            g.Cnt_DB->scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo"), {}, &st);
        // A failed read is reported; on the first load the dialog rejects with Flg_OkCl false and
        // planRefused_ set, while a later reload goes on with lastInvoice empty, so txtNumInv
        // keeps its text.
        if (!st) {
            msgBoxRefusedRead(g.Id_Lg, st);
            if (!loaded_) {
                planRefused_ = true;
                g.Flg_OkCl = false;
                reject();
                return;
            }
        } else {
            lastInvoice = max.toLongLong();
        }
    }
    // Each pass opens the file afresh, so a pass after a reset reads the newly written file.
    for (;;) {
        IniFile ini(g.PathIni);
        bool failed = false;
        loadOptionsOnce(ini, lastInvoice, failed);
        if (!failed) {
            // The fallbacks written back reach the file in one write.
            if (ini.toText() != IniFile(g.PathIni).toText())
                ini.save();
            // Loading sets the board size fields, whose change signal sets RedrawFrame; the flag
            // is cleared so a plain load asks for no new frame.
            g.RedrawFrame = false;
            loaded_ = true;
            return;
        }
        // Once failurePath has set Flg_RestoreOption, a further failure ends the program, so the
        // reset is tried at most once per dialog.
        if (Flg_RestoreOption) {
            msgBox(785, g.Id_Lg, MsgIcon::Critical);
            return endProgram();
        }
        if (!failurePath())
            return endProgram();
    }
}

void Parametrer::endProgram() {
    // Nothing that follows the window (the reloading of the options, their reset, the reopening
    // of the plan) may run after the main window's unload.
    ended_ = true;
    // Flg_OkCl false tells the opener nothing was saved; ended_ lets it tell this case from a
    // plain cancel.
    g.Flg_OkCl = false;
    if (c.Form_Unload)
        c.Form_Unload();
    reject();
}

bool Parametrer::failurePath() {
    // The damaged file is kept beside the new one, never over a file kept before; one that
    // cannot be kept is not reset, and a reset that cannot be written ends the program as well.
    if (resetDamagedOptions(g, SecretsOnReset::Cleared) != DamagedReset::Done)
        return false;
    // The flag both marks the next pass as a retry and stops a second reset.
    Flg_RestoreOption = true;
    return true;
}

void Parametrer::loadOptionsOnce(IniFile &ini, const std::optional<qint64> &lastInvoice,
                                 bool &failed) {
    // One today serves every date fallback of this pass.
    const QDate now = today();
    // A value of the file, its fallback put in its place when it is empty (and written back
    // when `writeBack`).
    auto read = [&](OptionId id, const QString &fallback = QString(), bool writeBack = false) {
        QString value = raw(ini, id);
        // A null fallback, the default, means none: the empty value stays empty and nothing is
        // written back.
        if (value.isEmpty() && !fallback.isNull()) {
            value = fallback;
            if (writeBack)
                put(ini, id, fallback);
        }
        return value;
    };
    auto flag = [&](QCheckBox *box, OptionId id, const QString &fallback, bool writeBack) {
        // Only O ticks the box; any other text, including an N fallback, unticks it.
        setChecked(box, read(id, fallback, writeBack) == QLatin1String("O"));
    };
    auto list = [&](OptionId id, const QString &fallback, int count) -> std::optional<QStringList> {
        // An empty optional from splitIniList or colourListItems marks the value as damaged; the
        // callers then set `failed` and stop the pass.
        return splitIniList(read(id, fallback, true), count);
    };
    auto colours = [&](OptionId id, const QString &fallback, int count) {
        return colourListItems(read(id, fallback, true), count);
    };
    auto cut = [](QLineEdit *field, const QString &text) {
        // Texts longer than the field's maximum are cut: NbSecond takes three characters, so 1200
        // would show as 120.
        field->setText(text.left(field->maxLength()));
    };

    // 1-2
    Tab_Options->setCurrentIndex(0);
    // Only En and Fr change the language; any other text leaves the radio that was checked before.
    const QString language = read(OptionId::Remember_Language);
    if (language == QLatin1String("En"))
        English->setChecked(true);
    else if (language == QLatin1String("Fr"))
        Francais->setChecked(true);
    // 3
    setChecked(MaskPassword, read(OptionId::Security_MaskPassword) != QLatin1String("N"));
    MaskPassword_Click();
    // Access codes load here; the four publishing passwords load with their frames below.
    for (Secret &s : secrets_)
        if (isAccessCode(s.id))
            loadSecret(s, ini);
    // The timeout falls back to 3 without writing it back.
    cut(txtNbMinute, read(OptionId::Security_TimeoutFTP, QStringLiteral("3")));
    // 4-5
    const auto publishing = publishingKeys();
    for (const auto &[f, ids] : publishing) {
        cut(f->txtUNameF, read(ids[0]));
        // secretOf cannot return null here: buildSecrets registered every password field of both
        // frames.
        loadSecret(*secretOf(f->txtPswdF), ini);
        cut(f->txtNbDays, read(ids[2]));
        cut(f->txtServer, read(ids[3]));
        cut(f->txtUNameC, read(ids[4]));
        loadSecret(*secretOf(f->txtPswdC), ini);
        // The verify box ticks only on O, with no fallback and no write-back.
        setChecked(f->chkVerify, read(ids[6]) == QLatin1String("O"));
        cut(f->txtDir, read(ids[7]));
    }
    // 6
    const auto backs = colours(OptionId::Remember_BackColor,
                               QStringLiteral("16761087\\16744703\\13434879\\8454143\\62708\\"), 5);
    // A damaged value stops the pass at once: ReadOptions then saves nothing of this pass, and the
    // widgets keep what was set so far until the next pass.
    if (!backs) {
        failed = true;
        return;
    }
    const QString foreRow = read(OptionId::Remember_ForeColor, QStringLiteral("NNNNN"), true);
    for (int i = 0; i < 5; ++i)
        setLabelColors(Echelle[size_t(i)], backs->at(i), letterRowColour(foreRow, i));
    const auto periods = list(OptionId::Remember_SchedulePeriod, QStringLiteral("\\\\\\\\\\\\"), 6);
    if (!periods) {
        failed = true;
        return;
    }
    for (int i = 0; i < 6; ++i)
        if (!periods->at(i).isEmpty())
            Period[size_t(i)]->setText(dateText(iniDate(periods->at(i), now)));
    flag(Border, OptionId::Remember_Border, QStringLiteral("O"), true);
    flag(BookingBorder, OptionId::Remember_BookingBorder, QStringLiteral("O"), true);
    flag(AvailableBorder, OptionId::Remember_AvailableBorder, QStringLiteral("O"), true);
    flag(AvailableColor, OptionId::Remember_AvailableColor, QStringLiteral("O"), true);
    // Manual falls back to N, so a file without it leaves manual mode off and records that.
    flag(Manual, OptionId::Remember_Manual, QStringLiteral("N"), true);
    // These two fall back to O but, without write-back, leave the file as it was.
    flag(chkVerifRS, OptionId::Remember_RegionalSetting, QStringLiteral("O"), false);
    flag(chkCheckGroupDate, OptionId::Remember_CheckGroupDate, QStringLiteral("O"), false);
    // Any stored text ticks compaction, since writeOptions stores there the date it was switched
    // on.
    setChecked(chkAutoCompact, !read(OptionId::Remember_AutoCompact).isEmpty());
    // 7
    flag(LockMode, OptionId::Security_LockMode, QStringLiteral("N"), true);
    flag(LockDate, OptionId::Security_LockDate, QStringLiteral("O"), true);
    flag(LockInvoice, OptionId::Security_LockInvoice, QStringLiteral("O"), true);
    flag(LockDelete, OptionId::Security_LockDelete, QStringLiteral("O"), true);
    // 8
    flag(WithFrame, OptionId::Reservation_WithFrame, QStringLiteral("N"), true);
    // The years kept fall back to 3, written back, and are cut to the one character Nb_Year takes.
    cut(Nb_Year, read(OptionId::Reservation_YearKeep, QStringLiteral("3"), true));
    const auto names = list(OptionId::Reservation_Libelle, QStringLiteral("\\\\\\\\\\\\"), 6);
    const auto bookingBacks =
        colours(OptionId::Reservation_BackColor,
                QStringLiteral("65280\\16576\\16711935\\16711680\\65535\\255\\"), 6);
    // Either list damaged fails the pass before any booking label changes.
    if (!names || !bookingBacks) {
        failed = true;
        return;
    }
    const QString bookingFore =
        read(OptionId::Reservation_ForeColor, QStringLiteral("NOOONO"), true);
    for (int i = 0; i < 6; ++i) {
        Definition[size_t(i)]->setText(names->at(i));
        setLabelColors(Definition[size_t(i)], bookingBacks->at(i), letterRowColour(bookingFore, i));
    }
    // The first letter picks line (L) or dash, the last front (F) or back: the fallback LB gives
    // Ligne and Back, and any text not starting with L, including the D writeOptions stores, gives
    // Tiret.
    const QString grid = read(OptionId::Reservation_Grid, QStringLiteral("LB"), true);
    (grid.startsWith(QLatin1Char('L')) ? Ligne : Tiret)->setChecked(true);
    (grid.endsWith(QLatin1Char('F')) ? Front : Back)->setChecked(true);
    // 9
    flag(WkEnd, OptionId::Alarm_WkEnd, QStringLiteral("O"), true);
    flag(RayePast, OptionId::Alarm_RayePast, QStringLiteral("O"), true);
    // 10
    flag(RefreshScreen, OptionId::Reservation_RefreshScreen, QStringLiteral("O"), true);
    // setChecked fires toggled only on a change, so the enabled state is applied here explicitly
    // for an unchanged box.
    RefreshScreen_Click();
    cut(NbSecond, read(OptionId::Reservation_NbSecond, QStringLiteral("30"), true));
    (read(OptionId::Reservation_Updating, QStringLiteral("O"), true) == QLatin1String("O")
         ? Updating
         : Consulting)
        ->setChecked(true);
    // 11
    const auto alarms = list(OptionId::Alarm_NbDays, QStringLiteral("0\\0\\0\\0\\"), 4);
    if (!alarms) {
        failed = true;
        return;
    }
    // Each alarm text is cut to its field: two characters for the first two, three for the others.
    for (int i = 0; i < 4; ++i)
        cut(Alm_NbJ[size_t(i)], alarms->at(i));
    flag(chkSeeExtension, OptionId::Alarm_Extension, QStringLiteral("N"), true);
    // 12
    const auto categories = list(OptionId::Resource_Categorie, QStringLiteral("\\\\\\\\\\\\"), 6);
    const auto categoryBacks =
        colours(OptionId::Resource_ColorCategorie,
                QStringLiteral("32768\\128\\10420383\\10485760\\65535\\202\\"), 6);
    if (!categories || !categoryBacks) {
        failed = true;
        return;
    }
    const QString categoryFore =
        read(OptionId::Resource_ColorLibelle, QStringLiteral("NOOONO"), true);
    for (int i = 0; i < 6; ++i) {
        // Names and colours come from two separate lists, both split into six items before any
        // label changes.
        Category[size_t(i)]->setText(categories->at(i));
        setLabelColors(Category[size_t(i)], categoryBacks->at(i), letterRowColour(categoryFore, i));
    }
    // 13
    if (lastInvoice) {
        txtNumInv->setText(QString::number(*lastInvoice));
        CdHeaderImage->setEnabled(true);
    }
    // 14
    const QString header = read(OptionId::Company_HeaderType, QStringLiteral("T"));
    if (header == QLatin1String("T"))
        OpText->setChecked(true);
    else if (header == QLatin1String("I"))
        OpImage->setChecked(true);
    else if (header == QLatin1String("P"))
        OpPrinted->setChecked(true);
    cut(LeaveHeight, read(OptionId::Company_PrintedHeight));
    // An empty height shows 1 without writing it back to the file.
    if (LeaveHeight->text().isEmpty())
        LeaveHeight->setText(QStringLiteral("1"));
    const QString a4 = read(OptionId::Company_VrfA4);
    // Only ticks, never unticks: any other value leaves the box as it stood, unticked as built on
    // the first load.
    if (a4.isEmpty() || a4 == QLatin1String("O"))
        setChecked(CkVerifyA4, true);
    if (read(OptionId::Company_Stopgap) == QLatin1String("O"))
        setChecked(chkStopgap, true);
    // An empty period start becomes today's date and is written back.
    const QString begin = read(OptionId::Company_BeginPeriod, toIniDate(now), true);
    DtPeriod->setText(dateText(iniDate(begin, now)));
    cut(Place, read(OptionId::Company_Place));
    cut(Symbol, read(OptionId::Company_Symbol));
    if (read(OptionId::Company_SymbolBefore) == QLatin1String("O"))
        setChecked(chkBefore, true);
    cut(NbDecimal, read(OptionId::Company_NbDecimal));
    if (NbDecimal->text().isEmpty())
        NbDecimal->setText(QStringLiteral("0"));
    // Called directly so OnlyIfDecExist follows the loaded count even when the text did not
    // change.
    NbDecimal_Change();
    // A flag with three outcomes: empty or "O" checks (for `emptyChecks`), "N" clears, any other
    // value leaves the box as it is.
    auto threeWay = [&](QCheckBox *box, OptionId id, bool emptyChecks) {
        const QString v = read(id);
        // For OnlyIfDecExist an empty value ticks; for chkLockGroups it unticks, and a text such
        // as X leaves either box as it stood.
        if (v == QLatin1String("O") || (v.isEmpty() && emptyChecks))
            setChecked(box, true);
        else if (v == QLatin1String("N") || v.isEmpty())
            setChecked(box, false);
    };
    threeWay(OnlyIfDecExist, OptionId::Company_OnlyIfDecExist, true);
    threeWay(chkUseGroups, OptionId::Company_UseGroups, true);
    threeWay(chkLockGroups, OptionId::Company_LockGroups, false);
    threeWay(chkPrintGroups, OptionId::Company_PrintGroups, true);
    // 15
    // The board's sizes as chosen: on a screen too small for them the board shows fitted ones,
    // which a save must not put in their place.
    const Global_State::BoardSizes &sizes = g.ChosenSizes;
    // These change signals set RedrawFrame, which ReadOptions clears once the pass succeeds.
    Day_Nb->setText(QString::number(sizes.Jour_Nb));
    PasH->setText(QString::number(sizes.PasH));
    PasV->setText(QString::number(sizes.PasV));
    Res_Nb->setText(QString::number(sizes.Nam_Nb));
    Res_W->setText(QString::number(sizes.Nam_W));
    Lab_E->setText(QString::number(sizes.Lab_E));
}

// ---------------------------------------------------------------------------------------------
// Small rules

void Parametrer::NbDecimal_Change() {
    // A string comparison: 1 and 2 are above 0, while 0 and an empty field are not.
    OnlyIfDecExist->setEnabled(NbDecimal->text() > QLatin1String("0"));
}

void Parametrer::RefreshScreen_Click() {
    const bool on = RefreshScreen->isChecked();
    // UpDownArray[6] is the seconds spinner, so the interval field, its spinner and both labels
    // follow the box.
    for (QWidget *w :
         std::initializer_list<QWidget *>{NbSecond, UpDownArray[6], lblEvery, lblSeconds})
        w->setEnabled(on);
}

void Parametrer::Tab_Options_GotFocus() {
    // secrets_ 0 and 1 are the two access codes; when either holds unconfirmed typing and the
    // focus reaches the tab bar on tab 0 or 1, tab 2 is shown.
    const bool changing = secrets_[0].changed || secrets_[1].changed;
    if (changing && Tab_Options->currentIndex() <= 1)
        Tab_Options->setCurrentIndex(2);
}

void Parametrer::LockInvoice_Click() {
    // Keeps LockInvoice ticked only with LockDelete ticked; the cascade stops because each handler
    // acts on one state only.
    if (LockInvoice->isChecked())
        LockDelete->setChecked(true);
}

void Parametrer::LockDelete_Click() {
    // Unticking delete unticks invoice, whose handler then does nothing.
    if (!LockDelete->isChecked())
        LockInvoice->setChecked(false);
}

void Parametrer::CdHeaderText_Click() {
    // Opens the window registered under this name through the opener context.
    c.open(QStringLiteral("CdHeaderText"));
}

void Parametrer::CdHeaderImage_Click() {
    c.open(QStringLiteral("CdHeaderImage"));
}

void Parametrer::Ecran_Settings_Click() {
    // A modal dialog on the stack, destroyed when runModal returns.
    Ecran screen(g, this);
    runModal(screen);
}

void Parametrer::cmdComment_Click() {
    Comment comment(g, this);
    runModal(comment);
}

void Parametrer::DefineFrame_Click() {
    // The remark template lives in the program folder; an empty file is created when it is absent,
    // so there is something to open.
    const QString path = joinPath(programFolder(), remarkTemplateName());
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    // When the launcher cannot open the file, message 890 names its path with native separators.
    if (!Launcher::current().openUrl(QUrl::fromLocalFile(path)))
        msgBox(890, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               QDir::toNativeSeparators(path));
}

void Parametrer::RestoreOption_Click() {
    // A plan that did not give its copy left the options file as it was: nothing to load again.
    if (c.M_RestoreOption && !c.M_RestoreOption())
        return;
    // Reloads with the dialog already loaded: a plan read failure now only shows its message.
    ReadOptions();
}

void Parametrer::Annuler_Click() {
    // Cancel records no change for the opener; nothing has been written.
    g.Flg_OkCl = false;
    reject();
}

void Parametrer::closeEvent(QCloseEvent *event) {
    // Closing by the frame writes nothing and leaves the outcome as it was.
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool Parametrer::writeOptions(IniFile &ini) {
    // Every option goes into the in-memory file first, then one save; the return is that save's
    // result, which OK_Click reports.
    const QDate now = today();
    auto text = [&](OptionId id, const QLineEdit *field) { put(ini, id, field->text()); };
    auto check = [&](OptionId id, const QCheckBox *box) { put(ini, id, yesNo(box)); };

    // Neither language checked stores an empty text.
    put(ini, OptionId::Remember_Language,
        English->isChecked()    ? QStringLiteral("En")
        : Francais->isChecked() ? QStringLiteral("Fr")
                                : QString(QLatin1String("")));
    check(OptionId::Remember_RegionalSetting, chkVerifRS);
    check(OptionId::Remember_CheckGroupDate, chkCheckGroupDate);
    // Access codes are written from secretToStore, which keeps the stored text unless a new one
    // was confirmed.
    for (const Secret &s : secrets_)
        if (isAccessCode(s.id))
            put(ini, s.id, secretToStore(s));
    const auto publishing = publishingKeys();
    for (const auto &[f, ids] : publishing) {
        text(ids[0], f->txtUNameF);
        put(ini, ids[1], secretToStore(*secretOf(f->txtPswdF)));
        // A user name with no day count gets 365, written into the field as well as the file.
        if (!f->txtUNameF->text().isEmpty() && f->txtNbDays->text().isEmpty())
            f->txtNbDays->setText(QStringLiteral("365"));
        text(ids[2], f->txtNbDays);
        text(ids[3], f->txtServer);
        text(ids[4], f->txtUNameC);
        put(ini, ids[5], secretToStore(*secretOf(f->txtPswdC)));
        check(ids[6], f->chkVerify);
        text(ids[7], f->txtDir);
    }
    QList<int> backs, fores;
    // Colours come from the label properties, not from the palettes.
    for (const QLabel *l : Echelle) {
        backs << backColor(l);
        fores << foreColor(l);
    }
    put(ini, OptionId::Remember_BackColor, colourList(backs));
    put(ini, OptionId::Remember_ForeColor, letterRow(fores));
    QString periods;
    for (const QLineEdit *p : Period) {
        // Each period item is followed by a backslash, an unreadable or empty date giving an empty
        // item, so six fields always give six items.
        const QDate d = dateOf(p->text());
        periods += (d.isValid() ? toIniDate(d) : QString()) + QLatin1Char('\\');
    }
    put(ini, OptionId::Remember_SchedulePeriod, periods);
    check(OptionId::Remember_Border, Border);
    check(OptionId::Remember_BookingBorder, BookingBorder);
    check(OptionId::Remember_AvailableBorder, AvailableBorder);
    check(OptionId::Remember_AvailableColor, AvailableColor);
    check(OptionId::Remember_Manual, Manual);
    // The weekly compaction counts from the date it was first switched on.
    QString compact = raw(ini, OptionId::Remember_AutoCompact);
    if (!chkAutoCompact->isChecked())
        compact = QString(QLatin1String(""));
    else if (compact.isEmpty())
        compact = toIniDate(now);
    put(ini, OptionId::Remember_AutoCompact, compact);
    // OK_Click has checked that this date parses before calling, so a readable date is stored.
    put(ini, OptionId::Remember_FirstUse, toIniDate(dateOf(txtOriginDate->text())));
    check(OptionId::Security_MaskPassword, MaskPassword);
    check(OptionId::Security_LockDate, LockDate);
    check(OptionId::Security_LockInvoice, LockInvoice);
    check(OptionId::Security_LockDelete, LockDelete);
    // An empty timeout stores 3, the loading fallback.
    put(ini, OptionId::Security_TimeoutFTP,
        txtNbMinute->text().isEmpty() ? QStringLiteral("3") : txtNbMinute->text());
    text(OptionId::Reservation_YearKeep, Nb_Year);
    check(OptionId::Reservation_WithFrame, WithFrame);
    // The mode is written from Updating alone, so a consulting station, whose mode controls are
    // disabled, writes back the mode it loaded.
    put(ini, OptionId::Reservation_Updating, flagText(Updating->isChecked()));
    check(OptionId::Reservation_RefreshScreen, RefreshScreen);
    text(OptionId::Reservation_NbSecond, NbSecond);
    auto labelRows = [&](const std::array<QLabel *, 6> &labels, OptionId names, OptionId colours,
                         OptionId letters) {
        QString list;
        QList<int> b, f;
        for (const QLabel *l : labels) {
            // OK_Click refuses a label holding a backslash, so the joined list splits back into
            // six names.
            list += l->text() + QLatin1Char('\\');
            b << backColor(l);
            f << foreColor(l);
        }
        put(ini, names, list);
        put(ini, colours, colourList(b));
        put(ini, letters, letterRow(f));
    };
    labelRows(Definition, OptionId::Reservation_Libelle, OptionId::Reservation_BackColor,
              OptionId::Reservation_ForeColor);
    labelRows(Category, OptionId::Resource_Categorie, OptionId::Resource_ColorCategorie,
              OptionId::Resource_ColorLibelle);
    check(OptionId::Alarm_WkEnd, WkEnd);
    check(OptionId::Alarm_RayePast, RayePast);
    QString alarms;
    for (const QLineEdit *a : Alm_NbJ)
        alarms += a->text() + QLatin1Char('\\');
    put(ini, OptionId::Alarm_NbDays, alarms);
    check(OptionId::Alarm_Extension, chkSeeExtension);
    // Line and front give LF, dash and back DB.
    put(ini, OptionId::Reservation_Grid,
        QString(Ligne->isChecked() ? QLatin1Char('L') : QLatin1Char('D')) +
            (Front->isChecked() ? QLatin1Char('F') : QLatin1Char('B')));
    put(ini, OptionId::Company_BeginPeriod, toIniDate(dateOf(DtPeriod->text())));
    put(ini, OptionId::Company_HeaderType,
        OpImage->isChecked()     ? QStringLiteral("I")
        : OpPrinted->isChecked() ? QStringLiteral("P")
                                 : QStringLiteral("T"));
    text(OptionId::Company_PrintedHeight, LeaveHeight);
    check(OptionId::Company_VrfA4, CkVerifyA4);
    check(OptionId::Company_Stopgap, chkStopgap);
    text(OptionId::Company_Place, Place);
    text(OptionId::Company_Symbol, Symbol);
    check(OptionId::Company_SymbolBefore, chkBefore);
    text(OptionId::Company_NbDecimal, NbDecimal);
    check(OptionId::Company_OnlyIfDecExist, OnlyIfDecExist);
    check(OptionId::Company_UseGroups, chkUseGroups);
    check(OptionId::Company_LockGroups, chkLockGroups);
    check(OptionId::Company_PrintGroups, chkPrintGroups);
    // The board sizes are saved as the fields show them, which loading took from the chosen sizes,
    // not the fitted ones.
    text(OptionId::ScreenDrawing_DayNb, Day_Nb);
    text(OptionId::ScreenDrawing_PasH, PasH);
    text(OptionId::ScreenDrawing_ResNb, Res_Nb);
    text(OptionId::ScreenDrawing_PasV, PasV);
    text(OptionId::ScreenDrawing_ResW, Res_W);
    text(OptionId::ScreenDrawing_LabE, Lab_E);
    return ini.save();
}

void Parametrer::OK_Click() {
    // A rename still open ends into its label before anything is written.
    Lib_LostFocus();
    LibCat_LostFocus();
    // The station's number symbols decide what counts as a number in the alarm fields.
    const NumberSymbols symbols = NumberSymbols::ofStation();
    // Shows the message, switches to the tab holding the field, focuses it and selects from the
    // cursor to the end.
    auto refuse = [this](QLineEdit *field, int id) {
        msgBox(id, g.Id_Lg, MsgIcon::Critical);
        for (int t = 0; t < Tab_Options->count(); ++t)
            if (Tab_Options->widget(t)->isAncestorOf(field))
                Tab_Options->setCurrentIndex(t);
        field->setFocus();
        field->setSelection(field->cursorPosition(), int(field->text().size()));
    };
    // The checks run in order and stop at the first refusal, so one click shows at most one
    // message.
    for (QLineEdit *alarm : Alm_NbJ)
        if (!isLocaleNumber(alarm->text(), symbols)) {
            refuse(alarm, 240);
            return;
        }
    if (!wholeNumberIn(NbDecimal->text(), 0, 2)) {
        refuse(NbDecimal, 947);
        return;
    }
    if (!wholeNumberIn(Nb_Year->text(), 1, 9)) {
        refuse(Nb_Year, 948);
        return;
    }
    if (!wholeNumberIn(NbSecond->text(), 5, 60)) {
        refuse(NbSecond, 949);
        return;
    }
    // The upper bound is the 32-bit maximum because the number is passed on as qint32.
    const std::optional<qint64> lastInvoice =
        wholeNumberIn(txtNumInv->text(), 0, std::numeric_limits<qint32>::max());
    if (!lastInvoice) {
        refuse(txtNumInv, 955);
        return;
    }
    // Each label counts its length plus one separator, and a backslash sets the total to 100000 so
    // the check fails. Six labels of ten characters make 66, far below the 2000 limit.
    for (const auto &labels : {Definition, Category}) {
        int total = 0;
        for (const QLabel *l : labels) {
            total += int(l->text().size()) + 1;
            if (l->text().contains(QLatin1Char('\\')))
                total = 100000;
        }
        // This refusal shows its message without moving to a tab or a field.
        if (total > 2000) {
            msgBox(956, g.Id_Lg, MsgIcon::Critical);
            return;
        }
    }
    // Only parsing is checked here; the focus-out check also refuses dates after today.
    for (QLineEdit *date : {txtOriginDate, DtPeriod})
        if (!dateOf(date->text()).isValid()) {
            refuse(date, 449);
            return;
        }

    // The last invoice number, the options file and the plan's copy of it are written in one
    // transaction that holds the plan from its start: a plan that refuses them, busy at another
    // station or for any other reason, then changes nothing and the window keeps what was typed
    // for the next Save, and a file that cannot be written leaves the plan as it was. The
    // messages come once the transaction has ended.
    IniFile ini(g.PathIni);
    bool written = false;
    bool refused = false; // the options file would not take the write
    DbStatus copy;
    if (planWritableHere()) {
        // writeOptions runs as a callback inside saveOptionsWithPlan, between the start and end of
        // the plan's transaction.
        const OptionsSaved saved = saveOptionsWithPlan(g.Cnt_DB, g.PathIni, qint32(*lastInvoice),
                                                       [&] { return writeOptions(ini); });
        refused = saved.fileRefused;
        written = !refused && saved.plan;
        // The plan refused while the file took the write: one of two messages, then the dialog
        // stays open with what was typed.
        if (!refused && !saved.plan) {
            if (!msgBoxNotPutBack(g.Id_Lg, saved.plan))
                msgBoxRefusedWrite(954, g.Id_Lg, MsgIcon::Critical, saved.plan);
            return;
        }
        copy = saved.copy;
    }
    // Without a writable plan the file is written alone; after a refused file it is not tried
    // again.
    if (!written && !refused)
        written = writeOptions(ini);
    if (!written) {
        // Message 950 carries the reason the IniFile gives for the failed save.
        msgBox(950, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               reasonText(ini.reason(), g.Id_Lg));
        return;
    }

    const QDate now = today();
    // The globals are read back from the file just written: a FirstUse ten days before today gives
    // WanNi 10, and a future one is clamped to 0.
    g.FirstUse = iniDate(readOption(g.PathIni, OptionId::Remember_FirstUse), now);
    g.WanNi = qMax(0, int(g.FirstUse.daysTo(now)));
    g.BgAcPeriod = dateOf(DtPeriod->text());
    // The copy's status is reported after the options have been saved, as a separate message.
    if (!copy)
        msgBox(711, g.Id_Lg, MsgIcon::Critical);
    // Only this path accepts with Flg_OkCl true, which lets the opener reload the options.
    g.Flg_OkCl = true;
    accept();
}

// ---------------------------------------------------------------------------------------------
// Factory values

void Parametrer::Restaurer_Click() {
    // An open rename is ended first, so its text is not lost under the reset.
    Lib_LostFocus();
    LibCat_LostFocus();
    // Only Yes to message 779 resets; the values go into the widgets alone, and nothing is written
    // until OK.
    if (msgBox(779, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::Yes) !=
        MsgAnswer::Yes)
        return;
    // A consulting station leaves the controls it cannot change as they are, so that it never
    // saves itself into update mode.
    const bool consulting = g.Param_Update == QLatin1String("N");
    English->setChecked(true);
    LockMode->setChecked(false);
    LockDate->setChecked(true);
    // Ticking LockInvoice also ticks LockDelete through its handler, which the next line repeats.
    LockInvoice->setChecked(true);
    LockDelete->setChecked(true);
    chkStopgap->setChecked(false);
    chkSeeExtension->setChecked(false);
    RefreshScreen->setChecked(true);
    NbSecond->setText(QStringLiteral("30"));
    if (!consulting)
        Updating->setChecked(true);
    chkVerifRS->setChecked(true);
    chkCheckGroupDate->setChecked(true);
    if (!consulting)
        Nb_Year->setText(QStringLiteral("3"));
    for (QCheckBox *b : {Border, BookingBorder, AvailableBorder, AvailableColor})
        b->setChecked(true);
    const int sampleBacks[] = {16761087, 16744703, 13434879, 8454143, 5855743};
    // Sample 4 gets white text, the others black.
    for (int i = 0; i < 5; ++i)
        setLabelColors(Echelle[size_t(i)], sampleBacks[i], i == 4 ? kWhite : kBlack);
    for (QLineEdit *p : Period)
        p->clear();
    const char *bookingNames[] = {"Information", "Reservation", "Confirmation",
                                  "VIP",         "In reserve",  "In Use"};
    const int bookingBacks[] = {65280, 16576, 16711935, 16711680, 65535, 255};
    const char *categoryNames[] = {"Suite",  "Mini suite", "Studio luxe",
                                   "Studio", "Standard",   "Simple"};
    const int categoryBacks[] = {32768, 128, 10420383, 10485760, 65535, 202};
    for (int i = 0; i < 6; ++i) {
        Definition[size_t(i)]->setText(QString::fromLatin1(bookingNames[i]));
        // Booking labels 0 and 4 get black text and the rest white; among categories only label 4
        // is black.
        setLabelColors(Definition[size_t(i)], bookingBacks[i], i == 0 || i == 4 ? kBlack : kWhite);
    }
    for (int i = 0; i < 6; ++i) {
        Category[size_t(i)]->setText(QString::fromLatin1(categoryNames[i]));
        setLabelColors(Category[size_t(i)], categoryBacks[i], i == 4 ? kBlack : kWhite);
    }
    if (!consulting)
        WithFrame->setChecked(false);
    RayePast->setChecked(true);
    WkEnd->setChecked(true);
    Manual->setChecked(false);
    for (QLineEdit *a : Alm_NbJ)
        a->setText(QStringLiteral("0"));
    Ligne->setChecked(true);
    // The grid order: "in front" no longer selected; "behind" is not set.
    if (Front->isChecked()) {
        // Turning exclusivity off lets the only checked radio of its group be unticked;
        // writeOptions then stores B, as Front is not checked.
        Front->setAutoExclusive(false);
        Front->setChecked(false);
        Front->setAutoExclusive(true);
    }
    // The header type goes to image; the image button keeps whatever enabled state loading gave
    // it.
    OpImage->setChecked(true);
    LeaveHeight->setText(QStringLiteral("1"));
    CkVerifyA4->setChecked(true);
    Place->clear();
    Symbol->clear();
    chkBefore->setChecked(false);
    NbDecimal->setText(QStringLiteral("2"));
    OnlyIfDecExist->setChecked(true);
    chkUseGroups->setChecked(true);
    chkLockGroups->setChecked(false);
    chkPrintGroups->setChecked(true);
    // Day and resource sizes return to the screen's defaults; the booking label size stays as it
    // is.
    cmdResetDay_Click();
    cmdResetRes_Click();
}

// ---------------------------------------------------------------------------------------------
// Board sizes

void Parametrer::restoreSizes(const QList<std::pair<QLineEdit *, int>> &fields) {
    // The default numbers come from a resource text chosen through g.Ecran_F and g.Ecran_H; an
    // index beyond the list leaves its field as it is. cmdResetDay, for one, takes items 9 and 2.
    const QList<int> numbers = layoutRowNumbers(Res_Text(restoreLayoutId(g.Ecran_F, g.Ecran_H)));
    for (const auto &[field, index] : fields)
        if (index < numbers.size())
            field->setText(QString::number(numbers.at(index)));
}

void Parametrer::cmdResetDay_Click() {
    restoreSizes({{Day_Nb, 9}, {PasH, 2}});
}

void Parametrer::cmdResetRes_Click() {
    restoreSizes({{Res_Nb, 4}, {PasV, 3}, {Res_W, 5}});
}

void Parametrer::cmdResetLab_Click() {
    restoreSizes({{Lab_E, 12}});
}

// ---------------------------------------------------------------------------------------------
// Labels, categories and samples

int Parametrer::backColor(const QLabel *label) const {
    // Colours are kept as label properties in the integer form; a label never given one reads 0.
    return label->property("backColor").toInt();
}

int Parametrer::foreColor(const QLabel *label) const {
    return label->property("foreColor").toInt();
}

void Parametrer::setLabelColors(QLabel *label, int back, int fore) {
    // The properties are what saving reads; the palette only shows them.
    label->setProperty("backColor", back);
    label->setProperty("foreColor", fore);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, windowsColor(back));
    palette.setColor(QPalette::WindowText, windowsColor(fore));
    label->setPalette(palette);
}

void Parametrer::endRename(bool definition) {
    QLineEdit *box = definition ? Lib : LibCat;
    // Sel_Index must still point at the label the rename opened on; the editor's text replaces the
    // label's.
    QLabel *label = definition ? Definition[size_t(Sel_Index)] : Category[size_t(Sel_Index)];
    box->hide();
    label->setText(box->text());
    // Both the rename flag and this array's flag drop, so a further focus-out ends nothing.
    Flg_ChangeLib = false;
    (definition ? Flg_Definition : Flg_Category) = false;
}

void Parametrer::Lib_LostFocus() {
    // Only a rename open on the booking labels is ended here.
    if (Flg_ChangeLib && Flg_Definition)
        endRename(true);
}

void Parametrer::LibCat_LostFocus() {
    if (Flg_ChangeLib && Flg_Category)
        endRename(false);
}

void Parametrer::Definition_MouseDown(int index, int button) {
    arrayMouseDown(true, index, button);
}

void Parametrer::Category_MouseDown(int index, int button) {
    arrayMouseDown(false, index, button);
}

// A mouse-down on a booking label (`definition`) or a category: a rename open in the other
// array ends first; the right button opens the menu when no rename is open, any other press
// ends the rename of this array.
void Parametrer::arrayMouseDown(bool definition, int index, int button) {
    bool &mine = definition ? Flg_Definition : Flg_Category;
    bool &other = definition ? Flg_Category : Flg_Definition;
    // A press in one array first closes any rename still open in the other, using that array's
    // flag.
    if (other) {
        if (Flg_ChangeLib)
            endRename(!definition);
        other = false;
    }
    mine = true;
    // 2 is the right button in eventFilter's mapping; Sel_Index is set only here, before the menu
    // opens.
    if (button == 2 && !Flg_ChangeLib) {
        Sel_Index = index;
        runPopup(*M_Changer, QCursor::pos());
        return;
    }
    if (Flg_ChangeLib)
        endRename(definition);
}

void Parametrer::Echelle_MouseDown(int index, int button) {
    // The left button does nothing; the right and the middle ones, mapped to 2 and 4, both open
    // the colour menu.
    if (button == 1)
        return;
    // Flg_Definition picks which array's rename ends.
    if (Flg_ChangeLib)
        endRename(Flg_Definition);
    Sel_Index = index;
    runPopup(*M_Echelle, QCursor::pos());
}

void Parametrer::M_ChangeLib_Click() {
    Flg_ChangeLib = true;
    // The editor takes the label's text, colours and geometry, then is raised above it with its
    // text selected.
    QLineEdit *box = Flg_Definition ? Lib : LibCat;
    QLabel *label = Flg_Definition ? Definition[size_t(Sel_Index)] : Category[size_t(Sel_Index)];
    box->setText(label->text());
    box->setPalette(label->palette());
    box->setGeometry(label->geometry());
    box->show();
    box->raise();
    box->setFocus();
    box->selectAll();
}

void Parametrer::M_Couleur_Lib_Click() {
    QLabel *label = Flg_Definition ? Definition[size_t(Sel_Index)] : Category[size_t(Sel_Index)];
    // Black text turns white; any other colour turns black.
    setLabelColors(label, backColor(label), foreColor(label) == kBlack ? kWhite : kBlack);
}

void Parametrer::M_ForeColor_Click() {
    QLabel *label = Echelle[size_t(Sel_Index)];
    setLabelColors(label, backColor(label), foreColor(label) == kBlack ? kWhite : kBlack);
}

void Parametrer::chooseBackColor(QLabel *label) {
    const std::optional<QColor> chosen =
        CommonDialogs::current().color(this, windowsColor(backColor(label)));
    // A cancelled dialog or an invalid colour keeps the label as it was; the text colour is kept
    // either way.
    if (chosen && chosen->isValid())
        setLabelColors(label, windowsValue(*chosen), foreColor(label));
}

void Parametrer::M_Couleur_Fond_Click() {
    chooseBackColor(Flg_Definition ? Definition[size_t(Sel_Index)] : Category[size_t(Sel_Index)]);
}

void Parametrer::M_BackColor_Click() {
    chooseBackColor(Echelle[size_t(Sel_Index)]);
}

// ---------------------------------------------------------------------------------------------
// Date fields

bool Parametrer::dateFieldBad(const QLineEdit *field) const {
    // Refuses an unreadable date or one after today.
    const QDate date = dateOf(field->text());
    return !date.isValid() || date > today();
}

void Parametrer::txtOriginDate_GotFocus() {
    // The text on entering is what checkPastDate restores.
    Sv_OriginDate = txtOriginDate->text();
}

void Parametrer::txtOriginDate_LostFocus() {
    checkPastDate(txtOriginDate, Sv_OriginDate);
}

void Parametrer::DtPeriod_GotFocus() {
    Sv_DtPeriod = DtPeriod->text();
}

void Parametrer::DtPeriod_LostFocus() {
    checkPastDate(DtPeriod, Sv_DtPeriod);
}

// A date field that takes a day up to today: anything else is said and the field gets back
// the text it had when it got the focus.
void Parametrer::checkPastDate(QLineEdit *field, const QString &kept) {
    if (dateFieldBad(field)) {
        msgBox(449, g.Id_Lg, MsgIcon::Critical);
        field->setText(kept);
        noteRefusal();
    }
}

void Parametrer::txtOriginDate_DblClick() {
    pickPastDate(txtOriginDate);
}

void Parametrer::DtPeriod_DblClick() {
    pickPastDate(DtPeriod);
}

// The one-month calendar on the field's date (today when it holds none), no day after today.
void Parametrer::pickPastDate(QLineEdit *field) {
    const QDate date = dateOf(field->text());
    if (const auto picked = pickDate(g, date.isValid() ? date : today(), {QDate(), today()}, this))
        field->setText(dateText(*picked));
}

void Parametrer::Period_LostFocus(int index) {
    QLineEdit *field = Period[size_t(index)];
    // An empty field is accepted without any check.
    if (field->text().isEmpty())
        return;
    const QDate date = dateOf(field->text());
    bool bad = !date.isValid();
    if (!bad) {
        // Even indices start a period and odd ones end it: for index 3, `from` is 2 and the other
        // field is Period[2], which becomes the start, so a date before it is refused.
        const int from = index - index % 2;
        const QDate other = dateOf(Period[size_t(index % 2 == 0 ? index + 1 : index - 1)]->text());
        if (other.isValid()) {
            const QDate start = index == from ? date : other;
            const QDate end = index == from ? other : date;
            bad = end < start;
        }
    }
    if (bad) {
        msgBox(449, g.Id_Lg, MsgIcon::Critical);
        // Falls back to the text this field's last double-click saved in Sv_Period.
        field->setText(Sv_Period[size_t(index)]);
        noteRefusal();
    }
}

void Parametrer::Period_DblClick(int index) {
    // Every second double-click on the period fields does nothing.
    Flg_PeriodDblClick = !Flg_PeriodDblClick;
    if (!Flg_PeriodDblClick)
        return;
    Sv_Period[size_t(index)] = Period[size_t(index)]->text();
    const int from = index - index % 2;
    const QDate start = dateOf(Period[size_t(from)]->text());
    const QDate end = dateOf(Period[size_t(from + 1)]->text());
    // Unreadable or empty ends default to today and a week later.
    const DatePeriod initial{start.isValid() ? start : today(),
                             end.isValid() ? end : today().addDays(7)};
    if (const auto picked = pickPeriod(g, initial, {}, this)) {
        // A picked period fills both fields of the pair.
        Period[size_t(from)]->setText(dateText(picked->from));
        Period[size_t(from + 1)]->setText(dateText(picked->to));
    }
}

void Parametrer::cmdSearchDate_Click() {
    // Without an open plan there is nothing to search.
    if (!g.DB_Open)
        return;
    // A plan that does not answer proposes nothing: the zone keeps its date.
    const DbRead<QDate> first = SearchFirstDate(g.Cnt_DB, today());
    if (!first.ok()) {
        msgBoxRefusedRead(g.Id_Lg, first.status);
        return;
    }
    txtOriginDate->setText(dateText(first.value));
}

// ---------------------------------------------------------------------------------------------
// Invoice numbers

void Parametrer::txtNumInv_GotFocus() {
    Sv_NumInv = txtNumInv->text();
}

void Parametrer::txtNumInv_Change() {
    // Guards against the change signal that this handler's own setText fires.
    if (settingNumInv_)
        return;
    // Numbers from 0 only (a negative one would make the next posting a waiting number), and
    // the texts on their way to one; a decimal stays in sight for Save to refuse.
    const NumberEntry entry = lastInvoiceEntry(txtNumInv->text(), NumberSymbols::ofStation());
    // Only complete numbers become the fallback text; other accepted texts stay in the field
    // without replacing it.
    if (entry == NumberEntry::Number)
        Sv_NumInv = txtNumInv->text();
    if (entry != NumberEntry::Refused)
        return;
    settingNumInv_ = true;
    const int position = txtNumInv->cursorPosition();
    txtNumInv->setText(Sv_NumInv);
    // The cursor stays where it was, clamped to the restored text: a cursor at 3 after a refused
    // third character goes back to 2 when the fallback is 12.
    txtNumInv->setCursorPosition(qMin(position, int(Sv_NumInv.size())));
    settingNumInv_ = false;
}

void Parametrer::cdSearchInvNb_Click() {
    // The search writes into the plan, so it needs a plan open for update; message 958 says so
    // otherwise.
    if (!planWritableHere()) {
        msgBox(958, g.Id_Lg, MsgIcon::Information);
        return;
    }
    PeriodInvoiceNumbers found;
    const DbStatus st = searchLastInvoiceNumber(g.Cnt_DB, dateOf(DtPeriod->text()), &found);
    if (!st) {
        msgBoxRefusedWrite(954, g.Id_Lg, MsgIcon::Critical, st);
        return;
    }
    // When nothing is found, the field and First_InvNb stay unchanged.
    if (found.found) {
        First_InvNb = found.first;
        txtNumInv->setText(QString::number(found.last));
    }
}

void Parametrer::cdRenumber_Click() {
    if (!planWritableHere()) {
        msgBox(958, g.Id_Lg, MsgIcon::Information);
        return;
    }
    const Renumbering done = renumberPeriodInvoices(g.Cnt_DB, dateOf(DtPeriod->text()));
    switch (done.outcome) {
    case RenumberOutcome::Done:
        First_InvNb = done.numbers.first;
        txtNumInv->setText(QString::number(done.numbers.last));
        break;
    case RenumberOutcome::Empty:
        // Empty changes nothing and shows nothing.
        break;
    case RenumberOutcome::Overflow:
        msgBox(952, g.Id_Lg, MsgIcon::Critical);
        break;
    case RenumberOutcome::Collision: {
        // The range the check refused, as it read it.
        QString text = Res_Text(953 + g.Id_Lg);
        // The two | marks take the first and last numbers, the last computed in 64 bits: a first
        // of 100 with a count of 5 gives 104.
        text.replace(text.indexOf(QLatin1Char('|')), 1, QString::number(done.numbers.first));
        text.replace(text.indexOf(QLatin1Char('|')), 1,
                     QString::number(qint64(done.numbers.first) + done.numbers.count - 1));
        msgText(text, MsgIcon::Critical);
        break;
    }
    case RenumberOutcome::Failed:
        msgBoxRefusedWrite(954, g.Id_Lg, MsgIcon::Critical, done.status);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Events

bool Parametrer::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    // Enter in a secret field hands the typing in: the focus goes to Save, nothing is saved.
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (const Secret &secret : secrets_)
                if (watched == secret.field) {
                    OK->setFocus();
                    // The key press is consumed, so it reaches neither the field nor any default
                    // button.
                    return true;
                }
    }
    if (watched == Tab_Options->tabBar() && type == QEvent::FocusIn) {
        Tab_Options_GotFocus();
        // The event goes on to the tab bar after the check.
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Left maps to 1, right to 2, any other button to 4.
        const int button = mouse->button() == Qt::LeftButton    ? 1
                           : mouse->button() == Qt::RightButton ? 2
                                                                : 4;
        for (int i = 0; i < 6; ++i) {
            if (watched == Definition[size_t(i)]) {
                Definition_MouseDown(i, button);
                // Presses on the labels are consumed here, so the labels themselves receive none.
                return true;
            }
            if (watched == Category[size_t(i)]) {
                Category_MouseDown(i, button);
                return true;
            }
        }
        for (int i = 0; i < 5; ++i)
            if (watched == Echelle[size_t(i)]) {
                Echelle_MouseDown(i, button);
                return true;
            }
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (watched == txtOriginDate)
            txtOriginDate_DblClick();
        else if (watched == DtPeriod)
            DtPeriod_DblClick();
        // Double-clicks are not consumed and still reach the field after their handler.
        for (int i = 0; i < 6; ++i)
            if (watched == Period[size_t(i)])
                Period_DblClick(i);
    }
    // Saved texts are taken only when gotTheFocusAnew accepts the focus event.
    if (type == QEvent::FocusIn && gotTheFocusAnew(*watched, *static_cast<QFocusEvent *>(event))) {
        if (watched == txtOriginDate)
            txtOriginDate_GotFocus();
        else if (watched == DtPeriod)
            DtPeriod_GotFocus();
        else if (watched == txtNumInv)
            txtNumInv_GotFocus();
    }
    // A date field is checked, a label typed over is taken, and a code or password starts or
    // ends its confirmation, when the user leaves it for another control, not when the focus only
    // goes for a while to another window (another program, a message box, such as the one the
    // check of the field just left shows, or a calendar) or to a menu, the field's own context
    // menu included: it comes back to the text as it was left.
    if (type == QEvent::FocusOut && isVisible() &&
        leftForAnotherControl(*watched, *static_cast<QFocusEvent *>(event))) {
        if (watched == txtOriginDate)
            txtOriginDate_LostFocus();
        else if (watched == DtPeriod)
            DtPeriod_LostFocus();
        else if (watched == Lib)
            Lib_LostFocus();
        else if (watched == LibCat)
            LibCat_LostFocus();
        for (int i = 0; i < 6; ++i)
            if (watched == Period[size_t(i)])
                Period_LostFocus(i);
        for (const Secret &s : secrets_)
            if (watched == s.field) {
                Secret_LostFocus(s.field);
                // Only one secret can match, so the search stops there.
                break;
            }
    }
    // Everything not consumed above goes on to QDialog's filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace qdl
