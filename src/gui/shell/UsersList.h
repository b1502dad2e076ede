#pragma once
// The connected-users window: the computers and login names of the stations working on a plan
// right now, with the reason it is shown when a request was refused (update mode held
// elsewhere, compaction or conversion impossible while others work).
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace qdl {

struct Global_State;
struct OpenerContext;

class UsersList : public QDialog {
    Q_OBJECT
public:
    explicit UsersList(Global_State &g, QWidget *parent = nullptr);

    QTableWidget *List = nullptr;
    QPushButton *OK = nullptr;
    QLabel *Message = nullptr;

    void Form_Load();
    void OK_Click();

    // Fills and shows the window for the plan DF_nom (the open plan, or the plan the caller
    // chose or was refused). With no plan open, it connects in consult mode for the look only
    // (string 252 when it cannot) and lets the connection go afterwards. ShowUserMsg gives the
    // reason (0 none, else its string id) and is 0 again afterwards.
    static void showConnectedUsers(Global_State &g, QWidget *parent = nullptr);

    // The menu entry: the users of the open plan; with no plan open, of a plan the user chooses.
    static void M_Users_Click(OpenerContext &c);

    // Makes this window the one the shared-use requests show when they are refused.
    static void installAsUsersWindow(QWidget *parent = nullptr);

private:
    Global_State &g;
};

} // namespace qdl
