#pragma once
// The print dialogue that comes before every printout, and what every printout shares: one
// print job of several pages, and the picture of a window on a page.
#include <QPainter>
#include <QPrinter>

class QWidget;

namespace qdl {

struct Global_State;

// Shows the printer box for `printer`. Arguments: Set_Portrait (a list follows, else a picture of
// a window) and Lock_Selection (no "selection" choice). Results: Flg_OkCl (confirmed) and
// Is_It_Selection (only the selection, for the board the page on the screen). After a confirmed
// box the printer is turned for the output that follows.
void Print_Dialogue(Global_State &g, QPrinter &printer, QWidget *parent);

// Draws a picture of `window` as drawn now on the printer's current page: 800 twips from the
// left and the top of the printable area, 15000 twips wide and 10000 high (a smaller page takes
// it scaled down to fit), keeping the window's proportions. The printer must work at the
// screen's resolution (QPrinter::ScreenResolution): the window is recorded as drawing commands
// at that resolution, and played back at another one Qt scales its parts unevenly. The page
// stays drawing commands, as sharp as the printer allows.
void printWindowPicture(QPainter &painter, QPrinter &printer, QWidget &window);

// The pages of one printout, as one print job that starts with its first page, so that a job
// with no page never reaches the printer.
class PageJob {
public:
    explicit PageJob(QPrinter &printer) : printer_(printer) {}
    ~PageJob() { finish(); }

    // Starts the next page; false when the printer cannot be started.
    bool nextPage() {
        if (failed_)
            return false;
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_)) {
                failed_ = true;
                return false;
            }
            return true;
        }
        return printer_.newPage();
    }
    QPainter &painter() { return painter_; }
    bool failed() const { return failed_; }
    void finish() {
        if (painter_.isActive())
            painter_.end();
    }

private:
    QPrinter &printer_;
    QPainter painter_;
    bool failed_ = false;
};

} // namespace qdl
