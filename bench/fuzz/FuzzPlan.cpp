/*
 * Gives the fuzz drivers one plan to work on. plan() builds "Hotel.qdl" once with the program's
 * own creator, pointing it at a default options file. openAndClose() opens that plan as a station
 * does and closes it again, checking that the opening's result matches the state's DB_Open flag
 * and that the plan file is still there afterwards.
 */
#include "FuzzPlan.h"

#include "FuzzHarness.h"

#include "core/plandb/Creation.h"
#include "core/settings/DefaultIni.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"

#include <QFileInfo>

namespace qdlfuzz {

namespace {
// The station's options file, as the program writes it at its first start.
QString options() {
    const QString path = fileIn(QStringLiteral("Quendalimbar.ini"));
    // The default file is written only when none exists, so a file another driver has edited is
    // kept as it is.
    if (!QFileInfo::exists(path))
        qdl::Create_DefaultIni(path, folder());
    return path;
}
} // namespace

QString plan() {
    // The static lambda runs once per process, and every later call returns the same path.
    static const QString path = [] {
        const QString p = fileIn(QStringLiteral("Hotel.qdl"));
        qdl::Global_State maker;
        maker.PathIni = options();
        maker.PathPerso = folder();
        FUZZ_CHECK(qdl::Create_DB(maker, p), QStringLiteral("the plan could not be made"));
        return p;
    }();
    return path;
}

bool openAndClose() {
    qdl::Global_State g;
    g.PathIni = options();
    g.PathPerso = folder();
    g.Param_Update = QStringLiteral("O");
    qdl::PlanFiles files(g);
    const bool open = files.Open_DB(plan()).opened;
    FUZZ_CHECK(open == g.DB_Open, QStringLiteral("the opening and the state disagree"));
    // The plan is closed only when it opened, since there is no connection to close otherwise.
    if (open)
        files.Close_DB();
    FUZZ_CHECK(QFileInfo(plan()).isFile(), QStringLiteral("the plan is gone"));
    return open;
}

} // namespace qdlfuzz
