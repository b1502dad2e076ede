#pragma once
// The base of the query tests that share one plan with the common fixture, made once for the
// test class.
#include "QueryPlan.h"

#include <QObject>
#include <QTest>
#include <memory>

namespace qdltest {

class FixturePlanTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<QueryPlan> plan;

private Q_SLOTS:
    void initTestCase() {
        plan = std::make_unique<QueryPlan>();
        plan->fillFixture();
        QVERIFY2(plan->ok(), qPrintable(plan->error()));
    }
    void cleanupTestCase() { plan.reset(); }
};

} // namespace qdltest
