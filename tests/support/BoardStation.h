#pragma once
// The board of a station on its first layout, and a station for the board tests made of it.
#include "StationFixture.h"

#include "gui/board/Board.h"

#include <memory>

namespace qdltest {

// The board of the station `s` on the first layout: a screen of 800 pixels with large fonts (40
// days of 200 twips, 22 rows of 240 twips), the options at their defaults with day 0 at
// `origin` and today's day index from the fixture's clock, and the board with its frame built.
std::unique_ptr<qdl::Board> firstLayoutBoard(StationFixture &s, QDate origin);
// The same for the state `g` of another station of `s`'s program folder.
std::unique_ptr<qdl::Board> firstLayoutBoard(StationFixture &s, qdl::Global_State &g, QDate origin);

// A station for the board tests: its board on the first layout and a plan of tables and views
// that the test fills before it opens it.
struct BoardStation : StationFixture {
    BoardStation(QDate origin, QDate today);
    std::unique_ptr<qdl::Board> board;

    // Opens the plan (the station's mode stays as it is) and draws the board from it.
    void open(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    // The board's days up to `lastDate`, its header rows drawn from today's day index on, the
    // board shown at its own size.
    void showWithDaysTo(QDate lastDate);
};

} // namespace qdltest
