#include "gui/platform/PrinterOrientation.h"

#include <QPageLayout>
#include <QPrinter>

namespace qdl {

namespace {
PrinterOrientation *installed = nullptr;
} // namespace

PrinterOrientation::PrinterOrientation() : previous_(installed), installed_(true) {
    installed = this;
}

PrinterOrientation::~PrinterOrientation() {
    if (installed_ && installed == this)
        installed = previous_;
}

void PrinterOrientation::Method1(QPrinter &printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
}

void PrinterOrientation::Method3(QPrinter &printer) {
    printer.setPageOrientation(QPageLayout::Portrait);
}

PrinterOrientation &PrinterOrientation::current() {
    if (installed)
        return *installed;
    static PrinterOrientation fallback{Fallback{}};
    return fallback;
}

} // namespace qdl
