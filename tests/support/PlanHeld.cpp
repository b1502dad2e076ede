/*
 * Holds a plan busy from a second connection, so tests can check how the station reacts when
 * another user is reading or writing it. The constructor takes the hold, and held() tells whether
 * it took; release() and the destructor roll it back. readWhileHeld and
 * refusalSaidAgainOnlyWhenHeld check that the station said PlanBusyRead once, or twice when the
 * plan is held again. The addHeldAgainRows overloads supply the matching data rows.
 */
#include "PlanHeld.h"

#include "core/platform/db/Connection.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

#include <QtTest>

namespace qdltest {

// Reading opens in Consult mode and Writing in Update mode; a connection that fails to open leaves
// held_ false.
PlanHeld::PlanHeld(StationFixture &plan, How how)
    : other_(plan.openConnection(how == Reading ? qdl::ConnectMode::Consult
                                                : qdl::ConnectMode::Update)) {
    if (!other_)
        return;
    if (how == Writing) {
        // BEGIN EXCLUSIVE takes SQLite's exclusive lock at once rather than at the first write.
        held_ = other_->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok();
        return;
    }
    // A plain BEGIN takes no lock until the first read, hence the query on sqlite_master below,
    // which takes the shared lock and keeps it until the rollback.
    if (!other_->execute(QStringLiteral("BEGIN")).ok())
        return;
    qdl::DbStatus st;
    (void)other_->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &st);
    held_ = st.ok();
    // A failed read is rolled back, so no transaction is left open while held_ is false.
    if (!held_)
        (void)other_->execute(QStringLiteral("ROLLBACK"));
}

PlanHeld::~PlanHeld() {
    release();
}

void PlanHeld::release() {
    // Only a hold that took is rolled back, so release() may be called twice or after a failed
    // start; the destructor relies on this.
    if (held_)
        (void)other_->execute(QStringLiteral("ROLLBACK"));
    held_ = false;
}

void readWhileHeld(StationFixture &station, std::optional<PlanHeld> &other, bool heldAgain,
                   const std::function<void()> &read) {
    // The optional comes from the caller so that, with heldAgain, the hold outlives this call and
    // the test can read again under it.
    other.emplace(station);
    QVERIFY(other->held());
    read();
    // The read must have said exactly one message, PlanBusyRead, and nothing else.
    QCOMPARE(station.messages.ids(), QList<int>{qdl::PlanBusyRead});
    if (!heldAgain)
        other.reset();
}

void refusalSaidAgainOnlyWhenHeld(StationFixture &station, bool heldAgain, int lg) {
    QCOMPARE(station.messages.ids(), heldAgain ? QList<int>({qdl::PlanBusyRead, qdl::PlanBusyRead})
                                               : QList<int>{qdl::PlanBusyRead});
    // lg is added to the message id: PlanBusyRead + 0 for English, PlanBusyRead + 1000 for French.
    QCOMPARE(station.messages.shown.last().text, qdl::Res_Text(qdl::PlanBusyRead + lg));
}

void addHeldAgainRows() {
    QTest::addColumn<bool>("heldAgain");
    QTest::addColumn<int>("lg");
    QTest::newRow("plan free, English") << false << 0;
    QTest::newRow("plan free, French") << false << 1000;
    QTest::newRow("held again, English") << true << 0;
    QTest::newRow("held again, French") << true << 1000;
}

void addHeldAgainRows(const QList<std::pair<const char *, const char *>> &buttons) {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("heldAgain");
    QTest::addColumn<int>("lg");
    int first = 0;
    for (const auto &[tag, button] : buttons) {
        for (const bool heldAgain : {false, true}) {
            // The language flips with heldAgain and from button to button: with two buttons the
            // rows run English, French, then French, English, so each button is seen once in each
            // language.
            const int lg = heldAgain ? 1000 - first : first;
            QTest::addRow("%s, %s, %s", tag, heldAgain ? "held again" : "plan free",
                          lg ? "French" : "English")
                << QString(QLatin1String(button)) << heldAgain << lg;
        }
        first = 1000 - first;
    }
}

} // namespace qdltest
