#pragma once
// Prepares the printer for the kind of output that follows the printer box: Method1 for a
// picture of a window (landscape), Method3 for a printed list (portrait). The main window keeps
// one instance for the life of the process; the print dialogue reaches it through current().
class QPrinter;

namespace qdl {

class PrinterOrientation {
public:
    // Becomes the program's instance until it is destroyed (instances end in the reverse order
    // of their making, the one made before taking over again).
    PrinterOrientation();
    virtual ~PrinterOrientation();
    PrinterOrientation(const PrinterOrientation &) = delete;
    PrinterOrientation &operator=(const PrinterOrientation &) = delete;

    virtual void Method1(QPrinter &printer); // landscape
    virtual void Method3(QPrinter &printer); // portrait

    // The instance the main window created; a process-wide one when there is none (a window
    // used on its own).
    static PrinterOrientation &current();
    // Puts `orientation` in force (nullptr: the process-wide one) and returns the one it
    // replaces (see ScopedOverride); making an instance does it for the instance's lifetime.
    static PrinterOrientation *install(PrinterOrientation *orientation);

private:
    struct Fallback {};
    explicit PrinterOrientation(Fallback) {}
    PrinterOrientation *previous_ = nullptr;
    bool installed_ = false;
};

} // namespace qdl
