#pragma once
// A station for the financial results: a plan of tables and views with accounts of the three
// kinds and result groups, opened at an updating station with an options file, and the
// counters of an account read back as text.
#include "StationFixture.h"

namespace qdltest {

struct ResultsPlan : StationFixture {
    explicit ResultsPlan(QDate today = QDate(2026, 12, 11),
                         qdl::ConnectMode mode = qdl::ConnectMode::Update)
        : StationFixture(today) {
        withOptionsFile();
        setIni(QStringLiteral("Company"), QStringLiteral("NbDecimal"), QStringLiteral("2"));
        withPlan(QStringLiteral("Hotel.qdl"), Make::TablesAndViews);
        openStation(mode);
    }

    // An account of `table` with its posted counters (day, month, year) and not-posted ones; a
    // null QVariant stores Null.
    void account(const QString &table, const QString &name, const QVariantList &posted,
                 const QVariantList &notPosted = {0, 0, 0}) {
        exec(QStringLiteral("INSERT INTO %1 (%1, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                 .arg(qdl::quoted(table)),
             QVariantList{name} + posted + notPosted);
    }
    // A member of a result group (sign "+" or "-"); a null account stores Null.
    void member(const QString &group, const QVariant &account, const QString &sign) {
        exec(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)"),
             {group, account, sign});
    }
    // The six counters "Day/Month/Year nc Day_NC/Month_NC/Year_NC" of an account, each as the
    // plan holds it ("null" for Null).
    QString counters(const QString &table, const QString &name) const {
        QStringList parts;
        for (const char *c : {"Day", "Month", "Year", "Day_NC", "Month_NC", "Year_NC"}) {
            const QVariant v = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %2 = ?")
                                          .arg(QLatin1String(c), qdl::quoted(table)),
                                      {name});
            parts << (v.isValid() ? QString::number(v.toDouble()) : QStringLiteral("null"));
        }
        return parts.mid(0, 3).join(QLatin1Char('/')) + QStringLiteral(" nc ") +
               parts.mid(3).join(QLatin1Char('/'));
    }
};

} // namespace qdltest
