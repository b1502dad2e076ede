/*
 * Fills the board model's records for the current window from the options and the open plan:
 * header captions and bands, day colour marks, resource names and booking labels. The model
 * records what each part was drawn from (marksFrom, namesFrom, resourcesDrawn, labelsShow).
 * keepOnlyTheWindow and labelsShowTheWindow use these records after a refused read to tell which
 * parts still belong to the window. The functions that rebuild DD and DF from FirstDate, D and
 * Jour_Nb call setWindowDays before reading them. The global state carries the window, the open
 * queries and record sets, and the counters a drawing leaves behind.
 */
#include "core/board/BoardDrawing.h"

#include "core/board/BookingErrorReport.h"
#include "core/board/BookingLabels.h"
#include "core/board/HeaderRows.h"
#include "core/board/ResourceList.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/db/Recordset.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionValues.h"
#include "core/state/GlobalState.h"

#include <algorithm>

namespace qdl {

namespace {

constexpr int ResourceBlue = 0xFFC0C0; // an empty resource row
constexpr int QueryRows = 40;          // the resource names the booking query takes

// The count is bounded by both label arrays as well as by the frame, so indexing Jour and Mois up
// to it stays in range when an array is shorter than Jour_Nb.
int dayColumns(const BoardModel &m) {
    return std::min<int>(m.Frame.Jour_Nb, std::min(m.Jour.size(), m.Mois.size()));
}

// The count is bounded by Res_Lib's size, so a frame with more rows than labels never indexes past
// the array.
int visibleRows(const BoardModel &m) {
    return std::min<int>(m.Frame.Nam_Nb, m.Res_Lib.size());
}

// The window of `g` as the booking labels show it: its days and the names of its rows.
LabelWindow labelWindow(const Global_State &g, const BoardModel &m) {
    // labelsShowTheWindow compares this value with the one the last complete booking drawing
    // stored.
    LabelWindow w{g.DD, g.DF, {}};
    const int rows = visibleRows(m);
    w.rows.reserve(rows);
    for (int i = 0; i < rows; ++i)
        w.rows.append(m.Res_Lib[i].Caption);
    return w;
}

void setWindowDays(Global_State &g) {
    // DF is Jour_Nb - 1 days after DD, so the window spans Jour_Nb days inclusive. For example, D
    // 3 and Jour_Nb 7 give DD = FirstDate + 3 and DF = FirstDate + 9.
    g.DD = g.FirstDate.addDays(g.D);
    g.DF = g.DD.addDays(g.Jour_Nb - 1);
}

// A band over every visible row from `left`, `width` wide.
void placeBand(const BoardModel &m, BoardShape &s, int left, int width) {
    s.Left = left;
    // Res_Lib[0] must exist. The band covers Nam_Nb rows of PasV each, whether or not those rows
    // hold resources.
    s.Top = m.Res_Lib[0].Top;
    s.Width = width;
    s.Height = m.Frame.PasV * m.Frame.Nam_Nb;
    s.Visible = true;
}

} // namespace

void drawHeaderRows(BoardModel &m, const BoardOptions &opt, const QDate &FirstDate, int D,
                    const QDate &today) {
    const int count = dayColumns(m);
    const QList<HeaderColumn> cols =
        headerColumns(FirstDate, D, count, opt.Month_Name, opt.Day_Name, opt.Day_BackColor.value(0),
                      opt.Day_BackColor.value(1));
    for (int i = 0; i < count; ++i) {
        m.Jour[i].Caption = cols[i].dayText;
        m.Mois[i].Caption = cols[i].monthText;
        // monthPair chooses which Day_BackColor and Day_ForeColor pair the month label takes.
        // QList::value gives a default-constructed entry for a missing index.
        m.Mois[i].BackColor = BoardOptions::colorValue(opt.Day_BackColor.value(cols[i].monthPair));
        m.Mois[i].ForeColor = BoardOptions::colorValue(opt.Day_ForeColor.value(cols[i].monthPair));
    }

    // Bands: the event days, the past days, the week-ends and the periods.
    m.Event1.Visible = m.Event2.Visible = m.HachPast.Visible = false;
    // The two event bands take their day counts from Alarm_NbDays entries 2 and 3. A band shows
    // only when eventColumn places it inside the drawable columns; otherwise it stays hidden from
    // the line above.
    BoardShape *events[] = {&m.Event1, &m.Event2};
    for (int e = 0; e < 2; ++e) {
        const int days = alarmDayCount(opt.Alarm_NbDays.value(2 + e));
        if (const auto col = eventColumn(today, days, FirstDate, D, count))
            placeBand(m, *events[e], m.Grid_Left + *col * m.Frame.PasH, m.Frame.PasH);
    }
    if (flagOn(OptionId::Alarm_RayePast, opt.Param_RayePast)) {
        const int n = pastColumns(today, FirstDate, D);
        // A count of 0 or less leaves the hatch hidden. Otherwise it spans n columns from the
        // grid's left edge.
        if (n > 0)
            placeBand(m, m.HachPast, m.Grid_Left, n * m.Frame.PasH);
    }
    drawWeekends(m, opt);
    drawPeriods(m, opt, FirstDate, D);
}

void drawWeekends(BoardModel &m, const BoardOptions &opt) {
    // The array is reset to its single template element, and later bands are copies of it.
    // Nb_WkEnd counts only the bands placed in this drawing.
    m.WkEnd.resize(1);
    m.Nb_WkEnd = 0;
    m.WkEnd[0].Visible = false;
    if (!flagOn(OptionId::Alarm_WkEnd, opt.Param_WkEnd))
        return;
    const int count = dayColumns(m);
    for (int i = 0; i < count; ++i) {
        const BoardLabel &day = m.Jour[i];
        // A column counts as a week-end when its day caption starts with 'S' or 'D'. Any other
        // caption draws no band.
        if (!day.Caption.startsWith(QLatin1Char('S')) && !day.Caption.startsWith(QLatin1Char('D')))
            continue;
        // The first band reuses element 0. Each later band appends a copy before Nb_WkEnd grows,
        // so Nb_WkEnd always equals the number of bands placed.
        if (m.Nb_WkEnd > 0)
            m.WkEnd.append(m.WkEnd[0]);
        BoardShape &s = m.WkEnd[m.Nb_WkEnd++];
        placeBand(m, s, day.Left, m.Frame.PasH);
        // The standard colour of the column, never a day's colour mark: the label still holds
        // the marks of the window drawn before, which would run down another day's column.
        s.BackColor = BoardOptions::colorValue(opt.Day_BackColor.value(i % 2));
    }
}

void drawPeriods(BoardModel &m, const BoardOptions &opt, const QDate &FirstDate, int D) {
    // Every period is hidden first, so a period no longer in view leaves no band from the previous
    // drawing.
    for (BoardShape &p : m.Period)
        p.Visible = false;
    const int count = dayColumns(m);
    for (int p = 0; p < 3; ++p) {
        // Period p reads option entries 2p and 2p + 1. For example, a span of columns 4 to 6 gives
        // a band from Jour[4].Left that is three PasH wide.
        const auto span = periodColumns(opt.Schedule_Period.value(2 * p),
                                        opt.Schedule_Period.value(2 * p + 1), FirstDate, D, count);
        if (!span)
            continue;
        BoardShape &s = m.Period[size_t(p)];
        placeBand(m, s, m.Jour[span->first].Left, (span->last - span->first + 1) * m.Frame.PasH);
        // Day_BackColor entries 0 and 1 are the column colours, so the periods take entries 2 to
        // 4.
        s.BackColor = BoardOptions::colorValue(opt.Day_BackColor.value(p + 2));
    }
}

void restoreDayColors(BoardModel &m, const BoardOptions &opt) {
    // The count is bounded by Jour only, since only day labels change here. Clearing marksFrom
    // afterwards means no window counts as marked.
    const int count = std::min<int>(m.Frame.Jour_Nb, m.Jour.size());
    for (int i = 0; i < count; ++i)
        colourDay(m, i, DayStandard, opt);
    m.marksFrom = QDate();
}

void colourDay(BoardModel &m, int index, int code, const BoardOptions &opt) {
    // An out-of-range index is ignored, so callers may pass an unchecked column.
    if (index < 0 || index >= m.Jour.size())
        return;
    BoardLabel &l = m.Jour[index];
    if (const std::optional<DayColorPair> pair = dayColorPair(code)) {
        l.BackColor = pair->back;
        l.ForeColor = pair->fore;
    } else if (code == DayStandard) {
        // The standard colours follow the column: the first pair on even columns.
        l.BackColor = BoardOptions::colorValue(opt.Day_BackColor.value(index % 2));
        l.ForeColor = BoardOptions::colorValue(opt.Day_ForeColor.value(index % 2));
    }
}

void colourDays(BoardModel &m, const QList<DayMark> &marks, const QDate &DD,
                const BoardOptions &opt) {
    const int count = dayColumns(m);
    for (const DayMark &mark : marks) {
        // i is the mark's column counted from DD. For example, a mark two days after DD goes to
        // column 2. Marks before DD, or past the drawable columns, are skipped.
        const qint64 i = DD.daysTo(mark.day);
        // A stored code 0 is no colour: the label keeps its standard colours.
        if (i >= 0 && i < count && mark.code != DayStandard)
            colourDay(m, int(i), mark.code, opt);
    }
    // This is recorded even when marks is empty, so a later busy read knows the labels hold the
    // marks of DD's window.
    m.marksFrom = DD;
}

DbStatus drawHeaderRows(Global_State &g, BoardModel &m, const BoardOptions &opt,
                        const QDate &today) {
    drawHeaderRows(m, opt, g.FirstDate, g.D, today);
    // Without an open plan, the labels keep whatever colours they had and DD and DF are not
    // recomputed.
    if (!g.DB_Open)
        return DbStatus::success();
    setWindowDays(g);
    const DbRead<QList<DayMark>> marks = dayMarks(g.Cnt_DB, g.DD, g.DF);
    if (marks.busy()) {
        // The labels keep the marks of these days; those of other days are not theirs.
        if (m.marksFrom != g.DD)
            restoreDayColors(m, opt);
        return marks.status;
    }
    // A plan whose marks cannot be read otherwise shows the standard colours.
    restoreDayColors(m, opt);
    colourDays(m, marks.value, g.DD, opt);
    return marks.status;
}

void eraseResourceRows(BoardModel &m) {
    for (int i = 0; i < visibleRows(m); ++i) {
        m.Res_Lib[i].Caption.clear();
        m.Res_Lib[i].BackColor = ResourceBlue;
    }
    m.namesFrom = -1;
    // With resourcesDrawn reset, resourcesChangedSinceDrawn reports a change until the next
    // successful fill.
    m.resourcesDrawn.reset();
}

int lastFirstRow(int Nb_Res, int Nam_Nb) {
    // For example, 25 resources on 10 rows give 15, so rows 15 to 24 fill the board. Eight
    // resources give 0.
    return std::max(0, Nb_Res - Nam_Nb);
}

namespace {

// The plan's resource list `RR` read again from the file, so that additions, deletions,
// renamings and reorderings are seen.
DbStatus readResourceListAgain(Global_State &g) {
    DbStatus st;
    // An RR that is already open is reused; otherwise the kept query QR is opened. The stored
    // query is fetched again by name only when QR is missing or its open gave no record set
    // without reporting a failure.
    if (!g.RR && g.QR)
        g.RR = g.QR->open(&st);
    if (!g.RR && st && g.Cnt_DB) {
        g.QR = planQuery(g.Cnt_DB, QStringLiteral("RQ_Resource"));
        if (g.QR)
            g.RR = g.QR->open(&st);
    }
    if (!g.RR)
        return st ? DbStatus::failure(DbError::NotOpen, QStringLiteral("no resource list")) : st;
    // Requerying makes the following reads see changes made since the list was last read.
    return g.RR->requery();
}

} // namespace

DbStatus fillResourceRows(Global_State &g, BoardModel &m, const BoardOptions &opt, RowsFor rows) {
    if (DbStatus st = readResourceListAgain(g); !st)
        return st;
    // The counter is raised before any row is read, and resourcesDrawn is dropped at once. A fill
    // that fails partway therefore leaves no snapshot from an earlier drawing.
    ++m.resourceDrawings;
    m.resourcesDrawn.reset();
    // The snapshot is taken before the cursor moves and is stored only when the fill completes.
    QList<RowResource> listed = resourcesOf(*g.RR);
    g.Nb_Res = g.RR->recordCount();
    if (g.Nb_Res <= 0) {
        eraseResourceRows(m);
        m.namesFrom = g.r;
        m.resourcesDrawn = std::move(listed);
        return DbStatus::success();
    }
    // Only the board clamps r; a printed page keeps a first row beyond it. For example, r 20 with
    // 25 resources on 10 rows becomes 15.
    if (rows == RowsFor::Board)
        g.r = std::min(g.r, lastFirstRow(g.Nb_Res, g.Nam_Nb));
    g.RR->moveFirst();
    // The move counts from the first record. An r at or past the end leaves the cursor at eof, so
    // every row is drawn empty.
    if (g.r > 0)
        g.RR->move(g.r);
    const int nameField = g.RR->fieldIndex(QStringLiteral("Resource"));
    const int colorField = g.RR->fieldIndex(QStringLiteral("Color"));
    for (int i = 0; i < visibleRows(m); ++i) {
        BoardLabel &l = m.Res_Lib[i];
        if (g.r < 0 || g.RR->eof()) {
            l.Caption.clear();
            l.BackColor = ResourceBlue;
            continue;
        }
        const QVariant name = g.RR->value(nameField);
        const QVariant color = g.RR->value(colorField);
        const int c = color.toInt();
        // The test runs before the label changes. A bad row returns with the rows above it already
        // filled.
        if (!name.isValid() || !color.isValid() || c < 0 || c > 5)
            return DbStatus::failure(DbError::Constraint,
                                     QStringLiteral("resource row without a name or a category"));
        l.Caption = name.toString();
        // c was checked to be in 0..5 just above, which is the index range of Category_Color used
        // here.
        l.BackColor = opt.Category_Color.value(c);
        l.ForeColor =
            BoardOptions::textColor(OptionId::Resource_ColorLibelle, opt.Category_TextFlags, c);
        g.RR->moveNext();
    }
    m.namesFrom = g.r;
    m.resourcesDrawn = std::move(listed);
    return DbStatus::success();
}

DbRead<bool> resourcesChangedSinceDrawn(Global_State &g, const BoardModel &m) {
    DbRead<bool> changed;
    changed.status = readResourceListAgain(g);
    if (changed.ok())
        changed.value = !m.resourcesDrawn || resourcesOf(*g.RR) != *m.resourcesDrawn;
    return changed;
}

namespace {
void eraseBookingLabels(Global_State &g, BoardModel &m) {
    m.eraseBookings();
    // This keeps the global count in step with the model's, which eraseBookings sets to 0.
    g.Nb_Lab = 0;
}
} // namespace

DbStatus fillBookingLabels(Global_State &g, BoardModel &m, const BoardOptions &opt,
                           bool &notesFailureSaid) {
    setWindowDays(g);
    const LabelWindow shown = labelWindow(g, m);
    const QStringList &captions = shown.rows;
    DbStatus status;
    // These checks run before any parameter is set. The query takes the two window dates followed
    // by exactly QueryRows row captions.
    if (!g.QD)
        status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no booking query"));
    else if (captions.size() > QueryRows)
        status =
            DbStatus::failure(DbError::Parameters, QStringLiteral("more than 40 visible rows"));
    if (!status) {
        eraseBookingLabels(g, m);
        return status;
    }
    g.QD->setParameter(0, g.DD);
    g.QD->setParameter(1, g.DF);
    for (int i = 0; i < QueryRows; ++i)
        g.QD->setParameter(i + 2, captions.value(i));
    const RecordsetPtr read = g.QD->open(&status);
    if (!read) {
        // A plan busy at another station: the labels stay with the rows they were drawn from.
        if (status.error != DbError::Busy) {
            // Any failure other than a busy plan removes the labels, so they cannot show a window
            // the query did not read.
            eraseBookingLabels(g, m);
            g.RS = nullptr;
            g.RS_Open = true;
        }
        return status;
    }
    g.RS = read;
    g.RS_Open = true;

    // The labels are erased only after the query has opened, so a busy refusal above keeps the old
    // ones.
    eraseBookingLabels(g, m);
    // Lab[0] is the template. Its height, alignment and border are set once here, and every label
    // appended below copies them.
    BoardLabel &lab0 = m.Lab[0];
    lab0.Height = m.Frame.Lab_E;
    lab0.Alignment = 1;
    const bool border = flagOn(OptionId::Remember_BookingBorder, opt.Param_BookingBorder);
    lab0.BorderStyle = border ? 1 : 0;
    lab0.Appearance = border ? 1 : 0;

    // The rows of this drawing, even if a message box of a report lets another drawing run.
    const RecordsetPtr rs = g.RS;
    const int fResource = rs->fieldIndex(QStringLiteral("Resource"));
    const int fCouleur = rs->fieldIndex(QStringLiteral("Couleur"));
    const int fNom = rs->fieldIndex(QStringLiteral("Nom"));
    const int fSplit = rs->fieldIndex(QStringLiteral("Split"));
    const int fGroupNb = rs->fieldIndex(QStringLiteral("GroupNb"));
    const int fDeb = rs->fieldIndex(QStringLiteral("Date_deb"));
    const int fFin = rs->fieldIndex(QStringLiteral("Date_fin"));
    const QString fmt = SystemInfo::current().regional().shortDateFormat;

    const BoardWindow window{g.DD,         g.DF,         m.Grid_Left,  m.Grid_Top,
                             m.Frame.PasH, m.Frame.PasV, m.Frame.Lab_E};
    g.I_L = -1;
    m.Lab.reserve(rs->recordCount());
    int index = -1;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        g.I_L = ++index;
        // Each row except the first appends a copy of Lab[0]. I_L follows the index, so the state
        // names the label being drawn.
        if (index > 0)
            m.Lab.append(m.Lab[0]);
        m.Lab[index].Visible = false;

        BookingRow row;
        row.Resource = rs->value(fResource).toString();
        const QVariant couleur = rs->value(fCouleur);
        const QVariant deb = rs->value(fDeb);
        const QVariant fin = rs->value(fFin);
        row.Couleur = couleur.toInt();
        // A failure returns with the labels drawn so far. Nb_Lab and labelsShow keep the values
        // the erase gave them.
        if (!couleur.isValid() || row.Couleur < 0 || row.Couleur > 5)
            return DbStatus::failure(DbError::Constraint,
                                     QStringLiteral("booking colour out of range"));
        if (!deb.isValid() || !fin.isValid() || !deb.toDate().isValid() || !fin.toDate().isValid())
            return DbStatus::failure(DbError::Constraint,
                                     QStringLiteral("booking without its dates"));
        row.Nom = rs->value(fNom).toString();
        row.Split = rs->value(fSplit).toString();
        row.GroupNb = rs->value(fGroupNb).toInt();
        row.Date_deb = deb.toDate();
        row.Date_fin = fin.toDate();

        const LabelPlacement p = placeBooking(row, captions, window);
        if (p.resourceMissing)
            Report_Booking_Error(row, BookingErrorKind::ResourceNotShown, captions.value(0),
                                 g.Id_Lg, notesFailureSaid);
        // The placement's flags and tag dates are left in the global state while the row is drawn.
        // DD_L and DF_L are first set to the tag dates and later to the shown dates.
        g.Flg_D = p.Flg_D;
        g.Flg_F = p.Flg_F;
        g.DD_L = p.tagStart;
        g.DF_L = p.tagEnd;
        if (p.endCorrected)
            Report_Booking_Error(row, BookingErrorKind::EndNotAfterStart, g.DF_L.toString(fmt),
                                 g.Id_Lg, notesFailureSaid);
        while (m.Lab.size() <= index) // a drawing run from a report's message box left fewer
            m.Lab.append(m.Lab[0]);
        g.I_L = index;
        BoardLabel &l = m.Lab[index];
        l.Top = p.Top;
        l.BackColor = opt.Booking_Color.value(row.Couleur);
        l.ForeColor = BoardOptions::textColor(OptionId::Reservation_ForeColor,
                                              opt.Booking_TextFlags, row.Couleur);
        l.Caption = l.ToolTipText = p.text;
        l.TagStart = p.tagStart;
        l.TagEnd = p.tagEnd;
        // Tag holds both tag dates in the regional short date format, each followed by '*'.
        l.Tag =
            p.tagStart.toString(fmt) + QLatin1Char('*') + p.tagEnd.toString(fmt) + QLatin1Char('*');
        g.DD_L = p.shownStart;
        g.DF_L = p.shownEnd;
        l.Left = p.Left;
        l.Width = p.Width;
        l.Visible = true;
        // The new label is raised before markOverlaps runs, so it holds the highest ZOrder when
        // overlaps with earlier labels are marked.
        m.toFront(index);
        if (index > 0)
            markOverlaps(m.Lab, index, g.DD, g.DF, m.zTop);
    }
    g.I_L = index;
    // index is -1 when the query returned no rows, which gives a count of 0.
    g.Nb_Lab = m.Nb_Lab = index + 1;
    // The window is recorded only after every row has been drawn, so labelsShowTheWindow holds
    // only for a complete drawing.
    m.labelsShow = shown;
    PlanSteps::current().reached(PlanMoment::BookingLabelsRead);
    return DbStatus::success();
}

void keepOnlyTheWindow(Global_State &g, BoardModel &m, const BoardOptions &opt) {
    setWindowDays(g);
    if (m.marksFrom != g.DD)
        restoreDayColors(m, opt);
    if (m.namesFrom != g.r)
        eraseResourceRows(m);
    if (!labelsShowTheWindow(g, m)) {
        eraseBookingLabels(g, m);
        g.I_L = -1;
        g.RS = nullptr;
    }
}

bool labelsShowTheWindow(const Global_State &g, const BoardModel &m) {
    return m.labelsShow == labelWindow(g, m);
}

} // namespace qdl
