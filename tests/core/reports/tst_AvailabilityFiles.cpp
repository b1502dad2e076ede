// The two availability files byte for byte on a real plan, the checks that come before anything
// is written or sent, the file's rights and the last good file kept when a write fails, and the
// addresses the uploader makes.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/platform/FileUploader.h"
#include "core/reports/AvailabilityFiles.h"
#include "core/reports/PublishingSettings.h"
#include "core/settings/Value_Scrambler.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

using namespace qdl;
using namespace qdltest;

namespace {

// The plan's today. The first day of each file is written from it, as "03/10/2026" in the expected
// bytes shows.
const QDate Today(2026, 3, 10);

// Three rooms (one left out) and a booking from yesterday to tomorrow on the first and one
// arriving on the third night on the last.
class FilePlan : public StationFixture {
public:
    // With allLeftOut, both Rose and Lys carry "*", so every room is left out and no room line is
    // written. The bookings stay the same.
    explicit FilePlan(bool allLeftOut = false) : StationFixture(Today) {
        withOptionsFile();
        withPlan(QStringLiteral("files.qdl"), Make::TablesAndViews);
        addResource(allLeftOut ? QStringLiteral("Rose*") : QStringLiteral("Rose"), 0, 1);
        addResource(QStringLiteral("Attic*"), 1, 2);
        addResource(allLeftOut ? QStringLiteral("Lys*") : QStringLiteral("Lys"), 2, 3);
        // Rose's stay holds nights -1 and 0, so only night 0 of the window is taken. Lys is taken
        // from night 2 on.
        addBooking(QStringLiteral("Rose"), Today.addDays(-1), Today.addDays(1),
                   QStringLiteral("G"));
        addBooking(QStringLiteral("Lys"), Today.addDays(2), Today.addDays(9), QStringLiteral("G"));
        openPlan();
    }
    // Fills the facts for a service, builds the tables for the published day count, writes the
    // file in the fixture's folder and returns its bytes. On a failed read or write it returns the
    // error text, so the comparison shows that message. nbDays is dereferenced, so the text must
    // be a count that publishedDays accepts.
    QByteArray lines(PublishingService service, const QString &nbDays, const QString &password) {
        AvailabilityFacts facts;
        facts.userNameF = QStringLiteral("hotel1");
        facts.passwordF = password;
        facts.nbDaysText = nbDays;
        facts.nbDays = *publishedDays(nbDays);
        facts.firstDay = availabilityFirstDay(Today, QStringLiteral("/"));
        const DbRead<QList<RowResource>> read = SetAvailabilityTables(g, facts.nbDays, tables);
        if (!read.ok())
            return read.status.message.toUtf8();
        facts.resources = read.value;
        facts.categoryNames = QStringList{"Single", "Double", "Suite", "C3", "C4", "C5"};
        // Points at the member so the tables outlive this call.
        facts.tables = &tables;
        const QString path = QDir(folder.path()).filePath(availabilityFileName(service, "hotel1"));
        QString error;
        if (!writeAvailabilityFile(path, availabilityLines(service, facts), &error))
            return error.toUtf8();
        return bytes(path);
    }
    AvailabilityTables tables;
};

} // namespace

class AvailabilityFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytes_data() {
        QTest::addColumn<bool>("ombrelastica");
        QTest::addColumn<bool>("allLeftOut");
        QTest::addColumn<QString>("nbDays");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("expected");
        // txt: a header, then one line per room not left out. "1" marks a free night: Rose is
        // taken on night 0 (0,1,1) and Lys from night 2 (1,1,0). The two "2" in the header count
        // those two rooms.
        QTest::newRow("txt") << true << false << "3" << QString::fromLatin1("s\xe9same")
                             << QByteArray(
                                    "\"hotel1\",\"s\xe9same\",\"2\",\"2\",\"03/10/2026\",\"3\"\r\n"
                                    "\"Single\",\"Rose\",\"Rose\",\"0\",\"1\",\"1\"\r\n"
                                    "\"Suite\",\"Lys\",\"Lys\",\"1\",\"1\",\"0\"\r\n");
        // The count is written as typed ("003"), while its value 3 sets the window.
        QTest::newRow("txt, days as stored")
            << true << false << "003"
            << ""
            << QByteArray("\"hotel1\",\"\",\"2\",\"2\",\"03/10/2026\",\"003\"\r\n"
                          "\"Single\",\"Rose\",\"Rose\",\"0\",\"1\",\"1\"\r\n"
                          "\"Suite\",\"Lys\",\"Lys\",\"1\",\"1\",\"0\"\r\n");
        // With every room left out, the header counts are 0 and no room line follows.
        QTest::newRow("txt, every resource left out")
            << true << true << "3"
            << "pw" << QByteArray("\"hotel1\",\"pw\",\"0\",\"0\",\"03/10/2026\",\"3\"\r\n");
        // csv: the nights are numbered from 1 with one column per room, and here "1" marks a taken
        // night. Night 1 has Rose taken (1,1,0), and night 3 has Lys (3,0,1): the opposite sense
        // to the txt file.
        QTest::newRow("csv")
            << false << false << "3"
            << "pw"
            << QByteArray("1,\"hotel1\",\"pw\",2,3,03/10/2026,\"2.0\",\"Quendalimbar\"\r\n"
                          "2,\"Rose\",\"Lys\"\r\n"
                          "3,\"$0\",\"$0\"\r\n"
                          "4,\"$0\",\"$0\"\r\n"
                          "1,1,0\r\n"
                          "2,0,0\r\n"
                          "3,0,1\r\n"
                          "5000,\"END\"\r\n");
        // With every room left out, only the header is written, showing 0 rooms.
        QTest::newRow("csv, every resource left out")
            << false << true << "3"
            << "pw"
            << QByteArray("1,\"hotel1\",\"pw\",0,3,03/10/2026,\"2.0\",\"Quendalimbar\"\r\n");
    }
    void bytes() {
        QFETCH(bool, ombrelastica);
        QFETCH(bool, allLeftOut);
        QFETCH(QString, nbDays);
        QFETCH(QString, password);
        QFETCH(QByteArray, expected);
        FilePlan f(allLeftOut);
        QVERIFY2(f.planOk(), qPrintable(f.planError()));
        const QByteArray got = f.lines(ombrelastica ? PublishingService::Ombrelastica
                                                    : PublishingService::AvailabilityOnline,
                                       nbDays, password);
        QCOMPARE(got, expected);
    }

    // The written file must give no rights to others (the 0007 bits are all clear).
    void rightsAndLastGoodFile() {
        FilePlan f;
        const QString path = QDir(f.folder.path()).filePath(QStringLiteral("hotel1.txt"));
        QString error;
        // Lines end in CRLF, as the check on the kept file shows.
        QVERIFY(writeAvailabilityFile(path, {QStringLiteral("first")}, &error));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0007, 0u);
        // A write that cannot be made keeps the old file whole (here its work file's name is
        // taken by a folder, which stands for any failure to write beside it).
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("hotel1.txt.part")));
        QVERIFY(!writeAvailabilityFile(path, {QStringLiteral("second")}, &error));
        QVERIFY(!error.isEmpty());
        // The failed write left the earlier content whole.
        QCOMPARE(StationFixture::bytes(path), QByteArray("first\r\n"));
        QVERIFY(QDir(f.folder.path()).rmdir(QStringLiteral("hotel1.txt.part")));
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    }

    void fileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << "hotel1" << true;
        QTest::newRow("accented") << "hôtel" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        // A name starting with ".." is refused even without a separator.
        QTest::newRow("parent") << "..x" << false;
        QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0)) << false;
        QTest::newRow("tab") << "a\tb" << false;
    }
    void fileNames() {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(usableFileBaseName(name), usable);
    }

    void days_data() {
        QTest::addColumn<QString>("text");
        // value_or(-1) turns a refused text (nullopt) into -1.
        QTest::addColumn<int>("days"); // -1: refused
        QTest::newRow("30") << "30" << 30;
        QTest::newRow("leading zeros") << "030" << 30;
        QTest::newRow("zero") << "0" << 0;
        // Plain digits are taken up to 32767, and one more is refused. Signs, decimal points and
        // empty text are refused as well.
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("over 16 bits") << "32768" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("decimal") << "3.5" << -1;
    }
    void days() {
        QFETCH(QString, text);
        QFETCH(int, days);
        const std::optional<int> got = publishedDays(text);
        QCOMPARE(got.value_or(-1), days);
    }

    void servers_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("usable");
        QTest::newRow("name") << "ftp.example.com" << true;
        QTest::newRow("IPv4") << "127.0.0.1" << true;
        QTest::newRow("IPv6") << "::1" << true;
        QTest::newRow("with a path") << "host/dir" << false;
        QTest::newRow("with a user") << "user@host" << false;
        // A line break in the server name is refused, like a path, a user part or a blank.
        QTest::newRow("line break") << "host\r\nUSER x" << false;
        QTest::newRow("blank") << "my host" << false;
    }
    void servers() {
        QFETCH(QString, server);
        QFETCH(bool, usable);
        QCOMPARE(usableServerName(server), usable);
    }

    // The FTP password is stored scrambled with the FtpPassword role and read back as plain text.
    void settings() {
        StationFixture f(Today);
        f.withOptionsFile();
        f.setIni(QStringLiteral("AvailabilityOnline"), QStringLiteral("UserNameF"),
                 QStringLiteral("hotel1"));
        f.setIni(QStringLiteral("AvailabilityOnline"), QStringLiteral("PasswordC"),
                 scrambleValue(ScramblerRole::FtpPassword, QStringLiteral("ftp secret")));
        f.setIni(QStringLiteral("AvailabilityOnline"), QStringLiteral("Verify"),
                 QStringLiteral("O"));
        f.setIni(QStringLiteral("Security"), QStringLiteral("TimeoutFTP"), QStringLiteral("2"));
        const PublishingSettings s =
            readPublishingSettings(f.g.PathIni, PublishingService::AvailabilityOnline);
        QCOMPARE(s.UserNameF, QStringLiteral("hotel1"));
        QCOMPARE(s.PasswordC, QStringLiteral("ftp secret"));
        QCOMPARE(s.PasswordF, QString()); // the no-code marker of a new options file
        QVERIFY(s.Verify);
        // TimeoutFTP is read in minutes: "2" gives 120 seconds.
        QCOMPARE(s.timeoutSeconds, 120);
        // Empty or non-numeric text falls back to 180 seconds.
        QCOMPARE(ftpTimeoutSeconds(QString()), 180);
        QCOMPARE(ftpTimeoutSeconds(QStringLiteral("abc")), 180);
    }

    // The remote path is added after host and port. A leading "/" becomes %2F, which in an ftp URL
    // starts the path from the root instead of the login folder. Blanks, "#" and "?" are
    // percent-encoded, while ".." is passed through.
    void addresses_data() {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("address");
        QTest::newRow("home") << "hotel1.txt"
                              << "ftp://127.0.0.1:2121/hotel1.txt";
        QTest::newRow("folder") << "in/hotel1.txt"
                                << "ftp://127.0.0.1:2121/in/hotel1.txt";
        QTest::newRow("from the root") << "/in/hotel1.txt"
                                       << "ftp://127.0.0.1:2121/%2Fin/hotel1.txt";
        QTest::newRow("encoded") << "my dir/h#1?.txt"
                                 << "ftp://127.0.0.1:2121/my%20dir/h%231%3F.txt";
        QTest::newRow("parent folder") << "../x.txt"
                                       << "ftp://127.0.0.1:2121/../x.txt";
    }
    void addresses() {
        QFETCH(QString, remote);
        QFETCH(QString, address);
        FileUploader up;
        // The port is set before building the address, because it becomes part of every expected
        // address.
        up.port = 2121;
        QCOMPARE(up.address(QStringLiteral("127.0.0.1"), remote), address);
    }
};

QDL_TEST(AvailabilityFiles)
#include "tst_AvailabilityFiles.moc"
