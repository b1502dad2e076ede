#include "gui/platform/CommonDialogs.h"

#include "core/platform/Messages.h"
#include "core/platform/SeamSlot.h"
#include "gui/platform/FocusBack.h"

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

// Runs a box of Qt's own; the window it was opened from gets the keyboard back when it closes.
bool accepted(QDialog &box) {
    FocusBack back(box);
    return box.exec() == QDialog::Accepted;
}

QString fileChosen(QWidget *parent, const QString &title, const QString &path,
                   const QString &filter, QFileDialog::AcceptMode mode) {
    QFileDialog box(parent, title, path, filter);
    box.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        box.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The program asks its own question about a file that is already there; the box does
        // not ask a first time.
        box.setOption(QFileDialog::DontConfirmOverwrite);
    }
    box.setSupportedSchemes({QStringLiteral("file")});
    if (!accepted(box))
        return QString();
    return box.selectedUrls().value(0).toLocalFile();
}

} // namespace

QString CommonDialogs::openFile(QWidget *parent, const QString &title, const QString &folder,
                                const QString &filter) {
    return fileChosen(parent, title, folder, filter, QFileDialog::AcceptOpen);
}

QString CommonDialogs::saveFile(QWidget *parent, const QString &title, const QString &path,
                                const QString &filter) {
    return fileChosen(parent, title, path, filter, QFileDialog::AcceptSave);
}

std::optional<QColor> CommonDialogs::color(QWidget *parent, const QColor &initial) {
    QColorDialog box(initial, parent);
    if (!accepted(box) || !box.selectedColor().isValid())
        return std::nullopt;
    return box.selectedColor();
}

std::optional<QFont> CommonDialogs::font(QWidget *parent, const QFont &initial) {
    QFontDialog box(initial, parent);
    if (!accepted(box))
        return std::nullopt;
    return box.selectedFont();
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
    answer.accepted = accepted(box);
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
