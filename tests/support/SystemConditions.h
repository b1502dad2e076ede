#pragma once
// Conditions of the system that a test puts in force for its own lifetime and puts back when it
// ends: a file-size limit that stops writes as a full disk or a quota would, and the rights of
// an unprivileged user for a process that runs as the superuser; and a folder where a damaged
// options file cannot be kept.
#include <QString>

#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>

namespace qdltest {

// Files of this process cannot grow beyond `bytes`: a write past the limit fails with "File too
// large" (the signal the system sends at the limit is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit previous_ = {};
    struct sigaction previousAction_ = {};
};

// The process opens files with the rights of the user "nobody" (only its effective user
// changes, so that it can come back); for a process that is no superuser nothing changes, its
// own rights already bind it. Files the test makes meanwhile belong to that user.
class UnprivilegedUser {
public:
    UnprivilegedUser();
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser &) = delete;
    UnprivilegedUser &operator=(const UnprivilegedUser &) = delete;

    // The user the process acts as meanwhile.
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    bool switched_ = false;
    uid_t uid_;
    gid_t gid_;
    gid_t previousGid_;
};

// Takes every name a damaged options file `iniPath` could be kept under, each file holding
// "kept before", so that it cannot be kept.
void takeDamagedNames(const QString &iniPath);

} // namespace qdltest
