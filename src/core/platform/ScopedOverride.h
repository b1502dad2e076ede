#pragma once
// Every replaceable service of the program (clock, system facts, message boxes, common boxes,
// modal display, launcher, busy pointer, program folder ...) follows one pattern: the service's
// class has a static install() that puts a stand-in in force and returns the one it replaces
// (nullptr or an empty value for the real one). ScopedOverride puts a stand-in in force for its
// own lifetime and then puts back the one it replaced, so that overrides nest:
//
//     FixedClock clock(QDate(2026, 3, 10));
//     ScopedOverride<Clock> fixed(&clock); // until the end of the scope
#include <utility>

namespace qdl {

namespace detail {
template <typename Install> struct InstallTraits;
template <typename R, typename A> struct InstallTraits<R (*)(A)> { using Handle = R; };
} // namespace detail

template <typename Seam> class ScopedOverride {
public:
    // What Seam::install takes and gives back: a pointer to the service, or a value.
    using Handle = typename detail::InstallTraits<decltype(&Seam::install)>::Handle;

    explicit ScopedOverride(Handle standIn) : previous_(Seam::install(std::move(standIn))) {}
    ~ScopedOverride() { Seam::install(std::move(previous_)); }
    ScopedOverride(const ScopedOverride &) = delete;
    ScopedOverride &operator=(const ScopedOverride &) = delete;

    // The service that was in force before this override.
    const Handle &previous() const { return previous_; }

private:
    Handle previous_;
};

} // namespace qdl
