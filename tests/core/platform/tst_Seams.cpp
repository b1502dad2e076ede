// The one pattern of the seams: installing a stand-in gives back the one it replaces, a scoped
// override puts it back, overrides nest; the busy pointer shown for a scope.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/ScopedOverride.h"

using namespace qdl;

class Seams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installGivesBackTheReplacedOne() {
        const FixedClock first(QDate(2026, 1, 1)), second(QDate(2027, 1, 1));
        QCOMPARE(Clock::install(&first), nullptr);
        QCOMPARE(Clock::install(&second), &first);
        QCOMPARE(today(), QDate(2027, 1, 1));
        QCOMPARE(Clock::install(nullptr), &second);
        QCOMPARE(today(), QDate::currentDate());
    }

    void overridesNestAndEndInReverse() {
        const FixedClock outer(QDate(2026, 1, 1)), inner(QDate(2027, 1, 1));
        {
            const ScopedOverride<Clock> a(&outer);
            QCOMPARE(today(), QDate(2026, 1, 1));
            {
                const ScopedOverride<Clock> b(&inner);
                QCOMPARE(b.previous(), &outer);
                QCOMPARE(today(), QDate(2027, 1, 1));
            }
            QCOMPARE(today(), QDate(2026, 1, 1));
        }
        QCOMPARE(Clock::install(nullptr), nullptr);
    }

    // A seam held by value: the program folder.
    void valueSeam() {
        const QString real = programFolder();
        {
            const ScopedOverride<ProgramFolder> a(QStringLiteral("/tmp/a"));
            {
                const ScopedOverride<ProgramFolder> b(QStringLiteral("/tmp/b"));
                QCOMPARE(programFolder(), QStringLiteral("/tmp/b"));
            }
            QCOMPARE(programFolder(), QStringLiteral("/tmp/a"));
        }
        QCOMPARE(programFolder(), real);
    }

    // A stand-in made while a fixture's is in force overrides it until it ends.
    void standInsOverrideTheFixturesOwn() {
        qdltest::ScriptedMessages outer;
        {
            qdltest::ScriptedMessages inner;
            msgText(QStringLiteral("inner"), MsgIcon::None);
            QCOMPARE(inner.shown.size(), 1);
        }
        msgText(QStringLiteral("outer"), MsgIcon::None);
        QCOMPARE(outer.shown.size(), 1);
        QCOMPARE(outer.shown.first().text, QStringLiteral("outer"));
    }

    void busyScopeShowsThenHidesOnTheSamePointer() {
        qdltest::BusyRecorder first;
        {
            const BusyScope busy;
            QCOMPARE(first.depth, 1);
            qdltest::BusyRecorder second; // another pointer put in force meanwhile
            {
                const BusyScope nested;
                QCOMPARE(second.depth, 1);
            }
            QCOMPARE(second.depth, 0);
        }
        QCOMPARE(first.depth, 0);
        QCOMPARE(first.shown, 1);
        QCOMPARE(first.lowest, 0);
    }
};

QDL_TEST(Seams)
#include "tst_Seams.moc"
