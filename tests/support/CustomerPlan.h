#pragma once
// A plan for the customer, agent and black-list tests: booking rows that carry a name, an
// e-mail, a remark and a group code, black-list rows, and a station that has the plan open.
#include "BoardPlan.h"

#include <QStringList>

namespace qdltest {

class CustomerPlan : public BoardPlan {
public:
    // A booking row; a null QVariant stores Null. Returns the row's identity.
    qint64 addCustomer(const QString &nom, const QVariant &email, const QVariant &remark,
                       const QString &groupId = QStringLiteral("C"));
    void addBlackList(const QString &nom, const QVariant &remark);

    // Name, e-mail and remark of a booking row, "<null>" for Null; empty when the row is gone.
    QStringList booking(qint64 rowid) const;
    // Every black-list row as name and remark ("<null>" for Null), in the table's order.
    QList<QStringList> blackList() const;

    // The station `g` with the plan open in `mode` (consult: Param_Update "N").
    void openStation(qdl::Global_State &g, qdl::ConnectMode mode = qdl::ConnectMode::Update) const;
    // The plan's folder, with its trailing separator.
    QString folder() const;
};

} // namespace qdltest
