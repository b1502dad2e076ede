// The example plan's invoices as the program itself writes them: each header row what the
// invoice editor's save stores for the invoice's lines, each posted invoice settled, the
// registers showing what the invoice opened from them shows, and the accounts' totals what the
// saves of these invoices leave.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/finance/InvoiceOpening.h"
#include "core/finance/InvoiceRegister.h"
#include "core/finance/RegisterAmounts.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/plandb/ExamplePlan.h"
#include "core/plandb/StoredQueries.h"

#include <QSet>

using namespace qdl;
using namespace qdltest;

namespace {

// A period that holds every posting of the example.
QDate wholeExample() {
    return exampleReferenceDay().addDays(-30);
}

// The station's formats, amounts with two decimals.
InvoiceFormats formats() {
    return InvoiceFormats::ofStation(2, true);
}

QString amountText(Currency amount) {
    return SetTotalDecimal(amount, 2, SystemInfo::current().regional());
}

// The example as the program makes it, opened for update with its stored queries.
struct ExampleStation : StationFixture {
    ExampleStation() : StationFixture(exampleReferenceDay()) {
        plan = folder.file(exampleFileName());
        if (const DbStatus st = makeExamplePlan(plan); !st)
            QTest::qFail(qPrintable(st.message), __FILE__, __LINE__);
        pointAt(plan);
        openStation();
        g.Cat_DB = planCatalog(g.Cnt_DB);
    }

    // The lines of a register of the period that holds the whole example, in number order.
    QList<RegisterLine> registerOf(const QString &mode) const {
        QList<RegisterRecord> records;
        DbStatus st;
        if (mode == QLatin1String("All"))
            st = FillInvoiceAll(*g.Cat_DB, wholeExample());
        if (st)
            st = readRegisterSource(*g.Cat_DB, registerSource(mode, QStringLiteral("Nb")),
                                    wholeExample(), &records);
        if (!st)
            qWarning("%s: %s", qPrintable(mode), qPrintable(st.message));
        RegisterFormat format;
        format.regional = SystemInfo::current().regional();
        format.cashSaleLayout = isCashSaleMode(mode);
        return registerLines(records, format);
    }

    StoredInvoice opened(qint64 number) const {
        return readStoredInvoice(g.Cnt_DB, QString::number(number), formats());
    }

    // The invoice as its editor holds it once opened from its register line: the customer and
    // the booking zones the line gives, the lines and the posted state restored from the plan.
    // `itsLines`: every register line of it.
    InvoiceDocument openedFromItsRegister(int number, QList<RegisterLine> *itsLines) const {
        InvoiceDocument d;
        d.formats = formats();
        const StoredInvoice stored = opened(number);
        d.lines = stored.lines;
        d.unpaid = stored.unpaid;
        d.postingDate = stored.postingDate;
        for (const char *mode : {"PdIv", "PdCs", "PtIv", "PtCs"}) {
            const QList<RegisterLine> lines = registerOf(QLatin1String(mode));
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].invoiceNb != number)
                    continue;
                if (itsLines->isEmpty()) {
                    const InvoiceOpening o = invoiceOpeningOf(lines, i);
                    const auto given = [](QDate day) {
                        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
                    };
                    d.Nom = o.Nom;
                    d.cashSale = o.kind == InvoiceOpening::Kind::CashSale;
                    d.leavingDate =
                        o.kind == InvoiceOpening::Kind::Group
                            ? o.groupTo
                            : leavingDateOf(given(o.first.to), o.kind == InvoiceOpening::Kind::Split
                                                                   ? given(o.second.to)
                                                                   : std::nullopt);
                }
                *itsLines << lines[i];
            }
        }
        return d;
    }

    // The header row stored under `number`, each column named.
    QStringList storedHeader(int number) const {
        DbStatus st;
        const RecordsetPtr r = Recordset::openSql(
            g.Cnt_DB,
            QStringLiteral("SELECT InvoiceNb, %1 FROM Invoice WHERE InvoiceNb = ?1 AND Typ = '0'")
                .arg(quotedColumns()),
            {number}, &st);
        if (!r)
            return {QStringLiteral("no header: ") + st.message};
        r->moveFirst();
        if (r->eof())
            return {QStringLiteral("no header")};
        QVariantList values;
        for (int i = 0; i <= lineRowColumns().size(); ++i)
            values << r->value(i);
        return named(values);
    }

    // The numbers of the example's invoices, in the order stored.
    QList<int> invoiceNumbers() const {
        QList<int> numbers;
        const RecordsetPtr r = Recordset::openSql(
            g.Cnt_DB,
            QStringLiteral("SELECT InvoiceNb FROM Invoice WHERE Typ = '0' ORDER BY rowid"), {},
            nullptr);
        for (r->moveFirst(); !r->eof(); r->moveNext())
            numbers << r->value(0).toInt();
        return numbers;
    }

    static QString quotedColumns() {
        QStringList columns;
        for (const QString &c : lineRowColumns())
            columns << quoted(c);
        return columns.join(QStringLiteral(", "));
    }

    // A row's values as texts, each after its column's name.
    static QStringList named(const QVariantList &values) {
        const QStringList columns = QStringList{QStringLiteral("InvoiceNb")} + lineRowColumns();
        QStringList out;
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values[i];
            QString text;
            if (!v.isValid() || v.isNull())
                text = QStringLiteral("Null");
            else if (v.typeId() == QMetaType::QDate)
                text = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QString)
                text = v.toString();
            else
                text = QString::number(v.toDouble());
            out << columns.value(i) + QLatin1Char('=') + text;
        }
        return out;
    }
};

} // namespace

class ExampleInvoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each invoice opened from its register line: its header row is the one the editor's save
    // stores for it; posted, paid or unpaid, it totals 0, as posting takes no other total; and
    // each of its register lines shows what the opened invoice shows: a waiting invoice's
    // balance, a posted one's payments.
    void everyInvoiceIsAsTheEditorSavesIt_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("state");
        QTest::newRow("1 Martin Claire, paid") << 1 << "paid";
        QTest::newRow("2 Dubois Marc, paid") << 2 << "paid";
        QTest::newRow("3 Rossi Paolo, paid") << 3 << "paid";
        QTest::newRow("4 Weber Jonas, unpaid") << 4 << "unpaid";
        QTest::newRow("5 Fischer Max, paid") << 5 << "paid";
        QTest::newRow("6 a cash sale, paid") << 6 << "paid";
        QTest::newRow("-1 Olsen Erik, waiting") << -1 << "waiting";
        QTest::newRow("-2 Nguyen Linh, waiting") << -2 << "waiting";
        QTest::newRow("-3 Garcia Lucia, split, waiting") << -3 << "waiting";
        QTest::newRow("-4 Tours & Co, group, waiting") << -4 << "waiting";
    }
    void everyInvoiceIsAsTheEditorSavesIt() {
        QFETCH(int, number);
        QFETCH(QString, state);
        const ExampleStation s;
        const StoredInvoice stored = s.opened(number);
        QVERIFY(stored.status.ok());
        QVERIFY(stored.hasHeader);
        const bool posted = state != QLatin1String("waiting");
        QCOMPARE(stored.postingDate.isValid(), posted);
        QCOMPARE(stored.unpaid, state == QLatin1String("unpaid"));

        QList<RegisterLine> itsLines;
        const InvoiceDocument d = s.openedFromItsRegister(number, &itsLines);
        QVERIFY(!itsLines.isEmpty());
        // Every difference of the row at once.
        QStringList wrong;
        const QStringList header = s.storedHeader(number);
        const QStringList saved = ExampleStation::named(invoiceHeaderRow(d, number));
        for (int i = 0; i < std::max(header.size(), saved.size()); ++i)
            if (header.value(i) != saved.value(i))
                wrong << header.value(i) + QStringLiteral(" where the save writes ") +
                             saved.value(i);
        const Currency total = invoiceTotal(stored.lines, formats());
        if (posted && !total.isZero())
            wrong << QStringLiteral("posted with a total of ") + amountText(total);
        const QString shown = amountText(posted ? paymentsAmount(stored.lines, formats()) : total);
        for (const RegisterLine &line : itsLines)
            if (line.cell(ColAmount) != shown)
                wrong << QStringLiteral("the register shows %1 where the invoice shows %2")
                             .arg(line.cell(ColAmount), shown);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // The total of each register of the period is that of the invoices it lists as each opens.
    void registersTotalWhatTheInvoicesShow_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("waiting invoices of bookings") << "PdIv";
        QTest::newRow("waiting cash sales") << "PdCs";
        QTest::newRow("posted invoices of bookings") << "PtIv";
        QTest::newRow("posted cash sales") << "PtCs";
        QTest::newRow("every posted invoice") << "All";
    }
    void registersTotalWhatTheInvoicesShow() {
        QFETCH(QString, mode);
        const ExampleStation s;
        const QList<RegisterLine> lines = s.registerOf(mode);
        Currency shown;
        QSet<qint64> seen;
        for (const RegisterLine &line : lines) {
            if (line.isEmpty() || seen.contains(line.invoiceNb))
                continue;
            seen.insert(line.invoiceNb);
            const StoredInvoice stored = s.opened(line.invoiceNb);
            shown += isPostedMode(mode) ? paymentsAmount(stored.lines, formats())
                                        : invoiceTotal(stored.lines, formats());
        }
        QCOMPARE(amountText(CumulTotal(lines)), amountText(shown));
    }

    // Every invoice of the example saved by the editor's save into a plan of the same accounts
    // without invoices leaves each account with the example's totals of the month and the year,
    // posted and not (the day's were reset when the day began); and the counters give the
    // numbers after the example's.
    void theAccountsHoldWhatTheSavesLeave() {
        const ExampleStation s;
        const QString saved = s.folder.file(QStringLiteral("Saved.qdl"));
        QVERIFY(makeExamplePlan(saved).ok());
        const ConnectionPtr c = Connection::open(saved, ConnectMode::Update);
        QVERIFY(c);
        QVERIFY(c->execute(QStringLiteral("DELETE FROM Invoice")).ok());
        const QStringList accounts{"Designation", "Modification", "Payment"};
        for (const QString &t : accounts)
            QVERIFY(c->execute(QStringLiteral("UPDATE %1 SET Day = 0, Month = 0, Year = 0, "
                                              "Day_NC = 0, Month_NC = 0, Year_NC = 0")
                                   .arg(t))
                        .ok());
        const QList<int> numbers = s.invoiceNumbers();
        QCOMPARE(numbers.size(), 10);
        for (int n : numbers) {
            QList<RegisterLine> itsLines;
            QVERIFY(SaveInvoice(c, s.openedFromItsRegister(n, &itsLines), n).ok());
        }
        for (const QString &t : accounts) {
            const QString totals =
                QStringLiteral("SELECT group_concat(%1 || ' ' || Month || ' ' || Year || ' ' || "
                               "Month_NC || ' ' || Year_NC, ' | ') FROM (SELECT * FROM %1 ORDER "
                               "BY %1)")
                    .arg(t);
            QCOMPARE(s.scalar(totals, {}, saved).toString(), s.scalar(totals).toString());
        }
        QCOMPARE(
            s.scalar("SELECT MaxInvNb || ' ' || MaxWaitNb FROM DataBaseInfo").toString(),
            s.scalar("SELECT max(InvoiceNb) || ' ' || min(InvoiceNb) FROM Invoice").toString());
        c->close();
    }
};

QDL_TEST(ExampleInvoices)
#include "tst_ExampleInvoices.moc"
