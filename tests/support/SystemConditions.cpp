/*
 * Puts system conditions in force for an object's lifetime: a lowered file-size limit with its
 * signal ignored, and the effective ids of "nobody" for a superuser. It also fills every name a
 * damaged options file could take.
 */
#include "SystemConditions.h"

#include <QFile>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace qdltest {

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    QVERIFY(::sigaction(SIGXFSZ, &ignore, &previousAction_) == 0);
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &previous_) == 0);
    rlimit lowered = previous_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it back.
    lowered.rlim_cur = rlim_t(bytes);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &lowered) == 0);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

UnprivilegedUser::UnprivilegedUser()
    : uid_(::geteuid()), gid_(::getegid()), previousGid_(::getegid()) {
    if (uid_ != 0)
        return;
    const passwd *nobody = ::getpwnam("nobody");
    uid_ = nobody ? nobody->pw_uid : 65534;
    gid_ = nobody ? nobody->pw_gid : 65534;
    // The group first: once the user is no superuser, the group can no longer change.
    switched_ = ::setegid(gid_) == 0 && ::seteuid(uid_) == 0;
    QVERIFY2(switched_, "the superuser could not act as an unprivileged user");
}

UnprivilegedUser::~UnprivilegedUser() {
    if (!switched_)
        return;
    // The user comes back first, since only the superuser may change the group.
    [[maybe_unused]] const int user = ::seteuid(0);
    [[maybe_unused]] const int group = ::setegid(previousGid_);
}

void takeDamagedNames(const QString &iniPath) {
    // Takes ".damaged" and ".damaged2" up to ".damaged1000", each holding 11 bytes.
    for (int n = 1; n <= 1000; ++n) {
        QFile f(iniPath + QStringLiteral(".damaged") + (n == 1 ? QString() : QString::number(n)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("kept before") == 11);
    }
}

} // namespace qdltest
