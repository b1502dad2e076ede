#include "gui/board/Board.h"

#include "core/board/BookingErrorReport.h"
#include "core/board/BookingLabels.h"
#include "core/board/HeaderRows.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionsReader.h"
#include "core/settings/ScreenDefinition.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace qdl {

namespace {

constexpr int ResourceBlue = 0xFFC0C0; // the empty resource row
constexpr int DayPink = 0xFFC0FF;      // the day labels' design colour
constexpr int MonthPurple = 0xC000C0;  // the month labels' design colour
constexpr int EventGrey = 15263976;

BoardLabel designLabel(int back, int fore, int alignment, int border) {
    BoardLabel l;
    l.BackColor = back;
    l.ForeColor = fore;
    l.Alignment = alignment;
    l.BorderStyle = border;
    l.Visible = true;
    return l;
}

QRectF rectOf(int left, int top, int width, int height) {
    return QRectF(Board::px(left), Board::px(top), Board::px(width), Board::px(height));
}

} // namespace

void Board::updateBoard() {
    // The scroll bars and the Today button do not change with a drawing: leave them out of the
    // area to paint again, so that they are not repainted with it.
    QRegion region(rect());
    for (const QWidget *w : {static_cast<QWidget *>(HScroll), static_cast<QWidget *>(VScroll),
                             static_cast<QWidget *>(Today)})
        region -= w->geometry();
    update(region);
}

QColor Board::winColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

Board::Board(Global_State &g, QWidget *parent) : QWidget(parent), g(g) {
    setObjectName(QStringLiteral("Board"));
    Mois.append(designLabel(MonthPurple, WinWhite, 2, 0));
    Jour.append(designLabel(DayPink, WinBlack, 2, 1));
    Res_Lib.append(designLabel(ResourceBlue, WinBlack, 0, 1));
    BoardLabel lab0;
    lab0.Alignment = 1;
    lab0.Visible = false;
    Lab.append(lab0);
    BoardLine v;
    v.BorderStyle = 1;
    v.Visible = true;
    Line_V.append(v);
    BoardLine h;
    h.BorderStyle = 3;
    h.Visible = true;
    Line_H.append(h);
    MonthLine.Visible = true;
    Rectangle.Visible = true;
    Event1.BackColor = Event2.BackColor = EventGrey;
    HachPast.Hatched = true;
    WkEnd.append(BoardShape());
    Lbl_PrintDate.Visible = false;
    Repere.BackColor = WinBlack;
    Repere.ForeColor = WinWhite;
    Repere.Height = 270;

    Today = new QPushButton(this);
    Today->setObjectName(QStringLiteral("Today"));
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setSingleStep(1);
    HScroll->setPageStep(30);
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setSingleStep(1);
    VScroll->setPageStep(15);
    VScroll->setRange(0, 0);
    RefreshScreen = new QTimer(this);
    RefreshScreen->setObjectName(QStringLiteral("RefreshScreen"));
    RefreshScreen->setInterval(30000);
    connect(HScroll, &QScrollBar::valueChanged, this, [this] { HScroll_Change(); });
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(); });
    connect(RefreshScreen, &QTimer::timeout, this, [this] { RefreshScreen_Timer(); });
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// ---------------------------------------------------------------------------------------------
// Frame

void Board::ReadScreenFrame() {
    QString layout;
    switch (screenLayoutId(g.Ecran_F, g.Ecran_H)) {
    case 115:
        layout = Res_Text(115);
        break;
    case 116:
        layout = Res_Text(116);
        break;
    case 117:
        layout = Res_Text(117);
        break;
    case 118:
        layout = Res_Text(118);
        break;
    case 119:
        layout = Res_Text(119);
        break;
    case 120:
        layout = Res_Text(120);
        break;
    default:
        return; // an unknown font class keeps the previous geometry
    }
    readScreenFrame(layout, Frame);
}

void Board::Draw_Planning_Frame() {
    if (!g.RedrawFrame) {
        // Measure the screen the program starts on (a hidden load of the screen window).
        measureScreen(g);
    } else {
        EraseReservation();
        Mois[0].Caption.clear();
        Jour[0].Caption.clear();
        Res_Lib[0].Caption.clear();
        Res_Lib[0].BackColor = ResourceBlue;
        Mois.resize(1);
        Jour.resize(1);
        Line_V.resize(1);
        Res_Lib.resize(1);
        Line_H.resize(1);
    }

    ReadScreenFrame();

    ScreenDrawing drawing;
    const IniFile options(g.PathIni);
    drawing.DayNb = readOption(options, OptionId::ScreenDrawing_DayNb);
    drawing.PasH = readOption(options, OptionId::ScreenDrawing_PasH);
    drawing.ResNb = readOption(options, OptionId::ScreenDrawing_ResNb);
    drawing.PasV = readOption(options, OptionId::ScreenDrawing_PasV);
    drawing.ResW = readOption(options, OptionId::ScreenDrawing_ResW);
    drawing.LabE = readOption(options, OptionId::ScreenDrawing_LabE);
    applyScreenDrawing(drawing, Frame);

    g.PasH = Frame.PasH;
    g.PasV = Frame.PasV;
    g.Nam_Nb = Frame.Nam_Nb;
    g.Nam_W = Frame.Nam_W;
    g.Jour_Nb = Frame.Jour_Nb;
    g.Lab_E = Frame.Lab_E;

    const FrameGeometry geo = qdl::frameGeometry(Frame);
    Grid_Left = geo.Grid_Left;
    Grid_Top = geo.Grid_Top;
    Grid_Right = geo.Grid_Right;
    Grid_Bottom = geo.Grid_Bottom;

    BoardLabel &m0 = Mois[0];
    m0.FontSize = Frame.Mois_FontSize;
    m0.Top = Frame.Frame_Top;
    m0.Height = Frame.Mois_H;
    m0.Width = Frame.PasH;
    BoardLabel &j0 = Jour[0];
    j0.FontSize = Frame.Jour_FontSize;
    j0.Top = Frame.Frame_Top + Frame.Mois_H;
    j0.Height = Frame.Jour_H;
    j0.Width = Frame.PasH;
    for (int k = 0; k < Frame.Jour_Nb; ++k) {
        if (k > 0) {
            Mois.append(Mois[0]);
            Jour.append(Jour[0]);
            Mois[k].Visible = Jour[k].Visible = true;
        }
        Mois[k].Left = Jour[k].Left = Grid_Left + k * Frame.PasH;
    }
    MonthLine = {
        Grid_Left, Frame.Frame_Top, Grid_Left + Frame.PasH * Frame.Jour_Nb, Frame.Frame_Top, 1,
        true};

    BoardLabel &r0 = Res_Lib[0];
    r0.FontSize = Frame.Res_FontSize;
    r0.Left = Frame.Frame_Left;
    r0.Height = Frame.PasV;
    r0.Width = Frame.Nam_W;
    for (int i = 0; i < Frame.Nam_Nb; ++i) {
        if (i > 0) {
            Res_Lib.append(Res_Lib[0]);
            Res_Lib[i].Visible = true;
        }
        Res_Lib[i].Top = Grid_Top + i * Frame.PasV;
    }

    Lab[0].Height = Frame.Lab_E;
    Lab[0].FontSize = Frame.Lab_FontSize;

    Rectangle.Left = geo.rectangle.Left;
    Rectangle.Top = geo.rectangle.Top;
    Rectangle.Width = geo.rectangle.Width;
    Rectangle.Height = geo.rectangle.Height;
    Rectangle.Visible = true;

    Line_V[0].Y1 = Grid_Top;
    Line_V[0].Y2 = Grid_Top + Frame.PasV * Frame.Nam_Nb;
    for (int k = 0; k <= Frame.Jour_Nb - 2; ++k) {
        if (k > 0) {
            Line_V.append(Line_V[0]);
            Line_V[k].Visible = true;
        }
        Line_V[k].X1 = Line_V[k].X2 = Jour[k].Left + Frame.PasH;
    }
    Line_H[0].X1 = Grid_Left;
    Line_H[0].X2 = Grid_Left + Frame.PasH * Frame.Jour_Nb;
    for (int i = 0; i <= Frame.Nam_Nb - 2; ++i) {
        if (i > 0) {
            Line_H.append(Line_H[0]);
            Line_H[i].Visible = true;
        }
        Line_H[i].Y1 = Line_H[i].Y2 = Res_Lib[i].Top + Frame.PasV;
    }

    const auto place = [](QWidget *w, const TwipRect &r) {
        w->setGeometry(qRound(px(r.Left)), qRound(px(r.Top)), std::max(1, qRound(px(r.Width))),
                       std::max(1, qRound(px(r.Height))));
    };
    place(Today, geo.today);
    place(HScroll, geo.hScroll);
    place(VScroll, geo.vScroll);

    Lbl_PrintDate.Left = Frame.Frame_Left;
    Lbl_PrintDate.Width = Frame.Nam_W;
    if (Lbl_PrintDate.Height == 0)
        Lbl_PrintDate.Height = Frame.Mois_H;
    Lbl_PrintDate.Top = Grid_Top - Lbl_PrintDate.Height;

    // The window may be smaller than the board: the board is then cut at the window's edge.
    updateGeometry();
    updateBoard();
}

QSize Board::sizeHint() const {
    return QSize(qCeil(px(Grid_Right + Frame.PasH)) + 1, qCeil(px(Grid_Bottom + Frame.PasV)) + 1);
}

// ---------------------------------------------------------------------------------------------
// Header rows and bands

void Board::Dessin_JourMoisGrid() {
    Opt = boardOptions(g);
    const int count = std::min<int>(g.Jour_Nb, std::min(Jour.size(), Mois.size()));
    const QList<HeaderColumn> cols =
        headerColumns(g.FirstDate, g.D, count, Opt.Month_Name, Opt.Day_Name,
                      Opt.Day_BackColor.value(0), Opt.Day_BackColor.value(1));
    for (int i = 0; i < count; ++i) {
        Jour[i].Caption = cols[i].dayText;
        Mois[i].Caption = cols[i].monthText;
        Mois[i].BackColor = BoardOptions::colorValue(Opt.Day_BackColor.value(cols[i].monthPair));
        Mois[i].ForeColor = BoardOptions::colorValue(Opt.Day_ForeColor.value(cols[i].monthPair));
    }

    // Bands: the event days, the past days, the week-ends and the periods.
    Event1.Visible = Event2.Visible = HachPast.Visible = false;
    const int bandTop = Res_Lib[0].Top;
    const int bandHeight = Frame.PasV * Frame.Nam_Nb;
    const QDate today = qdl::today();
    BoardShape *events[] = {&Event1, &Event2};
    for (int e = 0; e < 2; ++e) {
        const int days = frameNumber(Opt.Alarm_NbDays.value(2 + e));
        if (const auto col = eventColumn(today, days, g.FirstDate, g.D, count)) {
            BoardShape &s = *events[e];
            s.Left = Grid_Left + *col * Frame.PasH;
            s.Top = bandTop;
            s.Width = Frame.PasH;
            s.Height = bandHeight;
            s.Visible = true;
        }
    }
    if (flagOn(OptionId::Alarm_RayePast, Opt.Param_RayePast)) {
        const int n = pastColumns(today, g.FirstDate, g.D);
        if (n > 0) {
            HachPast.Left = Grid_Left;
            HachPast.Top = bandTop;
            HachPast.Width = n * Frame.PasH;
            HachPast.Height = bandHeight;
            HachPast.Visible = true;
        }
    }
    Dessin_Weekend();
    Dessin_Period();

    if (g.DB_Open) {
        RestoreDayColor();
        g.DD = g.FirstDate.addDays(g.D);
        g.DF = g.DD.addDays(g.Jour_Nb - 1);
        if (!g.QDC)
            g.QDC = planQuery(g.Cnt_DB, QStringLiteral("RQ_DayColor"));
        if (g.QDC) {
            g.QDC->setParameter(0, g.DD);
            g.QDC->setParameter(1, g.DF);
            g.RDC = g.QDC->open();
        }
        if (const RecordsetPtr rdc = g.RDC) {
            for (rdc->moveFirst(); !rdc->eof(); rdc->moveNext()) {
                const qint64 i = g.DD.daysTo(rdc->value(QStringLiteral("IdDay")).toDate());
                if (i < 0 || i >= count)
                    continue;
                BoardLabel &l = Jour[int(i)];
                switch (rdc->value(QStringLiteral("Color")).toInt()) {
                case 1:
                    l.BackColor = 255;
                    l.ForeColor = WinWhite;
                    break;
                case 2:
                    l.BackColor = 16711680;
                    l.ForeColor = WinWhite;
                    break;
                case 3:
                    l.BackColor = 65280;
                    l.ForeColor = WinBlack;
                    break;
                case 4:
                    l.BackColor = 65535;
                    l.ForeColor = WinBlack;
                    break;
                default:
                    break;
                }
            }
            rdc->close();
        }
    }
    updateBoard();
}

void Board::RestoreDayColor() {
    Opt = boardOptions(g);
    const int count = std::min<int>(g.Jour_Nb, Jour.size());
    for (int parity = 0; parity < 2; ++parity) {
        for (int i = parity; i < count; i += 2) {
            Jour[i].BackColor = BoardOptions::colorValue(Opt.Day_BackColor.value(parity));
            Jour[i].ForeColor = BoardOptions::colorValue(Opt.Day_ForeColor.value(parity));
        }
    }
    updateBoard();
}

void Board::Dessin_Weekend() {
    WkEnd.resize(1);
    Nb_WkEnd = 0;
    WkEnd[0].Visible = false;
    if (!flagOn(OptionId::Alarm_WkEnd, Opt.Param_WkEnd))
        return;
    WkEnd[0].Top = Res_Lib[0].Top;
    WkEnd[0].Height = Frame.PasV * Frame.Nam_Nb;
    WkEnd[0].Width = Frame.PasH;
    const int count = std::min<int>(g.Jour_Nb, Jour.size());
    for (int i = 0; i < count; ++i) {
        const QString &c = Jour[i].Caption;
        if (!c.startsWith(QLatin1Char('S')) && !c.startsWith(QLatin1Char('D')))
            continue;
        if (Nb_WkEnd > 0)
            WkEnd.append(WkEnd[0]);
        BoardShape &s = WkEnd[Nb_WkEnd];
        s.Left = Jour[i].Left;
        s.BackColor = Jour[i].BackColor;
        s.Visible = true;
        ++Nb_WkEnd;
    }
}

void Board::Dessin_Period() {
    for (BoardShape &p : Period)
        p.Visible = false;
    const int count = std::min<int>(g.Jour_Nb, Jour.size());
    for (int p = 0; p < 3; ++p) {
        const auto span =
            periodColumns(Opt.Schedule_Period.value(2 * p), Opt.Schedule_Period.value(2 * p + 1),
                          g.FirstDate, g.D, count);
        if (!span)
            continue;
        BoardShape &s = Period[p];
        s.Top = Res_Lib[0].Top;
        s.Height = Frame.PasV * Frame.Nam_Nb;
        s.Left = Jour[span->first].Left;
        s.Width = (span->last - span->first + 1) * Frame.PasH;
        s.BackColor = BoardOptions::colorValue(Opt.Day_BackColor.value(p + 2));
        s.Visible = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Resource rows

void Board::EraseResource() {
    for (int i = 0; i < std::min<int>(g.Nam_Nb, Res_Lib.size()); ++i) {
        Res_Lib[i].Caption.clear();
        Res_Lib[i].BackColor = ResourceBlue;
    }
    updateBoard();
}

void Board::Dessin_Resource() {
    QString error;
    if (!drawResourceRows(&error))
        drawFailed();
}

bool Board::drawResourceRows(QString *error) {
    if (!g.RR && g.QR)
        g.RR = g.QR->open();
    if (!g.RR && g.Cnt_DB) {
        g.QR = planQuery(g.Cnt_DB, QStringLiteral("RQ_Resource"));
        if (g.QR)
            g.RR = g.QR->open();
    }
    if (!g.RR) {
        *error = QStringLiteral("no resource list");
        return false;
    }
    if (const DbStatus st = g.RR->requery(); !st) {
        *error = st.message;
        return false;
    }
    g.Nb_Res = g.RR->recordCount();
    if (g.Nb_Res <= 0) {
        EraseResource();
        return true;
    }
    g.RR->moveFirst();
    if (g.r > 0)
        g.RR->move(g.r);
    const int nameField = g.RR->fieldIndex(QStringLiteral("Resource"));
    const int colorField = g.RR->fieldIndex(QStringLiteral("Color"));
    for (int i = 0; i < std::min<int>(g.Nam_Nb, Res_Lib.size()); ++i) {
        BoardLabel &l = Res_Lib[i];
        if (g.r < 0 || g.RR->eof()) {
            l.Caption.clear();
            l.BackColor = ResourceBlue;
            continue;
        }
        const QVariant name = g.RR->value(nameField);
        const QVariant color = g.RR->value(colorField);
        const int c = color.toInt();
        if (!name.isValid() || !color.isValid() || c < 0 || c > 5) {
            *error = QStringLiteral("resource row without a name or a category");
            return false;
        }
        l.Caption = name.toString();
        l.BackColor = Opt.Category_Color.value(c);
        l.ForeColor =
            BoardOptions::textColor(OptionId::Resource_ColorLibelle, Opt.Category_TextFlags, c);
        g.RR->moveNext();
    }
    const int max = g.Nb_Res <= g.Nam_Nb ? 0 : g.Nb_Res - g.Nam_Nb;
    {
        const QSignalBlocker block(VScroll);
        VScroll->setMaximum(max);
    }
    updateBoard();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Booking labels

void Board::EraseReservation() {
    Lab.resize(1);
    Lab[0].Visible = false;
    Lab[0].Tag.clear();
    Lab[0].TagStart = Lab[0].TagEnd = QDate();
    Lab[0].Caption.clear();
    Lab[0].ToolTipText.clear();
    g.Nb_Lab = 0;
    zCounter = 0;
    updateBoard();
}

void Board::drawFailed() {
    msgBox(241, g.Id_Lg, MsgIcon::Critical);
    msgBox(351, g.Id_Lg, MsgIcon::Critical);
    updateBoard();
}

void Board::Dessiner_Ecran() {
    g.Flg_Dessin = true;
    RefreshScreen->stop();
    QCoreApplication::processEvents();

    Opt = boardOptions(g);
    if (g.D != g.D_Old) {
        g.D_Old = g.D;
        Dessin_JourMoisGrid();
    }
    QString error;
    if (g.r != g.R_Old) {
        g.R_Old = g.r;
        if (!drawResourceRows(&error)) {
            drawFailed();
            return;
        }
    }
    if (!drawBookings(&error)) {
        drawFailed();
        return;
    }
    g.Flg_Dessin = false;
    // An interval of no seconds leaves the timer off, as a timer of no interval never ticks.
    const int interval = refreshTimerInterval(Opt.Param_NbSecond);
    if (flagOn(OptionId::Reservation_RefreshScreen, Opt.Param_RefreshScreen) && interval > 0) {
        RefreshScreen->setInterval(interval);
        RefreshScreen->start();
    }
}

bool Board::drawBookings(QString *error) {
    EraseReservation();

    BoardLabel &lab0 = Lab[0];
    lab0.Height = g.Lab_E;
    lab0.Alignment = 1;
    const bool border = flagOn(OptionId::Remember_BookingBorder, Opt.Param_BookingBorder);
    lab0.BorderStyle = border ? 1 : 0;
    lab0.Appearance = border ? 1 : 0;

    g.DD = g.FirstDate.addDays(g.D);
    g.DF = g.DD.addDays(g.Jour_Nb - 1);

    if (!g.QD) {
        *error = QStringLiteral("no booking query");
        return false;
    }
    const int rows = std::min<int>(g.Nam_Nb, Res_Lib.size());
    if (rows > 40) {
        *error = QStringLiteral("more than 40 visible rows");
        return false;
    }
    QStringList captions;
    captions.reserve(rows);
    g.QD->setParameter(0, g.DD);
    g.QD->setParameter(1, g.DF);
    for (int i = 0; i < 40; ++i) {
        const QString name = i < rows ? Res_Lib[i].Caption : QString();
        if (i < rows)
            captions.append(name);
        g.QD->setParameter(i + 2, name);
    }
    DbStatus status;
    g.RS = g.QD->open(&status);
    g.RS_Open = true;
    if (!g.RS) {
        *error = status.message;
        return false;
    }

    // The rows of this drawing, even if a message box of a report lets another drawing run.
    const RecordsetPtr rs = g.RS;
    const int fResource = rs->fieldIndex(QStringLiteral("Resource"));
    const int fCouleur = rs->fieldIndex(QStringLiteral("Couleur"));
    const int fNom = rs->fieldIndex(QStringLiteral("Nom"));
    const int fSplit = rs->fieldIndex(QStringLiteral("Split"));
    const int fGroupNb = rs->fieldIndex(QStringLiteral("GroupNb"));
    const int fDeb = rs->fieldIndex(QStringLiteral("Date_deb"));
    const int fFin = rs->fieldIndex(QStringLiteral("Date_fin"));

    BoardWindow window{g.DD, g.DF, Grid_Left, Grid_Top, g.PasH, g.PasV, g.Lab_E};
    g.I_L = -1;
    Lab.reserve(rs->recordCount());
    int index = -1;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        g.I_L = ++index;
        if (index > 0)
            Lab.append(Lab[0]);
        Lab[index].Visible = false;

        BookingRow row;
        row.Resource = rs->value(fResource).toString();
        const QVariant couleur = rs->value(fCouleur);
        const QVariant deb = rs->value(fDeb);
        const QVariant fin = rs->value(fFin);
        row.Couleur = couleur.toInt();
        if (!couleur.isValid() || row.Couleur < 0 || row.Couleur > 5) {
            *error = QStringLiteral("booking colour out of range");
            return false;
        }
        if (!deb.isValid() || !fin.isValid() || !deb.toDate().isValid() ||
            !fin.toDate().isValid()) {
            *error = QStringLiteral("booking without its dates");
            return false;
        }
        row.Nom = rs->value(fNom).toString();
        row.Split = rs->value(fSplit).toString();
        row.GroupNb = rs->value(fGroupNb).toInt();
        row.Date_deb = deb.toDate();
        row.Date_fin = fin.toDate();

        const LabelPlacement p = placeBooking(row, captions, window);
        if (p.resourceMissing)
            reportBookingError(row, 1, captions.value(0));
        g.Flg_D = p.Flg_D;
        g.Flg_F = p.Flg_F;
        g.DD_L = p.tagStart;
        g.DF_L = p.tagEnd;
        if (p.endCorrected)
            reportBookingError(row, 2, QString());
        while (Lab.size() <= index) // a drawing run from a report's message box left fewer
            Lab.append(Lab[0]);
        g.I_L = index;
        BoardLabel &l = Lab[index];
        l.Top = p.Top;
        l.BackColor = Opt.Booking_Color.value(row.Couleur);
        l.ForeColor = BoardOptions::textColor(OptionId::Reservation_ForeColor,
                                              Opt.Booking_TextFlags, row.Couleur);
        l.Caption = l.ToolTipText = p.text;
        const QString fmt = SystemInfo::current().regional().shortDateFormat;
        l.TagStart = p.tagStart;
        l.TagEnd = p.tagEnd;
        l.Tag =
            p.tagStart.toString(fmt) + QLatin1Char('*') + p.tagEnd.toString(fmt) + QLatin1Char('*');
        g.DD_L = p.shownStart;
        g.DF_L = p.shownEnd;
        l.Left = p.Left;
        l.Width = p.Width;
        l.Visible = true;
        l.ZOrder = ++zCounter;
        if (index > 0)
            markOverlaps(Lab, index, g.DD, g.DF, zCounter);
    }
    g.I_L = index;
    g.Nb_Lab = index + 1;
    updateBoard();
    return true;
}

void Board::reportBookingError(const BookingRow &row, int kind, const QString &replacement) {
    const QString fmt = SystemInfo::current().regional().shortDateFormat;
    const QString replaced = kind == 1 ? replacement : g.DF_L.toString(fmt);
    const QString message = bookingErrorMessage(
        row, kind == 1 ? BookingErrorKind::ResourceNotShown : BookingErrorKind::EndNotAfterStart,
        replaced, g.Id_Lg, fmt);
    msgText(bookingErrorBoxText(message, g.Id_Lg), MsgIcon::Critical);
    if (!appendToFile(notesFilePath(), notesBlock(message, qdl::today(), fmt)) &&
        !notesFailureReported) {
        // The plan is sound; only the notes cannot be kept. Say so once and go on drawing.
        notesFailureReported = true;
        msgBox(880, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, notesFilePath());
    }
}

// ---------------------------------------------------------------------------------------------
// Scrolling and refresh

void Board::Redraw_Screen(const QString &mode) {
    if (!g.DB_Open) {
        Dessin_JourMoisGrid();
        return;
    }
    if (availabilityShown && availabilityShown()) {
        if (drawAvailable)
            drawAvailable();
        return;
    }
    if (mode.contains(QLatin1Char('D')))
        g.D_Old = -1;
    if (mode.contains(QLatin1Char('R')))
        g.R_Old = -1;
    Dessiner_Ecran();
}

void Board::HScroll_Change() {
    RefreshScreen->stop();
    g.D = HScroll->value();
    Redraw_Screen(QStringLiteral("D"));
}

void Board::VScroll_Change() {
    if (!g.DB_Open || (availabilityShown && availabilityShown()))
        return;
    RefreshScreen->stop();
    g.r = VScroll->value();
    if (g.r >= 0)
        Redraw_Screen(QStringLiteral("R"));
}

void Board::RefreshScreen_Timer() {
    if (QApplication::activeWindow() != window())
        return;
    if (g.Flg_Dessin || !g.DB_Open)
        return;
    if (!flagOn(OptionId::Reservation_RefreshScreen, g.Param_RefreshScreen))
        return;
    if (availabilityShown && availabilityShown()) {
        if (drawAvailable)
            drawAvailable();
    } else {
        Dessiner_Ecran();
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

// Fills in strips of a few dozen pixel rows: the raster engine hands taller fills to worker
// threads, whose start and wait cost more than the fill itself for the board's sizes.
static void fillInStrips(QPainter &p, const QRectF &r, const QBrush &brush) {
    constexpr double strip = 48;
    for (double top = r.top(); top < r.bottom(); top += strip)
        p.fillRect(QRectF(r.left(), top, r.width(), std::min(strip, r.bottom() - top)), brush);
}

void Board::paintEvent(QPaintEvent *) {
    QPainter p(this);
    fillInStrips(p, rect(), palette().window());

    const QRectF grid = rectOf(Grid_Left, Grid_Top, Grid_Right - Grid_Left, Grid_Bottom - Grid_Top);
    const auto shape = [&](const BoardShape &s) {
        if (!s.Visible)
            return;
        const QRectF r = rectOf(s.Left, s.Top, s.Width, s.Height).intersected(grid);
        if (s.Hatched)
            fillInStrips(p, r, QBrush(Qt::black, Qt::FDiagPattern));
        else
            fillInStrips(p, r, winColor(s.BackColor));
    };
    // The bands, the lowest first: each band lies under the ones placed before it, so period 3
    // is the lowest and period 1 lies on the others.
    for (auto s = Period.rbegin(); s != Period.rend(); ++s)
        shape(*s);
    for (int i = int(WkEnd.size()) - 1; i >= 0; --i)
        shape(WkEnd[i]);
    shape(HachPast);
    shape(Event2);
    shape(Event1);

    const auto line = [&](const BoardLine &l) {
        if (!l.Visible)
            return;
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        pen.setStyle(l.BorderStyle == 3 ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(QPointF(px(l.X1), px(l.Y1)), QPointF(px(l.X2), px(l.Y2)));
    };
    for (const BoardLine &l : Line_H)
        line(l);
    const bool linesInFront = Opt.Grid_Plane == QLatin1String("F");
    if (!linesInFront)
        for (const BoardLine &l : Line_V)
            line(l);

    // One font per size, set only when it changes.
    QFont font(QStringLiteral("Arial"));
    double fontSize = -1;
    const auto label = [&](const BoardLabel &l) {
        if (!l.Visible)
            return;
        const QRectF r = rectOf(l.Left, l.Top, l.Width, l.Height);
        p.fillRect(r, winColor(l.BackColor));
        if (l.BorderStyle == 1) {
            QPen pen(l.Appearance == 1 ? QColor(96, 96, 96) : Qt::black);
            pen.setCosmetic(true);
            p.setPen(pen);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (l.Caption.isEmpty())
            return;
        const double size = l.FontSize > 0 ? l.FontSize : 8.25;
        if (size != fontSize) {
            fontSize = size;
            font.setPointSizeF(size);
            p.setFont(font);
        }
        p.setPen(winColor(l.ForeColor));
        int align = Qt::AlignTop;
        align |= l.Alignment == 1 ? Qt::AlignRight
                                  : (l.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        // drawText keeps the text inside the label's rectangle.
        if (l.Caption.contains(QLatin1Char('\r'))) {
            QString text = l.Caption;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            p.drawText(r.adjusted(1, 0, -1, 0), align, text);
        } else {
            p.drawText(r.adjusted(1, 0, -1, 0), align | Qt::TextSingleLine, l.Caption);
        }
    };
    for (const BoardLabel &l : Mois)
        label(l);
    for (const BoardLabel &l : Jour)
        label(l);

    // The bookings, in their order to the front.
    QList<int> order(Lab.size());
    for (int i = 0; i < Lab.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return Lab[a].ZOrder < Lab[b].ZOrder; });
    for (int i : order)
        label(Lab[i]);

    for (const BoardLabel &l : Res_Lib)
        label(l);
    if (linesInFront)
        for (const BoardLine &l : Line_V)
            line(l);
    label(Lbl_PrintDate);
    line(MonthLine);
    line(ResourceLine);
    label(Repere);
    if (Rectangle.Visible) {
        // The outline lies on the grid's own outer pixels, so that its right and bottom edges
        // stay clear of the scroll bars placed against the grid.
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        p.setPen(pen);
        const int left = qRound(px(Rectangle.Left));
        const int top = qRound(px(Rectangle.Top));
        const int right = qRound(px(Rectangle.Left + Rectangle.Width)) - 1;
        const int bottom = qRound(px(Rectangle.Top + Rectangle.Height)) - 1;
        p.drawLine(left, top, right, top);
        p.drawLine(right, top, right, bottom);
        p.drawLine(left, bottom, right, bottom);
        p.drawLine(left, top, left, bottom);
    }
}

bool Board::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const QPointF pos = help->pos();
        const int x = qRound(pos.x() * 15), y = qRound(pos.y() * 15);
        int best = -1;
        for (int i = 0; i < Lab.size(); ++i) {
            const BoardLabel &l = Lab[i];
            if (l.Visible && x >= l.Left && x < l.Left + l.Width && y >= l.Top &&
                y < l.Top + l.Height && (best < 0 || l.ZOrder >= Lab[best].ZOrder))
                best = i;
        }
        if (best >= 0 && !Lab[best].ToolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), Lab[best].ToolTipText, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------
// Mouse on the resource rows

namespace {
int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
} // namespace

void Board::mousePressEvent(QMouseEvent *e) {
    const int x = qRound(e->position().x() * 15), y = qRound(e->position().y() * 15);
    pressedResLib = -1;
    for (int i = 0; i < std::min<int>(g.Nam_Nb, Res_Lib.size()); ++i) {
        const BoardLabel &l = Res_Lib[i];
        if (l.Visible && x >= l.Left && x < l.Left + l.Width && y >= l.Top &&
            y < l.Top + l.Height) {
            pressedResLib = i;
            if (resLibMouseDown)
                resLibMouseDown(i, buttonCode(e->button()), x - l.Left, y - l.Top);
            return;
        }
    }
    QWidget::mousePressEvent(e);
}

void Board::mouseReleaseEvent(QMouseEvent *e) {
    // The label that took the press gets its release, wherever the pointer is then.
    const int i = std::exchange(pressedResLib, -1);
    if (i >= 0 && i < Res_Lib.size()) {
        const int x = qRound(e->position().x() * 15), y = qRound(e->position().y() * 15);
        if (resLibMouseUp)
            resLibMouseUp(i, buttonCode(e->button()), x - Res_Lib[i].Left, y - Res_Lib[i].Top);
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

} // namespace qdl
