/*
 * Shows, in a modal dialog, the computer and login of each station connected to a plan, with an
 * optional reason line below the list. showConnectedUsers opens a consult connection when no plan
 * is open, reads the roster, fills the table, runs the dialog and then drops that connection.
 * M_Users_Click first asks for a plan when one is needed, and installAsUsersWindow hands
 * showConnectedUsers to the shared-use requests as their hook. Sizes are laid out in twips and
 * turned into pixels.
 */
#include "gui/shell/UsersList.h"

#include "core/plandb/Connecting.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace qdl {

namespace {

// Twips of the window's design, 15 to a pixel.
constexpr int px(int twips) {
    // Integer division: 4560 twips give 304 pixels, and 5300 give 353.
    return twips / 15;
}

constexpr int InnerHeight = 5760; // with the explanation
constexpr int ShortHeight = 5300; // without it: the label lies beyond the bottom edge
constexpr int InnerWidth = 4560;

} // namespace

UsersList::UsersList(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("UsersList"));
    setWindowTitle(productName());
    setFixedSize(px(InnerWidth), px(InnerHeight));

    // The table has one row from the start, so an empty roster still shows a single blank row.
    List = new QTableWidget(1, 2, this);
    List->setObjectName(QStringLiteral("List"));
    List->setGeometry(px(120), px(120), px(InnerWidth - 240), px(4080));
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->verticalHeader()->hide();

    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    // Centred: (4560 - 1215) / 2 = 1672 twips from the left.
    OK->setGeometry(px((InnerWidth - 1215) / 2), px(4335), px(1215), px(450));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &UsersList::OK_Click);

    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setGeometry(px(120), px(4920), px(InnerWidth - 240), px(5610 - 4920));
    Message->setWordWrap(true);
    Message->setAlignment(Qt::AlignCenter);

    Form_Load();
}

void UsersList::Form_Load() {
    OK->setText(Res_Text(171 + g.Id_Lg));
}

void UsersList::OK_Click() {
    accept();
}

void UsersList::showConnectedUsers(Global_State &g, QWidget *parent) {
    // Remembered so that only a connection made here is closed at the end.
    const bool planWasOpen = g.DB_Open;
    if (!planWasOpen) {
        // A look at the chosen plan: a consult connection, no shared-use mode.
        if (!Connect_DB(g.DF_nom, g.Cnt_DB, g.Cat_DB, QStringLiteral("C"))) {
            // Cleared so that the reason for this request is not shown with a later one.
            g.ShowUserMsg = 0;
            msgBox(252, g.Id_Lg, MsgIcon::Critical);
            return;
        }
    }
    const QList<RosterEntry> users = connectedUsers(g.DF_nom);

    UsersList window(g, parent);
    window.List->setHorizontalHeaderLabels({Res_Text(717 + g.Id_Lg), Res_Text(718 + g.Id_Lg)});
    for (int col = 0; col < 2; ++col) {
        window.List->horizontalHeaderItem(col)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        window.List->setColumnWidth(col, px(2000));
    }
    for (qsizetype i = 0; i < users.size(); ++i) {
        // Row 0 already exists; each further user adds one.
        if (i > 0)
            window.List->insertRow(int(i));
        window.List->setItem(int(i), 0, new QTableWidgetItem(users.at(i).computer));
        window.List->setItem(int(i), 1, new QTableWidgetItem(users.at(i).login));
    }
    if (g.ShowUserMsg == 0) {
        window.setFixedHeight(px(ShortHeight));
        window.Message->hide();
    } else {
        // Each branch shows string ShowUserMsg plus the language offset.
        switch (g.ShowUserMsg) {
        case 714: // update mode held elsewhere
            window.Message->setText(Res_Text(714 + g.Id_Lg));
            break;
        case 715: // compaction refused
            window.Message->setText(Res_Text(715 + g.Id_Lg));
            break;
        case 716: // conversion refused
            window.Message->setText(Res_Text(716 + g.Id_Lg));
            break;
        default:
            window.Message->setText(Res_Text(g.ShowUserMsg + g.Id_Lg));
        }
    }
    // Cleared before the dialog runs, so a reason is used only once.
    g.ShowUserMsg = 0;
    runModal(window);

    if (!planWasOpen) {
        g.Cat_DB.reset();
        if (g.Cnt_DB)
            g.Cnt_DB->close();
        g.Cnt_DB.reset();
    }
}

void UsersList::M_Users_Click(OpenerContext &c) {
    Global_State &g = c.g;
    // A pending reason means DF_nom already names the refused plan; otherwise the user picks one,
    // and an empty name shows nothing.
    if (!g.DB_Open && g.ShowUserMsg == 0) {
        c.Demander_NomFichier();
        if (g.DF_nom.isEmpty())
            return;
    }
    showConnectedUsers(g, c.window);
}

void UsersList::installAsUsersWindow(QWidget *parent) {
    // A QPointer turns null when the parent is destroyed, so the hook then opens the window
    // without a parent.
    QPointer<QWidget> owner(parent);
    setUsersWindowHook([owner](Global_State &g) { showConnectedUsers(g, owner.data()); });
}

} // namespace qdl
