#pragma once
// Today's date and the current time, for the code and for the SQL it binds. Tests install a
// fixed clock; the program uses the system's.
#include <QDateTime>

namespace qdl {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    QDate today() const { return now().date(); }

    // The clock in force. install() puts another in force (nullptr: the system clock) and
    // returns the one it replaces (see ScopedOverride).
    static const Clock &current();
    static const Clock *install(const Clock *clock);
};

inline QDate today() {
    return Clock::current().today();
}

// A clock that stands still, for tests and for reproducible runs.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    explicit FixedClock(QDate day) : at_(day, QTime(12, 0)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

} // namespace qdl
