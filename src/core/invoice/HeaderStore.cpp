#include "core/invoice/HeaderStore.h"

#include "core/platform/WorkFile.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"

#include <QBuffer>
#include <QFile>

namespace qdl {

namespace {

const QString columns =
    QStringLiteral("IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, LgLeft, LgHeight, LgWidth");

QVariantList valuesOf(const HeaderLayout &l) {
    return {l.IdTop, l.IdLeft, l.IdHeight, l.IdWidth, l.LgPath,
            l.LgTop, l.LgLeft, l.LgHeight, l.LgWidth};
}

int intOr(const QVariant &v, int fallback) {
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isNull() || !ok ? fallback : i;
}

// A file written whole beside its target, put in place later.
struct PendingFile {
    explicit PendingFile(const QString &target) : target(target), work(target + "~new") {}
    bool fill(const QByteArray &bytes) {
        if (!work.claimed())
            return false;
        QFile f(work.path());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(bytes) == bytes.size() && f.flush();
    }
    QString target;
    WorkFile work;
};

} // namespace

HeaderRead readHeaderRow(const ConnectionPtr &connection, bool insertWhenEmpty) {
    HeaderRead read;
    if (!connection || !connection->isOpen()) {
        read.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
        return read;
    }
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
        if (!read.status)
            return read;
        read.inserted = true;
        rs = first();
        if (!rs)
            return read;
    }
    if (rs->eof())
        return read;
    read.rowid = rs->value(QStringLiteral("rowid")).toLongLong();
    const QStringList names = columns.split(QStringLiteral(", "));
    for (const QString &n : names)
        read.stored << rs->value(n);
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

DbStatus saveHeader(const ConnectionPtr &connection, const HeaderRead &read,
                    const HeaderLayout &layout, const HeaderFiles &files) {
    if (layout.LgPath.size() > logoPathLength)
        return DbStatus::failure(
            DbError::TextTooLong,
            QStringLiteral("the logo's path is longer than %1 characters").arg(logoPathLength));
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
    if (connection->readOnly())
        return DbStatus::failure(DbError::ReadOnly, QStringLiteral("the planning is read only"));
    if (read.rowid < 0 || read.stored.size() != 9)
        return DbStatus::failure(DbError::RowChanged, QStringLiteral("the heading has no row"));

    QByteArray bitmap;
    {
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        if (files.picture.isNull() || !files.picture.save(&buffer, "BMP"))
            return DbStatus::failure(DbError::Sql,
                                     QStringLiteral("the heading's picture is empty"));
    }
    PendingFile rtf(files.rtfPath);
    PendingFile bmp(files.logoPath);
    if (!rtf.fill(files.rtf) || !bmp.fill(bitmap))
        return DbStatus::failure(DbError::Sql,
                                 QStringLiteral("%1 cannot be written: %2")
                                     .arg(rtf.work.claimed() ? files.logoPath : files.rtfPath,
                                          rtf.work.error() + bmp.work.error()));

    Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    QString where;
    QVariantList params = valuesOf(layout);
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
    if (rows != 1)
        return DbStatus::failure(DbError::RowChanged,
                                 QStringLiteral("the heading was changed at another station"));

    // The old text stays at hand, to put it back if the picture cannot take its place.
    QByteArray oldRtf;
    QFile old(files.rtfPath);
    const bool hadRtf = old.exists();
    if (hadRtf && old.open(QIODevice::ReadOnly))
        oldRtf = old.readAll();
    old.close();
    if (!rtf.work.putInPlace(files.rtfPath, WorkFile::Place::Over))
        return DbStatus::failure(DbError::Sql, rtf.work.error());
    if (!bmp.work.putInPlace(files.logoPath, WorkFile::Place::Over)) {
        const QString why = bmp.work.error();
        PendingFile back(files.rtfPath);
        if (hadRtf && back.fill(oldRtf))
            (void)back.work.putInPlace(files.rtfPath, WorkFile::Place::Over);
        else if (!hadRtf)
            QFile::remove(files.rtfPath);
        return DbStatus::failure(DbError::Sql, why);
    }
    return transaction.commit();
}

} // namespace qdl
