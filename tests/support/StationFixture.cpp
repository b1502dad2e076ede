/*
 * Builds the station under test in a temporary program folder: an options file, a plan file made
 * in one of three ways, and a state g pointed at that plan. Rows go in through short-lived
 * connections or through the one connection kept in connection_, and only the first failure is
 * stored in planError_. openPlanFor fills a state the way the board's opening does. The destructor
 * ends things in a fixed order: the window and its end call, then the kept connection, then any
 * quit request left pending, and last the check of the busy pointer's balance.
 */
#include "StationFixture.h"

#include "core/plandb/Creation.h"
#include "core/plandb/Schema.h"
#include "core/plandb/StoredQueries.h"
#include "core/planfile/PlanPaths.h"
#include "core/platform/Version.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/DefaultIni.h"
#include "core/strings/ResText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace qdltest {

using namespace qdl;

namespace {

// A main window that ends asks the program to quit. In a test no event loop runs to take that
// request: it would stay, and end every later event loop (a real message box, a modal window) at
// once, so that the boxes of the next tests would never show. An application loop run here, out
// of any other loop, takes it.
void takePendingQuit() {
    // Runs only when no loop is already running on this thread.
    if (QThread::currentThread()->loopLevel() != 0)
        return;
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    // A probe loop returns -1 at once, without running, when a quit is pending; otherwise the zero
    // timer ends it with 0 and there is nothing to take.
    if (probe.exec() != -1)
        return;
    // The application loop clears the pending quit as it starts, and the zero timer ends it
    // straight away.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace

StationFixture::StationFixture(QDate today) : clock(today) {}

StationFixture::~StationFixture() {
    // The window goes first, while the stand-ins it may still call are in force.
    if (endWindow_)
        endWindow_();
    // The kept connection closes after the window, which may still use the plan while it ends.
    window_.reset();
    connection_.reset();
    takePendingQuit();
    // Every way out of an operation hides the busy pointer it showed.
    if (busy.depth != 0 || busy.lowest < 0)
        QTest::qFail("the busy pointer was left shown or hidden once too often", __FILE__,
                     __LINE__);
}

// ---- Options file -----------------------------------------------------------------------------

StationFixture &StationFixture::withOptionsFile() {
    // The personal folder is the program folder itself, and Registry.ini is written to name it.
    g.PathPerso = folder.path();
    folder.write(QStringLiteral("Registry.ini"),
                 "[Shell Folders]\nPersonal=" + folder.path().toUtf8() + "\n");
    g.PathIni = folder.file(QStringLiteral("Quendalimbar.ini"));
    Create_DefaultIni(g.PathIni, g.PathPerso);
    // Language and Version are overwritten after the default file is made, so the tests run in
    // English and as the running version.
    setIni(QStringLiteral("Remember"), QStringLiteral("Language"), QStringLiteral("En"));
    setIni(QStringLiteral("Remember"), QStringLiteral("Version"), runningVersion());
    return *this;
}

// Only PathIni is set; the personal folder and Registry.ini are left as they were.
StationFixture &StationFixture::withOptionsFile(const QByteArray &text) {
    g.PathIni = folder.file(QStringLiteral("Quendalimbar.ini"));
    folder.write(QStringLiteral("Quendalimbar.ini"), text);
    return *this;
}

QString StationFixture::ini(const QString &section, const QString &key) const {
    return Ini_Read(section, key, QStringLiteral("<none>"), g.PathIni);
}

void StationFixture::setIni(const QString &section, const QString &key,
                            const QString &value) const {
    Ini_Write(section, key, value, g.PathIni);
}

// ---- Plan file --------------------------------------------------------------------------------

StationFixture &StationFixture::withPlan(const QString &name, Make make) {
    // A new plan drops the kept connection to the last one and clears its error, so planOk()
    // speaks of this plan alone.
    plan = folder.file(name);
    connection_.reset();
    planError_.clear();
    if (make == Make::TablesOnly) {
        DbStatus status;
        ConnectionPtr c = Connection::create(plan, &status);
        // When the file cannot be opened, the status of that open is the one reported.
        if (c)
            status = createPlanTables(c);
        if (!status)
            planError_ = QStringLiteral("tables: ") + status.message;
    } else {
        // A separate state makes the plan, so nothing in g changes but what pointAt() sets; it
        // shares only the options file's path.
        Global_State maker;
        maker.PathIni = g.PathIni;
        maker.Flg_FromConvert = make == Make::TablesAndViews;
        const ScriptedMessages quiet; // the plan made says so
        if (!Create_DB(maker, plan))
            planError_ = QStringLiteral("Create_DB failed");
    }
    // The state is pointed at the plan even when making it failed.
    pointAt(plan);
    return *this;
}

bool StationFixture::exec(const QString &sql, const QVariantList &params, const QString &path) {
    DbStatus status;
    // Only a call without a path may use the kept connection, and only once it exists; any other
    // call opens its own updating connection and closes it at once.
    if (path.isEmpty() && connection_) {
        status = connection_->execute(sql, params);
    } else {
        ConnectionPtr c =
            Connection::open(path.isEmpty() ? plan : path, ConnectMode::Update, &status);
        if (c) {
            status = c->execute(sql, params);
            c->close();
        }
    }
    // A later failure never replaces the first one stored.
    if (!status && planError_.isEmpty())
        planError_ = sql + QStringLiteral(": ") + status.message;
    return status.ok();
}

qint64 StationFixture::insertRow(const QString &sql, const QVariantList &params) {
    // The kept connection is opened first, so exec() runs the INSERT on it; last_insert_rowid()
    // belongs to a connection, and a fresh one would answer 0.
    const ConnectionPtr c = connection();
    if (!c || !exec(sql, params))
        return -1;
    return c->scalar(QStringLiteral("SELECT last_insert_rowid()"), {}, nullptr).toLongLong();
}

QVariant StationFixture::scalar(const QString &sql, const QVariantList &params,
                                const QString &path) const {
    DbStatus status;
    // Reads through a consulting connection of its own; any failure yields an empty QVariant and
    // is not stored in planError().
    ConnectionPtr c = Connection::open(path.isEmpty() ? plan : path, ConnectMode::Consult, &status);
    if (!c)
        return QVariant();
    const QVariant v = c->scalar(sql, params, &status);
    c->close();
    return v;
}

ConnectionPtr StationFixture::connection() {
    if (!connection_)
        connection_ = openConnection();
    return connection_;
}

ConnectionPtr StationFixture::openConnection(ConnectMode mode) {
    DbStatus status;
    ConnectionPtr c = Connection::open(plan, mode, &status);
    if (!c && planError_.isEmpty())
        planError_ = QStringLiteral("open: ") + status.message;
    return c;
}

bool StationFixture::addBooking(const QString &resource, const QString &from, const QString &to,
                                const QVariant &invNb, const QString &split, const QString &path) {
    return exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                               "Couleur, Nom, HowMany, Split, GroupId, InvNb) "
                               "VALUES (?, ?, ?, 0, 1, 'Guest', 1, ?, 'C', ?)"),
                {resource, from, to, split, invNb}, path);
}

bool StationFixture::addBooking(const QString &resource, QDate from, QDate to, const QString &name,
                                int couleur, const QString &split, int groupNb) {
    return exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                               "Couleur, Nom, HowMany, Split, GroupId, GroupNb) VALUES (?, ?, ?, "
                               "0, ?, ?, 1, ?, 'C', ?)"),
                {resource, from, to, couleur, name, split, groupNb});
}

bool StationFixture::addResource(const QString &name, int color, int order) {
    return exec(
        QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") VALUES (?, ?, ?)"),
        {name, color, order});
}

bool StationFixture::addDayColor(QDate day, int color) {
    return exec(QStringLiteral("INSERT INTO DayColor (IdDay, Color) VALUES (?, ?)"), {day, color});
}

bool StationFixture::addInvoice(int number, const QString &typ, const QString &from,
                                const QString &addUp) {
    return exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", AddUp) "
                               "VALUES (?, ?, 'line', ?, ?)"),
                {number, typ, from.isEmpty() ? QVariant() : QVariant(from), addUp});
}

int StationFixture::invoiceLines(int number) const {
    return scalar(QStringLiteral("SELECT count(*) FROM Invoice WHERE InvoiceNb = ?"), {number})
        .toInt();
}

// The recursive query counts i from 0 to count - 1 and puts row i on resource prefix plus i % 12.
// For example a count of 300 with "Slack" gives 25 bookings on each of Slack0 to Slack11. The seed
// row means one row is written even for a count of 0.
bool StationFixture::addBookings(int count, const QString &prefix, const QString &remark) {
    return exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                               "Couleur, Nom, HowMany, Remarque, Split, GroupId) "
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i + 1 < ?) SELECT ? || (i % 12), '2026-01-01', "
                               "'2026-01-03', 0, 1, 'Guest', 1, ?, '0', 'C' FROM n"),
                {count, prefix, remark});
}

bool StationFixture::makeSlack() {
    // 300 rows of a 200-character remark fill pages, and deleting every row on a "Slack" resource
    // empties them again.
    return addBookings(300, QStringLiteral("Slack"), QString(200, QLatin1Char('x'))) &&
           exec(QStringLiteral("DELETE FROM Reservation WHERE Resource LIKE 'Slack%'"));
}

int StationFixture::freePages(const QString &path) const {
    // An empty result, as when the file does not open, reads as 0 free pages.
    return scalar(QStringLiteral("PRAGMA freelist_count"), {}, path).toInt();
}

QByteArray StationFixture::digest(const QString &path) {
    QFile f(path);
    // A file that will not open gives a 9-byte marker, which no 32-byte SHA-256 hash can equal.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray StationFixture::bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ---- State ------------------------------------------------------------------------------------

void StationFixture::pointAt(const QString &path) {
    g.DF_nom = path;
    QString extension;
    // Split_Db_Name fills the folder and file parts; the extension is not kept.
    Split_Db_Name(path, g.D_nom, g.F_nom, extension);
}

void StationFixture::openPlan(ConnectMode mode) {
    openPlanFor(g, mode);
}

void StationFixture::openStation(ConnectMode mode) {
    openPlan(mode);
    g.Param_Update = mode == ConnectMode::Consult ? QStringLiteral("N") : QStringLiteral("O");
}

void StationFixture::openPlanFor(Global_State &station, ConnectMode mode) const {
    // DB_Open is true only when the connection, the booking query and the opened resource set all
    // exist; r = 0 and D = WanNi set the first row and today's day index.
    station.Cnt_DB = Connection::open(plan, mode);
    station.QD = planQuery(station.Cnt_DB, QStringLiteral("RQ_Reservation"));
    station.QR = planQuery(station.Cnt_DB, QStringLiteral("RQ_Resource"));
    station.RR = station.QR ? station.QR->open(nullptr) : nullptr;
    station.DB_Open = station.Cnt_DB && station.QD && station.RR;
    station.r = 0;
    station.D = station.WanNi;
    station.D_Old = station.R_Old = -1;
}

PlanFixture::PlanFixture(QDate today) : StationFixture(today) {
    // An updating station, both in its options file and in Param_Update.
    withOptionsFile("[Remember]\nLanguage=English\n[Reservation]\nUpdating=O\n");
    withPlan();
    g.Param_Update = QStringLiteral("O");
}

void setDefaultOptions(Global_State &g, QDate origin) {
    // Month and day names come from the resource texts of the language g.Id_Lg, separated by
    // backslashes; a missing part gives an empty name.
    const QStringList months = Res_Text(110 + g.Id_Lg).split(QLatin1Char('\\'));
    const QStringList days = Res_Text(111 + g.Id_Lg).split(QLatin1Char('\\'));
    for (int i = 0; i < 12; ++i)
        g.Month_Name[i] = months.value(i);
    for (int i = 0; i < 7; ++i)
        g.Day_Name[i] = days.value(i);
    g.Day_BackColor = {16761087, 16744703, 13434879, 8454143, 62708};
    g.Day_ForeColor = {0, 0, 0, 0, 0};
    g.Schedule_Period = {};
    g.Param_Border = g.Param_BookingBorder = QStringLiteral("O");
    g.Grid_Line = QStringLiteral("L");
    g.Grid_Plane = QStringLiteral("B");
    g.Param_WkEnd = g.Param_RayePast = QStringLiteral("O");
    g.Param_Update = QStringLiteral("O");
    g.Param_RefreshScreen = QStringLiteral("N");
    g.Param_NbSecond = 30;
    g.Alarm_NbDays = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0")};
    g.Booking_Color = {65280, 16576, 16711935, 16711680, 65535, 255};
    g.Booking_TextFlags = QStringLiteral("NOOONO");
    g.Category_Color = {32768, 128, 10420383, 10485760, 65535, 202};
    g.Category_TextFlags = QStringLiteral("NOOONO");
    // FirstUse and FirstDate both take `origin`, which the header names the board's day 0.
    g.FirstUse = g.FirstDate = origin;
}

} // namespace qdltest
