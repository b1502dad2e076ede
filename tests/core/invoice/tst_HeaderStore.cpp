// The picture header's store on real plans: a save puts the block's text, the picture and the
// layout row in place together, or leaves all three as they were, whatever refuses it (the row
// gone or changed, another station holding or reading the plan, a file that cannot be written),
// and says why in the station's language.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "PlanHeld.h"
#include "SystemConditions.h"
#include "core/invoice/HeaderStore.h"
#include "core/platform/db/PlanSteps.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

#include <QDir>
#include <QImage>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace qdl;
using namespace qdltest;

namespace {

// A plan whose header has a stored row and both files, and the new files a save puts instead.
struct HeaderPlan : InvoicePlan {
    HeaderPlan() {
        files.rtfPath = folder.path() + "/QuendalimbarHead.rtf";
        files.logoPath = folder.path() + "/QuendalimbarHead.bmp";
        files.rtf = "<p>New text</p>";
        files.picture = QImage(60, 20, QImage::Format_RGB32);
        files.picture.fill(Qt::blue);
        QImage old(30, 10, QImage::Format_RGB32);
        old.fill(Qt::red);
        QVERIFY(old.save(files.logoPath, "BMP"));
        QFile rtf(files.rtfPath);
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("<p>Old text</p>");
        rtf.close();
        oldRtf = bytes(files.rtfPath);
        oldBmp = bytes(files.logoPath);
        exec("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, LgLeft, "
             "LgHeight, LgWidth) VALUES (200, 200, 2000, 8000, '', 0, 0, 0, 0)");
        layout.IdLeft = 700;
        layout.IdWidth = 6000;
    }
    QString row() const {
        return scalar("SELECT group_concat(IdLeft || '/' || IdWidth, ' ') FROM Header").toString();
    }
    bool noWorkFiles() const {
        return !QFile::exists(files.rtfPath + "~new") && !QFile::exists(files.logoPath + "~new");
    }
    bool asBefore() const {
        return bytes(files.rtfPath) == oldRtf && bytes(files.logoPath) == oldBmp &&
               row() == "200/8000" && noWorkFiles();
    }
    bool saved() const {
        return bytes(files.rtfPath) == files.rtf &&
               QImage(files.logoPath).size() == QSize(60, 20) && row() == "700/6000";
    }
    HeaderFiles files;
    HeaderLayout layout;
    QByteArray oldRtf, oldBmp;
};

} // namespace

class HeaderStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveWritesTheFilesWithTheRow() {
        HeaderPlan s;
        HeaderRead read = readHeaderRow(s.station, false);
        QVERIFY(read.status);
        QVERIFY(saveHeader(s.station, read, s.layout, s.files));
        QVERIFY(s.saved());
        // The next save checks the row against what this one wrote, not what was first read.
        s.layout.IdWidth = 5000;
        QVERIFY(saveHeader(s.station, read, s.layout, s.files));
        QCOMPARE(s.row(), QString("700/5000"));
        QVERIFY(s.exec("UPDATE Header SET IdWidth = 4000"));
        s.layout.IdWidth = 3000;
        const DbStatus st = saveHeader(s.station, read, s.layout, s.files);
        QCOMPARE(st.messageId, 879);
        QCOMPARE(s.row(), QString("700/4000"));
    }

    // Each refusal of the store, in the station's language, with nothing written.
    void refusalsSaidInTheStationsLanguage_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("reason"); // the string said after "could not be saved"
        QTest::addColumn<int>("lg");
        const QList<std::pair<const char *, int>> causes = {{"no row", 878},
                                                            {"row changed at another station", 879},
                                                            {"row removed at another station", 879},
                                                            {"empty picture", 881},
                                                            {"text file not written", 882},
                                                            {"picture not put in place", 882},
                                                            {"the row's read refused", 906}};
        for (const auto &[cause, reason] : causes)
            for (const int lg : {0, 1000})
                QTest::addRow("%s, %s", cause, lg ? "French" : "English") << cause << reason << lg;
    }
    void refusalsSaidInTheStationsLanguage() {
        QFETCH(QString, cause);
        QFETCH(int, reason);
        QFETCH(int, lg);
        HeaderPlan s;
        if (cause == "no row")
            QVERIFY(s.exec("DELETE FROM Header"));
        HeaderRead read;
        if (cause == "the row's read refused") {
            PlanHeld other(s);
            QVERIFY(other.held());
            read = readHeaderRow(s.station, true);
        } else {
            read = readHeaderRow(s.station, false);
            QVERIFY(read.status);
        }
        if (cause == "no row")
            QVERIFY(s.exec("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, "
                           "LgLeft, LgHeight, LgWidth) VALUES (200, 200, 2000, 8000, '', 0, 0, "
                           "0, 0)"));
        if (cause == "row changed at another station")
            QVERIFY(s.exec("UPDATE Header SET IdTop = 201"));
        if (cause == "row removed at another station")
            QVERIFY(s.exec("DELETE FROM Header"));
        if (cause == "empty picture")
            s.files.picture = QImage();
        QString path; // the file the reason names
        if (cause == "text file not written") {
            path = s.folder.path() + "/gone/QuendalimbarHead.rtf";
            s.files.rtfPath = path;
        }
        if (cause == "picture not put in place") {
            // A folder in the picture's place: its new file is made, but cannot take the place.
            s.files.logoPath = s.folder.path() + "/taken.bmp";
            QVERIFY(QDir(s.folder.path()).mkpath("taken.bmp/inside"));
            path = s.files.logoPath;
        }
        const DbStatus st = saveHeader(s.station, read, s.layout, s.files);
        QVERIFY(!st);
        if (reason == 882) {
            QCOMPARE(st.messageId, reason);
            QVERIFY2(st.insert.startsWith(path), qPrintable(st.insert));
            QCOMPARE(reasonText(st, lg), withValue(Res_Text(reason + lg), st.insert));
        } else {
            QCOMPARE(reasonText(st, lg), Res_Text(reason + lg));
        }
        QCOMPARE(StationFixture::bytes(s.files.rtfPath),
                 cause == "text file not written" ? QByteArray("<missing>") : s.oldRtf);
        if (cause == "picture not put in place")
            QVERIFY(QFileInfo(s.files.logoPath).isDir());
        else
            QCOMPARE(StationFixture::bytes(s.files.logoPath), s.oldBmp);
        QVERIFY(s.noWorkFiles());
        QCOMPARE(s.row(), cause == "row removed at another station" ? QString() : "200/8000");
    }

    // Another station holding the plan, or reading it across the save (a commit would wait for
    // it past its time): the files and the row stay as they were, and once it lets go the same
    // save puts all three in place.
    void aStationInTheWayLeavesFilesAndRow_data() {
        QTest::addColumn<bool>("reading");
        QTest::newRow("another station writing") << false;
        QTest::newRow("another station reading") << true;
    }
    void aStationInTheWayLeavesFilesAndRow() {
        QFETCH(bool, reading);
        HeaderPlan s;
        HeaderRead read = readHeaderRow(s.station, false);
        QVERIFY(read.status);
        // A second name for each file: a file put in its place, even one put back with the same
        // bytes, is another file than the one under the second name.
        const QStringList paths{s.files.rtfPath, s.files.logoPath};
        for (const QString &path : paths)
            QCOMPARE(::link(qPrintable(path), qPrintable(path + ".kept")), 0);
        const auto untouched = [&] {
            for (const QString &path : paths) {
                struct stat now = {}, kept = {};
                if (::stat(qPrintable(path), &now) != 0 ||
                    ::stat(qPrintable(path + ".kept"), &kept) != 0 || now.st_ino != kept.st_ino)
                    return false;
            }
            return true;
        };
        {
            const PlanHeld other(s, reading ? PlanHeld::Reading : PlanHeld::Writing);
            QVERIFY(other.held());
            const DbStatus st = saveHeader(s.station, read, s.layout, s.files);
            QCOMPARE(st.error, DbError::Busy);
            QVERIFY(untouched());
            QCOMPARE(StationFixture::bytes(s.files.rtfPath), s.oldRtf);
            QCOMPARE(StationFixture::bytes(s.files.logoPath), s.oldBmp);
        }
        QVERIFY(s.asBefore());
        QVERIFY(!s.station->inTransaction());
        QVERIFY(saveHeader(s.station, read, s.layout, s.files));
        QVERIFY(s.saved());
    }

    // The disk refuses the commit once both files are in place: the former files are put back
    // and the disk's refusal is said; a former file that cannot be put back either is said by
    // its name in the station's language, in place of a refusal that would say nothing changed.
    void aCommitRefusedAfterTheFilesPutsThemBack_data() {
        QTest::addColumn<bool>("room"); // for the former files, not for the plan's pages
        QTest::newRow("the former files put back") << true;
        QTest::newRow("a former file not put back") << false;
    }
    void aCommitRefusedAfterTheFilesPutsThemBack() {
        QFETCH(bool, room);
        HeaderPlan s;
        HeaderRead read = readHeaderRow(s.station, false);
        QVERIFY(read.status);
        std::optional<FileSizeLimit> full;
        DbStatus st;
        {
            const WorkAtMoment fill(PlanMoment::HeaderFilesInPlace, [&] {
                full.emplace(room ? qMax(s.oldRtf.size(), s.oldBmp.size()) + 1 : 4);
            });
            st = saveHeader(s.station, read, s.layout, s.files);
            full.reset();
        }
        QVERIFY(!st);
        QCOMPARE(s.row(), QString("200/8000"));
        QVERIFY(!s.station->inTransaction());
        if (room) {
            QVERIFY(st.messageId != FileNotPutBack);
            QVERIFY(s.asBefore());
            return;
        }
        QCOMPARE(st.messageId, FileNotPutBack);
        QVERIFY2(st.insert.startsWith(QDir::toNativeSeparators(s.files.rtfPath) + ": "),
                 qPrintable(st.insert));
        for (const int lg : {0, 1000})
            QCOMPARE(reasonText(st, lg), withValue(Res_Text(FileNotPutBack + lg), st.insert));
    }
};
QDL_TEST(HeaderStoreTest)

#include "tst_HeaderStore.moc"
