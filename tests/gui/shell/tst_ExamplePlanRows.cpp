// The rows of the example plan as a user installs it: numbered as every renumbering leaves them,
// so that the first move of a row takes it exactly one place.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/board/BoardModel.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

using namespace qdltest;

namespace {

// The names of the resources in the board's order, and their orders.
QString resourceRows(const StationFixture &s) {
    return s
        .scalar("SELECT group_concat(Resource || ':' || [Order], '|') FROM (SELECT Resource, "
                "[Order] FROM Resource ORDER BY [Order])",
                {}, s.g.DF_nom)
        .toString();
}

} // namespace

class ExamplePlanRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneUpMovesTheThirdRowOnePlace() {
        ExamplePlanStation s;
        const QStringList rows = resourceRows(s).split(QLatin1Char('|'));
        QVERIFY(rows.size() >= 3);
        QStringList names;
        for (int k = 0; k < rows.size(); ++k) {
            names << rows[k].section(QLatin1Char(':'), 0, -2);
            QCOMPARE(rows[k].section(QLatin1Char(':'), -1), QString::number(2 * k + 1));
        }

        QVERIFY(QTest::qWaitForWindowExposed(s.main));
        qdl::Board &board = *s.main->board();
        QCOMPARE(board.model.Res_Lib[2].Caption, names[2]);
        s.popups.choices = {QStringLiteral("R_Up")};
        const qdl::BoardLabel &third = board.model.Res_Lib[2];
        const QPoint at(qRound((third.Left + third.Width / 2) / 15.0),
                        qRound((third.Top + third.Height / 2) / 15.0));
        QTest::mousePress(&board, Qt::RightButton, {}, at);
        QTest::mouseRelease(&board, Qt::RightButton, {}, at);
        QCOMPARE(s.popups.enabled.size(), 1);

        QStringList moved = names;
        moved.swapItemsAt(1, 2);
        QStringList after;
        for (const QString &row : resourceRows(s).split(QLatin1Char('|')))
            after << row.section(QLatin1Char(':'), 0, -2);
        QCOMPARE(after, moved);
        QCOMPARE(board.model.Res_Lib[1].Caption, names[2]);
        QCOMPARE(board.model.Res_Lib[2].Caption, names[1]);
        QVERIFY(s.messages.shown.isEmpty());
    }
};

QDL_TEST(ExamplePlanRows)
#include "tst_ExamplePlanRows.moc"
