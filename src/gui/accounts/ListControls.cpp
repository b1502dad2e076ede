/*
 * Builds the read-only lists and named buttons of the account and group windows, and reads the
 * regional decimal separator; makeAccountList is setUpAccountList applied to a new ChosenRowView.
 */
#include "gui/accounts/ListControls.h"

#include "core/platform/SystemInfo.h"
#include "gui/platform/ChosenRowView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace qdl {

QTableWidget *makeAccountList(QWidget *parent, const char *name, int heightTwips, bool selectRows) {
    auto *grid = new ChosenRowView<QTableWidget>(parent);
    setUpAccountList(grid, name, heightTwips, selectRows);
    return grid;
}

void setUpAccountList(QTableWidget *grid, const char *name, int heightTwips, bool selectRows) {
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setObjectName(QLatin1String(name));
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selectRows ? QAbstractItemView::SingleSelection
                                      : QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setStretchLastSection(false);
    // Each row is the font's height plus 6 pixels, so rows follow the font rather than a fixed
    // size.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // The design height in twips becomes pixels through px, for example 1500 twips giving 100
    // pixels.
    grid->setFixedHeight(px(heightTwips));
    grid->setWordWrap(false);
}

QPushButton *makeNamedButton(QWidget *parent, const char *name) {
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QChar regionalDecimal() {
    const QString s = SystemInfo::current().regional().decimalSymbol;
    // Only the first character of a longer separator is kept.
    return s.isEmpty() ? QLatin1Char('.') : s.front();
}

} // namespace qdl
