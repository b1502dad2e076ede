/*
 * Creates a fresh plan with Create_DB in a QTemporaryDir, using a minimal options file, then fills
 * a Global_State so the code under test finds that plan. Each helper statement opens and closes a
 * connection of its own, in Update mode for writes and Consult mode for reads. No helper
 * connection outlives its call, so the code under test sees the helpers' writes as finished. The
 * folder and every file in it go when the fixture does.
 */
#pragma once
// A real plan file in a temporary folder for the plan-file tests, with an options file beside
// it and the station's state pointing at it.
#include "Fixtures.h"

#include "core/plandb/Creation.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace qdltest {

class PlanFixture {
public:
    PlanFixture() {
        // The options file is written before Create_DB, whose state is pointed at it, and it stays
        // for the tests' own state g.
        ini = dir.filePath(QStringLiteral("Quendalimbar.ini"));
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write("[Remember]\nLanguage=English\n[Reservation]\nUpdating=O\n");
        f.close();
        plan = dir.filePath(QStringLiteral("Hotel.qdl"));
        qdl::Global_State maker;
        maker.PathIni = ini;
        ScriptedMessages quiet;
        // created tells the tests whether the plan exists; the rest of the state is filled in
        // either way.
        created = qdl::Create_DB(maker, plan);
        g.PathIni = ini;
        g.Param_Update = QStringLiteral("O");
        // point() sets DF_nom and, through Split_Db_Name, D_nom and F_nom; the extension is
        // dropped. Calling it again moves the state onto another file.
        point(plan);
    }

    void point(const QString &path) {
        g.DF_nom = path;
        QString ext;
        qdl::Split_Db_Name(path, g.D_nom, g.F_nom, ext);
    }

    // Runs statements on the plan through a connection of its own.
    bool exec(const QString &sql, const QVariantList &params = {}, const QString &path = {}) {
        qdl::DbStatus st;
        // An empty path means the fixture's own plan; any other path lets a test work on another
        // file.
        qdl::ConnectionPtr c =
            qdl::Connection::open(path.isEmpty() ? plan : path, qdl::ConnectMode::Update, &st);
        if (!c)
            return false;
        // A connection that fails to open gives false, as does a failed statement; an opened
        // connection is closed whatever the statement did.
        st = c->execute(sql, params);
        c->close();
        return st.ok();
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {}, const QString &path = {}) {
        qdl::DbStatus st;
        qdl::ConnectionPtr c =
            qdl::Connection::open(path.isEmpty() ? plan : path, qdl::ConnectMode::Consult, &st);
        // A connection that fails to open gives an invalid QVariant.
        if (!c)
            return QVariant();
        const QVariant v = c->scalar(sql, params, &st);
        c->close();
        return v;
    }

    bool addBooking(const QString &resource, const QString &from, const QString &to,
                    const QVariant &invNb = QVariant(), const QString &split = QStringLiteral("0"),
                    const QString &path = {}) {
        // Fixed columns: Blocage 0, Couleur 1, Nom 'Guest', HowMany 1, GroupId 'C'; only resource,
        // dates, split and invoice vary.
        return exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                   "Blocage, Couleur, Nom, HowMany, Split, GroupId, InvNb) "
                                   "VALUES (?, ?, ?, 0, 1, 'Guest', 1, ?, 'C', ?)"),
                    {resource, from, to, split, invNb}, path);
    }
    bool addInvoice(int number, const QString &typ, const QString &from = {},
                    const QString &addUp = QStringLiteral("N")) {
        // "From" is quoted because FROM is an SQL keyword; an empty from is bound as an invalid
        // QVariant rather than an empty string.
        return exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", AddUp) "
                                   "VALUES (?, ?, 'line', ?, ?)"),
                    {number, typ, from.isEmpty() ? QVariant() : QVariant(from), addUp});
    }

    // `count` bookings in one statement, on resources `prefix`0 to `prefix`11.
    bool addBookings(int count, const QString &prefix, const QString &remark = QString()) {
        // The recursive CTE counts i from 0 to count - 1 and names the resource prefix plus i %
        // 12: with 300 and "Slack", Slack0 to Slack11 get 25 rows each. The anchor SELECT 0 always
        // yields a row, so a count of 0 still writes one.
        return exec(
            QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                           "Couleur, Nom, HowMany, Remarque, Split, GroupId) "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i + 1 < ?) SELECT ? || (i % 12), '2026-01-01', '2026-01-03', 0, "
                           "1, 'Guest', 1, ?, '0', 'C' FROM n"),
            {count, prefix, remark});
    }

    // Many rows written then removed, so that a compaction has something to give back.
    bool makeSlack() {
        // 300 rows with a 200-character remark fill enough pages that deleting them leaves pages
        // on the free list for freePages() to count.
        return addBookings(300, QStringLiteral("Slack"), QString(200, QLatin1Char('x'))) &&
               exec(QStringLiteral("DELETE FROM Reservation WHERE Resource LIKE 'Slack%'"));
    }
    int freePages(const QString &path = {}) {
        return scalar(QStringLiteral("PRAGMA freelist_count"), {}, path).toInt();
    }

    static QByteArray digest(const QString &path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        // A missing file gives the text <missing> instead of a hash, so two missing files compare
        // equal.
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static QByteArray bytes(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    QString ini, plan;
    bool created = false;
    qdl::Global_State g;
};

} // namespace qdltest
