#include "Fixtures.h"

#include "gui/platform/PopupRunner.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/QtTranslations.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QtTest>

namespace qdltest {

namespace {
// Whether a stand-in is in force: the real one is put in force, then the other back.
template <typename Seam> bool standInInForce() {
    // install returns the implementation it replaced; putting it straight back leaves the seam as
    // it was.
    const auto standIn = Seam::install(nullptr);
    Seam::install(standIn);
    return bool(standIn);
}
} // namespace

QStringList seamsInForce() {
    QStringList names;
    const std::initializer_list<std::pair<bool, const char *>> seams = {
        {standInInForce<qdl::Clock>(), "Clock"},
        {standInInForce<qdl::SystemInfo>(), "SystemInfo"},
        {standInInForce<qdl::MessageService>(), "MessageService"},
        {standInInForce<qdl::BusyPointer>(), "BusyPointer"},
        {standInInForce<qdl::CommonDialogs>(), "CommonDialogs"},
        {standInInForce<qdl::Launcher>(), "Launcher"},
        {standInInForce<qdl::ModalRunner>(), "ModalRunner"},
        {standInInForce<qdl::PopupRunner>(), "PopupRunner"},
        {standInInForce<qdl::PrinterOrientation>(), "PrinterOrientation"},
        {standInInForce<qdl::PlanSteps>(), "PlanSteps"},
        {[] {
             const QString folder = qdl::ProgramFolder::install(QString());
             qdl::ProgramFolder::install(folder);
             return !folder.isEmpty();
         }(),
         "ProgramFolder"},
        {[] {
             const QString folder = qdl::InstallationFolder::install(QString());
             qdl::InstallationFolder::install(folder);
             return !folder.isEmpty();
         }(),
         "InstallationFolder"},
    };
    for (const auto &[inForce, name] : seams)
        if (inForce)
            names << QLatin1String(name);
    return names;
}

void resetSeams() {
    qdl::Clock::install(nullptr);
    qdl::SystemInfo::install(nullptr);
    qdl::MessageService::install(nullptr);
    qdl::BusyPointer::install(nullptr);
    qdl::CommonDialogs::install(nullptr);
    qdl::Launcher::install(nullptr);
    qdl::ModalRunner::install(nullptr);
    qdl::PopupRunner::install(nullptr);
    qdl::PrinterOrientation::install(nullptr);
    qdl::PlanSteps::install(nullptr);
    qdl::ProgramFolder::install(QString());
    qdl::InstallationFolder::install(QString());
    // The Qt language is reset as well, so a language one test class chose does not carry into the
    // next.
    qdl::setQtLanguage(0);
}

void WorkAtMoment::reached(const char *moment) {
    // moment_ is a QByteArray, so this compares the text of the moments, not the pointers.
    if (moment_ != moment)
        return;
    ++times;
    work_();
}

qdl::MsgAnswer ScriptedMessages::show(const qdl::MessageRecord &message) {
    // The message is recorded before whileShown runs, so the callback already finds it at the end
    // of `shown`.
    shown.append(message);
    if (whileShown)
        whileShown(message);
    if (!answers.isEmpty())
        return answers.dequeue();
    return message.defaultAnswer;
}

std::optional<QString> ScriptedMessages::prompt(const QString &label, const QString &) {
    promptLabels.append(label);
    // With no scripted answer, the prompt returns no value.
    if (!promptAnswers.isEmpty())
        return promptAnswers.dequeue();
    return std::nullopt;
}

QList<int> ScriptedMessages::ids() const {
    QList<int> list;
    for (const auto &m : shown)
        list.append(m.id);
    return list;
}

QString ScriptedDialogs::openFile(QWidget *, const QString &, const QString &folder,
                                  const QString &filter) {
    // openFile and saveFile share `filters`, `proposedPaths` and the `files` queue, so answers and
    // records follow the order of the calls whichever box is shown.
    filters.append(filter);
    proposedPaths.append(folder);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedDialogs::saveFile(QWidget *, const QString &, const QString &path,
                                  const QString &filter) {
    filters.append(filter);
    proposedPaths.append(path);
    return files.isEmpty() ? QString() : files.dequeue();
}

std::optional<QColor> ScriptedDialogs::color(QWidget *, const QColor &) {
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

std::optional<QFont> ScriptedDialogs::font(QWidget *, const QFont &) {
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
}

qdl::PrinterBoxAnswer ScriptedDialogs::printer(QWidget *, QPrinter &printer,
                                               const qdl::PrinterBoxOptions &options) {
    printerOptions.append(options);
    // The PDF path and paper are set on the printer even when the queue is empty and the default
    // answer is returned.
    if (!pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    if (boxPaper)
        printer.setPageSize(*boxPaper);
    if (printers.isEmpty())
        return {};
    return printers.dequeue();
}

bool ScriptedDialogs::defaultPrinter(QPrinter &printer) {
    if (!hasDefaultPrinter)
        return false;
    // The counter rises only when a default printer exists, so it counts printouts actually sent
    // there.
    ++defaultPrinterUses;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(
        defaultPdfPath.isEmpty()
            ? qdl::joinPath(qdl::programFolder(), QStringLiteral("default-printer.pdf"))
            : defaultPdfPath);
    printer.setPageSize(defaultPaper);
    return true;
}

ModalScript::ModalScript()
    : inForce_([this](QDialog &dialog) {
          // The name is recorded before the handler check, so an unexpected window also appears in
          // shownNames.
          shownNames.append(dialog.objectName());
          if (handlers.isEmpty()) {
              QTest::qFail(
                  qPrintable(QStringLiteral("unexpected modal window ") + dialog.objectName()),
                  __FILE__, __LINE__);
              return;
          }
          // The handler is dequeued before it runs, so a handler that opens another modal window
          // gets that window served by the next handler.
          handlers.dequeue()(dialog);
      }) {}

namespace {

// Fails the running test for `left` windows or menus of `kind` it expected that never came. A test
// that failed already has said why; one that ends with them still expected checked nothing in
// them.
void failForExpectedNeverCame(qsizetype left, const char *kind, const QString &shown) {
    // Nothing is reported outside a test function, or when the test has already failed for another
    // reason.
    if (left == 0 || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    QTest::qFail(qPrintable(QStringLiteral("%1 %2 expected never came (shown: %3)")
                                .arg(left)
                                .arg(QLatin1String(kind), shown)),
                 __FILE__, __LINE__);
}

} // namespace

ModalScript::~ModalScript() {
    failForExpectedNeverCame(handlers.size(), "modal window(s)",
                             shownNames.isEmpty() ? QStringLiteral("none")
                                                  : shownNames.join(QStringLiteral(", ")));
}

PopupScript::PopupScript()
    : inForce_([this](QMenu &menu) -> QAction * {
          QStringList names;
          // Separators and disabled entries are left out of the recorded names, so tests see only
          // what the user could choose.
          for (QAction *a : menu.actions())
              if (!a->isSeparator() && a->isEnabled())
                  names << a->objectName();
          enabled.append(names);
          // A choice is consumed by each popup even when no entry has that name, in which case the
          // menu closes without a choice.
          const QString choice = choices.isEmpty() ? QString() : choices.takeFirst();
          for (QAction *a : menu.actions())
              if (!choice.isEmpty() && a->objectName() == choice)
                  return a;
          return nullptr;
      }) {}

PopupScript::~PopupScript() {
    // The message reports how many popups were shown, because PopupScript keeps no names for them.
    failForExpectedNeverCame(choices.size(), "popup menu(s)", QString::number(enabled.size()));
}

bool ScriptedLauncher::openUrl(const QUrl &url) {
    urls.append(url);
    return opens;
}

bool ScriptedLauncher::startDetached(const QString &program, const QStringList &arguments) {
    programs.append(QStringList{program} + arguments);
    return opens;
}

bool ScriptedLauncher::openRegionalSettings() {
    ++regionalPanels;
    return opens;
}

void BusyRecorder::show() {
    ++shown;
    // depth counts nested show calls; three shows in a row make deepest 3.
    deepest = std::max(deepest, ++depth);
}

void BusyRecorder::hide() {
    // A hide with no matching show drops depth to -1 and records it in lowest.
    lowest = std::min(lowest, --depth);
}

void TempProgramFolder::write(const QString &name, const QByteArray &content) const {
    QFile f(file(name));
    // A file that cannot be opened is left unwritten without any report; read returns an empty
    // array in the same case.
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QByteArray TempProgramFolder::read(const QString &name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace qdltest
