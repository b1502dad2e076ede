#include "Fixtures.h"

#include "core/platform/Folders.h"
#include "gui/platform/PopupRunner.h"
#include "gui/platform/QtTranslations.h"

#include <QFile>
#include <QPrinter>
#include <QtTest>

namespace qdltest {

void resetSeams() {
    qdl::Clock::install(nullptr);
    qdl::SystemInfo::install(nullptr);
    qdl::MessageService::install(nullptr);
    qdl::CommonDialogs::install(nullptr);
    qdl::installModalHandler(nullptr);
    qdl::installPopupHandler(nullptr);
    qdl::setProgramFolder(QString());
    qdl::setQtLanguage(0);
}

qdl::MsgAnswer ScriptedMessages::show(const qdl::MessageRecord &message) {
    shown.append(message);
    if (!answers.isEmpty())
        return answers.dequeue();
    return message.defaultAnswer;
}

std::optional<QString> ScriptedMessages::prompt(const QString &label, const QString &) {
    promptLabels.append(label);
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
    if (!pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    if (printers.isEmpty())
        return {};
    return printers.dequeue();
}

ModalScript::ModalScript() {
    qdl::installModalHandler([this](QDialog &dialog) {
        shownNames.append(dialog.objectName());
        if (handlers.isEmpty()) {
            QTest::qFail(
                qPrintable(QStringLiteral("unexpected modal window ") + dialog.objectName()),
                __FILE__, __LINE__);
            return;
        }
        handlers.dequeue()(dialog);
    });
}

ModalScript::~ModalScript() {
    qdl::installModalHandler(nullptr);
}

TempProgramFolder::TempProgramFolder() {
    qdl::setProgramFolder(dir.path());
}

TempProgramFolder::~TempProgramFolder() {
    qdl::setProgramFolder(QString());
}

void TempProgramFolder::write(const QString &name, const QByteArray &content) const {
    QFile f(file(name));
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
