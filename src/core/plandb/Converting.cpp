#include "core/plandb/Converting.h"

#include "core/plandb/ConvertPlan.h"
#include "core/plandb/Schema.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Messages.h"
#include "core/platform/Version.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"

#include <QFileInfo>

namespace qdl {

void Convert_DB(Global_State &g, const QString &path) {
    g.Flg_OkCl = false;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        msgBox(221, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return;
    }
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);
    if (extension != QLatin1String("qdl")) {
        msgBox(220, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return;
    }

    // A short look that takes no shared-use mode and joins no roster.
    DbStatus st;
    ConnectionPtr look = Connection::open(path, ConnectMode::Consult, &st, false);
    if (!look) {
        msgBox(252, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    const QStringList tables = Catalog(look).tables(&st);
    if (!st) {
        look->close();
        msgBox(252, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (tables.contains(QStringLiteral("DataBaseInfo"))) {
        const QVariant version = look->scalar(
            QStringLiteral("SELECT Version FROM DataBaseInfo ORDER BY rowid LIMIT 1"), {}, &st);
        if (!st || !version.isValid()) { // no row, or no version: nothing is done with it
            look->close();
            return;
        }
        Version_DB = version.toString();
    } else if (tables.contains(QStringLiteral("Reservation")) &&
               tables.contains(QStringLiteral("Resource"))) {
        Version_DB.clear();
    } else {
        look->close();
        msgBox(220, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return;
    }
    look->close();

    if (Version_DB == planFormatVersion()) {
        g.Flg_OkCl = true;
        return;
    }
    // Versions compare as decimal numbers: a plan of a newer format is never converted.
    if (compareVersions(Version_DB, runningVersion()) > 0) {
        msgBox(762, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    if (msgBox(271, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // Nobody may work on a plan while it is converted.
    if (planHasLiveStations(path)) {
        g.ShowUserMsg = 716;
        showUsersWindow(g);
        g.Flg_OkCl = false;
        return;
    }
    RequestConnectMode(g, path, QStringLiteral("E"));
    if (!g.Flg_OkCl)
        return;
    Convert_Plan(g, path);
    const bool converted = g.Flg_OkCl;
    ReleaseConnectMode(g, path, QStringLiteral("E"));
    g.Flg_OkCl = converted;
}

} // namespace qdl
