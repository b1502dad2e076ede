/*
 * Sets up a station's board on a fixed first layout, and lets board tests open the plan and show a
 * chosen span of days.
 */
#include "BoardStation.h"

#include <QScrollBar>

namespace qdltest {

using namespace qdl;

std::unique_ptr<Board> firstLayoutBoard(StationFixture &s, QDate origin) {
    return firstLayoutBoard(s, s.g, origin);
}

std::unique_ptr<Board> firstLayoutBoard(StationFixture &s, Global_State &g, QDate origin) {
    s.system.screenFacts.width = 800;
    s.system.screenFacts.largeFonts = true;
    g.PathIni = s.folder.file(QStringLiteral("Quendalimbar.ini"));
    setDefaultOptions(g, origin);
    // Today's index counts the days from origin, and it is negative when today comes before
    // origin.
    g.WanNi = int(origin.daysTo(s.clock.today()));
    g.D = g.WanNi;
    auto board = std::make_unique<Board>(g);
    board->Draw_Planning_Frame();
    return board;
}

BoardStation::BoardStation(QDate origin, QDate today) : StationFixture(today) {
    withPlan(QStringLiteral("board.qdl"), Make::TablesAndViews);
    board = firstLayoutBoard(*this, origin);
}

void BoardStation::open(ConnectMode mode) {
    openPlan(mode);
    board->Dessiner_Ecran();
}

void BoardStation::showWithDaysTo(QDate lastDate) {
    g.LastDate = lastDate;
    g.P_NbJ = int(g.FirstDate.daysTo(g.LastDate));
    // The last scroll position puts lastDate in the last column. For example, 100 days over 40
    // columns gives a maximum of 61.
    board->HScroll->setMaximum(g.P_NbJ - (g.Jour_Nb - 1));
    {
        // Signals are held back while the position is set, and the header rows are drawn
        // explicitly below.
        const QSignalBlocker quiet(board->HScroll);
        board->HScroll->setValue(g.D);
    }
    board->Dessin_JourMoisGrid();
    board->resize(board->sizeHint());
    board->show();
}

} // namespace qdltest
