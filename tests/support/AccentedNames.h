#pragma once
// Names with accents among their letters, for the tests of the order of names: as a user writes
// them, and as people of an English, French or German region read them in order (case and
// accents set aside at first, then the exact text); the rows of a test run in two regions; and a
// station's plan opened again in a region.
#include "StationFixture.h"

#include <QStringList>
#include <QTableWidget>
#include <QTest>

namespace qdltest {

inline QStringList accentedNames() {
    return {"Zoë", "Émile", "eric", "Adam", "Ölmez", "zack", "Éric"};
}

inline QStringList accentedNamesInOrder() {
    return {"Adam", "Émile", "eric", "Éric", "Ölmez", "zack", "Zoë"};
}

// The rows of a test run on a station of an English and of a French region: a column "locale"
// for the station's regional facts.
inline void addSortLocaleRows() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR");
}

// The station's region set to `locale` and its plan opened again: its connection orders names
// as people of that region read them.
inline void openStationIn(StationFixture &station, const QString &locale) {
    station.system.regionalFacts.sortLocale = locale;
    station.openStation();
}

// The texts of a column of a list grid, from its first row.
inline QStringList columnTexts(const QTableWidget *grid, int column = 0) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

} // namespace qdltest
