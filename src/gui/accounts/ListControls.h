#pragma once
// The controls the account and group windows are made of: lists with one title row and no
// row numbers, buttons that Enter does not press, and the design's twips in pixels.
#include <QString>

class QPushButton;
class QTableWidget;
class QWidget;

namespace qdl {

// Twips of a window's design, 15 to a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

// A read-only list `heightTwips` high, named `name`, rows as high as their text; whole rows
// selected when `selectRows` (the row its window's buttons act on, and no other: ChosenRowView),
// else nothing selected by the list itself.
QTableWidget *makeAccountList(QWidget *parent, const char *name, int heightTwips, bool selectRows);
// Makes `grid` such a list, of one row and one column.
void setUpAccountList(QTableWidget *grid, const char *name, int heightTwips, bool selectRows);

// A button named `name` that is not the dialog's default.
QPushButton *makeNamedButton(QWidget *parent, const char *name);

// The regional decimal separator ("." when the system gives none).
QChar regionalDecimal();

} // namespace qdl
