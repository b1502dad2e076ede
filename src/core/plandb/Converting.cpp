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

DbRead<bool> Convert_DB(Global_State &g, const QString &path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        msgBox(221, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return {};
    }
    QString folder, name, extension;
    Split_Db_Name(path, folder, name, extension);
    if (extension != QLatin1String("qdl")) {
        msgBox(220, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return {};
    }

    // A short look that takes no shared-use mode, on the plan as it stands: no compacted or
    // restored copy takes its place meanwhile.
    QString version;
    DbStatus looked;
    int refusal = 0;
    readWhilePlanStays(path, [&] {
        const ConnectionPtr look = Connection::open(path, ConnectMode::Consult, &looked);
        const QStringList tables = look ? Catalog(look).tables(&looked) : QStringList();
        if (!looked) {
            refusal = 252;
        } else if (tables.contains(QStringLiteral("DataBaseInfo"))) {
            const QVariant v = look->scalar(
                QStringLiteral("SELECT Version FROM DataBaseInfo ORDER BY rowid LIMIT 1"), {},
                &looked);
            if (!looked)
                refusal = 252;
            else if (!v.isValid()) // no row, or no version: nothing tells what the plan is
                refusal = 974;
            else
                version = v.toString();
        } else if (!tables.contains(QStringLiteral("Reservation")) ||
                   !tables.contains(QStringLiteral("Resource"))) {
            refusal = 220;
        } // else the oldest format, without a version
    });
    // Another station holds the plan: nothing is known of its format, and it is no failure to
    // connect.
    if (looked.error == DbError::Busy)
        return {false, looked};
    if (refusal == 252) {
        msgBox(252, g.Id_Lg, MsgIcon::Critical);
        return {false, looked};
    }
    if (refusal != 0) {
        msgBox(refusal, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return {};
    }

    if (version == planFormatVersion())
        return {true, looked};
    // Versions compare as decimal numbers: a plan of a newer format is never converted.
    if (compareVersions(version, runningVersion()) > 0) {
        msgBox(762, g.Id_Lg, MsgIcon::Critical);
        return {};
    }
    if (msgBox(271, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return {};
    // Nobody may work on a plan while it is converted.
    if (planHasLiveStations(path)) {
        g.ShowUserMsg = 716;
        showUsersWindow(g);
        return {};
    }
    if (!RequestConnectMode(g, path, QStringLiteral("E")))
        return {};
    const bool converted = Convert_Plan(g, path, version);
    ReleaseConnectMode(path, QStringLiteral("E"));
    return {converted, DbStatus::success()};
}

} // namespace qdl
