#pragma once
// Test stand-ins for the program's seams: a fixed clock, scripted message boxes that record the
// string ids shown, a station whose facts the test sets, scripted common boxes, scripted modal
// windows and popup menus, a launcher that records what it was asked, a busy pointer that
// counts, and a temporary program folder. Each puts itself in force when it is made and puts
// back the one it replaced when it ends (qdl::ScopedOverride), so that a stand-in made inside a
// fixture's lifetime overrides the fixture's own until it ends.
#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/PlanSteps.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/Launcher.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PopupRunner.h"

#include <QDialog>
#include <QList>
#include <QPageSize>
#include <QQueue>
#include <QTemporaryDir>
#include <functional>

namespace qdltest {

// Puts every seam back to the real one (the test main calls it between test classes).
void resetSeams();
// The seams that are not the real ones (the test main reports a class that left one behind).
QStringList seamsInForce();

// Message boxes: answers are taken from the queue in order (the box's default answer when the
// queue is empty); every box shown is recorded.
class ScriptedMessages : public qdl::MessageService {
public:
    qdl::MsgAnswer show(const qdl::MessageRecord &message) override;
    std::optional<QString> prompt(const QString &label, const QString &initial) override;

    QList<int> ids() const; // the string ids shown, in order
    QList<qdl::MessageRecord> shown;
    // Runs as each message is shown, while the window behind it shows what the user then sees.
    std::function<void(const qdl::MessageRecord &)> whileShown;
    QQueue<qdl::MsgAnswer> answers;
    QQueue<std::optional<QString>> promptAnswers;
    QStringList promptLabels;

private:
    qdl::ScopedOverride<qdl::MessageService> inForce_{this};
};

// The station's facts, as the test sets them.
class FakeSystem : public qdl::SystemInfo {
public:
    QString computerName() const override { return computer; }
    QString loginName() const override { return login; }
    QString accountHome() const override { return home; }
    bool capsLockOn() const override { return capsLock; }
    qdl::ScreenFacts screen() const override { return screenFacts; }
    qdl::RegionalFacts regional() const override { return regionalFacts; }
    bool networkUp() const override { return network; }

    QString computer = QStringLiteral("STATION1");
    QString login = QStringLiteral("anna");
    // The account's home folder: none unless a test names one, so that no test reaches the home
    // folder of the user who runs it.
    QString home;
    bool capsLock = false;
    qdl::ScreenFacts screenFacts;
    qdl::RegionalFacts regionalFacts;
    bool network = true; // on a network (a server on it may still be down)

private:
    qdl::ScopedOverride<qdl::SystemInfo> inForce_{this};
};

// A clock fixed at a day (noon) for the test's lifetime; set() moves it.
class FixedToday : public qdl::FixedClock {
public:
    explicit FixedToday(QDate day) : FixedClock(day) {}

private:
    qdl::ScopedOverride<qdl::Clock> inForce_{this};
};

// Common boxes: each call takes the next scripted answer; an empty queue cancels.
class ScriptedDialogs : public qdl::CommonDialogs {
public:
    QString openFile(QWidget *, const QString &title, const QString &folder,
                     const QString &filter) override;
    QString saveFile(QWidget *, const QString &title, const QString &path,
                     const QString &filter) override;
    std::optional<QColor> color(QWidget *, const QColor &) override;
    std::optional<QFont> font(QWidget *, const QFont &) override;
    qdl::PrinterBoxAnswer printer(QWidget *, QPrinter &printer,
                                  const qdl::PrinterBoxOptions &options) override;
    // The default printer: none when `hasDefaultPrinter` is false; otherwise a PDF file at
    // `defaultPdfPath` (in the program folder when empty) on `defaultPaper`.
    bool defaultPrinter(QPrinter &printer) override;

    QQueue<QString> files;
    QQueue<std::optional<QColor>> colors;
    QQueue<std::optional<QFont>> fonts;
    QQueue<qdl::PrinterBoxAnswer> printers;
    QString pdfPath; // when set, the printer box sends the output to this PDF file
    std::optional<QPageSize> boxPaper; // when set, the paper chosen in the printer box
    QStringList filters;               // the filter of every file box shown
    QStringList proposedPaths;         // the folder or path each file box was opened on
    QList<qdl::PrinterBoxOptions> printerOptions;
    bool hasDefaultPrinter = true;
    QPageSize defaultPaper = QPageSize(QPageSize::A4);
    QString defaultPdfPath;
    int defaultPrinterUses = 0; // printouts sent to the default printer

private:
    qdl::ScopedOverride<qdl::CommonDialogs> inForce_{this};
};

// Modal windows: handlers are taken in order, one per window shown modally; each may check the
// window's objectName. A window shown with no handler left fails the test and is rejected; a
// handler left when the script ends (a window the test expected that never came) fails it too.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;
    void then(std::function<void(QDialog &)> handler) { handlers.enqueue(std::move(handler)); }
    QStringList shownNames; // objectName of every window shown modally
    QQueue<std::function<void(QDialog &)>> handlers;

private:
    qdl::ScopedOverride<qdl::ModalRunner> inForce_;
};

// Popup menus: each one shown takes the next entry name of `choices` (an empty name, or none
// left, closes it without a choice) and records the names of its enabled entries. A choice left
// when it ends is a popup the test expected that never came: the test fails.
class PopupScript {
public:
    PopupScript();
    ~PopupScript();
    PopupScript(const PopupScript &) = delete;
    PopupScript &operator=(const PopupScript &) = delete;
    QStringList choices;
    QList<QStringList> enabled; // per popup shown

private:
    qdl::ScopedOverride<qdl::PopupRunner> inForce_;
};

// The desktop: records every link, program and settings panel asked for, and answers `opens`
// (whether a program on the desktop took it).
class ScriptedLauncher : public qdl::Launcher {
public:
    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool openRegionalSettings() override;

    bool opens = true;
    QList<QUrl> urls;
    QList<QStringList> programs; // each program followed by its arguments
    int regionalPanels = 0;

private:
    qdl::ScopedOverride<qdl::Launcher> inForce_{this};
};

// The busy pointer: how many times it was shown, and whether it is shown now.
class BusyRecorder : public qdl::BusyPointer {
public:
    void show() override;
    void hide() override;

    int shown = 0;   // times shown
    int depth = 0;   // scopes open now
    int lowest = 0;  // below 0 when it was hidden more often than shown
    int deepest = 0; // most scopes open at once

private:
    qdl::ScopedOverride<qdl::BusyPointer> inForce_{this};
};

// Another station's work put at one moment of the plan's readers and writers: `work` runs each
// time the moment is reached (`times` counts them), in force for the stand-in's lifetime.
class WorkAtMoment : public qdl::PlanSteps {
public:
    WorkAtMoment(const char *moment, std::function<void()> work)
        : moment_(moment), work_(std::move(work)) {}
    void reached(const char *moment) override;

    int times = 0;

private:
    QByteArray moment_;
    std::function<void()> work_;
    qdl::ScopedOverride<qdl::PlanSteps> inForce_{this};
};

// A temporary program folder, in force as the program's folder for the test's lifetime.
class TempProgramFolder {
public:
    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir dir;
    qdl::ScopedOverride<qdl::ProgramFolder> inForce_{dir.path()};
};

} // namespace qdltest
