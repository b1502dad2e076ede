#include "gui/platform/CommonDialogs.h"

#include "core/platform/Messages.h"
#include "core/platform/SeamSlot.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qdl {

namespace {
CommonDialogs realDialogs;
SeamSlot<CommonDialogs> slot(realDialogs);
} // namespace

QString CommonDialogs::openFile(QWidget *parent, const QString &title, const QString &folder,
                                const QString &filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString CommonDialogs::saveFile(QWidget *parent, const QString &title, const QString &path,
                                const QString &filter) {
    // The program asks its own question about a file that is already there; the box does not
    // ask a first time.
    return QFileDialog::getSaveFileName(parent, title, path, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

std::optional<QColor> CommonDialogs::color(QWidget *parent, const QColor &initial) {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> CommonDialogs::font(QWidget *parent, const QFont &initial) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return f;
}

PrinterBoxAnswer CommonDialogs::printer(QWidget *parent, QPrinter &printer,
                                        const PrinterBoxOptions &options) {
    QPrintDialog box(&printer, parent);
    box.setWindowTitle(productName());
    // Qt's output to a PDF file stays among the printers: a station without a printer can still
    // print, and anybody can keep a printout as a file.
    box.setOption(QAbstractPrintDialog::PrintToFile, true);
    box.setOption(QAbstractPrintDialog::PrintPageRange, false);
    box.setOption(QAbstractPrintDialog::PrintSelection, options.selectionEnabled);
    PrinterBoxAnswer answer;
    answer.accepted = box.exec() == QDialog::Accepted;
    answer.selectionOnly = answer.accepted && box.printRange() == QAbstractPrintDialog::Selection;
    return answer;
}

bool CommonDialogs::defaultPrinter(QPrinter &printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(info.printerName());
    printer.setPageSize(info.defaultPageSize());
    return true;
}

bool paperPrinter(QWidget *parent, QPrinter &printer) {
    CommonDialogs &dialogs = CommonDialogs::current();
    if (dialogs.defaultPrinter(printer))
        return true;
    PrinterBoxOptions options;
    options.selectionEnabled = false;
    return dialogs.printer(parent, printer, options).accepted;
}

CommonDialogs &CommonDialogs::current() {
    return slot.current();
}

CommonDialogs *CommonDialogs::install(CommonDialogs *dialogs) {
    return slot.install(dialogs);
}

} // namespace qdl
