#pragma once
// A station for the customer, agent and black-list tests: booking rows that carry a name, an
// e-mail, a remark and a group code, and black-list rows, in a plan of tables and views.
#include "StationFixture.h"

#include <QStringList>

namespace qdltest {

class CustomerPlan : public StationFixture {
public:
    explicit CustomerPlan(QDate today = QDate(2026, 12, 11));

    // A booking row; a null QVariant stores Null. Returns the row's identity.
    qint64 addCustomer(const QString &nom, const QVariant &email, const QVariant &remark,
                       const QString &groupId = QStringLiteral("C"));
    void addBlackList(const QString &nom, const QVariant &remark);

    // Name, e-mail and remark of a booking row, "<null>" for Null; empty when the row is gone.
    QStringList booking(qint64 rowid);
    // Every black-list row as name and remark ("<null>" for Null), in the table's order.
    QList<QStringList> blackList();
};

} // namespace qdltest
