#pragma once
// The board's frame geometry: the six built-in screen layouts, the user's screen-drawing
// overrides and the grid bounds derived from them. All values are twips (15 per pixel).
#include <QString>

namespace qdl {

// The fourteen numbers of a screen layout, in the order of the layout text.
struct ScreenFrame {
    int Frame_Left = 0;
    int Frame_Top = 0;
    int PasH = 0;
    int PasV = 0;
    int Nam_Nb = 0;
    int Nam_W = 0;
    int Res_FontSize = 0;
    int Mois_H = 0;
    int Mois_FontSize = 0;
    int Jour_Nb = 0;
    int Jour_H = 0;
    int Jour_FontSize = 0;
    int Lab_E = 0;
    int Lab_FontSize = 0;
};

// The string id of the layout for a font class ("S" or "L") and a screen width in pixels;
// 0 for any other font class (the frame then keeps its previous numbers).
int screenLayoutId(const QString &fontClass, int screenWidth);

// A number of a layout or of a screen-drawing value: the leading number of `text` (leading
// blanks skipped, an optional sign, digits and one decimal point; nothing convertible gives 0),
// rounded to a whole number with halves to even, held within a 16-bit signed integer.
int frameNumber(const QString &text);

// Reads the layout of the screen `fontClass` and `screenWidth` (see screenLayoutId) from the
// string table into `frame`; false, `frame` unchanged, for an unknown font class.
bool readScreenLayout(const QString &fontClass, int screenWidth, ScreenFrame &frame);

// Reads a layout text ("40\0\200\...\") into `frame`: each number ended by "\" sets the next
// variable; numbers after the fourteenth and characters after the last "\" are ignored, and
// variables without a number keep their values.
void readScreenFrame(const QString &layoutText, ScreenFrame &frame);

// The six values of section ScreenDrawing, as read from the options file (empty: not set).
struct ScreenDrawing {
    QString DayNb, PasH, ResNb, PasV, ResW, LabE;
};

// The ranges the options window allows for the six values; a stored value outside its range
// is brought back to the nearest bound, so that no value can make the grid unusable.
struct DrawingRange {
    int min, max;
};
constexpr DrawingRange DayNbRange{30, 65};
constexpr DrawingRange PasHRange{150, 350};
constexpr DrawingRange ResNbRange{10, 40};
constexpr DrawingRange PasVRange{150, 700};
constexpr DrawingRange ResWRange{800, 3000};
constexpr DrawingRange LabERange{100, 700};

// The values of section ScreenDrawing of the options file at `pathIni`.
ScreenDrawing readScreenDrawing(const QString &pathIni);

// Puts every non-empty value of `drawing` into its layout variable (leading number, rounded
// halves to even, held within its range).
void applyScreenDrawing(const ScreenDrawing &drawing, ScreenFrame &frame);

// The room the frame takes in its window, in twips: from the window's left edge to the right of
// the vertical scroll bar, and from its top to the bottom of the Today button.
struct FrameExtent {
    int Width = 0, Height = 0;
};
FrameExtent frameExtent(const ScreenFrame &frame);

// Makes `frame` fit a room of `width` x `height` twips, the part of the screen's free area that
// the board's window gives it. A frame that fits is left as it is. Where it does not, each
// direction gives way in this order until it fits: fewer days (rows), down to the fewest the
// options allow; narrower days (lower rows, the booking labels lowered as much), down to the
// options' least; a narrower name column (across only), down to its least; then fewer days
// (rows) still, one at least.
void fitScreenFrame(ScreenFrame &frame, int width, int height);

// Where a control of the frame stands, in twips.
struct TwipRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipRect &) const = default;
};

// The derived geometry of a frame.
struct FrameGeometry {
    int Grid_Left = 0;
    int Grid_Top = 0;
    int Grid_Right = 0;
    int Grid_Bottom = 0;
    TwipRect today;     // the Today button
    TwipRect hScroll;   // horizontal scroll bar
    TwipRect vScroll;   // vertical scroll bar
    TwipRect rectangle; // outline of the grid
    int colLeft(int k, int pasH) const { return Grid_Left + k * pasH; }
};

FrameGeometry frameGeometry(const ScreenFrame &frame);

} // namespace qdl
