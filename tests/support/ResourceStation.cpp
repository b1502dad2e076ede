/*
 * Drives the resource-row tests against a real board. The constructor builds the board, a resource
 * menu whose actions carry object names, and the ResourceRowActions that bind them. It also sets
 * the board's availability hook to read the `availability` field. Tests then open the plan, click
 * row labels, and answer the resource editor with the handlers made here. Finally they read the
 * plan's rows back as text.
 */
#include "ResourceStation.h"

#include "BoardStation.h"
#include "core/board/ResourceRows.h"
#include "gui/board/Resource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qdltest {

using namespace qdl;

ResourceStation::ResourceStation() : InvoicePlan(QDate(2026, 3, 10)) {
    g.Category_Name = {QStringLiteral("Suite"),       QStringLiteral("Mini suite"),
                       QStringLiteral("Studio luxe"), QStringLiteral("Studio"),
                       QStringLiteral("Standard"),    QStringLiteral("Simple")};
    board = firstLayoutBoard(*this, QDate(2026, 1, 1));
    // The hook reads the field on each call, so a test can change `availability` at any time.
    board->availabilityShown = [this] { return availability; };
    ResourceMenu menu;
    menu.R_Resource = &R_Resource;
    // Each action's object name equals its text, so tests can find the action by name.
    const auto entry = [this](const char *name) {
        QAction *a = R_Resource.addAction(QLatin1String(name));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    menu.R_Add = entry("R_Add");
    menu.R_Modify = entry("R_Modify");
    menu.R_Delete = entry("R_Delete");
    R_Resource.addSeparator();
    menu.R_Up = entry("R_Up");
    menu.R_Down = entry("R_Down");
    // Built last, because it needs both the board and the filled menu.
    actions = std::make_unique<ResourceRowActions>(g, *board, menu);
    board->show();
}

ResourceStation::~ResourceStation() {
    // Actions are released before the board and the menu they were built on.
    actions.reset();
}

void ResourceStation::open(ConnectMode mode) {
    openStation(mode);
    board->Dessiner_Ecran();
}

void ResourceStation::click(int row, Qt::MouseButton button) {
    const BoardLabel &l = board->model.Res_Lib[row];
    // The label's centre is divided by 15 and rounded. Left 300 and Width 600 give an x of 40.
    const QPoint at(qRound((l.Left + l.Width / 2) / 15.0), qRound((l.Top + l.Height / 2) / 15.0));
    QTest::mousePress(board.get(), button, {}, at);
    QTest::mouseRelease(board.get(), button, {}, at);
}

QString ResourceStation::rows() {
    QStringList list;
    const DbRead<QList<ResourceRow>> read = readResources(connection());
    if (!read.ok())
        return QStringLiteral("unread: ") + read.status.message;
    // For example "Room 1:3:0 Room 2:5:1", in the order readResources returns.
    for (const ResourceRow &r : read.value)
        list << QStringLiteral("%1:%2:%3").arg(r.Resource).arg(r.Color).arg(r.Order);
    return list.join(QLatin1Char(' '));
}

std::function<void(QDialog &)> ResourceStation::editorTyping(const QString &name, int category) {
    return [name, category](QDialog &d) {
        QCOMPARE(d.objectName(), QStringLiteral("Resource"));
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("Res_Modif"));
        // A null name leaves the box as it is, but an empty one clears it and types nothing.
        if (!name.isNull()) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, name);
        }
        // `category` indexes the dialog's labels named "Category" in the order findChildren
        // returns them.
        if (category >= 0)
            QTest::mouseClick(d.findChildren<QLabel *>(QStringLiteral("Category")).at(category),
                              Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    };
}

std::function<void(QDialog &)> ResourceStation::editorCancel() {
    return [](QDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("Cancel")), Qt::LeftButton);
    };
}

} // namespace qdltest
