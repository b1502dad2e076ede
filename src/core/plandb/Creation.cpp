/*
 * Builds a new plan file in a work file beside the target path and renames it into place only once
 * it is complete. Create_DB claims the work file and opens it. buildPlan then creates the tables,
 * views and indexes in one transaction, and stops there when Flg_FromConvert is set. Otherwise,
 * when a plan is open, it asks whether to copy that plan's black list (string 534) and invoicing
 * tables (string 535), attaching the open plan as "src" for the copy. It then writes the first
 * rows, commits and detaches. Any failure is logged with its message, and the user sees string
 * 317.
 */
#include "core/plandb/Creation.h"

#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/Messages.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/Db.h"
#include "core/settings/OptionsCopy.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"

#include <QDebug>
#include <QFileInfo>

namespace qdl {

namespace {

// The views of the new plan, for outside tools.
DbStatus createViews(const ConnectionPtr &c) {
    for (const StoredQuery &q : storedQueries()) {
        if (!q.isView)
            continue;
        // A non-empty viewSql replaces sql as the view body; otherwise the query's own sql is
        // used.
        const QString body = q.viewSql.isEmpty() ? q.sql : q.viewSql;
        const DbStatus st =
            c->execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(q.name), body));
        // The failing query's name leads the message, e.g. "Name: message", so the broken view can
        // be found.
        if (!st)
            return DbStatus::failure(st.error, q.name + QStringLiteral(": ") + st.message);
    }
    return DbStatus::success();
}

// Copies every row of `table` of the plan attached as "src" into the new plan, in its order.
DbStatus copyTable(const ConnectionPtr &c, const QString &table) {
    const TableInfo *t = planTable(table);
    // The column list comes from the new plan's schema, and the same list serves both sides, so
    // only columns the new plan knows are read from src.
    QStringList cols;
    for (const ColumnInfo &col : t->columns)
        cols << quoted(col.name);
    const QString list = cols.join(QLatin1Char(','));
    return c->execute(
        QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1 ORDER BY rowid")
            .arg(quoted(t->name), list));
}

DbStatus writeFirstRows(Global_State &g, const ConnectionPtr &c) {
    DbStatus st;
    // The page-header layout, unless the open plan's was copied.
    RecordsetPtr r = Recordset::openTable(c, QStringLiteral("Header"), &st);
    if (!r)
        return st;
    // bof and eof together mean an empty table. The default layout goes in only then, so a Header
    // row copied with the invoicing tables is kept.
    if (r->bof() && r->eof()) {
        if (!(st = r->addNew()))
            return st;
        const std::pair<const char *, QVariant> values[] = {{"IdTop", 200},
                                                            {"IdLeft", 200},
                                                            {"IdHeight", 2000},
                                                            {"IdWidth", 8000},
                                                            {"LgPath", QString(QLatin1String(""))},
                                                            {"LgTop", 0},
                                                            {"LgLeft", 0},
                                                            {"LgHeight", 0},
                                                            {"LgWidth", 0}};
        for (const auto &[name, value] : values)
            if (!(st = r->setValue(QString::fromLatin1(name), value)))
                return st;
        if (!(st = r->update()))
            return st;
    }
    r->close();

    // The options copy, without codes and passwords.
    const QString options = optionsTextWithoutSecrets(g.PathIni);
    // A null text means the options file could not be read; an empty but readable file is still
    // written as an empty option row.
    if (options.isNull())
        return DbStatus::failure(
            DbError::NoFile, QStringLiteral("The options file %1 cannot be read.").arg(g.PathIni));
    r = Recordset::openTable(c, QStringLiteral("Option"), &st);
    if (!r)
        return st;
    // The chain stops at the first failing step, and st keeps that step's status.
    if (!(st = r->addNew()) || !(st = r->setValue(QStringLiteral("Option"), options)) ||
        !(st = r->update()))
        return st;
    r->close();

    r = Recordset::openTable(c, QStringLiteral("DataBaseInfo"), &st);
    if (!r)
        return st;
    if (r->bof() && r->eof()) {
        if (!(st = r->addNew()))
            return st;
        const std::pair<const char *, QVariant> values[] = {
            {"Version", planFormatVersion()}, {"MaxInvNb", 0}, {"MaxWaitNb", 0}, {"MaxGroupNb", 0}};
        for (const auto &[name, value] : values)
            if (!(st = r->setValue(QString::fromLatin1(name), value)))
                return st;
        if (!(st = r->update()))
            return st;
    }
    r->close();
    return DbStatus::success();
}

DbStatus buildPlan(Global_State &g, const ConnectionPtr &c) {
    {
        Transaction tx(c);
        if (!tx.status())
            return tx.status();
        DbStatus st = createPlanTables(c);
        if (!st)
            return st;
        if (!(st = createViews(c)))
            return st;
        if (!(st = createPlanIndexes(c)))
            return st;
        if (!(st = tx.commit()))
            return st;
    }
    // Conversion and the example plan need only the structure; they write their own rows.
    if (g.Flg_FromConvert)
        return DbStatus::success();

    bool copyBlackList = false, copyInvoicing = false;
    // The questions are asked only when a plan is open with a live connection; with none, nothing
    // is copied.
    const bool planOpen = g.DB_Open && g.Cnt_DB && g.Cnt_DB->isOpen();
    if (planOpen)
        copyBlackList = msgBox(534, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo,
                               MsgAnswer::Yes) != MsgAnswer::No;
    if (planOpen)
        copyInvoicing = msgBox(535, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo,
                               MsgAnswer::Yes) != MsgAnswer::No;

    Transaction tx(c);
    if (!tx.status())
        return tx.status();
    if (copyBlackList || copyInvoicing) {
        // The open plan is read through its path, never written.
        DbStatus st = c->attach(g.Cnt_DB->path(), QStringLiteral("src"), true);
        if (!st)
            return st;
        QStringList tables;
        if (copyBlackList)
            tables << QStringLiteral("T_BlackList");
        // Header is among these tables, so writeFirstRows finds it filled and adds no default
        // layout.
        if (copyInvoicing)
            tables << QStringLiteral("AccountGroup") << QStringLiteral("Designation")
                   << QStringLiteral("Modification") << QStringLiteral("Payment")
                   << QStringLiteral("Header");
        for (const QString &t : tables)
            if (!(st = copyTable(c, t)))
                return st;
    }
    DbStatus st = writeFirstRows(g, c);
    if (!st)
        return st;
    st = tx.commit();
    // The open plan is let go in any case: the connection closes right after.
    if (copyBlackList || copyInvoicing) {
        const DbStatus detached = c->detach(QStringLiteral("src"));
        // A detach failure replaces only a successful status, so an earlier commit error is the
        // one reported.
        if (st && !detached)
            st = detached;
    }
    return st;
}

} // namespace

bool Create_DB(Global_State &g, const QString &path) {
    DbStatus st;
    const QFileInfo target(path);
    // An empty path, an existing file or any symlink at the path, even a dangling one, is refused
    // before anything is written.
    if (path.isEmpty() || target.exists() || target.isSymLink()) {
        st = DbStatus::failure(DbError::Exists, QStringLiteral("%1 exists already.").arg(path));
    } else {
        // The plan is built in a work file beside it and takes its name only once complete, and
        // never over a file that appeared there meanwhile.
        WorkFile work(target.absolutePath() + QLatin1Char('/') + target.completeBaseName() +
                      QStringLiteral("~Create.qdl"));
        ConnectionPtr c =
            work.claimed() ? Connection::open(work.path(), ConnectMode::Update, &st) : nullptr;
        if (!work.claimed())
            st = DbStatus::failure(DbError::NoFile, work.error());
        if (c) {
            st = buildPlan(g, c);
            // The connection is closed before the rename so the work file is no longer held open.
            c->close();
            c.reset();
        }
        // The work file is put in place only after every step has succeeded.
        if (st && !work.putInPlace(path, WorkFile::Place::NeverOver))
            st = DbStatus::failure(DbError::Exists, work.error());
    }
    if (!st) {
        // Only the log gets the detailed message; the user sees the general string 317.
        qWarning("Plan creation failed: %s", qPrintable(st.message));
        msgBox(317, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace qdl
