// The files of the financial results: the two exports byte for byte, the notes block against
// the file it must make, and a notes file that cannot be written.
#include "TestMain.h"

#include "ResultsPlan.h"
#include "core/finance/CounterResets.h"
#include "core/finance/ResultFiles.h"
#include "core/platform/AnsiText.h"

#include <QDir>

using namespace qdl;
using namespace qdltest;

namespace {

// The small plan of the notes block: a result group of a service and a modifier, no payment.
void lodging(ResultsPlan &s) {
    // The first triple shows under Posted in NoteFile and the second under Not posted, each as
    // day, month and year; Together adds them, so Breakfast's day there is 10 + 12 = 22.
    s.account("Designation", "Breakfast", {10, 100, 1000}, {12, 120, 1200});
    // Only the not-posted figures move: Discount shows -2.00 inside Lodging, where its member sign
    // is "-", but 2.00 under Modifiers, which prints the account as it stands.
    s.account("Modification", "Discount", {0, 0, 0}, {2, 10, 50});
    // Lodging's Total follows the member signs: not-posted day 12 − 2 = 10, month 120 − 10 = 110,
    // year 1200 − 50 = 1150.
    s.member("Lodging", "Breakfast", "+");
    s.member("Lodging", "Discount", "-");
}

// The file the first automatic reset leaves with the plan above, on 5 March 2027.
const char NoteFile[] =
    "Choose the font \"Courier\" for the best presentation.\r\n"
    "\r\n"
    "==========================================================================================\r\n"
    "DATE : 05 March 2027                 Day          Month           Year\r\n"
    "==========================================================================================\r\n"
    "Not posted\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "Lodging\r\n"
    "     Breakfast.....................12.00.........120.00........1200.00\r\n"
    "     Discount......................-2.00.........-10.00.........-50.00\r\n"
    "     Total.........................10.00.........110.00........1150.00\r\n"
    "Services\r\n"
    "     Breakfast.....................12.00.........120.00........1200.00\r\n"
    "Modifiers\r\n"
    "     Discount.......................2.00..........10.00..........50.00\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "Posted\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "Lodging\r\n"
    "     Breakfast.....................10.00.........100.00........1000.00\r\n"
    "     Discount.......................0.00...........0.00...........0.00\r\n"
    "     Total.........................10.00.........100.00........1000.00\r\n"
    "Services\r\n"
    "     Breakfast.....................10.00.........100.00........1000.00\r\n"
    "Modifiers\r\n"
    "     Discount.......................0.00...........0.00...........0.00\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "Together\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "Lodging\r\n"
    "     Breakfast.....................22.00.........220.00........2200.00\r\n"
    "     Discount......................-2.00.........-10.00.........-50.00\r\n"
    "     Total.........................20.00.........210.00........2150.00\r\n"
    "Services\r\n"
    "     Breakfast.....................22.00.........220.00........2200.00\r\n"
    "Modifiers\r\n"
    "     Discount.......................2.00..........10.00..........50.00\r\n";

// Reads the whole results of the plan's connection; a failure ends the run with qFatal instead of
// failing a single test.
ResultsData read(ResultsPlan &s) {
    ResultsData data;
    if (!readResultsData(s.g.Cnt_DB, data).ok())
        qFatal("the results could not be read");
    return data;
}

} // namespace

class ResultFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Language 0 gives English headings and 2 gives two decimals. Crème brûlée is expected ahead
    // of Room although it was added second, and the figure columns come as not-posted, posted,
    // then together.
    void accountsExportBytes() {
        ResultsPlan s;
        s.account("Designation", "Room", {0, 200, 3000}, {12.5, 100, 1000});
        // With null in the posted day and the not-posted month, the row reads 1.00;0.00;1.00 not
        // posted, 0.00;1.00;1.00 posted and 1.00;1.00;2.00 together, so null counts as 0.00.
        s.account("Designation", "Crème brûlée €", {QVariant(), 1, 1}, {1, QVariant(), 1});
        // Given one triple only, the figures are posted and the not-posted ones print as 0.00. The
        // expected line keeps the semicolon of the name as it is.
        s.account("Modification", "Tax; city", {-1.5, -1.5, -1.5});
        // The Chinese character has no place in the ANSI code page and comes out as '?'. It is the
        // one replacement counted below; the accented letters and € are written as bytes.
        s.account("Payment", "Card 卡", {1, 1, 1});
        const QString path = s.folder.file(accountsExportName(0));
        int replaced = 0;
        // The last argument receives how many characters the ANSI encoding could not hold.
        QVERIFY(
            writeAnsiLines(path, accountsExportLines(read(s).accounts, 0, 2), nullptr, &replaced));
        QCOMPARE(replaced, 1);
        // The file is Windows-1252 bytes with CRLF line ends. The literal is split after the first
        // hex escape so that escape stops before the plain 'e' that follows.
        QByteArray expected =
            "Account;day (not-posted);month (not-posted);year (not-posted);day (posted);"
            "month (posted);year (posted);day (together);month (together);year (together)\r\n"
            "Cr\xe8me br\xfbl\xe9"
            "e \x80;1.00;0.00;1.00;0.00;1.00;1.00;1.00;1.00;2.00\r\n"
            "Room;12.50;100.00;1000.00;0.00;200.00;3000.00;12.50;300.00;4000.00\r\n"
            "Tax; city;0.00;0.00;0.00;-1.50;-1.50;-1.50;-1.50;-1.50;-1.50\r\n"
            "Card ?;0.00;0.00;0.00;1.00;1.00;1.00;1.00;1.00;1.00\r\n";
        QCOMPARE(s.bytes(path), expected);
    }

    // Language 1000 gives French headings, and 0 decimals rounds the figures, so Room's 12.5 shows
    // as 13. Each result group ends with a TOTAL line of its signed members.
    void groupsExportBytes() {
        ResultsPlan s;
        s.account("Designation", "Room", {0, 200, 3000}, {12.5, 100, 1000});
        s.account("Modification", "Discount", {0, 0, 0}, {2, 10, 50});
        s.account("Payment", "Cash", {5, 5, 5});
        s.member("Lodging", "Room", "+");
        s.member("Lodging", "Discount", "-");
        // Nobody names no account, so no "Lodging - Nobody" line is expected.
        s.member("Lodging", "Nobody", "+");
        // Cash listed twice in Money gives two identical lines and a total of 5 + 5 = 10.
        s.member("Money", "Cash", "+");
        s.member("Money", "Cash", "+");
        s.member("Invoicing", "Room", " "); // an invoicing group is no result group
        const QString path = s.folder.file(groupsExportName(1000));
        QVERIFY(writeAnsiLines(path, groupsExportLines(read(s), 1000, 0)));
        // The heading holds é, so it is built as a QString and turned into Latin-1 bytes, which
        // match Windows-1252 for these letters.
        QByteArray expected =
            QStringLiteral("Groupe - Compte;jour (non-comptabilisé);mois (non-comptabilisé);"
                           "année (non-comptabilisé);jour (comptabilisé);mois (comptabilisé);"
                           "année (comptabilisé);jour (ensemble);mois (ensemble);"
                           "année (ensemble)\r\n")
                .toLatin1();
        // Discount comes before Room even though Room joined first. Lodging's not-posted day total
        // is 12.5 − 2 = 10.5, printed as 11; its not-posted year is 1000 − 50 = 950.
        expected += "Lodging - Discount;-2;-10;-50;0;0;0;-2;-10;-50\r\n"
                    "Lodging - Room;13;100;1000;0;200;3000;13;300;4000\r\n"
                    "Lodging - TOTAL;11;90;950;0;200;3000;11;290;3950\r\n"
                    "Money - Cash;0;0;0;5;5;5;5;5;5\r\n"
                    "Money - Cash;0;0;0;5;5;5;5;5;5\r\n"
                    "Money - TOTAL;0;0;0;10;10;10;10;10;10\r\n";
        QCOMPARE(s.bytes(path), expected);
    }

    // With three decimals every figure field comes out empty, leaving the name and nine
    // separators.
    void noFiguresWithThreeDecimals() {
        ResultsPlan s;
        s.account("Designation", "Room", {1, 2, 3});
        QCOMPARE(accountsExportLines(read(s).accounts, 0, 3).last(),
                 QStringLiteral("Room;;;;;;;;;"));
    }

    // The block starts with its own empty line. The advice line about the font is written only
    // when the file is new.
    void notesBlockAgainstItsFile() {
        ResultsPlan s(QDate(2027, 3, 5));
        lodging(s);
        const QString path = s.folder.file(resultsNoteName(0));
        const QStringList block = resultsNoteBlock(read(s), 0, 2, QDate(2027, 3, 5));
        // nullptr: no error text is asked for.
        QVERIFY(appendResultsNote(path, block, 0, nullptr));
        QCOMPARE(s.bytes(path), QByteArray(NoteFile));
        // A second block goes after the first, which stays as it was.
        QVERIFY(appendResultsNote(path, block, 0, nullptr));
        // mid(54) drops exactly the 54-byte font advice line with its CRLF, so a second append
        // adds its empty line and figures but no second advice.
        QCOMPARE(s.bytes(path), QByteArray(NoteFile) + QByteArray(NoteFile).mid(54));
    }

    // The long name shows twice in one block, once as a service and once as the only member of
    // group G, and it is cut differently in each place.
    void notesNamesAreCutToTheWidthOfTheDayBefore() {
        ResultsPlan s(QDate(2027, 3, 5));
        const QString longName = QStringLiteral("Room service with a very long name indeed");
        s.account("Designation", "A", {0, 0, 0}, {1234.5, 0, 0});
        s.account("Designation", longName, {0, 0, 0}, {-1, 0, 0});
        s.account("Payment", "Cash", {0, 0, 0});
        // Membership in G is what makes the name print a second time, inside the group as well as
        // under the services.
        s.member("G", longName, "+");
        const QStringList block = resultsNoteBlock(read(s), 0, 2, QDate(2027, 3, 5));
        // After the heading "Day": 30 characters; after 1234.50: 26; nothing negative.
        QVERIFY(block.contains(QStringLiteral(
            "     Room service with a very long -1.00...........0.00...........0.00")));
        // Here 26 characters of the name stay and dots fill up to the figure; in the line above,
        // 30 stay and the last of them is a blank.
        QVERIFY(block.contains(QStringLiteral(
            "     Room service with a very l....-1.00...........0.00...........0.00")));
    }

    // Language 1000 with one decimal makes the headings French, while the date keeps its English
    // words.
    void frenchNotesAndEmptyGroups() {
        ResultsPlan s(QDate(2027, 3, 5));
        s.g.Id_Lg = 1000;
        s.account("Payment", "Espèces", {1, 1, 1});
        // The block starts with an empty line and a rule, so index 2 is the date line and index 4
        // the first section title, as in NoteFile without its advice line.
        const QStringList block = resultsNoteBlock(read(s), 1000, 1, QDate(2027, 3, 5));
        QCOMPARE(block.at(2),
                 QStringLiteral(
                     "DATE : 05 March 2027                Jour           Mois             An"));
        QCOMPARE(block.at(4), QStringLiteral("Non comptabilisées"));
        QCOMPARE(block.at(6), QStringLiteral("Paiements")); // no groups, services or modifiers
        QVERIFY(block.contains(QStringLiteral("Comptabilisées")));
        // With one decimal, each figure prints as 1.0.
        QVERIFY(block.contains(QStringLiteral(
            "     Espèces.........................1.0............1.0............1.0")));
        // The notes file name follows the language too.
        QCOMPARE(resultsNoteName(1000), QStringLiteral("Qdl_Resultats.txt"));
    }

    // The reset runs the note writing as a callback. When writing fails, the reset must report
    // failure and leave every counter as it was.
    void aNotesFileThatCannotBeWrittenResetsNothing() {
        ResultsPlan s(QDate(2027, 1, 1));
        lodging(s);
        // A folder stands where the notes file should be.
        const QString path = s.folder.file(resultsNoteName(0));
        // A folder with the notes file's name takes its place, so the append cannot write the
        // file.
        QVERIFY(QDir(s.folder.path()).mkdir(resultsNoteName(0)));
        QString error;
        // The dates span a change of year. The lambda hands back appendResultsNote's result and
        // lets it fill error.
        const DbStatus st = automaticReset(s.g.Cnt_DB, QDate(2026, 12, 31), QDate(2027, 1, 1), [&] {
            return appendResultsNote(path, resultsNoteBlock(read(s), 0, 2, QDate(2027, 1, 1)), 0,
                                     &error);
        });
        QVERIFY(!st.ok());
        QVERIFY(!error.isEmpty());
        // Counters read as posted day/month/year, then nc, then the not-posted ones; they still
        // hold the values that lodging set.
        QCOMPARE(s.counters("Designation", "Breakfast"),
                 QStringLiteral("10/100/1000 nc 12/120/1200"));
        // The plan's folder gone: the same.
        const QString gone = s.folder.file("gone/") + resultsNoteName(0);
        // Both calls fail, even with an empty block.
        QVERIFY(!appendResultsNote(gone, {}, 0, &error));
        QVERIFY(!ensureResultsNote(gone, 0, &error));
    }

    // The 5000 x bytes are longer than the new export, so both ends are checked: a file written
    // over in place would keep trailing x bytes.
    void aSecondExportReplacesTheFirstWhole() {
        ResultsPlan s;
        s.account("Designation", "Room", {1, 2, 3});
        const QString path = s.folder.file(accountsExportName(0));
        s.folder.write(accountsExportName(0), QByteArray(5000, 'x'));
        QVERIFY(writeAnsiLines(path, accountsExportLines(read(s).accounts, 0, 2)));
        QVERIFY(s.bytes(path).startsWith("Account;"));
        // Room's single triple is posted, so not posted reads 0.00 and together equals posted.
        QVERIFY(s.bytes(path).endsWith("Room;0.00;0.00;0.00;1.00;2.00;3.00;1.00;2.00;3.00\r\n"));
    }
};

QDL_TEST(ResultFiles)
#include "tst_ResultFiles.moc"
