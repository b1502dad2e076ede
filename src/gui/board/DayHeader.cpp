#include "gui/board/DayHeader.h"

#include "core/board/DayColors.h"
#include "core/board/DayStatistics.h"
#include "core/strings/MsgBox.h"
#include "gui/board/Board.h"
#include "gui/board/BoardHitTest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

namespace qdl {

namespace {
QRect pixels(const TwipRect &r) {
    return QRect(qRound(r.Left / 15.0), qRound(r.Top / 15.0), qRound(r.Width / 15.0),
                 qRound(r.Height / 15.0));
}
} // namespace

DayHeader::DayHeader(Global_State &state, Board &board) : QObject(&board), g(state), board_(board) {
    setObjectName(QStringLiteral("DayHeader"));
    InfoJour = new QPlainTextEdit(&board);
    InfoJour->setObjectName(QStringLiteral("InfoJour"));
    InfoJour->setReadOnly(true);
    InfoJour->setFocusPolicy(Qt::NoFocus);
    InfoJour->setLineWrapMode(QPlainTextEdit::NoWrap);
    InfoJour->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoJour->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white = InfoJour->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    InfoJour->setPalette(white);
    // The board's own small font, made smaller on a screen where the box's nine lines would
    // not fit its fixed size.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    const int margin = 2;
    InfoJour->setFrameShape(QFrame::Box);
    const int room = qRound(1905 / 15.0) - 2 * (margin + InfoJour->frameWidth());
    for (int pixels = QFontInfo(font).pixelSize(); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (9 * QFontMetrics(font).lineSpacing() <= room)
            break;
    }
    InfoJour->setFont(font);
    InfoJour->document()->setDocumentMargin(margin);
    InfoJour->hide();

    DayLine = new QFrame(&board);
    DayLine->setObjectName(QStringLiteral("DayLine"));
    DayLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    DayLine->setAutoFillBackground(true);
    QPalette red = DayLine->palette();
    red.setColor(QPalette::Window, Board::winColor(192));
    DayLine->setPalette(red);
    DayLine->hide();

    board.installEventFilter(this);
}

bool DayHeader::eventFilter(QObject *watched, QEvent *event) {
    if (watched != &board_)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        const ControlRef c = boardControlAt(board_, press->position());
        if (c.kind != BoardControl::Jour)
            return false;
        pressed_ = c.index;
        Jour_MouseDown(c.index, press->button());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && pressed_ >= 0) {
        const int index = pressed_;
        pressed_ = -1;
        Jour_MouseUp(index, static_cast<QMouseEvent *>(event)->button());
        return true;
    }
    return false;
}

void DayHeader::Jour_MouseDown(int Index, Qt::MouseButton Button) {
    if (Index < 0 || Index >= board_.Jour.size())
        return;
    const BoardLabel &day = board_.Jour[Index];
    if (Button != Qt::LeftButton) {
        // The colour menu: at an updating station with a plan open.
        if (!g.DB_Open || g.Param_Update == QLatin1String("N"))
            return;
        Flg_DayMenu = true;
        board_.RefreshScreen->stop();
        Jour_Idx = Index;
        Jour_Date = g.FirstDate.addDays(g.D + Index);
        if (showDayMenu)
            showDayMenu();
        board_.RefreshScreen->start();
        Flg_DayMenu = false;
        return;
    }

    // The figures need the open plan; without one the line shows alone.
    std::optional<DayStatistics> figures;
    if (g.DB_Open) {
        Jour_Date = g.FirstDate.addDays(g.D + Index);
        QStringList rows;
        for (int i = 0; i < g.Nam_Nb && i < board_.Res_Lib.size(); ++i)
            rows.append(board_.Res_Lib[i].Caption);
        figures = dayStatistics(g.Cnt_DB, Jour_Date, g.DD, g.DF, rows);
    }
    if (figures && figures->anyBooking) {
        QString text = dayStatisticsText(*figures, g.Id_Lg);
        InfoJour->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        InfoJour->setGeometry(pixels(infoJourRect(day, Index, g.PasH, g.PasV)));
        InfoJour->show();
        InfoJour->raise();
    }
    const BoardLine line = dayLineAt(day, board_.Res_Lib[0].Top, g.PasH, g.PasV, g.Nam_Nb);
    DayLine->setGeometry(qRound(line.X1 / 15.0) - 1, qRound(line.Y1 / 15.0), 2,
                         qRound((line.Y2 - line.Y1) / 15.0));
    DayLine->show();
    DayLine->raise();
}

void DayHeader::Jour_MouseUp(int Index, Qt::MouseButton Button) {
    Q_UNUSED(Index);
    Q_UNUSED(Button);
    DayLine->hide();
    InfoJour->hide();
}

bool DayHeader::D_ChangeColor(int Color) {
    const DbStatus st = storeDayColor(g, Jour_Date, Color);
    if (st)
        return true;
    msgBox(951, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, st.message);
    // The header shows again what the plan holds.
    if (g.DB_Open)
        board_.Dessin_JourMoisGrid();
    else
        board_.RestoreDayColor();
    board_.update();
    return false;
}

void DayHeader::colourClick(int code) {
    if (!D_ChangeColor(code) || Jour_Idx < 0 || Jour_Idx >= board_.Jour.size())
        return;
    BoardLabel &label = board_.Jour[Jour_Idx];
    if (const std::optional<DayColorPair> pair = dayColorPair(code)) {
        label.BackColor = pair->back;
        label.ForeColor = pair->fore;
    } else {
        // The standard colours follow the column: the first pair on even labels.
        label.BackColor = g.Day_BackColor[size_t(Jour_Idx % 2)];
        label.ForeColor = g.Day_ForeColor[size_t(Jour_Idx % 2)];
    }
    board_.update();
}

void DayHeader::D_Standard_Click() {
    colourClick(DayStandard);
}
void DayHeader::D_Red_Click() {
    colourClick(DayRed);
}
void DayHeader::D_Blue_Click() {
    colourClick(DayBlue);
}
void DayHeader::D_Green_Click() {
    colourClick(DayGreen);
}
void DayHeader::D_Yellow_Click() {
    colourClick(DayYellow);
}

} // namespace qdl
