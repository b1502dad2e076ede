#include "core/board/ScreenFrame.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/OptionKeys.h"
#include "core/strings/LeadingNumber.h"
#include "core/strings/ResText.h"

#include <algorithm>
#include <cmath>

namespace qdl {

int screenLayoutId(const QString &fontClass, int screenWidth) {
    const bool large = fontClass == QLatin1String("L");
    const bool small = fontClass == QLatin1String("S");
    if (!large && !small)
        return 0;
    if (screenWidth <= 800)
        return large ? 115 : 116;
    if (screenWidth <= 1024)
        return large ? 117 : 118;
    return large ? 119 : 120;
}

int frameNumber(const QString &text) {
    const double value = leadingNumber(text);
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    return static_cast<int>(std::clamp(r, -32768.0, 32767.0));
}

bool readScreenLayout(const QString &fontClass, int screenWidth, ScreenFrame &frame) {
    // The layouts stand in the English block only: no language offset.
    const int id = screenLayoutId(fontClass, screenWidth);
    if (id == 0)
        return false;
    readScreenFrame(Res_Text(id), frame);
    return true;
}

void readScreenFrame(const QString &layoutText, ScreenFrame &frame) {
    int *const vars[] = {&frame.Frame_Left,   &frame.Frame_Top,   &frame.PasH,
                         &frame.PasV,         &frame.Nam_Nb,      &frame.Nam_W,
                         &frame.Res_FontSize, &frame.Mois_H,      &frame.Mois_FontSize,
                         &frame.Jour_Nb,      &frame.Jour_H,      &frame.Jour_FontSize,
                         &frame.Lab_E,        &frame.Lab_FontSize};
    int next = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < layoutText.size() && next < 14; ++i) {
        if (layoutText[i] != QLatin1Char('\\'))
            continue;
        *vars[next++] = frameNumber((layoutText.mid(start, i - start)));
        start = i + 1;
    }
}

ScreenDrawing readScreenDrawing(const QString &pathIni) {
    const IniFile options(pathIni);
    ScreenDrawing drawing;
    drawing.DayNb = readOption(options, OptionId::ScreenDrawing_DayNb);
    drawing.PasH = readOption(options, OptionId::ScreenDrawing_PasH);
    drawing.ResNb = readOption(options, OptionId::ScreenDrawing_ResNb);
    drawing.PasV = readOption(options, OptionId::ScreenDrawing_PasV);
    drawing.ResW = readOption(options, OptionId::ScreenDrawing_ResW);
    drawing.LabE = readOption(options, OptionId::ScreenDrawing_LabE);
    return drawing;
}

static void applyOne(const QString &value, DrawingRange range, int &var) {
    if (value.isEmpty())
        return;
    var = std::clamp(frameNumber((value)), range.min, range.max);
}

void applyScreenDrawing(const ScreenDrawing &drawing, ScreenFrame &frame) {
    applyOne(drawing.DayNb, DayNbRange, frame.Jour_Nb);
    applyOne(drawing.PasH, PasHRange, frame.PasH);
    applyOne(drawing.ResNb, ResNbRange, frame.Nam_Nb);
    applyOne(drawing.PasV, PasVRange, frame.PasV);
    applyOne(drawing.ResW, ResWRange, frame.Nam_W);
    applyOne(drawing.LabE, LabERange, frame.Lab_E);
}

FrameExtent frameExtent(const ScreenFrame &f) {
    return {f.Frame_Left + f.Nam_W + f.PasH * (f.Jour_Nb + 1),
            f.Frame_Top + f.Mois_H + f.Jour_H + f.PasV * (f.Nam_Nb + 1)};
}

namespace {

// One direction of the frame: `fixed` twips that do not give way, `count` steps of `step`
// twips and the scroll bar or Today button one step wide or high, and a `header` (the name
// column) that may narrow as the last but one resort. Each value gives way as the frame's
// fitting says, never growing.
void fitDirection(int room, int fixed, int &header, DrawingRange headerRange, int &count,
                  DrawingRange countRange, int &step, DrawingRange stepRange) {
    const auto extent = [&] { return fixed + header + step * (count + 1); };
    // `value` lowered to `fit`, but not below `least` (nor below itself when it is less).
    const auto giveWay = [](int &value, int least, int fit) {
        value = std::min(value, std::max(std::min(value, least), fit));
    };
    if (step <= 0 || extent() <= room)
        return;
    giveWay(count, countRange.min, (room - fixed - header) / step - 1);
    if (extent() <= room)
        return;
    giveWay(step, stepRange.min, (room - fixed - header) / (count + 1));
    if (extent() <= room)
        return;
    giveWay(header, headerRange.min, room - fixed - step * (count + 1));
    if (extent() <= room)
        return;
    giveWay(count, 1, (room - fixed - header) / step - 1);
}

} // namespace

void fitScreenFrame(ScreenFrame &f, int width, int height) {
    fitDirection(width, f.Frame_Left, f.Nam_W, ResWRange, f.Jour_Nb, DayNbRange, f.PasH, PasHRange);
    // Down the board nothing stands in for the name column: the month and day rows keep their
    // heights.
    int noHeader = 0;
    const int rowHeight = f.PasV;
    fitDirection(height, f.Frame_Top + f.Mois_H + f.Jour_H, noHeader, {0, 0}, f.Nam_Nb, ResNbRange,
                 f.PasV, PasVRange);
    if (f.PasV < rowHeight)
        f.Lab_E = std::max(std::min(f.Lab_E, LabERange.min), f.Lab_E - (rowHeight - f.PasV));
}

FrameGeometry frameGeometry(const ScreenFrame &f) {
    FrameGeometry g;
    g.Grid_Left = f.Frame_Left + f.Nam_W;
    g.Grid_Top = f.Frame_Top + f.Mois_H + f.Jour_H;
    g.Grid_Right = g.Grid_Left + f.PasH * f.Jour_Nb;
    g.Grid_Bottom = g.Grid_Top + f.PasV * f.Nam_Nb;
    g.today = {f.Frame_Left, g.Grid_Bottom, f.Nam_W, f.PasV};
    g.hScroll = {g.Grid_Left, g.Grid_Bottom, f.PasH * f.Jour_Nb, f.PasV - 20};
    g.vScroll = {g.Grid_Right, g.Grid_Top, f.PasH, f.PasV * f.Nam_Nb};
    g.rectangle = {g.Grid_Left, g.Grid_Top, f.PasH * f.Jour_Nb, f.PasV * f.Nam_Nb};
    return g;
}

} // namespace qdl
