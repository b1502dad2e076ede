#pragma once
// Where a seam keeps the stand-in in force: the real service unless a stand-in was installed.
// A seam's current() and install() (see ScopedOverride) are its slot's.
#include <utility>

namespace qdl {

template <typename Service> class SeamSlot {
public:
    constexpr explicit SeamSlot(Service &real) : real_(real) {}
    SeamSlot(const SeamSlot &) = delete;
    SeamSlot &operator=(const SeamSlot &) = delete;

    Service &current() const { return installed_ ? *installed_ : real_; }
    // Puts `standIn` in force (nullptr: the real one) and returns the one it replaces.
    Service *install(Service *standIn) { return std::exchange(installed_, standIn); }

private:
    Service &real_;
    Service *installed_ = nullptr;
};

} // namespace qdl
