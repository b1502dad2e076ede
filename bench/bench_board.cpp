// The board with a large plan: 60 resources and five years of bookings (about 20,000 rows).
// Measures the redraw when the visible window moves to other days (with the header and resource
// rows drawn again, and the bookings alone), the same with one paint into a picture, the booking
// query alone (the floor of a redraw), and opening the plan up to its first redraw.
#include "StationFixture.h"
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
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qdl;

namespace {

const QDate Origin(2022, 1, 1);
const QDate Today(2024, 6, 3);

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

struct BigPlan {
    QTemporaryDir dir;
    QString path;
    int rows = 0;
    BigPlan() {
        path = QDir(dir.path()).filePath(QStringLiteral("big.qdl"));
        Global_State g;
        g.PathIni = QDir(dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
        Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"),
                  g.PathIni);
        if (!Create_DB(g, path))
            qFatal("The bench plan cannot be made");
        ConnectionPtr c = Connection::open(path, ConnectMode::Update);
        auto must = [](const DbStatus &st) {
            if (!st)
                qFatal("The bench plan cannot be filled: %s", qPrintable(st.message));
        };
        must(c->execute(QStringLiteral("BEGIN")));
        QRandomGenerator rnd(20240603);
        for (int res = 0; res < 60; ++res) {
            const QString name = QStringLiteral("Room %1").arg(res + 1, 2, 10, QLatin1Char('0'));
            must(c->execute(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") "
                                           "VALUES (?, ?, ?)"),
                            {name, res % 6, res + 1}));
            QDate d = Origin.addDays(int(rnd.bounded(3)));
            const QDate end = Origin.addYears(5);
            while (d < end) {
                const int nights = 2 + int(rnd.bounded(7));
                const QString split =
                    rnd.bounded(10) == 0 ? QStringLiteral("1") : QStringLiteral("0");
                must(c->execute(
                    QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                   "Blocage, Couleur, Nom, HowMany, Split, GroupId, "
                                   "GroupNb) VALUES (?, ?, ?, 0, ?, ?, 2, ?, 'C', ?)"),
                    {name, d, d.addDays(nights), int(rnd.bounded(6)),
                     QStringLiteral("Guest %1").arg(rows), split, rnd.bounded(20) == 0 ? 7 : 0}));
                ++rows;
                d = d.addDays(nights + int(rnd.bounded(2)));
            }
        }
        must(c->execute(QStringLiteral("COMMIT")));
    }
};

BigPlan &plan() {
    static BigPlan p;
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

// What the open sequence does before the first redraw: connection, the booking and resource
// queries, the first row and today's day.
void openPlan(Global_State &g) {
    g.Cnt_DB = Connection::open(plan().path, ConnectMode::Update);
    g.R_TB = Recordset::openTable(g.Cnt_DB, QStringLiteral("Reservation"));
    g.QD = planQuery(g.Cnt_DB, QStringLiteral("RQ_Reservation"));
    g.QR = planQuery(g.Cnt_DB, QStringLiteral("RQ_Resource"));
    g.RR = g.QR->open();
    g.DB_Open = true;
    g.r = 0;
    g.D = g.WanNi;
    g.D_Old = g.R_Old = -1;
}

struct Station {
    Global_State g;
    std::unique_ptr<Board> board;
    Station() {
        g.PathIni = QDir(plan().dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
        setOptions(g);
        board = std::make_unique<Board>(g);
        board->Draw_Planning_Frame();
        openPlan(g);
        board->Dessiner_Ecran();
        board->resize(board->sizeHint());
    }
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
        RecordsetPtr rs = s.g.QD->open();
        benchmark::DoNotOptimize(rs->recordCount());
    }
}

// The open sequence up to the first redraw: the plan files' opening (lock record, format check,
// mode request, connection, recordsets and commands), today's window, the first full redraw.
void BM_OpenToFirstRedraw(benchmark::State &state) {
    const QString ini = QDir(plan().dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
    Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"), ini);
    for (auto _ : state) {
        Global_State g;
        g.PathIni = ini;
        setOptions(g);
        g.Param_Update = QStringLiteral("O");
        g.LastCompact = Today; // no weekly compaction in the measure
        g.DF_nom = plan().path;
        Board board(g);
        board.Draw_Planning_Frame();
        PlanFiles files(g);
        const bool opened = files.Open_DB(g.DF_nom);
        g.r = 0;
        g.D = g.WanNi;
        g.D_Old = g.R_Old = -1;
        board.Dessiner_Ecran();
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
BENCHMARK(BM_OpenToFirstRedraw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    return 0;
}
