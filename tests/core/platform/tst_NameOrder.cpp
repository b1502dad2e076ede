// The program's order of names as a table over several regions, in memory and in the engine (the
// collation NAMES of every connection): case and accents set aside at first, then the exact
// text, and each region's own letters where it has them.
#include "TestMain.h"

#include "AccentedNames.h"
#include "Fixtures.h"
#include "core/platform/NameOrder.h"
#include "core/platform/db/Db.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>

using namespace qdl;
using namespace qdltest;

namespace {

QStringList sortedInMemory(const QString &locale, QStringList names) {
    const std::shared_ptr<const NameOrder> order = NameOrder::of(locale);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString &a, const QString &b) { return order->before(a, b); });
    return names;
}

// The names as the engine orders them on a connection of a station in `locale`'s region; the
// column compares without case, as the plan's text columns do.
QStringList sortedByTheEngine(const QString &locale, const QStringList &names) {
    FakeSystem system;
    system.regionalFacts.sortLocale = locale;
    QTemporaryDir dir;
    DbStatus st;
    const ConnectionPtr c = Connection::create(dir.filePath(QStringLiteral("names.db")), &st);
    if (!c)
        return {QStringLiteral("ERROR: ") + st.message};
    st = c->executeScript(QStringLiteral("CREATE TABLE t (n TEXT COLLATE NOCASE)"));
    for (const QString &name : names)
        if (st)
            st = c->execute(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {name});
    const RecordsetPtr rows =
        !st ? nullptr
            : Recordset::openSql(c, QStringLiteral("SELECT n FROM t ORDER BY n COLLATE NAMES"), {},
                                 &st);
    if (!rows)
        return {QStringLiteral("ERROR: ") + st.message};
    QStringList sorted;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        sorted << rows->value(0).toString();
    return sorted;
}

// A name of printable ASCII characters without the letter a.
QString plainName(QRandomGenerator &random) {
    static const QString characters = QStringLiteral(
        " !\"#$%&'()*+,-./"
        "0123456789:;<=>?@BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`bcdefghijklmnopqrstuvwxyz{|}~");
    QString name;
    const int length = 1 + int(random.bounded(6));
    for (int i = 0; i < length; ++i)
        name += characters.at(int(random.bounded(int(characters.size()))));
    return name;
}

int sign(int c) {
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

class NamesInOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void asPeopleReadThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // A row: names as written and in order, each list joined by "|".
        const auto row = [](const char *locale, const char *what, const char *names,
                            const char *expected) {
            QTest::addRow("%s: %s", locale, what)
                << QString::fromLatin1(locale) << QString::fromUtf8(names).split('|')
                << QString::fromUtf8(expected).split('|');
        };
        for (const char *locale : {"en_US", "fr_FR", "de_DE"})
            QTest::addRow("%s: accents with their letters", locale)
                << locale << accentedNames() << accentedNamesInOrder();
        // A system without a region orders as people read too, not by character codes.
        QTest::newRow("C: accents with their letters")
            << "C" << accentedNames() << accentedNamesInOrder();
        // Names alike but for case and accents stay together, in the order of their bytes.
        row("en_US", "one name in several cases", "smith|Smyth|Smìth|SMITH|Smit|Smith",
            "Smit|SMITH|Smith|Smìth|smith|Smyth");
        // Signs and digits before letters, as the region has them.
        row("en_US", "signs, digits, letters", "ab|a{|a1|a b|A-b", "a b|A-b|a{|a1|ab");
        // Regions with letters of their own: after z, or two letters read as one.
        row("da_DK", "æ, ø and aa after z", "Aalborg|Ølby|Zealand|Ærø|Odense",
            "Odense|Zealand|Ærø|Ølby|Aalborg");
        row("en_US", "the same names", "Aalborg|Ølby|Zealand|Ærø|Odense",
            "Aalborg|Ærø|Odense|Ølby|Zealand");
        row("sv_SE", "å, ä and ö after z", "Öberg|Åsa|Zorn|Ärla|Adam", "Adam|Zorn|Åsa|Ärla|Öberg");
        row("cs_CZ", "ch after h", "ivo|chata|Cyril|hrad", "Cyril|hrad|chata|ivo");
    }
    void asPeopleReadThem() {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QCOMPARE(sortedInMemory(locale, names), expected);
        QCOMPARE(sortedByTheEngine(locale, names), expected);
        // Reversed input, the same order: nothing rests on the order the names came in.
        QStringList reversed = names;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(sortedByTheEngine(locale, reversed), expected);
    }

    // Only identical texts are equal; the texts of the engine (UTF-8) compare as in memory.
    void equalOnlyWhenIdentical() {
        const std::shared_ptr<const NameOrder> order = NameOrder::of(QStringLiteral("fr_FR"));
        const QStringList names{"Éric", "eric", "Eric", "ERIC", "Érič", "Eric ", "", "Émile"};
        for (const QString &a : names) {
            for (const QString &b : names) {
                const int c = order->compare(a, b);
                QCOMPARE(c == 0, a == b);
                QCOMPARE(sign(order->compare(b, a)), -sign(c));
                const QByteArray x = a.toUtf8();
                const QByteArray y = b.toUtf8();
                QCOMPARE(sign(order->compareUtf8(x.constData(), x.size(), y.constData(), y.size())),
                         sign(c));
            }
        }
    }

    // Texts of printable ASCII only are ordered by the places of their characters; the order
    // they give is the region's own. Danish reads "aa" as one letter, so that it orders every
    // text through its full comparison; without the letter a its order is the common one.
    void plainTextsAsTheFullComparison() {
        QRandomGenerator random(54);
        QStringList names;
        for (int i = 0; i < 300; ++i)
            names << plainName(random);
        const std::shared_ptr<const NameOrder> common = NameOrder::of(QStringLiteral("en_US"));
        const std::shared_ptr<const NameOrder> danish = NameOrder::of(QStringLiteral("da_DK"));
        for (const QString &a : names)
            for (const QString &b : names)
                QVERIFY2(sign(common->compare(a, b)) == sign(danish->compare(a, b)),
                         qPrintable(a + QStringLiteral(" / ") + b));
    }
};

QDL_TEST(NamesInOrder)
#include "tst_NameOrder.moc"
