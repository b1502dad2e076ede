#pragma once
// The grid of the customer, agent and black-list windows: one title row, whole rows selected,
// rows numbered from 1 for the first entry (the title row being row 0), and a fixed number of
// rows in view that the window keeps the current row among.
#include <QString>
#include <functional>

class QTableView;
class QTableWidget;
class QWidget;

namespace qdl {

// Twips of a window's design, 15 to a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

// A grid of `columns` left-aligned columns that shows `visibleRows` entries at once, its current
// row always shown selected (the row its window's buttons act on), and no other (ChosenRowView).
QTableWidget *makeListGrid(QWidget *parent, const char *name, int columns, int visibleRows);
// The same look for a grid on a model of its own (a long list), made a ChosenRowView by its
// window.
void setUpListGrid(QTableView *grid, const char *name, int visibleRows);

// Runs `action` when Enter is pressed in the grid (in place of moving the current row).
void onEnterKey(QTableWidget *grid, std::function<void()> action);

// Empties the grid to its title row and one blank row, titled `titles`.
void clearListGrid(QTableWidget *grid, const QStringList &titles);

// Writes the texts of row `row` (1 the first entry), adding the row when the grid has not got it;
// each text on one line (oneLineRemark) with the whole text as its tooltip.
void setListGridRow(QTableWidget *grid, int row, const QStringList &cells);

// A stored remark on one line of a grid: its line breaks shown as arrows.
QString oneLineRemark(const QString &remark);

int gridCurrentRow(const QTableView *grid); // 1 at least
int gridTopRow(const QTableView *grid);     // the first row in view
void gridSetTopRow(QTableView *grid, int row);
// Makes `row` current with the whole row selected.
void gridSelectRow(QTableView *grid, int row);
// After a move of the current row: the current row is brought into the `visibleRows` in view
// (above them it becomes the first, below them the last) and selected whole.
void gridKeepCurrentInView(QTableView *grid, int visibleRows);

} // namespace qdl
