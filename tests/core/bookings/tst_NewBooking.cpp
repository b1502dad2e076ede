// What the new-booking dialog works out without its window: the remark template as read from
// the program folder, the resources of a new group's members on a real plan, and the checks
// made before anything is asked or written.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingOutcome.h"
#include "core/bookings/NewBooking.h"

using namespace qdl;
using namespace qdltest;

// Each slot is a Qt Test case. A slot ending in _data fills a table of rows, and the slot of the
// same name runs once per row, reading each column with QFETCH.
class NewBooking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void remarkTemplate_data() {
        QTest::addColumn<QString>("withFrame");
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QVariant>("remark"); // invalid: nothing (the remark stays as it is)
        // A bare LF before "Room" and a CRLF before "Thanks" let one row check two things: a lone
        // LF comes back as CRLF, and an existing CRLF is not doubled.
        const QByteArray twoLines("Arrival after 8 pm\nRoom \x80 50 caf\xe9\r\nThanks");
        QTest::newRow("option off") << "N" << twoLines << QVariant();
        QTest::newRow("option missing") << "" << twoLines << QVariant();
        QTest::newRow("no file") << "O" << QByteArray() << QVariant();
        // An empty file is not the same as no file. The optional holds an empty string here, so
        // the remark is replaced with nothing rather than left as it is.
        QTest::newRow("empty file") << "O" << QByteArray("") << QVariant(QString());
        QTest::newRow("Windows-1252, line breaks as stored")
            << "O" << twoLines
            << QVariant(QStringLiteral("Arrival after 8 pm\r\nRoom \u20ac 50 caf\u00e9\r\nThanks"));
        // 300 bytes of 'x' keep only the first 250 characters.
        QTest::newRow("longer than the column: cut to 250")
            << "O" << QByteArray(300, 'x') << QVariant(QString(250, QLatin1Char('x')));
        // Character 250 would be the CR of a line break: the break goes whole.
        QTest::newRow("never between CR and LF")
            << "O" << QByteArray(249, 'y') + "\nmore" << QVariant(QString(249, QLatin1Char('y')));
    }

    void remarkTemplate() {
        QFETCH(QString, withFrame);
        QFETCH(QByteArray, file);
        QFETCH(QVariant, remark);
        StationFixture s;
        // A null array writes no file at all, while an empty non-null array writes an empty file.
        if (!file.isNull())
            s.folder.write(remarkTemplateName(), file);
        const std::optional<QString> read = qdl::remarkTemplate(withFrame, s.folder.path());
        // An invalid expected QVariant stands for an empty optional, so presence is compared first
        // and the text only when there is one.
        QCOMPARE(read.has_value(), remark.isValid());
        if (read)
            QCOMPARE(*read, remark.toString());
    }

    void membersOfANewGroupOnAPlan() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        plan.addResource(QStringLiteral("Room 1"), 0, 1);
        plan.addResource(QStringLiteral("Suite"), 1, 2);
        plan.addResource(QStringLiteral("Room 2"), 0, 3);
        plan.addResource(QStringLiteral("Room 3"), 0, 4);
        // Room 3 free; then the category's others in board order; never Suite (category 1).
        const DbRead<QStringList> three = newGroupMembers(plan.station, 1, {"Room 3"}, 3);
        QVERIFY(three.ok());
        QCOMPARE(three.value, (QStringList{"Room 3", "Room 1", "Room 2"}));
        // Nine members are asked for but only three resources qualify, so the list stops at three
        // instead of repeating or padding.
        QCOMPARE(newGroupMembers(plan.station, 1, {"Room 3"}, 9).value.size(), 3);
        // "All categories" takes every resource.
        QCOMPARE(newGroupMembers(plan.station, 0, {}, 9).value.size(), 4);
        // Dropping the table makes the read fail. The result must then report not ok and carry an
        // empty list, never a partial one.
        plan.exec(QStringLiteral("DROP TABLE Resource"));
        const DbRead<QStringList> unread = newGroupMembers(plan.station, 1, {"Room 3"}, 3);
        QVERIFY(unread.value.isEmpty());
        QVERIFY(!unread.ok());
    }

    void checkedBeforeAnythingIsAsked_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("messageId");
        QTest::addColumn<QString>("insert");
        const QString name24(24, QLatin1Char('n'));
        const QString name23(23, QLatin1Char('n'));
        // messageId 0 means accepted. Any other value is the message the check returns, and insert
        // is the text placed into that message.
        QTest::newRow("single booking") << "C"
                                        << "Durand"
                                        << "Room 1" << 0 << 0 << "";
        QTest::newRow("single booking without resource") << "C"
                                                         << "Durand"
                                                         << "" << 0 << 937 << "";
        QTest::newRow("group: its head has no resource") << "L"
                                                         << "Durand"
                                                         << "" << 3 << 0 << "";
        QTest::newRow("group without member") << "A"
                                              << "Durand"
                                              << "" << 0 << 937 << "";
        // A member's name is the group name, an underscore and its number. With 23 characters,
        // member 9 gives 23 + 2 = 25 and fits, while member 10 gives 23 + 3 = 26 and is refused,
        // with "nnn…_10" as the insert.
        QTest::newRow("member name of 25 fits") << "L" << name23 << "" << 9 << 0 << "";
        QTest::newRow("member name of 26 refused")
            << "L" << name23 << "" << 10 << 933 << name23 + "_10";
        // 24 characters plus "_1" already make 26, so even the first member is refused.
        QTest::newRow("a name of 24 leaves no room for a member")
            << "A" << name24 << "" << 1 << 933 << name24 + "_1";
        QTest::newRow("the name itself too long")
            << "C" << QString(26, QLatin1Char('n')) << "Room 1" << 0 << 933
            << QString(26, QLatin1Char('n'));
    }

    void checkedBeforeAnythingIsAsked() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, resource);
        QFETCH(int, members);
        QFETCH(int, messageId);
        QFETCH(QString, insert);
        Current_Booking typed = sampleBooking(resource);
        typed.GroupId_L = kind;
        typed.Nom_L = name;
        // Only the typed booking and the member count are passed, with no station, so this check
        // cannot read or write the plan.
        const BookingOutcome outcome = checkNewBooking(typed, members);
        QCOMPARE(outcome.messageId, messageId);
        // ok() must agree with the message number: true exactly when it is 0.
        QCOMPARE(outcome.ok(), messageId == 0);
        QCOMPARE(outcome.insert, insert);
    }
};

QDL_TEST(NewBooking)
#include "tst_NewBooking.moc"
