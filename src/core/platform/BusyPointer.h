#pragma once
// The busy pointer shown while a long operation runs. The windows library installs the real one
// (the wait cursor over every window); without windows there is none. A BusyScope shows it for
// its own lifetime, so that every way out of an operation hides it again; scopes nest.
namespace qdl {

class BusyPointer {
public:
    virtual ~BusyPointer() = default;
    virtual void show() {}
    virtual void hide() {}

    // The pointer in force. install() puts another in force (nullptr: none) and returns the one
    // it replaces (see ScopedOverride).
    static BusyPointer &current();
    static BusyPointer *install(BusyPointer *pointer);
};

class BusyScope {
public:
    BusyScope() : pointer_(BusyPointer::current()) { pointer_.show(); }
    ~BusyScope() { pointer_.hide(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyPointer &pointer_; // hidden on the pointer it was shown on
};

} // namespace qdl
