#pragma once
// Test stand-ins for the program's seams: a fixed clock, scripted message boxes that record the
// string ids shown, a station whose facts the test sets, scripted common boxes, and a temporary
// program folder.
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/ModalRunner.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QTemporaryDir>
#include <functional>

namespace qdltest {

// Puts every seam back to the real one (the test main calls it between test classes).
void resetSeams();

// Message boxes: answers are taken from the queue in order (the box's default answer when the
// queue is empty); every box shown is recorded.
class ScriptedMessages : public qdl::MessageService {
public:
    ScriptedMessages() { install(this); }
    ~ScriptedMessages() override { install(nullptr); }
    qdl::MsgAnswer show(const qdl::MessageRecord &message) override;
    std::optional<QString> prompt(const QString &label, const QString &initial) override;

    QList<int> ids() const; // the string ids shown, in order
    QList<qdl::MessageRecord> shown;
    QQueue<qdl::MsgAnswer> answers;
    QQueue<std::optional<QString>> promptAnswers;
    QStringList promptLabels;
};

// The station's facts, as the test sets them.
class FakeSystem : public qdl::SystemInfo {
public:
    FakeSystem() { install(this); }
    ~FakeSystem() override { install(nullptr); }
    QString computerName() const override { return computer; }
    QString loginName() const override { return login; }
    bool capsLockOn() const override { return capsLock; }
    qdl::ScreenFacts screen() const override { return screenFacts; }
    qdl::RegionalFacts regional() const override { return regionalFacts; }

    QString computer = QStringLiteral("STATION1");
    QString login = QStringLiteral("anna");
    bool capsLock = false;
    qdl::ScreenFacts screenFacts;
    qdl::RegionalFacts regionalFacts;
};

// A clock fixed at a day (noon) for the test's lifetime.
class FixedToday : public qdl::FixedClock {
public:
    explicit FixedToday(QDate day) : FixedClock(day) { install(this); }
    ~FixedToday() override { install(nullptr); }
};

// Common boxes: each call takes the next scripted answer; an empty queue cancels.
class ScriptedDialogs : public qdl::CommonDialogs {
public:
    ScriptedDialogs() { install(this); }
    ~ScriptedDialogs() override { install(nullptr); }
    QString openFile(QWidget *, const QString &title, const QString &folder,
                     const QString &filter) override;
    QString saveFile(QWidget *, const QString &title, const QString &path,
                     const QString &filter) override;
    std::optional<QColor> color(QWidget *, const QColor &) override;
    std::optional<QFont> font(QWidget *, const QFont &) override;
    qdl::PrinterBoxAnswer printer(QWidget *, QPrinter &printer,
                                  const qdl::PrinterBoxOptions &options) override;

    QQueue<QString> files;
    QQueue<std::optional<QColor>> colors;
    QQueue<std::optional<QFont>> fonts;
    QQueue<qdl::PrinterBoxAnswer> printers;
    QString pdfPath;           // when set, the printer box sends the output to this PDF file
    QStringList filters;       // the filter of every file box shown
    QStringList proposedPaths; // the folder or path each file box was opened on
    QList<qdl::PrinterBoxOptions> printerOptions;
};

// Modal windows: handlers are taken in order, one per window shown modally; each may check the
// window's objectName. A window shown with no handler left fails the test and is rejected.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    void then(std::function<void(QDialog &)> handler) { handlers.enqueue(std::move(handler)); }
    QStringList shownNames; // objectName of every window shown modally
    QQueue<std::function<void(QDialog &)>> handlers;
};

// A temporary program folder, installed as the program's folder for the test's lifetime.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir dir;
};

} // namespace qdltest
