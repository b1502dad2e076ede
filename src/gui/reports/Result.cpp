/*
 * A modal dialog showing twelve months of booking figures, one line per resource or per category,
 * with month totals, ratios and grand totals. The constructor builds element 0 of each control
 * array, and Form_Load sets captions and reads the remembered MaxAll. Draw_Results_Frame then lays
 * everything out in twips and grows the arrays to the plan's row count. M_BookingResult_Click
 * opens the dialog through ResultOption and ResultResource, which reset the scroll positions and
 * call fillTable. fillTable reads rows and bookings for the shown year, computes the figures and
 * has Dessiner_Result_R paint the visible lines from the row offset g.R_R. Setting g.R_R or g.R_D
 * to -1 keeps scroll-bar signals from redrawing while the code moves the bars itself.
 */
#include "gui/reports/Result.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/RegionalNumber.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"
#include "core/strings/LeadingNumber.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/reports/ResultsPrinting.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qdl {

namespace {
// Section of the options file that keeps the MaxAll box between sessions.
const QString Remember = QStringLiteral("Remember");
constexpr int Grey = 14737632;       // (224, 224, 224)
constexpr int EmptyRow = 16761024;   // (192, 192, 255)
constexpr int HeaderPink = 16761087; // (255, 192, 255)
constexpr int RatioPink = 16744703;  // (255, 128, 255)

// Twips to pixels at 15 twips per pixel, rounded: 1935 gives 129.
int px(int twips) {
    return qRound(twips / 15.0);
}

// A size that rounds to zero still gives a one-pixel control; 7 twips would otherwise give 0.
void place(QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), std::max(1, px(width)), std::max(1, px(height)));
}

// A size of 0 or less keeps the widget's current point size.
void setFontSize(QWidget *w, int size) {
    QFont f = w->font();
    if (size > 0)
        f.setPointSize(size);
    w->setFont(f);
}

QLabel *label(QWidget *parent, const QString &name, int back, int fore, bool border) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    if (border)
        l->setFrameShape(QFrame::Box);
    paintControl(l, back, fore);
    return l;
}

// Read-only and never focused, so the grid cells only display figures; the given horizontal
// alignment is always centred vertically.
QLineEdit *box(QWidget *parent, const QString &name, int back, int fore, Qt::Alignment align) {
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(align | Qt::AlignVCenter);
    b->setTextMargins(0, 0, 0, 0);
    paintControl(b, back, fore);
    return b;
}

// Builds array-style object names such as "Mois(3)".
QString indexed(const char *name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
} // namespace

// Only element 0 of each array is made here; Draw_Results_Frame adds the others as copies of it.
Result::Result(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Result"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menu_ = new QMenuBar(this);
    Printer = menu_->addAction(QString());
    Printer->setObjectName(QStringLiteral("Printer"));
    layout->setMenuBar(menu_);
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("ResultArea"));
    sheet_ = new QWidget;
    sheet_->setObjectName(QStringLiteral("ResultSheet"));
    paintControl(sheet_, Grey, 0);
    area_->setWidget(sheet_);
    layout->addWidget(area_);
    paintControl(this, Grey, 0);

    // Element 0 of each array and the single controls.
    Res_Lib << label(sheet_, indexed("Res_Lib", 0), Grey, 0, true);
    Mois << box(sheet_, indexed("Mois", 0), HeaderPink, 0, Qt::AlignHCenter);
    Total << box(sheet_, indexed("Total", 0), WinWhite, 0, Qt::AlignRight);
    Total_L << box(sheet_, indexed("Total_L", 0), EmptyRow, 0, Qt::AlignRight);
    Total_C << box(sheet_, indexed("Total_C", 0), HeaderPink, 0, Qt::AlignRight);
    Taux_C << box(sheet_, indexed("Taux_C", 0), RatioPink, 0, Qt::AlignRight);
    ChYear = box(sheet_, QStringLiteral("ChYear"), 8388736, WinWhite, Qt::AlignHCenter);
    Lib12mois = label(sheet_, QStringLiteral("Lib12mois"), 16744576, WinWhite, true);
    LibTotalM = label(sheet_, QStringLiteral("LibTotalM"), HeaderPink, 0, true);
    LibRatioM = label(sheet_, QStringLiteral("LibRatioM"), RatioPink, 0, true);
    Total_G = box(sheet_, QStringLiteral("Total_G"), 255, 65535, Qt::AlignRight);
    Taux_G = box(sheet_, QStringLiteral("Taux_G"), 255, 65535, Qt::AlignRight);
    HScroll = new QScrollBar(Qt::Horizontal, sheet_);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    VScroll = new QScrollBar(Qt::Vertical, sheet_);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    // The ranges stay empty until ResultResource and readRows know the months and rows.
    VScroll->setRange(0, 0);
    VScroll->setPageStep(15);
    HScroll->setRange(0, 0);
    // Neither scroll bar keeps the focus: it stays on the row options.
    HScroll->setFocusPolicy(Qt::NoFocus);
    VScroll->setFocusPolicy(Qt::NoFocus);

    frm1 = new QGroupBox(sheet_);
    frm1->setObjectName(QStringLiteral("frm1"));
    frm2 = new QGroupBox(sheet_);
    frm2->setObjectName(QStringLiteral("frm2"));
    // The option buttons reach the frame's right edge (Draw_Results_Frame), so that their
    // captions show whole in the window's font.
    const auto option = [](QGroupBox *frame, const char *name, int top, int height) {
        auto *b = new QRadioButton(frame);
        b->setObjectName(QLatin1String(name));
        place(b, 240, top, 1935 - 240 - 60, height);
        return b;
    };
    optRes = option(frm1, "optRes", 360, 240);
    optCat = option(frm1, "optCat", 840, 225);
    optDays = option(frm2, "optDays", 360, 240);
    optCustomers = option(frm2, "optCustomers", 840, 225);
    // Checked before the signals are connected, so no handler runs for this default.
    optDays->setChecked(true);
    MaxAll = new QLineEdit(frm2);
    MaxAll->setObjectName(QStringLiteral("MaxAll"));
    MaxAll->setAlignment(Qt::AlignCenter);
    place(MaxAll, 240, 1320, 495, 285);
    // Shown only with the customers option, which counts against this number.
    MaxAll->hide();
    lblMaxAll = new QLabel(frm2);
    lblMaxAll->setObjectName(QStringLiteral("lblMaxAll"));
    lblMaxAll->setAlignment(Qt::AlignCenter);
    lblMaxAll->setWordWrap(true);
    place(lblMaxAll, 840, 1282, 975, 360);
    lblMaxAll->hide();
    for (QGroupBox *frame : {frm1, frm2})
        paintControl(frame, Grey, 0);

    // toggled fires for the button turned off as well; each lambda acts only on the one turned on,
    // so a switch redraws once.
    connect(optRes, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optRes_Click();
    });
    connect(optCat, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optCat_Click();
    });
    connect(optDays, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optDays_Click();
    });
    connect(optCustomers, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optCustomers_Click();
    });
    // Every edit of the box reaches MaxAll_Change, which redraws only in the customers count.
    connect(MaxAll, &QLineEdit::textChanged, this, [this] { MaxAll_Change(); });
    connect(HScroll, &QScrollBar::valueChanged, this, [this] { HScroll_Change(); });
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(); });
    connect(Printer, &QAction::triggered, this, [this] { Printer_Click(); });
}

Result::~Result() = default;

// Picks a layout string by screen height and by whether Ecran_F is "L": height 900 with "L" gives
// 127, height 1200 without "L" gives 130. The string is then split at each backslash, and the
// number leading each piece fills the next slot. Text after the last backslash is ignored, and
// fewer than 14 pieces leave the remaining slots at 0.
std::array<int, 14> Result::frameNumbers(int Ecran_H, const QString &Ecran_F) {
    int id = 130;
    if (Ecran_H <= 800)
        id = Ecran_F == QLatin1String("L") ? 125 : 126;
    else if (Ecran_H <= 1024)
        id = Ecran_F == QLatin1String("L") ? 127 : 128;
    else
        id = Ecran_F == QLatin1String("L") ? 129 : 130;
    std::array<int, 14> L{};
    const QString text = Res_Text(id);
    int n = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && n < 14; ++i) {
        if (text[i] != QLatin1Char('\\'))
            continue;
        L[size_t(n++)] = int(leadingNumber(text.mid(start, i - start)));
        start = i + 1;
    }
    return L;
}

// Captions are resource strings offset by the language id. The MaxAll text read here is kept to
// decide at unload whether anything changed.
void Result::Form_Load() {
    const int lg = g.Id_Lg;
    LibTotalM->setText(Res_Text(370 + lg));
    LibRatioM->setText(Res_Text(326 + lg));
    Lib12mois->setText(Res_Text(224 + lg));
    frm1->setTitle(Res_Text(817 + lg));
    frm2->setTitle(Res_Text(818 + lg));
    optRes->setText(Res_Text(203 + lg));
    optCat->setText(Res_Text(550 + lg));
    optDays->setText(Res_Text(819 + lg));
    lblMaxAll->setText(Res_Text(830 + lg));
    optCustomers->setText(Res_Text(827 + lg));
    Printer->setText(Res_Text(195 + lg));
    maxAllRead_ = Ini_Read(Remember, QStringLiteral("MaxAll"), QString(), g.PathIni);
    MaxAll->setText(maxAllRead_);
    Draw_Results_Frame();
}

void Result::Draw_Results_Frame() {
    const std::array<int, 14> L = frameNumbers(g.Ecran_H, g.Ecran_F);
    // l(n) reads the layout numbers 1-based, as l(1) for the left margin.
    const auto l = [&](int n) { return L[size_t(n - 1)]; };
    Nb_Rows = std::max(0, g.Nam_Nb);
    const int H = g.PasV;
    const int W = g.Nam_W;
    // x0 is the first month column, past the row names. y0 is the first data line, under the month
    // headers. xT is the totals column after twelve months, yT the totals line and yR the ratios
    // line. With l(1)=100, W=2000 and l(3)=600, x0 is 2100 and xT is 9300.
    const int x0 = l(1) + W;
    const int y0 = l(2) + l(7);
    const int xT = x0 + 12 * l(3);
    const int yT = y0 + Nb_Rows * H;
    const int yR = yT + H;

    // Element 0 gives its look to the others.
    const auto grow = [this](QList<QLabel *> &list, const char *name, int count, int size) {
        setFontSize(list[0], size);
        while (list.size() < count) {
            QLabel *l0 = list[0];
            QLabel *e = label(sheet_, indexed(name, int(list.size())), Grey, 0, true);
            e->setFont(l0->font());
            e->setPalette(l0->palette());
            list << e;
        }
    };
    const auto growBoxes = [this](QList<QLineEdit *> &list, const char *name, int count, int size) {
        setFontSize(list[0], size);
        while (list.size() < count) {
            QLineEdit *b0 = list[0];
            // The box is created with colours 0, 0, which element 0's palette then replaces.
            QLineEdit *e = box(sheet_, indexed(name, int(list.size())), 0, 0, b0->alignment());
            e->setFont(b0->font());
            e->setPalette(b0->palette());
            list << e;
        }
    };
    // At least one element is asked for, so a plan with no rows still keeps element 0.
    grow(Res_Lib, "Res_Lib", std::max(1, Nb_Rows), l(10));
    growBoxes(Mois, "Mois", 12, l(8));
    // Total holds twelve cells per line, indexed 12 * line + month.
    growBoxes(Total, "Total", std::max(1, 12 * Nb_Rows), l(13));
    growBoxes(Total_L, "Total_L", std::max(1, Nb_Rows), l(13));
    growBoxes(Total_C, "Total_C", 12, l(13));
    growBoxes(Taux_C, "Taux_C", 12, l(13));

    for (int r = 0; r < Nb_Rows; ++r) {
        place(Res_Lib[r], l(1), y0 + r * H, W, H);
        Res_Lib[r]->show();
        Res_Lib[r]->raise();
    }
    setFontSize(ChYear, l(6));
    // Only the height and width count here; fillTable moves ChYear sideways onto the column where
    // the year mark falls.
    place(ChYear, 0, l(2), l(3), l(5));
    for (int m = 0; m < 12; ++m) {
        place(Mois[m], x0 + m * l(3), l(2), l(3), l(7));
        Mois[m]->show();
        Mois[m]->raise();
    }
    for (int r = 0; r < Nb_Rows; ++r)
        for (int m = 0; m < 12; ++m) {
            QLineEdit *cell = Total[12 * r + m];
            place(cell, x0 + m * l(3), y0 + r * H, l(3), H);
            cell->show();
            cell->raise();
        }
    setFontSize(Lib12mois, l(12));
    place(Lib12mois, xT, l(2), l(11), l(7));
    for (int r = 0; r < Nb_Rows; ++r) {
        place(Total_L[r], xT, y0 + r * H, l(11), H);
        Total_L[r]->show();
        Total_L[r]->raise();
    }
    setFontSize(LibTotalM, l(10));
    place(LibTotalM, l(1), yT, W, H);
    for (int m = 0; m < 12; ++m) {
        place(Total_C[m], x0 + m * l(3), yT, l(3), H);
        Total_C[m]->show();
        Total_C[m]->raise();
    }
    setFontSize(LibRatioM, l(10));
    place(LibRatioM, l(1), yR, W, H);
    for (int m = 0; m < 12; ++m) {
        place(Taux_C[m], x0 + m * l(3), yR, l(3), H);
        Taux_C[m]->show();
        Taux_C[m]->raise();
    }
    setFontSize(Total_G, l(12));
    place(Total_G, xT, yT, l(11), H);
    Total_G->raise();
    setFontSize(Taux_G, l(12));
    place(Taux_G, xT, yR, l(11), H);
    Taux_G->raise();
    // The month scroll bar sits under the ratios line and spans the twelve month columns.
    place(HScroll, x0, yR + H + 10, 12 * l(3), l(14));
    HScroll->raise();
    const int vLeft = xT + l(11);
    // The rows' scroll bar stands right of the totals column, as tall as the data lines.
    place(VScroll, vLeft, y0, l(14) - 20, Nb_Rows * H);
    // The frames start one scroll-bar width past the bar.
    const int xV = vLeft + 2 * (l(14) - 20);
    // The frames are as wide as their titles need, 1935 at least; the option buttons reach
    // their right edge.
    int frameWidth = 1935;
    for (const QGroupBox *frame : {frm1, frm2})
        frameWidth = std::max(frameWidth, 15 * frame->minimumSizeHint().width());
    place(frm1, xV, y0, frameWidth, 1335);
    place(frm2, xV, y0 + 1600, frameWidth, 1815);
    for (QRadioButton *b : {optRes, optCat, optDays, optCustomers})
        b->resize(px(frameWidth - 240 - 60), b->height());

    // The sheet holds everything, with the margins of the frame.
    const int width = xV + frameWidth + l(1);
    // The sheet ends below whichever is lower, the grid with its scroll bar or the second frame,
    // plus the top margin.
    const int height = std::max(yR + H + 10 + l(14), y0 + 1600 + 1815) + l(2);
    sheet_->setFixedSize(px(width), px(height));
    // The dialog adds the menu bar and 24 pixels of border to the sheet.
    resize(px(width) + 24, px(height) + menu_->sizeHint().height() + 24);
}

void Result::Form_Unload() {
    // Guards against writing twice when more than one close path reaches here.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Nothing to remember while the box holds what the options file gave it.
    if (MaxAll->text() != maxAllRead_)
        Ini_Write(Remember, QStringLiteral("MaxAll"), MaxAll->text(), g.PathIni);
}

void Result::done(int result) {
    // Every close that goes through done saves MaxAll before the dialog ends.
    Form_Unload();
    QDialog::done(result);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void Result::optRes_Click() {
    // Flg_Shown stays false until the first modal run, so the setChecked calls in ResultOption do
    // not refill the table a second time.
    if (!Flg_Shown)
        return;
    // Choosing resources or categories changes the rows, so everything is read again through
    // ResultOption.
    g.Flg_Element = true;
    ResultOption();
}

void Result::optCat_Click() {
    if (!Flg_Shown)
        return;
    g.Flg_Element = false;
    ResultOption();
}

void Result::optDays_Click() {
    if (!Flg_Shown)
        return;
    // With the days count, the MaxAll box plays no part and is hidden.
    MaxAll->hide();
    lblMaxAll->hide();
    Dessiner_Result_D();
}

void Result::optCustomers_Click() {
    if (!Flg_Shown)
        return;
    Flg_Occupants = true;
    MaxAll->show();
    lblMaxAll->show();
    Dessiner_Result_D();
}

void Result::MaxAll_Change() {
    // An emptied box is not drawn, as while the user retypes the number.
    if (Flg_Occupants && !MaxAll->text().isEmpty())
        Dessiner_Result_D();
}

void Result::HScroll_Change() {
    // A value of -1 means ResultResource is setting the bar, so its own setMaximum and setValue
    // draw nothing.
    if (g.R_D < 0)
        return;
    g.R_D = HScroll->value();
    Dessiner_Result_D();
}

void Result::VScroll_Change() {
    if (g.R_R < 0)
        return;
    g.R_R = VScroll->value();
    // Only the lines are painted again, from figures already computed; nothing is read.
    Dessiner_Result_R();
}

void Result::Printer_Click() {
    Print_Results_Click(g, *this);
}

// ---------------------------------------------------------------------------------------------
// The results procedures

void Result::M_BookingResult_Click(OpenerContext &c) {
    Global_State &g = c.g;
    // Nothing is shown without an open plan.
    if (!g.DB_Open)
        return;
    g.Flg_Element = true;
    // The dialog lives on the stack; ResultOption runs it modally, so the redraw below comes only
    // after it closes.
    Result window(g, c.window);
    window.Form_Load();
    window.ResultOption();
    // The window has rows of its own and leaves the board's as they were: they are drawn again
    // as the plan holds them, and kept as shown when another station holds the plan.
    if (c.Redraw_Screen)
        c.Redraw_Screen(QStringLiteral("DR"));
}

void Result::ResultOption() {
    if (g.Flg_Element)
        optRes->setChecked(true);
    else
        optCat->setChecked(true);
    ResultResource();
}

void Result::ResultResource() {
    DbStatus answer;
    {
        const BusyScope busy;
        for (int k = 0; k < 12; ++k) {
            // Months alternate between the two day colours by parity.
            const int c = k % 2;
            paintControl(Mois[k], g.Day_BackColor[size_t(c)], g.Day_ForeColor[size_t(c)]);
            Mois[k]->setFrame(g.Param_Border != QLatin1String("N"));
        }
        const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        setWindowTitle(main ? main->windowTitle() : productName());

        // Both positions are -1 while the bars are set, so their change handlers return at once.
        g.R_R = -1;
        g.R_D = -1;
        g.R_NbM = std::max(0, monthsBetween(g.FirstDate, g.LastDate));
        const int current = currentResultMonth(g.FirstDate, today());
        // The maximum also reaches the current month when it lies beyond the plan's last date.
        HScroll->setMaximum(std::max(g.R_NbM, current));
        HScroll->setValue(current);
        // One page step moves the window by a whole year.
        HScroll->setPageStep(12);

        // The rows are read again with the table.
        rowsRead_ = false;
        g.R_R = 0;
        g.R_D = current;
        answer = fillTable();
    }
    if (!answer)
        msgBoxRefusedRead(g.Id_Lg, answer);
    // Only the first call runs the dialog; later calls, from an option switch, just refill it.
    if (!Flg_Shown) {
        Flg_Shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        runModal(*this);
    }
}

DbStatus Result::readRows() {
    // The rows' scroll bar is set here, not moved by the user.
    g.R_R = -1;
    resources_.clear();
    rows_ = ResultRows();
    DbStatus answer;
    if (g.Nb_Res > 0) {
        DbRead<QList<RowResource>> read = readResultResources(g);
        answer = read.status;
        resources_ = std::move(read.value);
    }
    if (answer && g.Flg_Element) {
        rows_ = resultRowsByResource(resources_);
        if (MaxAll->text().isEmpty())
            MaxAll->setText(QString::number(rows_.count()));
    } else if (answer) {
        rows_ = resultRowsByCategory(resources_, g.Category_Name);
    }
    // After a refusal the rows count as unread, so the next fillTable tries them again.
    rowsRead_ = answer.ok();
    g.Nb_Res_R = rows_.count();
    g.Sv_Nb_Res_R = rows_.Sv_Nb_Res_R;

    if (g.Nb_Res_R < Nb_Rows) {
        VScroll->setMaximum(0);
        for (int i = g.Nb_Res_R; i < Nb_Rows; ++i) {
            Res_Lib[i]->clear();
            paintControl(Res_Lib[i], EmptyRow, 0);
        }
    } else {
        VScroll->setMaximum(g.Nb_Res_R - Nb_Rows);
    }
    VScroll->setValue(0);
    g.R_R = 0;
    return answer;
}

bool Result::Dessiner_Result_D() {
    const DbStatus answer = fillTable();
    if (!answer)
        msgBoxRefusedRead(g.Id_Lg, answer);
    return answer.ok();
}

DbStatus Result::fillTable() {
    // During setup there is nothing to draw, and it does not count as a refusal.
    if (g.R_D < 0 || g.R_R < 0)
        return DbStatus::success();
    // D0 starts the window R_D months into the plan; D1 is the day before the same date a year
    // later.
    const QDate D0 = resultFirstDay(g.FirstDate, g.R_D);
    const QDate D1 = D0.addMonths(12).addDays(-1);
    for (int k = 0; k < 12; ++k)
        Mois[k]->setText(g.Month_Name[size_t((D0.month() - 1 + k) % 12)].left(3));
    ChYear->setText(QString::number(yearMarkYear(D0)));
    // The modulo keeps the year mark's column within the twelve month boxes.
    ChYear->move(Mois[yearMarkColumn(D0) % 12]->x(), ChYear->y());
    ChYear->raise();

    // The rows that a refusal left unread are read first; the first refusal ends the reading.
    DbRead<QList<ResultBooking>> bookings;
    if (!rowsRead_)
        bookings.status = readRows();
    if (bookings.ok())
        bookings = readResultBookings(g, D0, D1);
    figuresRead_ = bookings.ok();
    if (!bookings.ok()) {
        // No figure stands for the plan's: every box of the table is left empty.
        figures_ = ResultFigures();
        for (const QList<QLineEdit *> *boxes : {&Total, &Total_L, &Total_C, &Taux_C})
            for (QLineEdit *b : *boxes)
                b->clear();
        Total_G->clear();
        Taux_G->clear();
        // With figures_ empty, every line's cells are cleared, while row names still show.
        Dessiner_Result_R();
        return bookings.status;
    }
    const ResultCount count = optDays->isChecked() ? ResultCount::Days : ResultCount::Occupants;
    // N is the row count of the shown option, resources or categories, and MaxAll is parsed with
    // the station's number symbols.
    const int N = optRes->isChecked() ? g.Nb_Res_R : g.Sv_Nb_Res_R;
    figures_ = computeResults(rows_, g.Flg_Element, resources_, bookings.value, D0, count, N,
                              maxAllNumber(MaxAll->text(), NumberSymbols::ofStation()));

    Dessiner_Result_R();
    for (int k = 0; k < 12; ++k) {
        Total_C[k]->setText(formatResultCount(figures_.R_TotC[size_t(k)]));
        Taux_C[k]->setText(formatResultRatio(figures_.R_TauxC[size_t(k)]));
    }
    Total_G->setText(formatResultCount(figures_.R_TotG));
    Taux_G->setText(formatResultRatio(figures_.R_TauxG));
    return DbStatus::success();
}

void Result::Dessiner_Result_R() {
    // Nothing is painted without rows or while the row position is being set.
    if (g.Nb_Res_R == 0 || g.R_R < 0)
        return;
    for (int i = 0; i < Nb_Rows; ++i) {
        const int r = i + g.R_R;
        if (r > g.Nb_Res_R - 1 || r >= rows_.count()) {
            Res_Lib[i]->clear();
            paintControl(Res_Lib[i], EmptyRow, 0);
            for (int k = 0; k < 12; ++k)
                Total[12 * i + k]->clear();
            Total_L[i]->clear();
            continue;
        }
        const int cat = rows_.R_Cat[r].toInt();
        Res_Lib[i]->setText(rows_.R_Lib[r]);
        // Only categories 0 to 5 have a colour; any other value shows grey.
        if (cat >= 0 && cat <= 5)
            paintControl(Res_Lib[i], g.Category_Color[size_t(cat)], categoryTextColor(g, cat));
        else
            paintControl(Res_Lib[i], Grey, 0);
        // Figures can cover fewer rows than rows_, so lines past them show no numbers.
        if (size_t(r) < figures_.R_Tab.size()) {
            for (int k = 0; k < 12; ++k)
                Total[12 * i + k]->setText(formatResultCount(figures_.R_Tab[size_t(r)][size_t(k)]));
            Total_L[i]->setText(formatResultCount(figures_.R_TotL[size_t(r)]));
        } else {
            // No figures read for the row.
            for (int k = 0; k < 12; ++k)
                Total[12 * i + k]->clear();
            Total_L[i]->clear();
        }
    }
}

} // namespace qdl
