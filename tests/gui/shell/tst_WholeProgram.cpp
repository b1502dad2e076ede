// The program as a user starts it: the main window and its board come up, the last plan opens,
// and the Exit entry ends it cleanly. In process through the program's own run, and once as the
// real executable.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/planfile/SharedUse.h"
#include "core/platform/ini/Ini_File.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QLockFile>
#include <QProcess>
#include <QTimer>

using namespace qdltest;

class WholeProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsFromStartToExit() {
        MainWindowStation s;
        QString plan;
        {
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            w.Today_GotFocus();
            s.dialogs.files.enqueue(s.folder.file("Inn"));
            s.messages.answers.enqueue(qdl::MsgAnswer::No);
            entry(&w, "M_New")->trigger();
            plan = g.DF_nom;
            w.M_Exit_Click();
        }
        QVERIFY(QFile::exists(plan));

        bool sawBoard = false, sawPlan = false, sawCaption = false;
        int ticks = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            qdl::Planning *w = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<qdl::Planning *>(top))
                    w = p;
            if (!w || !w->isVisible())
                return;
            sawBoard = w->centralWidget() == w->board() && w->board()->isVisible();
            sawPlan = w->state().DB_Open && w->state().DF_nom == plan;
            sawCaption = w->windowTitle() == "Quendalimbar [" + plan + "]";
            if (sawPlan || ++ticks > 200)
                entry(w, "M_Exit")->trigger();
        });
        driver.start(10);
        QCOMPARE(qdl::runPlanning(), 0);
        driver.stop();
        QVERIFY(sawBoard);
        QVERIFY(sawPlan);
        QVERIFY(sawCaption);
        // Ended cleanly: the plan released, remembered for the next start, the instance lock
        // given back.
        QVERIFY(!QFile::exists(qdl::lockFilePath(plan)));
        QCOMPARE(s.ini("Remember", "LastFile"), plan);
        QLockFile instance(s.folder.file(qdl::Planning::instanceLockName()));
        QVERIFY(instance.tryLock(0));
    }

    void realExecutableStartsAndWritesItsOptions() {
        QTemporaryDir folder;
        // An installation that chose English, so that no language question is asked.
        QFile registry(folder.filePath("Registry.ini"));
        QVERIFY(registry.open(QIODevice::WriteOnly));
        registry.write("[Uninstall]\nInstallerLanguage=1033\n[Shell Folders]\nPersonal=" +
                       folder.path().toUtf8() + "\n");
        registry.close();
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QDL_BINARY_DIR "/quendalimbar"),
                      {"--program-folder", folder.path()});
        QVERIFY(program.waitForStarted());
        const QString ini = folder.filePath("Quendalimbar.ini");
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(ini) && qdl::Ini_Read("Remember", "Language", "", ini) == "En", 60000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
    }
};

QDL_TEST(WholeProgram)
#include "tst_WholeProgram.moc"
