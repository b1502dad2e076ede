#include "gui/board/Board.h"

#include "core/board/BoardDrawing.h"
#include "core/platform/Clock.h"
#include "core/platform/SystemInfo.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionsReader.h"
#include "core/settings/ScreenDefinition.h"
#include "core/strings/MsgBox.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/ScreenFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace qdl {

namespace {

constexpr int DayLineColor = 192; // dark red
constexpr int InfoMargin = 3;     // pixels between the statistics box's edge and its text

QRectF rectOf(int left, int top, int width, int height) {
    return QRectF(Board::px(left), Board::px(top), Board::px(width), Board::px(height));
}

QRectF rectOf(const BoardLabel &l) {
    return rectOf(l.Left, l.Top, l.Width, l.Height);
}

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

// The board's small font, made smaller where the statistics box's nine lines would not fit its
// fixed height.
QFont infoFont(int boxHeightTwips) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    const int room = qRound(Board::px(boxHeightTwips)) - 2 * InfoMargin;
    for (int pixels = QFontInfo(font).pixelSize(); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (9 * QFontMetrics(font).lineSpacing() <= room)
            break;
    }
    return font;
}

// The outline of the dragged booking, over every other control of the board, the scroll bars
// included; the mouse passes through it to the board.
class CarrierOutline : public QWidget {
public:
    explicit CarrierOutline(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("LabDragDrop"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    QColor color;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(QPen(color, 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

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

Board::Board(Global_State &g, QWidget *parent) : QWidget(parent), g(g), drag_(model) {
    setObjectName(QStringLiteral("Board"));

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

    drag_.dragOver = [this](ControlRef c, TwipPoint local, DragState state) {
        Q_EMIT draggedOver(c, local, state);
    };
    drag_.dragDrop = [this](ControlRef c, TwipPoint local) { dispatchDrop(c, local); };
    carrier_ = new CarrierOutline(this);
    model.windowWidth = width() * 15;
    model.windowHeight = height() * 15;
}

// ---------------------------------------------------------------------------------------------
// Frame

void Board::ReadScreenFrame() {
    // An unknown font class keeps the previous geometry.
    readScreenLayout(g.Ecran_F, g.Ecran_H, model.Frame);
}

void Board::Draw_Planning_Frame() {
    // The first build measures the screen the program starts on (a hidden load of the screen
    // window); a rebuild removes the booking labels with the other elements.
    if (!g.RedrawFrame)
        measureScreen(g);
    ReadScreenFrame();
    ScreenFrame frame = model.Frame;
    applyScreenDrawing(readScreenDrawing(g.PathIni), frame);
    g.ChosenSizes = {frame.PasH, frame.PasV, frame.Nam_Nb, frame.Nam_W, frame.Jour_Nb, frame.Lab_E};
    // On a screen too small for them the board takes sizes that fit; the chosen ones stay in the
    // options file for a screen that holds them.
    const QSize room = roomOnScreen();
    fitScreenFrame(frame, (room.width() - 1) * 15, (room.height() - 1) * 15);
    model.buildFrame(frame);
    g.Nb_Lab = 0;

    g.PasH = frame.PasH;
    g.PasV = frame.PasV;
    g.Nam_Nb = frame.Nam_Nb;
    g.Nam_W = frame.Nam_W;
    g.Jour_Nb = frame.Jour_Nb;
    g.Lab_E = frame.Lab_E;

    const auto place = [](QWidget *w, const TwipRect &r) {
        w->setGeometry(qRound(px(r.Left)), qRound(px(r.Top)), std::max(1, qRound(px(r.Width))),
                       std::max(1, qRound(px(r.Height))));
    };
    place(Today, model.Today);
    place(HScroll, model.HScroll);
    place(VScroll, model.VScroll);

    // The window may be smaller than the board: the board is then cut at the window's edge.
    updateGeometry();
    updateBoard();
}

QSize Board::sizeHint() const {
    const FrameExtent extent = frameExtent(model.Frame);
    return QSize(qCeil(px(extent.Width)) + 1, qCeil(px(extent.Height)) + 1);
}

QSize Board::roomOnScreen() const {
    // The main window the screen layouts are designed for fills the free area's width
    // (maximised, without side borders); down the screen its title bar, its bottom border and
    // its menus take their share.
    const QSize free = SystemInfo::current().screen().freeArea();
    const QWidget &top = *window();
    const QMargins frame = windowFrameMargins(top);
    int taken = frame.top() + frame.bottom();
    if (const auto *main = qobject_cast<const QMainWindow *>(&top); main && main->menuWidget())
        taken += main->menuWidget()->sizeHint().height();
    return {free.width(), free.height() - taken};
}

// ---------------------------------------------------------------------------------------------
// Header rows, bands and resource rows

void Board::forgetAnotherPlan() {
    if (drawnFrom_.lock() == g.Cnt_DB)
        return;
    model.forgetThePlan();
    drawnFrom_ = g.Cnt_DB;
}

DbStatus Board::drawHeaders() {
    forgetAnotherPlan();
    Opt = boardOptions(g);
    const DbStatus st = drawHeaderRows(g, model, Opt, qdl::today());
    if (st.error == DbError::Busy)
        g.D_Old = -1;
    updateBoard();
    return st;
}

void Board::Dessin_JourMoisGrid() {
    (void)drawHeaders();
}

void Board::RestoreDayColor() {
    Opt = boardOptions(g);
    restoreDayColors(model, Opt);
    updateBoard();
}

void Board::EraseResource() {
    eraseResourceRows(model);
    updateBoard();
}

DbStatus Board::Dessin_Resource() {
    forgetAnotherPlan();
    DbStatus drawn = fillResourceRows(g, model, Opt, rowsFor_);
    if (drawn && rowsFor_ == RowsFor::Board)
        barShowsFirstRow();
    updateBoard();
    return drawn;
}

void Board::barShowsFirstRow() {
    // Without resources the scroll bar keeps its range.
    const int last = g.Nb_Res > 0 ? lastFirstRow(g.Nb_Res, g.Nam_Nb) : VScroll->maximum();
    const QSignalBlocker quiet(VScroll);
    VScroll->setRange(0, std::max(last, g.r));
    VScroll->setValue(g.r);
}

// ---------------------------------------------------------------------------------------------
// Booking labels

void Board::EraseReservation() {
    model.eraseBookings();
    g.Nb_Lab = 0;
    updateBoard();
}

void Board::drawFailed() {
    msgBox(241, g.Id_Lg, MsgIcon::Critical);
    msgBox(351, g.Id_Lg, MsgIcon::Critical);
    updateBoard();
}

void Board::Dessiner_Ecran(DrawingFor who) {
    g.Flg_Dessin = true;
    RefreshScreen->stop();
    QCoreApplication::processEvents();

    Opt = boardOptions(g);
    forgetAnotherPlan();
    drawingRead_ = false;
    // The first read refused because another station holds the plan ends the reading (each
    // further read would wait as long); what was not read is read again by the next drawing.
    DbStatus refused;
    const auto heldElsewhere = [&refused](const DbStatus &st) {
        if (st.error != DbError::Busy)
            return false;
        refused = st;
        return true;
    };
    if (g.D != g.D_Old) {
        g.D_Old = g.D;
        // The marks of a plan that cannot be read for another reason show the standard colours.
        (void)heldElsewhere(drawHeaders());
    }
    if (refused.ok() && g.r != g.R_Old) {
        g.R_Old = g.r;
        if (const DbStatus st = Dessin_Resource(); !st) {
            if (!heldElsewhere(st)) {
                drawFailed();
                return;
            }
            g.R_Old = -1;
        } else {
            g.R_Old = g.r; // the rows may have come back within the resources left
        }
    }
    if (refused.ok()) {
        if (const DbStatus st = fillBookingLabels(g, model, Opt, notesFailureSaid_);
            !st && !heldElsewhere(st)) {
            updateBoard();
            drawFailed();
            return;
        }
    }
    if (!refused.ok()) {
        keepOnlyTheWindow(g, model, Opt);
        if (model.namesFrom != g.r)
            g.R_Old = -1;
    }
    drawingRead_ = refused.ok();
    updateBoard();
    if (!refused.ok() && who == DrawingFor::User)
        msgBoxRefusedRead(g.Id_Lg, refused);
    g.Flg_Dessin = false;
    // An interval of no seconds leaves the timer off, as a timer of no interval never ticks.
    const int interval = refreshTimerInterval(Opt.Param_NbSecond);
    if (flagOn(OptionId::Reservation_RefreshScreen, Opt.Param_RefreshScreen) && interval > 0) {
        RefreshScreen->setInterval(interval);
        RefreshScreen->start();
    }
}

// ---------------------------------------------------------------------------------------------
// Scrolling and refresh

void Board::Redraw_Screen(const QString &mode, DrawingFor who) {
    if (!g.DB_Open) {
        Dessin_JourMoisGrid();
        return;
    }
    // The rows asked for are drawn again in either view: the frame may have been laid out anew,
    // its headers empty, or the options may have changed the day names and the bands.
    if (mode.contains(QLatin1Char('D')))
        g.D_Old = -1;
    if (mode.contains(QLatin1Char('R')))
        g.R_Old = -1;
    if (showsAvailability()) {
        if (drawAvailable)
            drawAvailable();
        return;
    }
    Dessiner_Ecran(who);
}

void Board::HScroll_Change() {
    RefreshScreen->stop();
    g.D = HScroll->value();
    Redraw_Screen(QStringLiteral("D"));
}

void Board::VScroll_Change() {
    if (!g.DB_Open || showsAvailability())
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
    if (!refreshesByTimer(g))
        return;
    if (showsAvailability()) {
        if (drawAvailable)
            drawAvailable();
        return;
    }
    // The resource rows are drawn again when the plan's resources changed since they were
    // drawn (another station renamed, added, deleted, moved or recategorised one), so that the
    // bookings are drawn on the rows the plan holds. A plan held at another station keeps the
    // board as it is, for a later tick to read; a list that cannot be read for another reason
    // is read by the drawing, which says why.
    const DbRead<bool> changed = resourcesChangedSinceDrawn(g, model);
    if (changed.busy())
        return;
    if (!changed.ok() || changed.value)
        g.R_Old = -1;
    Dessiner_Ecran(DrawingFor::Nobody);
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

    const QRectF grid = rectOf(model.Grid_Left, model.Grid_Top, model.Grid_Right - model.Grid_Left,
                               model.Grid_Bottom - model.Grid_Top);
    const auto shape = [&](const BoardShape &s) {
        if (!s.Visible)
            return;
        const QRectF r = rectOf(s.Left, s.Top, s.Width, s.Height).intersected(grid);
        if (s.Hatched)
            fillInStrips(p, r, QBrush(Qt::black, Qt::FDiagPattern));
        else
            fillInStrips(p, r, windowsColor(s.BackColor));
    };
    // The bands, the lowest first: each band lies under the ones placed before it, so period 3
    // is the lowest and period 1 lies on the others.
    for (auto s = model.Period.rbegin(); s != model.Period.rend(); ++s)
        shape(*s);
    for (int i = int(model.WkEnd.size()) - 1; i >= 0; --i)
        shape(model.WkEnd[i]);
    shape(model.HachPast);
    shape(model.Event2);
    shape(model.Event1);

    const auto line = [&](const BoardLine &l) {
        if (!l.Visible)
            return;
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        pen.setStyle(l.BorderStyle == 3 ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(QPointF(px(l.X1), px(l.Y1)), QPointF(px(l.X2), px(l.Y2)));
    };
    for (const BoardLine &l : model.Line_H)
        line(l);
    const bool linesInFront = Opt.Grid_Plane == QLatin1String("F");
    if (!linesInFront)
        for (const BoardLine &l : model.Line_V)
            line(l);

    // One font per size, set only when it changes.
    QFont font(QStringLiteral("Arial"));
    double fontSize = -1;
    const auto label = [&](const BoardLabel &l) {
        if (!l.Visible)
            return;
        const QRectF r = rectOf(l);
        p.fillRect(r, windowsColor(l.BackColor));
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
        p.setPen(windowsColor(l.ForeColor));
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
    for (const BoardLabel &l : model.Mois)
        label(l);
    for (const BoardLabel &l : model.Jour)
        label(l);

    // The bookings, in their order to the front.
    QList<int> order(model.Lab.size());
    for (int i = 0; i < model.Lab.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return model.Lab[a].ZOrder < model.Lab[b].ZOrder; });
    for (int i : order)
        label(model.Lab[i]);

    for (const BoardLabel &l : model.Res_Lib)
        label(l);
    if (linesInFront)
        for (const BoardLine &l : model.Line_V)
            line(l);
    label(model.Lbl_PrintDate);
    line(model.MonthLine);
    line(model.ResourceLine);
    label(model.Repere);
    if (model.Rectangle.Visible) {
        // The outline lies on the grid's own outer pixels, so that its right and bottom edges
        // stay clear of the scroll bars placed against the grid.
        const BoardShape &o = model.Rectangle;
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        p.setPen(pen);
        const int left = qRound(px(o.Left));
        const int top = qRound(px(o.Top));
        const int right = qRound(px(o.Left + o.Width)) - 1;
        const int bottom = qRound(px(o.Top + o.Height)) - 1;
        p.drawLine(left, top, right, top);
        p.drawLine(right, top, right, bottom);
        p.drawLine(left, bottom, right, bottom);
        p.drawLine(left, top, left, bottom);
    }

    // The marks of a press, in front of everything: the free gap, the day line and the day's
    // statistics.
    label(model.Trou);
    if (model.DayLine.Visible) {
        const BoardLine &l = model.DayLine;
        p.fillRect(QRectF(px(l.X1) - 1, px(l.Y1), 2, px(l.Y2 - l.Y1)), windowsColor(DayLineColor));
    }
    if (model.InfoJour.Visible) {
        const BoardLabel &box = model.InfoJour;
        const QRectF r = rectOf(box);
        p.fillRect(r, windowsColor(box.BackColor));
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        QString text = box.Caption;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.setFont(infoFont(box.Height));
        p.setPen(windowsColor(box.ForeColor));
        p.drawText(r.adjusted(InfoMargin, InfoMargin, -InfoMargin, -InfoMargin),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
}

bool Board::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const int i = labelIndexAt(model.Lab, twipsAt(help->pos()));
        if (i >= 0 && !model.Lab[i].ToolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), model.Lab[i].ToolTipText, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void Board::resizeEvent(QResizeEvent *e) {
    model.windowWidth = width() * 15;
    model.windowHeight = height() * 15;
    QWidget::resizeEvent(e);
}

void Board::hideEvent(QHideEvent *e) {
    cancelDrag();
    QWidget::hideEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Mouse

TwipPoint Board::twipsAt(const QPointF &position) {
    return {wholeTwips(position.x() * 15), wholeTwips(position.y() * 15)};
}

ControlRef Board::controlAt(const QPointF &position) const {
    return model.controlAt(twipsAt(position));
}

void Board::mousePressEvent(QMouseEvent *e) {
    if (drag_.active()) {
        if (e->buttons() & Qt::LeftButton)
            return;   // the drag holds the mouse until its button is released
        cancelDrag(); // its release went elsewhere
    }
    const QPointF pos = e->position();
    const ControlRef c = controlAt(pos);
    pressed_ = c;
    const int button = buttonCode(e->button());
    const TwipRect r = model.controlRect(c);
    const double x = pos.x() * 15 - r.Left, y = pos.y() * 15 - r.Top;
    const auto run = [](const auto &handler, auto... args) {
        if (!handler)
            return false;
        handler(args...);
        return true;
    };
    bool taken = false;
    switch (c.kind) {
    case BoardControl::Res_Lib:
        taken = run(handlers.Res_Lib_MouseDown, c.index, button, x, y);
        break;
    case BoardControl::Jour:
        taken = run(handlers.Jour_MouseDown, c.index, button, x, y);
        break;
    case BoardControl::Lab:
        taken = run(handlers.Lab_MouseDown, c.index, button, x, y);
        break;
    case BoardControl::Form:
        taken = run(handlers.Form_MouseDown, button, x, y);
        break;
    case BoardControl::Mois:
        taken = bool(handlers.Mois_Click); // its click comes with the release
        break;
    default:
        break;
    }
    if (!taken)
        QWidget::mousePressEvent(e);
}

void Board::mouseMoveEvent(QMouseEvent *e) {
    if (!drag_.active()) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    drag_.move(twipsAt(e->position()));
    updateCarrier();
}

void Board::mouseReleaseEvent(QMouseEvent *e) {
    const QPointF pos = e->position();
    if (drag_.active()) {
        if (e->button() == Qt::LeftButton) {
            drag_.release(twipsAt(pos));
            updateCarrier();
            Q_EMIT dragEnded();
        }
        return;
    }
    // The control that took the press gets its release, wherever the pointer is then.
    const ControlRef c = std::exchange(pressed_, ControlRef{});
    const int button = buttonCode(e->button());
    const TwipRect r = model.controlRect(c);
    const double x = pos.x() * 15 - r.Left, y = pos.y() * 15 - r.Top;
    switch (c.kind) {
    case BoardControl::Res_Lib:
        if (handlers.Res_Lib_MouseUp)
            return handlers.Res_Lib_MouseUp(c.index, button, x, y);
        break;
    case BoardControl::Jour:
        if (handlers.Jour_MouseUp)
            return handlers.Jour_MouseUp(c.index, button, x, y);
        break;
    case BoardControl::Form:
        if (handlers.Form_MouseUp)
            return handlers.Form_MouseUp(button, x, y);
        break;
    case BoardControl::Mois:
        if (handlers.Mois_Click) {
            if (e->button() == Qt::LeftButton && controlAt(pos) == c)
                handlers.Mois_Click(c.index);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Drag of a booking

void Board::beginDrag(int index, TwipPoint pointer) {
    if (index < 0 || index >= model.Lab.size())
        return;
    pressed_ = {}; // the drag takes the release
    model.takeCarrier(index);
    drag_.begin(pointer);
    updateCarrier();
}

void Board::cancelDrag() {
    if (!drag_.active())
        return;
    drag_.cancel();
    updateCarrier();
    Q_EMIT dragEnded();
}

void Board::updateCarrier() {
    auto *outline = static_cast<CarrierOutline *>(carrier_);
    if (!drag_.active()) {
        outline->hide();
        return;
    }
    outline->color = windowsColor(model.LabDragDrop.BackColor);
    outline->setGeometry(rectOf(model.LabDragDrop).toRect());
    outline->show();
    outline->raise();
}

void Board::dispatchDrop(ControlRef c, TwipPoint local) {
    Q_EMIT dropped(c, local); // the automatic scrolling stops its timers first
    const double x = local.x, y = local.y;
    switch (c.kind) {
    case BoardControl::Lab:
        if (handlers.Lab_DragDrop)
            handlers.Lab_DragDrop(c.index, x, y);
        break;
    case BoardControl::Jour:
        if (handlers.Jour_DragDrop)
            handlers.Jour_DragDrop(c.index, x, y);
        break;
    case BoardControl::Mois:
        if (handlers.Mois_DragDrop)
            handlers.Mois_DragDrop(c.index, x, y);
        break;
    case BoardControl::HScroll:
        if (handlers.HScroll_DragDrop)
            handlers.HScroll_DragDrop(x, y);
        break;
    case BoardControl::Form:
        if (handlers.Form_DragDrop)
            handlers.Form_DragDrop(x, y);
        break;
    default:
        break;
    }
}

} // namespace qdl
