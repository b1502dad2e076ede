#include "CutTitles.h"

#include "gui/platform/DialogLook.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace qdltest {

// Collects one line for each title a window shows cut, checking the title bar, then shown titled
// frames, then each shown column header of each shown table. Controls that are not visible are
// skipped, so the window must be shown for its children to count.
QStringList cutTitles(const QWidget &window) {
    QStringList cut;
    if (window.width() < qdl::titleBarWidth(window))
        cut << QStringLiteral("title bar: %1 in %2 px")
                   .arg(window.windowTitle())
                   .arg(window.width());
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (!frame->isVisible() || frame->title().isEmpty())
            continue;
        // A frame counts as cut when it is narrower than its own minimum size hint, which covers
        // its title.
        if (frame->width() < frame->minimumSizeHint().width())
            cut << QStringLiteral("frame %1: %2 in %3 px")
                       .arg(frame->objectName(), frame->title())
                       .arg(frame->width());
    }
    for (const QTableView *grid : window.findChildren<QTableView *>()) {
        const QHeaderView *header = grid->horizontalHeader();
        if (!grid->isVisible() || !grid->model() || header->isHidden())
            continue;
        // The header margin applies on both sides of the text, hence the factor of two.
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString title =
                grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (grid->isColumnHidden(c) || title.isEmpty())
                continue;
            const int width = grid->columnWidth(c);
            // A column needs the title's advance plus both margins: with a 60 px title and a 4 px
            // margin it needs 68, so a 65 px column is reported as "column title of grid: Name in
            // 65 px".
            if (width < header->fontMetrics().horizontalAdvance(title) + margins)
                cut << QStringLiteral("column title of %1: %2 in %3 px")
                           .arg(grid->objectName(), title)
                           .arg(width);
        }
    }
    return cut;
}

} // namespace qdltest
