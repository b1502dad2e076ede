#pragma once
// The report renderer's page layout: a loaded report (ReportDesign.h) and its data laid out on
// pages as placed elements (page, control, rectangle, text), which the painter draws in twips
// and tests read in place of paper.
//
// Pagination: each page starts with the page header; then the report header (once, on the first
// page), the lines (one Details pass per row; for a grouped source, a parent's child rows and
// then its GroupFooter), and after the last one the report footer. A band never splits: one that
// does not fit in what is left of the page goes to the next one. A visible page footer closes
// every page at the foot of the bands' area. Captions "%p" and "%P" become the page number and
// the number of pages once every page is laid out.
#include "core/invoice/ReportDesign.h"

#include <QHash>
#include <QRect>
#include <QSize>

namespace qdl {

// One row of data: column name -> text as printed.
using ReportRow = QHash<QString, QString>;

struct ReportParent {
    ReportRow fields;          // the parent's own columns (Group, TotalGroup)
    QList<ReportRow> children; // its child rows, in the order added
};

// The data a report is bound to: the rows of a flat table, or parent rows each holding children.
struct ReportSource {
    bool grouped = false;
    QList<ReportRow> rows;       // flat
    QList<ReportParent> parents; // grouped
};

struct PlacedElement {
    int page = 0;    // 0 the first
    QString section; // section it belongs to
    QString name;    // the control's name
    ReportKind kind = ReportKind::Label;
    QRect rect;   // twips from the paper's top left corner
    QString text; // label caption or text box value, whole (the painter clips it)
    ReportFont font;
    ReportAlign alignment = ReportAlign::Left;
    ReportFill fill = ReportFill::None;
    QImage picture;
};

} // namespace qdl
// Moved in memory as a whole when a list of them grows (its members all are).
Q_DECLARE_TYPEINFO(qdl::PlacedElement, Q_RELOCATABLE_TYPE);
namespace qdl {

struct ReportPages {
    QList<PlacedElement> elements; // in page order, each page's elements in drawing order
    int pageCount = 0;
    QSize paper; // twips

    QList<PlacedElement> onPage(int page) const;
    // The first element of that name (on `page`, or on any page for -1); nullptr when none.
    const PlacedElement *find(const QString &name, int page = -1) const;
};

// The height a section takes on the page: its own height, grown to hold the lowest visible
// control (a layout step may have moved controls below the designed height).
int bandHeight(const ReportSection &section);

// The height of the bands' area of a page of `paper` (twips): the paper less the report's top and
// bottom margins, at most 14840 twips.
int bandAreaHeight(const Report &report, QSize paper);

// Lays `report` out on pages of `paper` (twips) with the data `source`.
ReportPages layOutReport(const Report &report, const ReportSource &source, QSize paper);

// A4 paper in twips.
inline QSize a4PaperTwips() {
    return {11906, 16838};
}

} // namespace qdl
