#pragma once
// The common boxes: open and save a file, choose a colour or a font, set up the printer. Tests
// install scripted answers. The save box never asks itself whether to replace a file: the caller
// asks its own question. The printer box offers Qt's PDF output among the printers, no page
// range, and the selection as its options allow. The default printer serves the printouts that
// go to paper without the box.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace qdl {

struct PrinterBoxOptions {
    bool selectionEnabled = true; // the box offers "selection"
};

struct PrinterBoxAnswer {
    bool accepted = false;
    bool selectionOnly = false;
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // An empty result means the box was cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &folder,
                             const QString &filter);
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &path,
                             const QString &filter);
    virtual std::optional<QColor> color(QWidget *parent, const QColor &initial);
    virtual std::optional<QFont> font(QWidget *parent, const QFont &initial);
    virtual PrinterBoxAnswer printer(QWidget *parent, QPrinter &printer,
                                     const PrinterBoxOptions &options);
    // Sets `printer` up as the system's default printer, on that printer's own paper, for a
    // printout without the printer box. False when the system has no default printer.
    virtual bool defaultPrinter(QPrinter &printer);

    // The boxes in force. install() puts others in force (nullptr: the real boxes) and returns
    // the ones it replaces (see ScopedOverride).
    static CommonDialogs &current();
    static CommonDialogs *install(CommonDialogs *dialogs);
};

// The printer of a printout that goes to paper without the box: the default printer, or, on a
// system without one, the printer box (the printers there are and the PDF output, no selection).
// False when that box was cancelled.
bool paperPrinter(QWidget *parent, QPrinter &printer);

} // namespace qdl
