#pragma once
// Every test class registers itself with QDL_TEST(Class); the executable of its area folder
// runs them, one after the other, with the usual Qt Test command line, plus:
//   tst_x Class [functions]      only that class (several classes may be named)
//   tst_x Class::function[:tag]  only that function of that class
//   tst_x function[:tag]         only the classes that have that function
//   tst_x -classes               the names of the classes
// After each class, every seam must be back to the real one.
#include <QObject>
#include <QtTest>
#include <functional>
#include <memory>

namespace qdltest {

using Factory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char *name, Factory factory);

// The rows of a test run in each language: a column "lg" holding the language offset, 0 for
// English and 1000 for French.
inline void addLanguageRows() {
    QTest::addColumn<int>("lg");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1000;
}

} // namespace qdltest

#define QDL_TEST(Class)                                                                            \
    static const int qdl_registered_##Class =                                                      \
        qdltest::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
