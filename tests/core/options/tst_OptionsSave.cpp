// What the options window's Save writes into a real plan with the options file: the last invoice
// number, the file and the plan's copy of it together, or none of them, whatever another station
// does with the plan meanwhile.
#include "TestMain.h"

#include "PlanHeld.h"
#include "StationFixture.h"
#include "SystemConditions.h"
#include "core/options/OptionsSave.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/ini/IniFile.h"
#include "core/strings/ReasonText.h"

#include <QDir>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

enum class Meanwhile {
    Nothing,
    ReadHeld,    // another station reads the plan across the save, past the wait
    Held,        // another station holds the whole plan
    FullDisk,    // the disk takes nothing more once the file is written: the commit fails
    NoRoomLeft,  // nor the former file's bytes: the commit fails, the file is not put back
    FileRefused, // the options file cannot be written
};

} // namespace

class OptionsSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberFileAndCopyTogether_data() {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("busy");
        QTest::newRow("nothing") << Meanwhile::Nothing << true << false;
        QTest::newRow("a station reading") << Meanwhile::ReadHeld << false << true;
        QTest::newRow("a station holding the plan") << Meanwhile::Held << false << true;
        QTest::newRow("the commit fails on the disk") << Meanwhile::FullDisk << false << false;
        QTest::newRow("the commit and the put-back fail on the disk")
            << Meanwhile::NoRoomLeft << false << false;
        QTest::newRow("the file is refused") << Meanwhile::FileRefused << false << false;
    }
    void numberFileAndCopyTogether() {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, saved);
        QFETCH(bool, busy);
        PlanFixture s;
        s.withOptionsFile();
        // An older file's byte, which the program's own write would not give back.
        s.setIni(QStringLiteral("Company"), QStringLiteral("Place"), QStringLiteral("@"));
        QByteArray older = PlanFixture::bytes(s.g.PathIni);
        older.replace("Place=@", "Place=Caf\xe9");
        s.folder.write(QStringLiteral("Quendalimbar.ini"), older);
        const QString copyBefore = s.scalar(QStringLiteral("SELECT group_concat(\"Option\") "
                                                           "FROM \"Option\""))
                                       .toString();
        const ConnectionPtr station = s.connection();

        int written = 0;
        const auto writeFile = [&] {
            ++written;
            if (meanwhile == Meanwhile::FileRefused)
                return false;
            IniFile ini(s.g.PathIni);
            ini.setValue(QStringLiteral("Company"), QStringLiteral("Place"),
                         QStringLiteral("Lyon"));
            return ini.save();
        };
        std::optional<PlanHeld> held;
        if (meanwhile == Meanwhile::Held)
            QVERIFY(held.emplace(s).held());
        if (meanwhile == Meanwhile::ReadHeld)
            QVERIFY(held.emplace(s, PlanHeld::Reading).held());
        // The disk is full from the moment the file and the copy are written: the commit's
        // pages go nowhere, a file of the options' size still goes.
        std::optional<FileSizeLimit> full;
        WorkAtMoment fill(PlanMoment::OptionsFileWritten, [&] {
            if (meanwhile == Meanwhile::FullDisk)
                full.emplace(older.size() + 1);
            if (meanwhile == Meanwhile::NoRoomLeft)
                full.emplace(4);
        });
        const OptionsSaved done = saveOptionsWithPlan(station, s.g.PathIni, 40, writeFile);
        full.reset();
        held.reset();

        QCOMPARE(bool(done.plan) && !done.fileRefused, saved);
        QCOMPARE(done.plan.error == DbError::Busy, busy);
        QCOMPARE(done.fileRefused, meanwhile == Meanwhile::FileRefused);
        QVERIFY(done.copy);
        // A file that could not be put back is said by its name, never taken as put back.
        const bool notBack = meanwhile == Meanwhile::NoRoomLeft;
        QCOMPARE(done.plan.messageId == FileNotPutBack &&
                     done.plan.insert.startsWith(QDir::toNativeSeparators(s.g.PathIni) + ": "),
                 notBack);
        // A plan that refuses at the start has nothing written, the file not even tried.
        QCOMPARE(written, busy ? 0 : 1);
        const int number = s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt();
        const QString copy =
            s.scalar(QStringLiteral("SELECT group_concat(\"Option\") FROM \"Option\"")).toString();
        if (saved) {
            QCOMPARE(number, 40);
            QCOMPARE(s.ini(QStringLiteral("Company"), QStringLiteral("Place")),
                     QStringLiteral("Lyon"));
            QVERIFY2(copy.contains(QStringLiteral("Place=Lyon")), qPrintable(copy));
        } else {
            QCOMPARE(number, 0);
            QCOMPARE(PlanFixture::bytes(s.g.PathIni) == older, !notBack);
            QCOMPARE(copy, copyBefore);
        }
    }
};

QDL_TEST(OptionsSaveTest)
#include "tst_OptionsSave.moc"
