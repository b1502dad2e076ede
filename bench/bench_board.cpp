// The board with a large plan: 60 resources and a number of bookings given as
// --bookings=N[,M...] (default 20,000 and 200,000: five and fifty years of bookings that end at
// the same day). Measures the redraw when the visible window moves to other days (with the header
// and resource rows drawn again, and the bookings alone), the same with one paint into a picture,
// the booking query alone (the floor of a redraw), the refresh timer's work when the rooms did
// not change (and its check of the rooms alone), and opening the plan up to its first redraw.
// Each size runs in a process of its own, which reports its peak memory at its end.
#include "BenchPlans.h"
#include "StationFixture.h"
#include "core/board/BoardDrawing.h"
#include "core/plandb/Creation.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/shell/PlanFiles.h"
#include "gui/board/Board.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <sys/resource.h>

using namespace qdl;
using namespace qdlbench;

namespace {

// Bookings a plan holds, about 4,000 a year on 60 resources.
int wantedBookings = 20000;

class WideScreen : public SystemInfo {
public:
    ScreenFacts screen() const override { return {1920, 1080, false}; } // 52 days, 40 rows
};

struct Silent : MessageService {
    MsgAnswer show(const MessageRecord &m) override {
        std::fprintf(stderr, "message %d: %s\n", m.id, qPrintable(m.text));
        return m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override { return {}; }
};

BigPlan &plan() {
    static BigPlan p(wantedBookings);
    return p;
}

// The options a new options file gives, with a schedule period and alarms, and today's day.
void setOptions(Global_State &g) {
    qdltest::setDefaultOptions(g, Origin);
    g.Schedule_Period[0] = QDate(2022, 7, 1);
    g.Schedule_Period[1] = QDate(2022, 8, 31);
    g.Alarm_NbDays = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"),
                      QStringLiteral("5")};
    g.WanNi = int(Origin.daysTo(Today));
}

// The options file of the bench's stations: an updating station.
QString benchIni() {
    const QString ini = QDir(plan().dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
    Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"), ini);
    return ini;
}

// The open sequence up to the first redraw: the plan files' opening (lock record, format check,
// mode request, connection, recordsets and commands), today's window, the first full redraw.
bool openAndDraw(Global_State &g, Board &board, PlanFiles &files) {
    g.PathIni = benchIni();
    setOptions(g);
    g.Param_Update = QStringLiteral("O");
    g.LastCompact = Today; // no weekly compaction in the measure
    g.DF_nom = plan().path;
    board.Draw_Planning_Frame();
    const bool opened = files.Open_DB(g.DF_nom).opened;
    g.r = 0;
    g.D = g.WanNi;
    g.D_Old = g.R_Old = -1;
    board.Dessiner_Ecran();
    return opened;
}

struct Station {
    Global_State g;
    std::unique_ptr<Board> board;
    PlanFiles files{g};
    Station() {
        board = std::make_unique<Board>(g);
        if (!openAndDraw(g, *board, files))
            qFatal("The bench plan does not open");
        board->resize(board->sizeHint());
    }
    ~Station() { files.Close_DB(); }
    // The next window of days: jumps through the five years.
    void nextWindow(int &step) {
        step = (step + 1) % 30;
        g.D = 30 + step * 55;
    }
};

void BM_Redraw_HeadersAndRows(benchmark::State &state) {
    Station s;
    int step = 0, labels = 0;
    for (auto _ : state) {
        s.nextWindow(step);
        s.g.R_Old = -1;
        s.board->Dessiner_Ecran();
        labels += s.g.Nb_Lab;
    }
    state.counters["labels"] = double(labels) / double(state.iterations());
}

void BM_Redraw_BookingsOnly(benchmark::State &state) {
    Station s;
    int step = 0;
    for (auto _ : state) {
        s.nextWindow(step);
        s.g.D_Old = s.g.D; // the header rows are not drawn again
        s.board->Dessiner_Ecran();
    }
}

void BM_Redraw_WithPaint(benchmark::State &state) {
    Station s;
    QImage image(s.board->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        s.nextWindow(step);
        s.g.R_Old = -1;
        s.board->Dessiner_Ecran();
        QPainter p(&image);
        s.board->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}

// The board with its scroll bars and Today button, which a redraw does not repaint.
void BM_PaintWithScrollBars(benchmark::State &state) {
    Station s;
    QImage image(s.board->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        s.board->render(&p);
    }
}

// What a redraw repaints: the board without its scroll bars and Today button.
void BM_PaintOnly(benchmark::State &state) {
    Station s;
    QImage image(s.board->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        s.board->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}

void BM_QueryOnly(benchmark::State &state) {
    Station s;
    int step = 0;
    for (auto _ : state) {
        s.nextWindow(step);
        const QDate dd = s.g.FirstDate.addDays(s.g.D);
        s.g.QD->setParameter(0, dd);
        s.g.QD->setParameter(1, dd.addDays(s.g.Jour_Nb - 1));
        for (int i = 0; i < 40; ++i)
            s.g.QD->setParameter(i + 2, s.board->model.Res_Lib[i].Caption);
        RecordsetPtr rs = s.g.QD->open(nullptr);
        benchmark::DoNotOptimize(rs->recordCount());
    }
}

// The refresh timer's work at a consulting station when the rooms did not change: the plan's
// resource list read and compared with the one the rows were drawn from, then the bookings of
// the same window drawn again; and that comparison alone.
void BM_RefreshTick_SameRooms(benchmark::State &state) {
    Station s;
    for (auto _ : state) {
        const DbRead<bool> changed = resourcesChangedSinceDrawn(s.g, s.board->model);
        if (!changed.ok() || changed.value) {
            state.SkipWithError("the rooms seem changed");
            break;
        }
        s.board->Dessiner_Ecran(DrawingFor::Nobody);
    }
}

void BM_RefreshTick_RoomsCheckOnly(benchmark::State &state) {
    Station s;
    for (auto _ : state) {
        const DbRead<bool> changed = resourcesChangedSinceDrawn(s.g, s.board->model);
        benchmark::DoNotOptimize(changed.value);
    }
}

void BM_OpenToFirstRedraw(benchmark::State &state) {
    for (auto _ : state) {
        Global_State g;
        Board board(g);
        PlanFiles files(g);
        const bool opened = openAndDraw(g, board, files);
        benchmark::DoNotOptimize(g.Nb_Lab);
        if (!opened) {
            state.SkipWithError("the plan did not open");
            break;
        }
        state.PauseTiming();
        files.Close_DB();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Redraw_HeadersAndRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_BookingsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_WithPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWithScrollBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTick_SameRooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTick_RoomsCheckOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstRedraw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QList<int> sizes = takeSizes(argc, argv);
    if (sizes.size() > 1) {
        const QCoreApplication runner(argc, argv);
        return runEachSize(sizes, argc, argv);
    }
    wantedBookings = sizes.first();
    QApplication app(argc, argv);
    static WideScreen screen;
    SystemInfo::install(&screen);
    static Silent silent;
    MessageService::install(&silent);
    static FixedClock clock(Today);
    Clock::install(&clock);
    QTemporaryDir folder;
    ProgramFolder::install(folder.path());
    std::fprintf(stderr, "plan: %d bookings on 60 resources\n", plan().rows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak memory with %d bookings: %.1f MB\n", plan().rows,
                 double(usage.ru_maxrss) / 1024.0);
    return 0;
}
