#pragma once
// Another station that acts in the moment between a write of this station and what it does next:
// right after the station's transaction has committed and let its locks go, before its next read.
// While it lives, the database files opened go through a file layer of the test's own, which
// runs the act once, as the first file that held a write lock lets go of its last lock. Make it
// before the station opens its connection.
#include <QString>
#include <functional>

namespace qdltest {

class RightAfterCommit {
public:
    RightAfterCommit();
    ~RightAfterCommit();
    RightAfterCommit(const RightAfterCommit &) = delete;
    RightAfterCommit &operator=(const RightAfterCommit &) = delete;

    // What the other station does after the next commit (once).
    void then(std::function<void()> act);
    // Whether it did it.
    bool acted() const { return acted_; }

private:
    friend struct AfterCommitFiles;
    std::function<void()> act_;
    bool acted_ = false;
};

} // namespace qdltest
