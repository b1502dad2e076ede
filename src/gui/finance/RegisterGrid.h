#pragma once
// The grid `lstInvoice` of the invoice registers: a title row whose press chooses the sort
// column, the register lines below it (1 the first), the five first columns shown, and the
// current cell kept on the sort column of the current line.
#include "gui/finance/RegisterGridModel.h"
#include "gui/platform/ChosenRowView.h"

#include <QTableView>

namespace qdl {

class RegisterGrid : public ChosenRowView<QTableView> {
    Q_OBJECT
public:
    explicit RegisterGrid(QWidget *parent = nullptr);

    RegisterGridModel &lines() { return model_; }
    const RegisterGridModel &lines() const { return model_; }

    int lineCount() const { return model_.rowCount(); } // 1 at least
    int currentRow() const;                             // 1 the first line
    int topRow() const;                                 // the first line in view
    // Puts the grid on line `row` with `top` the first in view, each held to the lines there
    // are, and the current cell on `column`.
    void setPosition(int row, int top, int column);
    // The current cell on `column` of the current line (the sort column's mark).
    void selectColumn(int column);

Q_SIGNALS:
    void titlePressed(int column); // a press on the title row, on column 0 to 4 (4 beyond)
    void lineDoubleClicked();      // a double-click on a line
    void positionChanged();        // the user moved the current line (mouse or keys)

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void fitTitles();
    RegisterGridModel model_;
    bool placing_ = false; // the program is moving the current cell
};

} // namespace qdl
