// The string table: every id the code uses exists in both languages, and every text has its
// translation.
#include "TestMain.h"

#include "core/strings/ResText.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

class StringTable : public QObject {
    Q_OBJECT

    static bool isLayoutRow(int id) { return (id >= 115 && id <= 120) || (id >= 125 && id <= 130); }

private Q_SLOTS:
    void everyUsedIdExistsInBothLanguages() {
        // Ids are written as literals in these calls: Res_Text(N ...), msgBox(N ...), txt(N ...);
        // as a literal plus the language offset, N + lg, wherever it is passed; and as the two
        // sides of a choice, (c ? N : M).
        const QList<QRegularExpression> uses = {
            QRegularExpression(QStringLiteral(R"(\b(?:Res_Text|msgBox|txt)\(\s*(\d+))")),
            QRegularExpression(QStringLiteral(
                R"(\b(\d{3})\s*\+\s*(?:lg|Id_Lg|g\.Id_Lg|c\.g\.Id_Lg|choice\.lg)\b)")),
            QRegularExpression(QStringLiteral(R"(\?\s*(\d{3})\s*:\s*(\d{3})\s*\)\s*\+)")),
        };
        QSet<int> used;
        QDirIterator it(QStringLiteral(QDL_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(f.readAll());
            for (const QRegularExpression &use : uses) {
                for (auto m = use.globalMatch(code); m.hasNext();) {
                    const QRegularExpressionMatch found = m.next();
                    for (int i = 1; i <= found.lastCapturedIndex(); ++i)
                        used.insert(found.captured(i).toInt() % 1000);
                }
            }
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

    void frenchTextsEqualToEnglishAreNamesOnly() {
        // A French text may equal its English one only when it is a name, a number, or a word
        // that French writes the same (the table gives these French texts as they stand).
        const QMap<int, QString> sameInBoth = {
            {189, "&Notes"},                       // the same word
            {190, "&OK"},                          // the same word
            {192, "&Options"},                     // the same word
            {194, "&Planning"},                    // the product's word for a plan
            {371, "Type"},                         // the same word
            {433, "Services"},                     // the same word
            {452, "&Identification"},              // the same word
            {459, "&Logo"},                        // the same word
            {462, "&Image"},                       // the same word
            {466, "N"},                            // the first letter of no and of non
            {467, "Date"},                         // the same word
            {493, "Agent"},                        // the same word
            {500, "AGENT : "},                     // the same word
            {504, "Total"},                        // the same word
            {510, "_Extraction"},                  // a file name's part
            {543, "Position"},                     // the same word
            {580, "Email"},                        // the same word
            {605, "&Ombrelastica"},                // a service's name
            {631, "&Locations"},                   // the same word
            {635, "L&ocations"},                   // the same word
            {670, "Taxes"},                        // the same word
            {720, "&Standard"},                    // the same word
            {726, "&Agents"},                      // the same word
            {761, "support@quendalimbar.example"}, // an address
            {764, "Total services"},               // the same words
            {766, "Mode"},                         // the same word
            {773, "&Position"},                    // the same word
            {786, "&Internet"},                    // a name
            {787, "Ombrelastica"},                 // a service's name
            {788, "Availability Online"},          // a service's name
            {794, "&Availability Online"},         // a service's name
            {827, "Occupants"},                    // the same word
        };
        const QRegularExpression numbersOnly(QStringLiteral(R"(^[\d\s\\.,:;/-]*$)"));
        QStringList untranslated;
        for (int id : qdl::resTextIds()) {
            if (id >= 1000 || !qdl::hasResText(id + 1000))
                continue;
            const QString text = qdl::Res_Text(id);
            if (text != qdl::Res_Text(id + 1000) || numbersOnly.match(text).hasMatch())
                continue;
            if (sameInBoth.value(id) != text)
                untranslated << QStringLiteral("%1 \"%2\"").arg(id).arg(text);
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String(", "))));
        // The list names no text that has since been translated or removed.
        for (auto it = sameInBoth.cbegin(); it != sameInBoth.cend(); ++it)
            QCOMPARE(qdl::Res_Text(it.key() + 1000), it.value());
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

    void mnemonicMarksGo() {
        QCOMPARE(qdl::withoutMnemonic("&Posted"), "Posted");
        QCOMPARE(qdl::withoutMnemonic("Cash &sales"), "Cash sales");
        QCOMPARE(qdl::withoutMnemonic("Bed && breakfast"), "Bed & breakfast");
        QCOMPARE(qdl::withoutMnemonic("trailing &"), "trailing ");
    }
};

QDL_TEST(StringTable)
#include "tst_StringTable.moc"
