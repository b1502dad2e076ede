/*
 * Saves the options file and the counter MaxInvNb as one unit: the counter is written inside a
 * transaction, the caller's writeFile writes the file, a copy of the options is stored, and only
 * then is the transaction committed. The former file is captured first, so that a refused commit
 * can put it back.
 */
#include "core/options/OptionsSave.h"

#include "core/plandb/PlanWrites.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/db/Transaction.h"
#include "core/settings/OptionsCopy.h"

namespace qdl {

OptionsSaved saveOptionsWithPlan(const ConnectionPtr &plan, const QString &iniPath,
                                 qint32 lastInvoice, const std::function<bool()> &writeFile) {
    OptionsSaved saved;
    saved.plan = planWritable(plan);
    if (!saved.plan)
        return saved;
    const FormerFile former(iniPath);
    Transaction transaction(plan, Transaction::Purpose::WritingWithFile);
    saved.plan = transaction.status();
    if (!saved.plan)
        return saved;
    saved.plan =
        plan->execute(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = ?1"), {lastInvoice});
    if (!saved.plan)
        return saved;
    // Returns before commit, so the counter written above is never committed.
    if (!writeFile()) {
        saved.fileRefused = true;
        return saved;
    }
    // The copy is one step of the transaction: refused alone, it is undone alone.
    saved.copy = saveOptionsCopy(plan, iniPath);
    PlanSteps::current().reached(PlanMoment::OptionsFileWritten);
    saved.plan = transaction.commit();
    if (!saved.plan)
        saved.plan = putBackFormerFiles({&former}, saved.plan);
    return saved;
}

} // namespace qdl
