#include "core/options/OptionsSave.h"

#include "core/plandb/PlanWrites.h"
#include "core/platform/WorkFile.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/db/Transaction.h"
#include "core/settings/OptionsCopy.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace qdl {

namespace {

// The options file as it stands before Save, to put back when the plan does not take its part.
class FormerFile {
public:
    explicit FormerFile(const QString &path) : path_(path) {
        QFile file(path);
        existed_ = file.exists();
        if (existed_ && file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (file.error() == QFileDevice::NoError)
                bytes_ = bytes;
        }
    }

    // The file as it was: its former bytes in one atomic write, or no file when there was none.
    // A file that could not be read was not replaced either.
    void putBack() const {
        if (!existed_) {
            QFile::remove(path_);
            return;
        }
        if (!bytes_)
            return;
        QSaveFile file(path_);
        QString error;
        if (!file.open(QIODevice::WriteOnly) || !commitWhole(file, *bytes_, &error))
            qWarning("The options file %s could not be put back: %s", qPrintable(path_),
                     qPrintable(error.isEmpty() ? file.errorString() : error));
    }

private:
    QString path_;
    bool existed_ = false;
    std::optional<QByteArray> bytes_;
};

} // namespace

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
    if (!writeFile()) {
        saved.fileRefused = true;
        return saved;
    }
    // The copy is one step of the transaction: refused alone, it is undone alone.
    saved.copy = saveOptionsCopy(plan, iniPath);
    PlanSteps::current().reached(PlanMoment::OptionsFileWritten);
    saved.plan = transaction.commit();
    if (!saved.plan)
        former.putBack();
    return saved;
}

} // namespace qdl
