/*
 * Reads and saves the picture header's one row in `Header`, and puts its two files in place.
 * readHeaderRow keeps the row's rowid and its nine raw values next to the parsed layout.
 * saveHeader then uses those values to update the row only if no other station has changed it. The
 * new files are written beside their targets before the transaction opens, and they are renamed
 * over the targets only after the update succeeds. If a rename or the commit fails, the former
 * files are put back, so a failed save leaves the plan and the files as they were.
 */
#include "core/invoice/HeaderStore.h"

#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"

#include <QBuffer>

namespace qdl {

namespace {

// This order is shared by valuesOf, the stored indices 0 to 8 in readHeaderRow, and the SET and
// WHERE lists in saveHeader; changing one means changing all of them.
const QString columns =
    QStringLiteral("IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, LgLeft, LgHeight, LgWidth");

QVariantList valuesOf(const HeaderLayout &l) {
    return {l.IdTop, l.IdLeft, l.IdHeight, l.IdWidth, l.LgPath,
            l.LgTop, l.LgLeft, l.LgHeight, l.LgWidth};
}

// A Null or non-numeric value gives `fallback`: intOr("abc", 200) fails toInt, so ok is false and
// the result is 200.
int intOr(const QVariant &v, int fallback) {
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isNull() || !ok ? fallback : i;
}

// A file written whole beside its target, put in place later.
struct PendingFile {
    // The work file is named after the target with "~new" appended, so the file in place is
    // untouched until putInPlace renames the work file over it.
    explicit PendingFile(const QString &target) : target(target), work(target + "~new") {}
    // False with the system's reason in work.error().
    bool fill(const QByteArray &bytes) { return work.claimed() && work.write(bytes); }
    QString target;
    WorkFile work;
};

// Carries the HeaderMessage id and the text inserted into it, so the station can show the reason
// in its own language; `english` is the fallback wording.
DbStatus refusal(DbError error, int messageId, const QString &english,
                 const QString &insert = QString()) {
    DbStatus st = DbStatus::failure(error, english);
    st.messageId = messageId;
    st.insert = insert;
    return st;
}

DbStatus notWritten(const QString &why) {
    return refusal(DbError::Sql, HeaderMessage::NotWritten,
                   QStringLiteral("a file of the heading cannot be written: %1").arg(why), why);
}

} // namespace

HeaderRead readHeaderRow(const ConnectionPtr &connection, bool insertWhenEmpty) {
    HeaderRead read;
    if (!connection || !connection->isOpen()) {
        read.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
        return read;
    }
    // Kept as a lambda so the same SELECT runs again after the default row is inserted; any
    // failure is written into read.status.
    const auto first = [&] {
        return Command::fromSql(
                   connection, QStringLiteral("SELECT rowid, %1 FROM Header ORDER BY rowid LIMIT 1")
                                   .arg(columns))
            ->open(&read.status);
    };
    RecordsetPtr rs = first();
    if (!rs)
        return read;
    if (rs->eof() && insertWhenEmpty) {
        read.status = connection->execute(
            QStringLiteral("INSERT INTO Header (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(columns),
            valuesOf(HeaderLayout()));
        // The insert was refused after a successful read, so `storing` tells the caller which step
        // failed; rowid stays -1.
        if (!read.status) {
            read.storing = true;
            return read;
        }
        read.inserted = true;
        rs = first();
        if (!rs)
            return read;
    }
    // An empty table that was not filled returns a successful read with rowid -1 and the default
    // layout.
    if (rs->eof())
        return read;
    read.rowid = rs->value(QStringLiteral("rowid")).toLongLong();
    const QStringList names = columns.split(QStringLiteral(", "));
    for (const QString &n : names)
        read.stored << rs->value(n);
    // The block fields fall back to the default layout's values (200, 200, 2000, 8000), while the
    // logo's position and size fall back to 0.
    const HeaderLayout d;
    HeaderLayout &l = read.layout;
    l.IdTop = intOr(read.stored[0], d.IdTop);
    l.IdLeft = intOr(read.stored[1], d.IdLeft);
    l.IdHeight = intOr(read.stored[2], d.IdHeight);
    l.IdWidth = intOr(read.stored[3], d.IdWidth);
    l.LgPath = read.stored[4].toString();
    l.LgTop = intOr(read.stored[5], 0);
    l.LgLeft = intOr(read.stored[6], 0);
    l.LgHeight = intOr(read.stored[7], 0);
    l.LgWidth = intOr(read.stored[8], 0);
    return read;
}

DbStatus saveHeader(const ConnectionPtr &connection, HeaderRead &read, const HeaderLayout &layout,
                    const HeaderFiles &files) {
    if (layout.LgPath.size() > logoPathLength)
        return DbStatus::failure(
            DbError::TextTooLong,
            QStringLiteral("the logo's path is longer than %1 characters").arg(logoPathLength));
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
    if (connection->readOnly())
        return DbStatus::failure(DbError::ReadOnly, QStringLiteral("the planning is read only"));
    // A layout that was not read stands for no row: nothing is written over one.
    if (!read.status)
        return read.status;
    // The nine stored values are compared column by column in the WHERE clause below, so a read
    // without them cannot be written back.
    if (read.rowid < 0 || read.stored.size() != 9)
        return refusal(DbError::RowChanged, HeaderMessage::NoRow,
                       QStringLiteral("the heading has no row"));
    if (const auto refused = StoredValues().picture(files.logoPath, files.picture.size()).refusal())
        return refused->status();

    QByteArray bitmap;
    {
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        // The picture is encoded to BMP in memory first, so an empty or unencodable picture is
        // refused before any file is touched.
        if (files.picture.isNull() || !files.picture.save(&buffer, "BMP"))
            return refusal(DbError::Sql, HeaderMessage::NoPicture,
                           QStringLiteral("the heading's picture is empty"));
    }
    PendingFile rtf(files.rtfPath);
    PendingFile bmp(files.logoPath);
    // Both files are filled before the transaction starts, so a disk failure here leaves the plan
    // and the targets unchanged, with only the "~new" files affected.
    if (!rtf.fill(files.rtf))
        return notWritten(rtf.work.error());
    if (!bmp.fill(bitmap))
        return notWritten(bmp.work.error());

    // The plan alone from here: a station still reading it makes this refuse now, before a file
    // is in place, and not the commit after.
    Transaction transaction(connection, Transaction::Purpose::WritingWithFile);
    if (!transaction.status())
        return transaction.status();
    // Each column adds " AND col IS ?" with its stored value, so the update matches only the row
    // exactly as read. IS is used so that a column read as Null still matches its Null parameter.
    QString where;
    const QVariantList values = valuesOf(layout);
    QVariantList params = values;
    params << read.rowid;
    const QStringList names = columns.split(QStringLiteral(", "));
    for (int i = 0; i < names.size(); ++i) {
        where += QStringLiteral(" AND %1 IS ?").arg(names[i]);
        params << read.stored[i];
    }
    int rows = 0;
    DbStatus st = connection->execute(
        QStringLiteral("UPDATE Header SET IdTop = ?, IdLeft = ?, IdHeight = ?, IdWidth = ?, "
                       "LgPath = ?, LgTop = ?, LgLeft = ?, LgHeight = ?, LgWidth = ? "
                       "WHERE rowid = ?%1")
            .arg(where),
        params, &rows);
    if (!st)
        return st;
    // Zero rows means the row was removed or a value differs from what was read, so the save is
    // refused and nothing is put in place.
    if (rows != 1)
        return refusal(DbError::RowChanged, HeaderMessage::RowChanged,
                       QStringLiteral("the heading was changed at another station"));

    // The former files stay at hand, to put them back if the new ones cannot both stay.
    const FormerFile oldRtf(files.rtfPath);
    const FormerFile oldBmp(files.logoPath);
    if (!rtf.work.putInPlace(files.rtfPath, WorkFile::Place::Over))
        return notWritten(rtf.work.error());
    // Only the block file has been renamed at this point, so only its former file is put back.
    if (!bmp.work.putInPlace(files.logoPath, WorkFile::Place::Over))
        return putBackFormerFiles({&oldRtf}, notWritten(bmp.work.error()));
    PlanSteps::current().reached(PlanMoment::HeaderFilesInPlace);
    st = transaction.commit();
    // Both files are already in place, so a refused commit puts both former files back.
    if (!st)
        return putBackFormerFiles({&oldRtf, &oldBmp}, st);
    // Updating `read` here lets the next save compare against what this save stored.
    read.stored = values;
    read.layout = layout;
    return st;
}

} // namespace qdl
