#pragma once
// Dates as people type them, over the short date formats of several locales: one-digit days and
// months, two- or four-digit years, a day and month alone, "/" or "."; each row with the date it
// means (null: no date), read on `TypedDatesToday`. The core reading and the windows' date zones
// run the same rows.
#include <QDate>
#include <QTest>

namespace qdltest {

inline const QDate TypedDatesToday(2027, 12, 20);

// The columns "locale", "typed" and "date", and their rows.
inline void typedDateRows() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    const QDate none;
    const QDate dec19(2026, 12, 19), thisDec19(2027, 12, 19), leap(2000, 2, 29);
    for (const char *locale : {"en_GB", "fr_FR", "de_DE", "es_ES", "C"}) {
        const auto row = [&](const char *typed, QDate date) {
            QTest::addRow("%s %s", locale, typed) << locale << typed << date;
        };
        row("19/12/26", dec19);
        row("19/12", thisDec19);
        row("1/2/2027", QDate(2027, 2, 1));
        row("1.2.2027", QDate(2027, 2, 1));
        row("29/02/00", leap);
        row("29.02.00", leap);
        row("31/02/2026", none);
    }
    // Month first: a first number above 12 is no month.
    const auto us = [&](const char *typed, QDate date) {
        QTest::addRow("en_US %s", typed) << "en_US" << typed << date;
    };
    us("19/12/26", none);
    us("19/12", none);
    us("1/2/2027", QDate(2027, 1, 2));
    us("29/02/00", none);
    us("29.02.00", none);
    us("31/02/2026", none);
    us("12/19/26", dec19);
    us("12/19", thisDec19);
    us("2.29.00", leap);
}

} // namespace qdltest
