/*
 * Turns booking rows into label geometry. placeBooking finds the row by the exact resource name,
 * replaces an end that is not after the start, clips the stay to the window and converts days to
 * twips. markOverlaps then compares each newly placed label with all earlier ones on its row.
 */
#include "core/board/BookingLabels.h"

#include <algorithm>

namespace qdl {

QString bookingText(const BookingRow &row) {
    QString text = row.Nom;
    // Split values other than "1" and "2" add no mark.
    if (row.Split == QLatin1String("1") || row.Split == QLatin1String("2"))
        text += QLatin1Char('#');
    if (row.GroupNb != 0)
        text += QChar(0x00A4);
    return text;
}

LabelPlacement placeBooking(const BookingRow &row, const QStringList &rowCaptions,
                            const BoardWindow &w) {
    LabelPlacement p;
    p.row = -1;
    for (int j = 0; j < rowCaptions.size(); ++j) {
        if (rowCaptions[j] == row.Resource) {
            p.row = j;
            break;
        }
    }
    // An unmatched resource is placed on row 0 and flagged, so the caller can report it.
    if (p.row < 0) {
        p.row = 0;
        p.resourceMissing = true;
    }
    // Labels sit at the bottom of their row. For example, with Grid_Top 500, row 2, PasV 300 and
    // Lab_E 200: 500 + 600 + 100 = 1200.
    p.Top = w.Grid_Top + p.row * w.PasV + (w.PasV - w.Lab_E);
    p.text = bookingText(row);

    QDate from = row.Date_deb;
    QDate to = row.Date_fin;
    if (from >= to) {
        to = from.addDays(7);
        p.endCorrected = true;
    }
    p.tagStart = from;
    p.tagEnd = to;
    if (from < w.DD) {
        from = w.DD;
        p.Flg_D = true;
    }
    if (to > w.DF) {
        to = w.DF;
        p.Flg_F = true;
    }
    p.shownStart = from;
    p.shownEnd = to;
    // Example: PasH 240, DD Jan 1, stay Jan 3 to Jan 6, no clipping. Left = Grid_Left + 480 + 120
    // and Width = 720, so the label runs from the middle of Jan 3 to the middle of Jan 6.
    p.Left = w.Grid_Left + w.PasH * int(w.DD.daysTo(from));
    p.Width = w.PasH * int(from.daysTo(to));
    if (!p.Flg_D) {
        p.Left += w.PasH / 2;
    } else {
        p.Left -= w.PasH / 2;
        p.Width += w.PasH;
    }
    if (p.Flg_F)
        p.Width += w.PasH;
    return p;
}

QString overlapCaption() {
    return QString(50, QLatin1Char('/'));
}

void markOverlaps(QList<BoardLabel> &labels, int newIndex, const QDate &DD, const QDate &DF,
                  int &zCounter) {
    BoardLabel &cur = labels[newIndex];
    for (int k = 0; k < newIndex; ++k) {
        BoardLabel &other = labels[k];
        // The stays are treated as half-open, so a stay ending on the day another starts is not an
        // overlap.
        if (other.Top != cur.Top || other.TagStart >= cur.TagEnd || other.TagEnd <= cur.TagStart)
            continue;
        const auto shown = [&](const BoardLabel &l) {
            return std::max(l.TagStart, DD).daysTo(std::min(l.TagEnd, DF));
        };
        // On a tie, `other` (the earlier label) is marked. Each marked label gets a ZOrder above
        // every earlier one.
        BoardLabel &marked = shown(other) > shown(cur) ? cur : other;
        marked.Caption = overlapCaption();
        marked.ZOrder = ++zCounter;
    }
}

} // namespace qdl
