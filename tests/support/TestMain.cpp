#include "TestMain.h"
#include "Fixtures.h"

#include <QApplication>
#include <vector>

namespace qdltest {

namespace {
std::vector<std::pair<const char *, Factory>> &registry() {
    static std::vector<std::pair<const char *, Factory>> tests;
    return tests;
}
} // namespace

int registerTest(const char *name, Factory factory) {
    registry().emplace_back(name, std::move(factory));
    return int(registry().size());
}

} // namespace qdltest

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendalimbar"));
    int failures = 0;
    for (auto &[name, factory] : qdltest::registry()) {
        qdltest::resetSeams();
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    qdltest::resetSeams();
    return failures == 0 ? 0 : 1;
}
