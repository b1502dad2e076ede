// The desktop's regional settings: the panels of the common desktops are started by argument
// list, the first that starts ends the search, and none starting is told to the caller.
#include "TestMain.h"

#include "gui/platform/Launcher.h"

class Launcher : public QObject {
    Q_OBJECT

    // Starts only the program named `starts`; records every program asked for.
    class Desktop : public qdl::Launcher {
    public:
        explicit Desktop(QString starts) : starts_(std::move(starts)) {}
        bool startDetached(const QString &program, const QStringList &arguments) override {
            asked << (QStringList{program} + arguments).join(QLatin1Char(' '));
            return program == starts_;
        }
        QStringList asked;

    private:
        QString starts_;
    };

private Q_SLOTS:
    void regionalSettings_data() {
        QTest::addColumn<QString>("starts");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("asked");
        const QString gnome = QStringLiteral("gnome-control-center region");
        const QString kde = QStringLiteral("systemsettings kcm_regionandlang");
        QTest::newRow("first") << "gnome-control-center" << true << QStringList{gnome};
        QTest::newRow("second") << "systemsettings" << true << QStringList{gnome, kde};
        QTest::newRow("none") << "" << false << QStringList{gnome, kde};
    }
    void regionalSettings() {
        QFETCH(QString, starts);
        QFETCH(bool, opened);
        QFETCH(QStringList, asked);
        Desktop desktop(starts);
        QCOMPARE(desktop.openRegionalSettings(), opened);
        QCOMPARE(desktop.asked, asked);
    }
};

QDL_TEST(Launcher)
#include "tst_Launcher.moc"
