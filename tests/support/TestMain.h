#pragma once
// Every test class registers itself with QDL_TEST(Class); the executable of its area folder
// runs them all, one after the other, with the usual Qt Test command line.
#include <QObject>
#include <QtTest>
#include <functional>
#include <memory>

namespace qdltest {

using Factory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char *name, Factory factory);

} // namespace qdltest

#define QDL_TEST(Class)                                                                            \
    static const int qdl_registered_##Class =                                                      \
        qdltest::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
