// The connected-users window on real plans: the stations registered right now, the reason it
// is shown with, and the look at a plan that is not open.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/plandb/Creation.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"
#include "gui/shell/UsersList.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qdl;

namespace {

// Collects what readAndClose reads while the modal window is up, so the test can compare it after
// showConnectedUsers returns.
struct Shown {
    QStringList rows; // "computer/login" of each grid row
    QStringList headers;
    QString message;
    bool messageVisible = false;
    int height = 0;
    QString okText;
};

// Reads the window's controls, then closes it with its button.
void readAndClose(QDialog &dialog, Shown &shown) {
    // Checks that the modal hook caught the users window and not some other dialog.
    QCOMPARE(dialog.objectName(), QStringLiteral("UsersList"));
    auto *list = dialog.findChild<QTableWidget *>(QStringLiteral("List"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OK"));
    auto *message = dialog.findChild<QLabel *>(QStringLiteral("Message"));
    // On failure QVERIFY leaves this helper early, so the later comparisons in the test fail on an
    // empty or partly filled Shown.
    QVERIFY(list && ok && message);
    for (int col = 0; col < list->columnCount(); ++col)
        shown.headers << list->horizontalHeaderItem(col)->text();
    for (int row = 0; row < list->rowCount(); ++row) {
        // A missing cell reads as empty text, so a row with no computer name still gives "/login"
        // rather than a null dereference.
        auto text = [&](int col) {
            return list->item(row, col) ? list->item(row, col)->text() : QString();
        };
        shown.rows << text(0) + QLatin1Char('/') + text(1);
    }
    shown.message = message->text();
    // The label only counts as seen if it is not hidden and its top lies above the dialog's bottom
    // edge, so a label pushed below a shortened window counts as not visible.
    shown.messageVisible = !message->isHidden() && message->geometry().top() < dialog.height();
    shown.height = dialog.height();
    shown.okText = ok->text();
    // Clicking OK accepts the dialog, which ends its modal loop and lets the call that opened it
    // return.
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

} // namespace

class UsersListTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString plan;

private Q_SLOTS:
    // Runs before each test function, giving each one a new plan and an ini file that selects
    // English.
    void init() {
        const QString ini = dir.filePath(QStringLiteral("Quendalimbar.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Remember]\nLanguage=English\n");
        f.close();
        plan = dir.filePath(QStringLiteral("Hotel.qdl"));
        // The temporary directory lives as long as the test object, so the previous test's plan
        // would otherwise still be there.
        QFile::remove(plan);
        Global_State maker;
        maker.PathIni = ini;
        qdltest::ScriptedMessages quiet;
        QVERIFY(Create_DB(maker, plan));
    }

    void fromTheMenuWithTwoStations() {
        qdltest::FakeSystem station;
        qdltest::ScriptedMessages messages;
        Global_State g;
        g.Param_Update = QStringLiteral("O");
        g.DF_nom = plan;
        QString ext;
        Split_Db_Name(plan, g.D_nom, g.F_nom, ext);
        // The fake station's identity is changed before each registration, so the plan records
        // FRONTDESK/anna for this open and BACKOFFICE/marc for the "C" request below, and the grid
        // lists them in that order.
        station.computer = QStringLiteral("FRONTDESK");
        station.login = QStringLiteral("anna");
        PlanFiles files(g);
        QVERIFY(files.Open_DB(g.DF_nom));
        station.computer = QStringLiteral("BACKOFFICE");
        station.login = QStringLiteral("marc");
        Global_State other;
        QVERIFY(RequestConnectMode(other, plan, QStringLiteral("C")));

        qdltest::ModalScript modal;
        Shown shown;
        modal.then([&](QDialog &d) { readAndClose(d, shown); });
        UsersList::showConnectedUsers(g);
        QCOMPARE(shown.rows, (QStringList{QStringLiteral("FRONTDESK/anna"),
                                          QStringLiteral("BACKOFFICE/marc")}));
        QCOMPARE(shown.headers,
                 (QStringList{QStringLiteral("Computers"), QStringLiteral("Users")}));
        QCOMPARE(shown.okText, QStringLiteral("&Exit"));
        // Heights are given in twips at 15 per pixel: 5300 / 15 = 353 pixels without the message,
        // against 5760 / 15 = 384 when it shows.
        QCOMPARE(shown.height, 5300 / 15);
        QVERIFY(!shown.messageVisible);
        // The open plan's connection stays as it was.
        QVERIFY(g.Cnt_DB && g.Cnt_DB->isOpen());

        // A station that closed is gone from the next list; one station fills the first row.
        ReleaseConnectMode(plan, QStringLiteral("C"));
        // A fresh Shown keeps the first reading separate from this one.
        Shown again;
        modal.then([&](QDialog &d) { readAndClose(d, again); });
        UsersList::showConnectedUsers(g);
        QCOMPARE(again.rows, QStringList{QStringLiteral("FRONTDESK/anna")});
        files.Close_DB();
        QVERIFY(messages.ids().isEmpty());
    }

    void shownByARefusedUpdateRequest() {
        qdltest::FakeSystem station;
        qdltest::ModalScript modal;
        // Makes the users window open when a connect request is refused; the hook is cleared right
        // after the request so the other tests run without it.
        UsersList::installAsUsersWindow();
        Global_State holder, asking;
        QVERIFY(RequestConnectMode(holder, plan, QStringLiteral("U")));
        asking.DF_nom = plan;
        // 1000 selects French, which is why the message and the headers below are French.
        asking.Id_Lg = 1000;
        Shown shown;
        modal.then([&](QDialog &d) { readAndClose(d, shown); });
        const bool granted = RequestConnectMode(asking, plan, QStringLiteral("U")).granted;
        setUsersWindowHook({});
        QVERIFY(!granted);
        QCOMPARE(asking.ShowUserMsg, 0);
        QVERIFY(shown.messageVisible);
        QCOMPARE(shown.message,
                 QStringLiteral("La base de données ne peut pas être ouverte en mode "
                                "normal car quelqu'un travaille déjà  dans ce mode."));
        QCOMPARE(shown.height, 5760 / 15);
        QCOMPARE(shown.headers,
                 (QStringList{QStringLiteral("Ordinateurs"), QStringLiteral("Utilisateurs")}));
        // Only the holder is listed, since the asking station was refused and never registered.
        QCOMPARE(shown.rows, QStringList{QStringLiteral("STATION1/anna")});
        // No connection of the look is left behind.
        QVERIFY(!asking.Cnt_DB && !asking.Cat_DB);
        ReleaseConnectMode(plan, QStringLiteral("U"));
    }

    void planThatCannotBeConnected() {
        const QString broken = dir.filePath(QStringLiteral("Broken.qdl"));
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'z' are not a database, so no connection to it can be made.
        f.write(QByteArray(4096, 'z'));
        f.close();
        qdltest::ScriptedMessages messages;
        qdltest::ModalScript modal; // no window may be shown
        Global_State g;
        g.DF_nom = broken;
        UsersList::showConnectedUsers(g);
        // Exactly one message, id 252, is raised instead of the window, and no connection is kept.
        QCOMPARE(messages.ids(), QList<int>{252});
        QVERIFY(modal.shownNames.isEmpty());
        QVERIFY(!g.Cnt_DB);
    }
};

QDL_TEST(UsersListTest)
#include "tst_UsersList.moc"
