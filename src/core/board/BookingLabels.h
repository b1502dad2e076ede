#pragma once
// Turning the booking rows of the visible window into label geometry: the row, the span from
// the middle of the arrival day to the middle of the departure day clipped to the window, the
// caption with its split and group marks, and the marking of overlapping stays.
#include "core/board/BoardControls.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qdl {

// The columns of a booking row that the board reads.
struct BookingRow {
    QString Resource;
    int Couleur = 0;
    QString Nom;
    QString Split;
    int GroupNb = 0;
    QDate Date_deb;
    QDate Date_fin;
};

// The visible window and the grid it is drawn in.
struct BoardWindow {
    QDate DD, DF; // first and last visible dates
    int Grid_Left = 0, Grid_Top = 0;
    int PasH = 0, PasV = 0, Lab_E = 0;
};

struct LabelPlacement {
    int row = 0;                  // visible resource row
    bool resourceMissing = false; // the resource is on no visible row: drawn on row 0
    bool endCorrected = false;    // the stay does not end after it starts: drawn seven days long
    QDate tagStart, tagEnd;       // the stored start and the (corrected) end
    QDate shownStart, shownEnd;   // the dates clipped to the window
    bool Flg_D = false, Flg_F = false; // clipped at the start / at the end
    int Left = 0, Top = 0, Width = 0;
    QString text; // name, "#" for a split part, "¤" for a group member
};

// The caption of a booking: its name, "#" when it is a split part, then "¤" when it belongs to
// a group.
QString bookingText(const BookingRow &row);

// Where the label of `row` goes. `rowCaptions`: the resource names of the visible rows; a row
// matches its resource by the exact name, letter case included.
LabelPlacement placeBooking(const BookingRow &row, const QStringList &rowCaptions,
                            const BoardWindow &window);

// The caption of the shorter of two overlapping stays.
QString overlapCaption();

// Marks overlaps between label `newIndex` and every earlier label: two labels on one row whose
// stored stays overlap; the one shown shorter in the window (the earlier one when equal) gets
// the overlap caption and comes to the front (its ZOrder takes ++zCounter).
void markOverlaps(QList<BoardLabel> &labels, int newIndex, const QDate &DD, const QDate &DF,
                  int &zCounter);

} // namespace qdl
