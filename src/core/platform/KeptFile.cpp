#include "core/platform/KeptFile.h"

#include "core/platform/WorkFile.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qdl {

namespace {

constexpr int kNames = 1000;

// Gives the file `from` the second name `to`, never over an existing name; a link at `from` is
// given the name itself. False with errno telling why.
bool secondName(const QString &from, const QString &to) {
    return ::linkat(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                    QFile::encodeName(to).constData(), 0) == 0;
}

} // namespace

FreeName firstFreeName(const std::function<QString(int)> &nameFor, int from) {
    for (int n = from; n <= kNames; ++n) {
        QString name = nameFor(n);
        const QFileInfo target(name);
        if (!target.exists() && !target.isSymLink())
            return {n, std::move(name)};
    }
    return {};
}

QString keepUnderFreeName(const QString &path, const std::function<QString(int)> &nameFor,
                          KeepBy how, FileReason *why) {
    QString reason;
    int code = 0;
    auto refusedBy = [&](const WorkFile &work) {
        code = work.errorCode();
        reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : work.error();
    };
    std::optional<WorkFile> whole;
    if (how == KeepBy::WholeCopy) {
        whole.emplace(path + QStringLiteral("~kept"), path);
        if (!whole->copyFrom(path)) {
            refusedBy(*whole);
            if (why)
                *why = FileReason{FileReason::NotKept, path, reason, code};
            return QString();
        }
    }
    for (FreeName free = firstFreeName(nameFor); free;
         free = firstFreeName(nameFor, free.number + 1)) {
        const QString &name = free.name;
        if (how == KeepBy::Link) {
            if (secondName(path, name))
                return name;
            code = errno;
            reason = QString::fromLocal8Bit(std::strerror(code));
        } else if (whole) {
            if (whole->putInPlace(name, WorkFile::Place::NeverOver))
                return name;
            refusedBy(*whole);
        } else {
            QFile file(path);
            if (how == KeepBy::Copy ? file.copy(name) : file.rename(name))
                return name;
            code = errno; // the number of the system's refusal, which the file leaves there
            reason = file.errorString();
        }
        // Taken meanwhile by another process: the next name. Any other failure is final.
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink())
            break;
    }
    if (why)
        *why = reason.isEmpty() ? FileReason::of(FileReason::NoFreeName, path)
                                : FileReason{FileReason::NotKept, path, reason, code};
    return QString();
}

} // namespace qdl
