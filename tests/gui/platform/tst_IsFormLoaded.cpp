// Whether a window of a given name is loaded: exact case, hidden windows count.
#include "TestMain.h"

#include "gui/platform/IsFormLoaded.h"

#include <QWidget>

class IsFormLoadedTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Follows one window through its life: not found before it exists, found by its exact name
    // while it lives, and gone once the block destroys it.
    void nameMatchesExactly() {
        QVERIFY(!qdl::IsFormLoaded(QStringLiteral("Planning")));
        {
            QWidget planning;
            planning.setObjectName(QStringLiteral("Planning"));
            // A named child widget, to show that its name is not found as a window.
            QWidget child(&planning);
            child.setObjectName(QStringLiteral("Child"));
            QVERIFY(qdl::IsFormLoaded(QStringLiteral("Planning")));
            // The same name in another case does not match.
            QVERIFY(!qdl::IsFormLoaded(QStringLiteral("planning")));
            QVERIFY(!qdl::IsFormLoaded(QStringLiteral("Child")));
        }
        QVERIFY(!qdl::IsFormLoaded(QStringLiteral("Planning")));
    }
};

QDL_TEST(IsFormLoadedTest)
#include "tst_IsFormLoaded.moc"
