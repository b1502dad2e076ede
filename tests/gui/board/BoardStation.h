#pragma once
// A station for the board tests: a fixed today, the station's screen (800 pixels, large fonts:
// the first layout, 40 days of 200 twips and 22 rows of 240 twips), a program folder, scripted
// message boxes, the options at their defaults with day 0 at `origin`, and the board with its
// frame built.
#include "BoardPlan.h"
#include "Fixtures.h"
#include "core/state/GlobalState.h"
#include "gui/board/Board.h"

#include <memory>

namespace qdltest {

struct BoardStation {
    FixedToday clock;
    FakeSystem system;
    TempProgramFolder folder;
    ScriptedMessages messages;
    qdl::Global_State g;
    std::unique_ptr<qdl::Board> board;

    BoardStation(QDate origin, QDate today) : clock(today) {
        system.screenFacts.width = 800;
        system.screenFacts.largeFonts = true;
        g.PathIni = folder.file("Quendalimbar.ini");
        setDefaultOptions(g, origin);
        g.WanNi = int(origin.daysTo(today));
        g.D = g.WanNi;
        board = std::make_unique<qdl::Board>(g);
        board->Draw_Planning_Frame();
    }
    // Opens the plan and draws the board from it.
    void open(const BoardPlan &plan, qdl::ConnectMode mode = qdl::ConnectMode::Update) {
        plan.openFor(g, mode);
        board->Dessiner_Ecran();
    }
};

} // namespace qdltest
