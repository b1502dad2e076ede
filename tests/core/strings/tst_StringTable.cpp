// The string table: every id the code uses exists in both languages, and every text has its
// translation.
#include "TestMain.h"

#include "core/strings/ResText.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>

class StringTable : public QObject {
    Q_OBJECT

    static bool isLayoutRow(int id) { return (id >= 115 && id <= 120) || (id >= 125 && id <= 130); }

private Q_SLOTS:
    void everyUsedIdExistsInBothLanguages() {
        // Ids are written as literals in these calls: Res_Text(N ...), msgBox(N ...), txt(N ...).
        const QRegularExpression use(QStringLiteral(R"(\b(?:Res_Text|msgBox|txt)\(\s*(\d+))"));
        QSet<int> used;
        QDirIterator it(QStringLiteral(QDL_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(f.readAll());
            for (auto m = use.globalMatch(code); m.hasNext();)
                used.insert(m.next().captured(1).toInt() % 1000);
        }
        for (int id : std::as_const(used)) {
            QVERIFY2(qdl::hasResText(id), qPrintable(QStringLiteral("missing English %1").arg(id)));
            if (!isLayoutRow(id))
                QVERIFY2(qdl::hasResText(id + 1000),
                         qPrintable(QStringLiteral("missing French %1").arg(id + 1000)));
        }
    }

    void everyTextHasItsTranslation() {
        for (int id : qdl::resTextIds()) {
            const int english = id % 1000 + (id >= 2000 ? 1000 : 0);
            QVERIFY2(id < 2000, qPrintable(QStringLiteral("id out of range: %1").arg(id)));
            if (isLayoutRow(english)) {
                QVERIFY2(id < 1000, qPrintable(QStringLiteral("layout row in French: %1").arg(id)));
                continue;
            }
            QVERIFY2(qdl::hasResText(id < 1000 ? id + 1000 : id - 1000),
                     qPrintable(QStringLiteral("no translation for %1").arg(id)));
        }
    }

    void layoutRowsHoldFourteenNumbers_data() {
        QTest::addColumn<int>("id");
        for (int id : {115, 116, 117, 118, 119, 120, 125, 126, 127, 128, 129, 130})
            QTest::addRow("%d", id) << id;
    }

    void layoutRowsHoldFourteenNumbers() {
        // Each layout is fourteen whole numbers, each followed by a backslash, read without the
        // language offset.
        QFETCH(int, id);
        const QString row = qdl::Res_Text(id);
        QVERIFY2(row.endsWith(QLatin1Char('\\')), qPrintable(row));
        const QStringList numbers = row.chopped(1).split(QLatin1Char('\\'));
        QCOMPARE(numbers.size(), 14);
        for (const QString &n : numbers) {
            bool ok = false;
            n.toInt(&ok);
            QVERIFY2(ok, qPrintable(row));
        }
        QVERIFY(!qdl::hasResText(id + 1000));
    }

    void textsKeepTheirLinesAndBlanks_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty middle line") << 242
                                           << "An error occurred while reading the options\n\nAll "
                                              "Quendalimbar options will be reset";
        QTest::newRow("French empty middle line")
            << 1250 << "Le Planning ne peut pas être ouvert\n\nVoulez-vous essayer de le réparer ?";
        QTest::newRow("leading line breaks")
            << 705 << "\n\n[This error has been writen in the Notes]";
        QTest::newRow("trailing line break") << 702 << "In the following booking :\n";
        QTest::newRow("trailing blank") << 432 << "Extraction unsuccessful ";
        QTest::newRow("leading blank") << 281 << " days";
        QTest::newRow("double blank") << 321 << "Save  successful";
        QTest::newRow("placeholder") << 733 << "~Before | conversion.qdl";
        QTest::newRow("month names") << 1110
                                     << "JANVIER\\FEVRIER\\MARS\\AVRIL\\MAI\\JUIN\\JUILLET\\AOUT\\S"
                                        "EPTEMBRE\\OCTOBRE\\NOVEMBRE\\DECEMBRE\\";
    }

    void textsKeepTheirLinesAndBlanks() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(qdl::Res_Text(id), text);
    }

    void valueReplacesTheFirstBar() {
        QCOMPARE(qdl::withValue("~Before | conversion.qdl", "5.20"), "~Before 5.20 conversion.qdl");
        QCOMPARE(qdl::withValue("a | b | c", "x"), "a x b | c");
        QCOMPARE(qdl::withValue("no bar", "x"), "no bar");
        QCOMPARE(qdl::withValue("keep |", QString()), "keep |");
    }
};

QDL_TEST(StringTable)
#include "tst_StringTable.moc"
