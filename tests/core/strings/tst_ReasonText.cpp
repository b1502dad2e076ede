// The reasons a plan or a file gives for a refused read or write, in the station's language.
#include "TestMain.h"

#include "Fixtures.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

using namespace qdl;

// Each test checks the language offsets 0 and 1000; the file-reason rows show that 1000 gives the
// French texts.
class ReasonText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows pair a database error and the engine's message with the string id expected for them; an
    // id of 0 means the reason is not known, so the engine's words pass through. The full-disk and
    // unknown rows share DbError::Sql, so the choice between them rests on the engine text, not on
    // the error code alone.
    void knownReasonsInTheStationsLanguage_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("id");
        QTest::newRow("busy") << int(DbError::Busy) << "the plan is in use" << 906;
        QTest::newRow("read-only") << int(DbError::ReadOnly) << "open for reading only" << 907;
        QTest::newRow("full disk") << int(DbError::Sql) << "database or disk is full" << 908;
        QTest::newRow("damaged") << int(DbError::NotADatabase) << "malformed" << 909;
        QTest::newRow("constraint") << int(DbError::Constraint) << "NOT NULL failed" << 916;
        QTest::newRow("too long") << int(DbError::TextTooLong) << "CHECK failed" << 917;
        QTest::newRow("unknown") << int(DbError::Sql) << "near \"x\": syntax error" << 0;
    }
    void knownReasonsInTheStationsLanguage() {
        QFETCH(int, error);
        QFETCH(QString, engine);
        QFETCH(int, id);
        const DbStatus status = DbStatus::failure(DbError(error), engine);
        // The offset is added to the id, so reason 906 reads text 906 at offset 0 and text 1906 at
        // offset 1000.
        for (int lg : {0, 1000}) {
            const QString reason = reasonText(status, lg);
            if (id == 0) {
                QCOMPARE(reason, engine);
            } else {
                // Checking for a non-empty text first stops two missing texts from comparing equal
                // and passing.
                QVERIFY(!Res_Text(id + lg).isEmpty());
                QCOMPARE(reason, Res_Text(id + lg));
            }
        }
        // Only known reasons must differ between the languages; an engine message reads the same
        // in both.
        if (id)
            QVERIFY(reasonText(status, 0) != reasonText(status, 1000));
    }

    // A write the plan refused, as each writer says it: a plan busy at another station in the
    // program's own words for it, whatever the write was; any other refusal as the writer's own
    // message with the plan's reason, the engine's own words for a reason the program does not
    // know.
    void aRefusedWriteSaysThePlansReason_data() { knownReasonsInTheStationsLanguage_data(); }
    void aRefusedWriteSaysThePlansReason() {
        QFETCH(int, error);
        QFETCH(QString, engine);
        QFETCH(int, id);
        const DbStatus status = DbStatus::failure(DbError(error), engine);
        for (const int lg : {0, 1000})
            for (const int message : {848, 941, 951, 954}) {
                // A fresh recorder for each case keeps the count of shown boxes at exactly one per
                // call.
                qdltest::ScriptedMessages messages;
                msgBoxRefusedWrite(message, lg, MsgIcon::Critical, status);
                QCOMPARE(messages.shown.size(), 1);
                const MessageRecord &said = messages.shown.first();
                // A busy plan replaces both the writer's message and its icon: the id becomes
                // PlanBusyMessage and the Critical icon becomes Exclamation.
                if (DbError(error) == DbError::Busy) {
                    QCOMPARE(said.id, PlanBusyMessage);
                    QCOMPARE(said.text, Res_Text(PlanBusyMessage + lg));
                    QCOMPARE(said.icon, MsgIcon::Exclamation);
                } else {
                    QCOMPARE(said.id, message);
                    QCOMPARE(said.text,
                             withValue(Res_Text(message + lg), id ? Res_Text(id + lg) : engine));
                    QCOMPARE(said.icon, MsgIcon::Critical);
                }
            }
    }

    // Why a file could not be read, kept or written: the program's own findings in the user's
    // language, the system's refusal in its own words whatever the language.
    void fileReasonsInTheUsersLanguage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");
        // The French text is read as UTF-8 because it holds accented letters, as in "être".
        const auto row = [](const char *tag, FileReason::Kind kind, const char *words,
                            const char *english, const char *french) {
            QTest::newRow(tag) << int(kind) << QString(words) << QString(english)
                               << QString::fromUtf8(french);
        };
        // A reason of kind None with no words gives empty text in both languages.
        row("nothing", FileReason::None, "", "", "");
        // The system's refusal passes through unchanged, whatever the language.
        row("the system's", FileReason::System, "/o/Q.ini: File too large",
            "/o/Q.ini: File too large", "/o/Q.ini: File too large");
        row("a folder", FileReason::Folder, "", "/o/Q.ini is a folder", "/o/Q.ini est un dossier");
        row("no text", FileReason::NotText, "", "/o/Q.ini is not a text file",
            "/o/Q.ini n'est pas un fichier texte");
        row("not read", FileReason::NotRead, "", "the file could not be read",
            "le fichier n'a pas pu être lu");
        row("no name", FileReason::NoName, "", "no file name", "aucun nom de fichier");
        row("read-only", FileReason::ReadOnly, "", "/o/Q.ini is read-only",
            "/o/Q.ini est en lecture seule");
        row("no free name", FileReason::NoFreeName, "", "no free name beside /o/Q.ini",
            "aucun nom libre à côté de /o/Q.ini");
        // NotKept and NotMade put the system's words after the translated sentence without
        // translating them, so "Permission denied" appears in both languages.
        row("not kept", FileReason::NotKept, "Permission denied",
            "/o/Q.ini could not be kept: Permission denied",
            "/o/Q.ini n'a pas pu être gardé : Permission denied");
        row("not private", FileReason::NotPrivate, "",
            "/o/Q.ini is not a private folder of this user",
            "/o/Q.ini n'est pas un dossier privé de cet utilisateur");
        row("a link", FileReason::Link, "", "/o/Q.ini is a link, not a folder",
            "/o/Q.ini est un lien, pas un dossier");
        row("not made", FileReason::NotMade, "Permission denied",
            "/o/Q.ini could not be made: Permission denied",
            "/o/Q.ini n'a pas pu être créé : Permission denied");
        row("missing", FileReason::Missing, "", "/o/Q.ini does not exist", "/o/Q.ini n'existe pas");
    }
    void fileReasonsInTheUsersLanguage() {
        QFETCH(int, kind);
        QFETCH(QString, words);
        // Every row uses the same path, /o/Q.ini, so the expected texts can spell it out.
        const FileReason why{FileReason::Kind(kind), QStringLiteral("/o/Q.ini"), words};
        // QTEST compares the result with the named column of the current row.
        QTEST(reasonText(why, 0), "english");
        QTEST(reasonText(why, 1000), "french");
    }
};

QDL_TEST(ReasonText)
#include "tst_ReasonText.moc"
