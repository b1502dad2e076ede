/*
 * Keeps a stack of instances through one global pointer. Each constructed instance installs
 * itself, remembers the one it replaced and restores it on destruction. current() falls back to a
 * static instance that never installs itself.
 */
#include "gui/platform/PrinterOrientation.h"

#include <QPageLayout>
#include <QPrinter>
#include <utility>

namespace qdl {

namespace {
PrinterOrientation *installed = nullptr;
} // namespace

PrinterOrientation::PrinterOrientation() : previous_(install(this)), installed_(true) {}

PrinterOrientation::~PrinterOrientation() {
    // Restores only while it is still the installed one, so a later install() is not undone.
    if (installed_ && installed == this)
        install(previous_);
}

void PrinterOrientation::Method1(QPrinter &printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
}

void PrinterOrientation::Method3(QPrinter &printer) {
    printer.setPageOrientation(QPageLayout::Portrait);
}

PrinterOrientation *PrinterOrientation::install(PrinterOrientation *orientation) {
    return std::exchange(installed, orientation);
}

PrinterOrientation &PrinterOrientation::current() {
    if (installed)
        return *installed;
    static PrinterOrientation fallback{Fallback{}};
    return fallback;
}

} // namespace qdl
