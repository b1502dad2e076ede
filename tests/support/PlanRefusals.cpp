/*
 * Builds the refusals a station's plan can give and the texts the program says for them. Texts are
 * built as "<id>: <text>", in the language offset `lg`. RefusingPlan brings most refusals about
 * through a separate raw SQLite connection to the plan file: it rewrites the table's stored text,
 * adds an index, damages pages or opens a second connection. It also limits the station's own
 * connection `g.Cnt_DB`. Each refusal is made in the constructor and undone in the destructor by
 * the same `kind_`, so a test must keep the object alive for exactly the span the refusal should
 * last.
 */
#include "PlanRefusals.h"

#include "core/strings/ResText.h"

#include <QFile>
#include <QTest>
#include <QtEndian>
#include <sqlite3.h>

namespace qdltest {

using namespace qdl;

namespace {

// The plan through the engine's own calls, which the program's layer keeps from its schema.
class RawPlan {
public:
    // A one-second busy timeout lets this connection wait out the station's own brief locks rather
    // than fail at once.
    explicit RawPlan(const QString &path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            error_ = QStringLiteral("cannot open ") + path;
        else
            sqlite3_busy_timeout(db_, 1000);
    }
    ~RawPlan() { sqlite3_close_v2(db_); }
    RawPlan(const RawPlan &) = delete;
    RawPlan &operator=(const RawPlan &) = delete;

    // Runs `sql` with `values` bound in order; the rows of its first column.
    QStringList run(const QString &sql, const QStringList &values = {}) {
        QStringList rows;
        // Once an error is recorded, every later call returns no rows, so only the first failure
        // of a sequence is kept.
        if (!error_.isEmpty())
            return rows;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            error_ = sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
            return rows;
        }
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values.at(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `v` dies at the
            // end of each loop turn.
            sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        // Anything but SQLITE_DONE after the last row is a failed step, and it is recorded like a
        // failed prepare.
        if (rc != SQLITE_DONE)
            error_ = sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return rows;
    }
    QString error() const { return error_; }

private:
    sqlite3 *db_ = nullptr;
    QString error_;
};

// The file's change counter moves on, so that every connection reads its pages again.
bool bumpChangeCounter(QFile &file) {
    // Bytes 24 to 27 of an SQLite file hold its big-endian change counter. Raising it by one (7
    // becomes 8) makes other connections drop their cached pages and read the edited bytes.
    uchar counter[4];
    if (!file.seek(24) || file.read(reinterpret_cast<char *>(counter), 4) != 4)
        return false;
    qToBigEndian(qFromBigEndian<quint32>(counter) + 1, counter);
    return file.seek(24) && file.write(reinterpret_cast<const char *>(counter), 4) == 4;
}

// Quoted, because it names both the added index and the added generated column.
constexpr char RefusalName[] = "\"Refusal\"";

} // namespace

// Indexed by the enum's value, so this table must keep the order and the count of PlanRefusal.
int reasonId(PlanRefusal kind) {
    // In the order of PlanRefusal.
    static constexpr int ids[] = {906, 907, 908, 909, 917, 916};
    return ids[int(kind)];
}

QString idAndText(const MessageRecord &message) {
    return QString::number(message.id) + QStringLiteral(": ") + message.text;
}

// For id 969, lg 1000 and Damaged, this gives "969: " followed by Res_Text(1969) with
// Res_Text(1909) filled in.
QString refusedRead(int id, int lg, PlanRefusal kind) {
    return QString::number(id) + QStringLiteral(": ") +
           withValue(Res_Text(id + lg), Res_Text(reasonId(kind) + lg));
}

QString refusedList(int lg, PlanRefusal kind) {
    // Busy gives message 927 alone, with no reason filled in.
    return kind == PlanRefusal::Busy ? QStringLiteral("927: ") + Res_Text(927 + lg)
                                     : refusedRead(969, lg, kind);
}

QString refusedWrite(int id, int lg, PlanRefusal kind) {
    return kind == PlanRefusal::Busy ? QStringLiteral("963: ") + Res_Text(963 + lg)
                                     : refusedRead(id, lg, kind);
}

// Busy gives the same text as refusedList; every other kind gives message 929 with its reason.
QString refusedReadSaid(int lg, PlanRefusal kind) {
    return kind == PlanRefusal::Busy ? refusedList(lg, kind) : refusedRead(929, lg, kind);
}

PlanRefusedAs::PlanRefusedAs(StationFixture &station, PlanRefusal kind, const QString &table) {
    // Busy is held through PlanHeld rather than RefusingPlan's own Busy branch. So exactly one of
    // the two optionals is set, and problem() relies on that.
    if (kind == PlanRefusal::Busy)
        held_.emplace(station);
    else
        refusing_.emplace(station, kind, table);
}

QString PlanRefusedAs::problem() const {
    if (held_)
        return held_->held() ? QString() : QStringLiteral("the plan could not be held");
    return refusing_->problem();
}

const char *refusalName(PlanRefusal kind) {
    // In the order of PlanRefusal.
    static const char *const names[] = {"busy",    "read only",     "full disk",
                                        "damaged", "text too long", "constraint"};
    return names[int(kind)];
}

void addRefusalRows(const QList<PlanRefusal> &kinds) {
    QTest::addColumn<PlanRefusal>("refusal");
    QTest::addColumn<int>("lg");
    // Two rows for each kind, English first, tagged for example "damaged, French".
    for (const PlanRefusal kind : kinds)
        for (const int lg : {0, 1000})
            QTest::addRow("%s, %s", refusalName(kind), lg ? "French" : "English") << kind << lg;
}

RefusingPlan::RefusingPlan(StationFixture &station, PlanRefusal kind, const QString &table)
    : s_(station), kind_(kind), table_(table), station_(station.g.Cnt_DB) {
    // station_ is a copy of the station's connection pointer; without an open plan nothing is
    // changed, and the destructor still runs its branch.
    if (!station_) {
        problem_ = QStringLiteral("the station has no plan open");
        return;
    }
    // Yields the table's columns quoted and comma-joined, read through a fresh raw connection each
    // time it is called.
    const auto columns = [&] {
        RawPlan plan(s_.plan);
        QStringList names =
            plan.run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table_});
        for (QString &name : names)
            name = quoted(name);
        return names.join(QLatin1Char(','));
    };
    DbStatus st;
    switch (kind_) {
    case PlanRefusal::Busy:
        other_ = s_.openConnection();
        if (other_)
            st = other_->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    case PlanRefusal::ReadOnly:
        st = station_->execute(QStringLiteral("PRAGMA query_only = ON"));
        break;
    // The index is built on the table's first column only. Its entry size grows with that column's
    // length, and every new row needs such an entry.
    case PlanRefusal::FullDisk: {
        // Each row's index entry is larger than the room left in the file.
        if (!raw(QStringLiteral(
                     "CREATE INDEX %1 ON %2 (zeroblob(600000 + length(coalesce(%3, ''))))")
                     .arg(QLatin1String(RefusalName), quoted(table_),
                          columns().section(QLatin1Char(','), 0, 0))))
            return;
        // max_page_count applies to the station's connection only. Pinning it to the current page
        // count stops that connection from growing the file.
        const QVariant pages = station_->scalar(QStringLiteral("PRAGMA page_count"), {}, &st);
        if (st)
            (void)station_->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.toInt()),
                                   {}, &st);
        break;
    }
    case PlanRefusal::Damaged:
        damage();
        break;
    case PlanRefusal::TooLong:
        // coalesce(...,1) is never Null, so its length is never Null and the CHECK fails for every
        // row.
        editTable(QStringLiteral(", CHECK (length(coalesce(%1, 1)) IS NULL)").arg(columns()));
        break;
    case PlanRefusal::Constraint:
        // The generated column is Null for every row, because the CASE test never holds, so its
        // NOT NULL refuses every row.
        editTable(QStringLiteral(", %1 AS (CASE WHEN coalesce(%2, 1) IS NULL THEN 1 END) NOT NULL")
                      .arg(QLatin1String(RefusalName), columns()));
        break;
    }
    // The connection's status is kept only when no earlier step already recorded a problem.
    if (!st && problem_.isEmpty())
        problem_ = st.message;
}

RefusingPlan::RefusingPlan(StationFixture &station, const QString &table, const QString &rule)
    : s_(station), kind_(PlanRefusal::TooLong), table_(table), station_(station.g.Cnt_DB) {
    editTable(QStringLiteral(", CHECK (%1)").arg(rule));
}

RefusingPlan::~RefusingPlan() {
    switch (kind_) {
    case PlanRefusal::Busy:
        if (other_)
            (void)other_->execute(QStringLiteral("ROLLBACK"));
        break;
    case PlanRefusal::ReadOnly:
        (void)station_->execute(QStringLiteral("PRAGMA query_only = OFF"));
        break;
    case PlanRefusal::FullDisk:
        (void)station_->scalar(QStringLiteral("PRAGMA max_page_count = 4294967294"), {}, nullptr);
        raw(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(RefusalName)));
        break;
    case PlanRefusal::Damaged:
        restorePages();
        break;
    case PlanRefusal::TooLong:
    case PlanRefusal::Constraint:
        // An empty tableSql_ means the table text was never read, so there is nothing to put back.
        if (!tableSql_.isEmpty())
            editTable(QString());
        break;
    }
}

// Each call opens and closes its own raw connection. Its first error becomes problem_.
bool RefusingPlan::raw(const QString &sql) {
    RawPlan plan(s_.plan);
    plan.run(sql);
    if (!plan.error().isEmpty())
        problem_ = plan.error();
    return plan.error().isEmpty();
}

// The table's text with `extra` before its closing parenthesis; its own text again for none.
bool RefusingPlan::editTable(const QString &extra) {
    RawPlan plan(s_.plan);
    // The original text is read once and reused, so a later call with an empty `extra` restores
    // that text.
    if (tableSql_.isEmpty()) {
        const QStringList sql = plan.run(
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"),
            {table_});
        tableSql_ = sql.value(0);
    }
    const qsizetype end = tableSql_.lastIndexOf(QLatin1Char(')'));
    const QString sql =
        extra.isEmpty() ? tableSql_ : tableSql_.left(end) + extra + tableSql_.mid(end);
    // Raising schema_version is what makes the station's connection reload the edited table text
    // before its next statement.
    const QString version = plan.run(QStringLiteral("PRAGMA schema_version")).value(0);
    plan.run(QStringLiteral("PRAGMA writable_schema = ON"));
    plan.run(QStringLiteral("UPDATE sqlite_schema SET sql = ? WHERE type = 'table' AND name = ?"),
             {sql, table_});
    plan.run(QStringLiteral("PRAGMA schema_version = %1").arg(version.toLongLong() + 1));
    plan.run(QStringLiteral("PRAGMA writable_schema = OFF"));
    // An end below zero means the table text had no closing parenthesis, as happens when the table
    // was not found.
    if (end < 0 || !plan.error().isEmpty())
        problem_ = end < 0 ? QStringLiteral("no table ") + table_ : plan.error();
    return problem_.isEmpty();
}

void RefusingPlan::damage() {
    RawPlan plan(s_.plan);
    const QStringList roots = plan.run(
        QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE tbl_name = ? AND rootpage > 0"),
        {table_});
    // Root pages are numbered from 1. A root of 3 with 4096-byte pages starts at offset 8192.
    const qint64 pageSize = plan.run(QStringLiteral("PRAGMA page_size")).value(0).toLongLong();
    QFile file(s_.plan);
    if (roots.isEmpty() || pageSize <= 0 || !file.open(QIODevice::ReadWrite)) {
        problem_ = QStringLiteral("cannot damage ") + table_ + QLatin1Char(' ') + plan.error();
        return;
    }
    for (const QString &root : roots) {
        const qint64 at = (root.toLongLong() - 1) * pageSize;
        file.seek(at);
        // The first 16 bytes of each root page are saved in pages_ before they are overwritten
        // with 0xff, so that restorePages can write them back.
        pages_.append({at, file.read(16)});
        file.seek(at);
        file.write(QByteArray(16, '\xff'));
    }
    // Without the counter bump, connections could keep serving the undamaged pages from their
    // cache.
    if (!bumpChangeCounter(file))
        problem_ = QStringLiteral("cannot damage ") + table_;
}

void RefusingPlan::restorePages() {
    QFile file(s_.plan);
    if (!file.open(QIODevice::ReadWrite))
        return;
    for (const auto &[at, bytes] : pages_) {
        file.seek(at);
        file.write(bytes);
    }
    // The counter is bumped again so that the station rereads the restored pages.
    if (!pages_.isEmpty())
        bumpChangeCounter(file);
}

} // namespace qdltest
