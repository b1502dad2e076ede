// The encoder of text files for other programs: Windows-1252 with its rule for characters it
// cannot hold, CR LF line ends, and a file replaced only when it was written whole.
#include "SystemConditions.h"
#include "TestMain.h"

#include "core/platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qdl;

class AnsiText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replaced");
        QTest::newRow("ASCII") << "Abc \\ ;" << QByteArray("Abc \\ ;") << 0;
        QTest::newRow("Latin-1 letters") << "éàüÿ" << QByteArray("\xE9\xE0\xFC\xFF") << 0;
        QTest::newRow("the 0x80 block") << "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"
                                        << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A"
                                                      "\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97"
                                                      "\x98\x99\x9A\x9B\x9C\x9E\x9F")
                                        << 0;
        QTest::newRow("other scripts") << "Şan Ω" << QByteArray("?an ?") << 2;
        QTest::newRow("emoji is one character") << "a\U0001F600b" << QByteArray("a?b") << 1;
        QTest::newRow("C1 control") << QString(QChar(0x81)) << QByteArray("?") << 1;
    }
    void encoding() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, replaced);
        int n = -1;
        QCOMPARE(toWindows1252(text, &n), bytes);
        QCOMPARE(n, replaced);
    }

    void fileWrittenWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        QString error;
        int replaced = -1;
        QVERIFY(writeAnsiLines(path, {QStringLiteral("é"), QString(), QStringLiteral("Ω")}, &error,
                               &replaced));
        QCOMPARE(replaced, 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xE9\r\n\r\n?\r\n"));
        f.close();
        // Rewritten whole; nothing else left in the folder.
        QVERIFY(writeAnsiLines(path, {QStringLiteral("x")}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("x\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.txt"}));

        QVERIFY(!writeAnsiLines(dir.filePath(QStringLiteral("no/out.txt")), {"x"}, &error));
        QVERIFY(!error.isEmpty());
    }

    // A full disk (here a file-size limit) stops the text partway, whether it fits in one
    // buffer or not: the call fails with the system's reason and the old file is whole.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("small text") << 60;   // about 3 KB
        QTest::newRow("large text") << 4000; // about 200 KB
    }
    void fullDiskLeavesTheOldFile() {
        QFETCH(int, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Qdl_Customers.txt"));
        QVERIFY(writeAnsiLines(path, {QStringLiteral("Adams \\ adams@example.com \\ VIP")}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QStringList text(lines, QString(46, QLatin1Char('x')));
        QString error;
        {
            const qdltest::FileSizeLimit full(1024);
            QVERIFY(!writeAnsiLines(path, text, &error));
        }
        QVERIFY2(error.contains(QStringLiteral("File too large")), qPrintable(error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"Qdl_Customers.txt"}));
    }
};

QDL_TEST(AnsiText)
#include "tst_AnsiText.moc"
