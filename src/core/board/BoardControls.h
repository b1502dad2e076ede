#pragma once
// The board's drawn controls as plain records: labels (headers, resource names, bookings),
// lines and rectangles. One widget paints them; windows and tests read them by name and index.
// Positions and sizes are twips; colours are Windows colour values (0x00BBGGRR).
#include <QDate>
#include <QString>

namespace qdl {

constexpr int WinWhite = 16777215;
constexpr int WinBlack = 0;

struct BoardLabel {
    QString Caption;
    QString ToolTipText;
    QString Tag;
    QDate TagStart; // booking labels: the dates the Tag holds
    QDate TagEnd;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int BackColor = WinWhite;
    int ForeColor = WinBlack;
    double FontSize = 8.25;
    int BorderStyle = 0; // 0 none, 1 single line
    int Appearance = 0;  // 0 flat, 1 three-dimensional
    int Alignment = 0;   // 0 left, 1 right, 2 centre
    bool Visible = false;
    int ZOrder = 0; // larger is nearer the front
};

struct BoardLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int BorderStyle = 1; // 1 solid, 3 dotted
    bool Visible = false;
};

struct BoardShape {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int BackColor = WinWhite;
    bool Hatched = false; // transparent, filled with downward diagonal lines
    bool Visible = false;
};

} // namespace qdl
