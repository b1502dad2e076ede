/*
 * Lays a loaded report and its data out on pages. layOutReport feeds the bands to a Paginator in
 * order: the report header; then one Details band per row, or for a grouped source each parent's
 * GroupHeader, its children's Details and its GroupFooter; then the report footer. The Paginator
 * tracks the current page and height, opens each page with the page header and closes it with the
 * page footer, and appends every visible control as a PlacedElement to the shared ReportPages.
 * finish must follow the last band so that the last page gets its footer and pageCount is set;
 * only after that does the second pass fill in the page numbers.
 */
#include "core/invoice/ReportLayout.h"

#include <algorithm>

namespace qdl {

namespace {

// Upper bound of the bands' area in twips: on A4 with the default margins, 16838 - 800 - 800 =
// 15238, which is cut to 14840.
constexpr int maximumBandArea = 14840;

class Paginator {
public:
    Paginator(const Report &report, QSize paper, ReportPages &pages)
        : report_(report), pages_(pages), pageHeader_(visibleSection(QStringLiteral("PageHeader"))),
          pageFooter_(visibleSection(QStringLiteral("PageFooter"))) {
        top_ = report.TopMargin;
        // bottom_ is where the page footer starts, so the footer ends at the foot of the bands'
        // area: A4 with default margins and a 300-twip footer gives 800 + 14840 - 300 = 15340.
        bottom_ =
            top_ + bandAreaHeight(report, paper) - (pageFooter_ ? bandHeight(*pageFooter_) : 0);
    }

    // A hidden section is treated exactly like a missing one, so neither its bands nor its height
    // count.
    const ReportSection *visibleSection(const QString &name) const {
        const ReportSection *s = report_.section(name);
        return s && s->Visible ? s : nullptr;
    }

    // Places one pass of `section` (nothing for a hidden or missing one).
    void band(const QString &sectionName, const ReportRow *row = nullptr) {
        const ReportSection *s = visibleSection(sectionName);
        if (!s)
            return;
        const int h = bandHeight(*s);
        // The first visible band opens page 0 lazily. The y_ > bodyTop_ test keeps a band taller
        // than a whole page from moving on forever: on a fresh page it is placed anyway. Example:
        // bottom_ 15340, y_ 15000, h 500 gives 15500 > 15340, so a new page begins.
        if (page_ < 0)
            startPage();
        else if (y_ + h > bottom_ && y_ > bodyTop_) {
            endPage();
            startPage();
        }
        place(*s, y_, row);
        y_ += h;
    }

    // A report with no visible band still gets one page, with its header and footer, so pageCount
    // is at least 1.
    void finish() {
        if (page_ < 0)
            startPage();
        endPage();
        pages_.pageCount = page_ + 1;
    }

private:
    void startPage() {
        ++page_;
        y_ = top_;
        if (pageHeader_) {
            place(*pageHeader_, y_, nullptr);
            y_ += bandHeight(*pageHeader_);
        }
        // bodyTop_ marks the first height below the page header, which band() uses to tell a fresh
        // page apart.
        bodyTop_ = y_;
    }
    void endPage() {
        if (pageFooter_)
            place(*pageFooter_, bottom_, nullptr);
    }

    void place(const ReportSection &s, int y, const ReportRow *row) {
        for (const ReportControl &c : s.controls) {
            if (!c.Visible)
                continue;
            PlacedElement e;
            e.page = page_;
            e.section = s.name;
            e.name = c.name;
            e.kind = c.kind;
            // Only x gets the left margin, because y already counts from the paper's top through
            // top_.
            e.rect = QRect(report_.LeftMargin + c.Left, y + c.Top, c.Width, c.Height);
            // A text box placed without a row (report header or footer) gets empty text. Group
            // bands read the parent's fields. Lines, rectangles and images carry no text.
            if (c.kind == ReportKind::TextBox)
                e.text = row ? row->value(c.DataField) : QString();
            else if (c.kind == ReportKind::Label)
                e.text = c.Caption;
            e.font = c.font;
            e.alignment = c.alignment;
            e.fill = c.fill;
            e.picture = c.Picture;
            pages_.elements.append(std::move(e));
        }
    }

    const Report &report_;
    ReportPages &pages_;
    const ReportSection *pageHeader_;
    const ReportSection *pageFooter_;
    int page_ = -1;
    int top_ = 0;
    int bottom_ = 0;
    int y_ = 0;
    int bodyTop_ = 0;
};

} // namespace

QList<PlacedElement> ReportPages::onPage(int page) const {
    QList<PlacedElement> result;
    for (const PlacedElement &e : elements)
        if (e.page == page)
            result.append(e);
    return result;
}

// Elements are appended page by page, so with -1 this returns the match on the earliest page.
const PlacedElement *ReportPages::find(const QString &name, int page) const {
    for (const PlacedElement &e : elements)
        if (e.name == name && (page < 0 || e.page == page))
            return &e;
    return nullptr;
}

// Example: Height 300 with a visible control at Top 250, Height 200 gives 450. Hidden controls
// never grow the band.
int bandHeight(const ReportSection &section) {
    int h = section.Height;
    for (const ReportControl &c : section.controls)
        if (c.Visible)
            h = std::max(h, c.Top + c.Height);
    return h;
}

int bandAreaHeight(const Report &report, QSize paper) {
    // Clamped at 0 when the margins exceed the paper.
    return std::max(
        0, std::min(maximumBandArea, paper.height() - report.TopMargin - report.BottomMargin));
}

ReportPages layOutReport(const Report &report, const ReportSource &source, QSize paper) {
    ReportPages pages;
    pages.paper = paper;
    Paginator p(report, paper, pages);
    p.band(QStringLiteral("ReportHeader"));
    if (source.grouped) {
        for (const ReportParent &parent : source.parents) {
            p.band(QStringLiteral("GroupHeader"), &parent.fields);
            for (const ReportRow &child : parent.children)
                p.band(QStringLiteral("Details"), &child);
            p.band(QStringLiteral("GroupFooter"), &parent.fields);
        }
    } else {
        for (const ReportRow &row : source.rows)
            p.band(QStringLiteral("Details"), &row);
    }
    p.band(QStringLiteral("ReportFooter"));
    p.finish();

    // Second pass: the page numbers, now that the number of pages is known.
    const QString total = QString::number(pages.pageCount);
    // Only labels are rewritten, so a text box value containing "%p" prints as it stands. Example:
    // "Page %p of %P" on page index 1 of 3 pages becomes "Page 2 of 3".
    for (PlacedElement &e : pages.elements) {
        if (e.kind != ReportKind::Label || !e.text.contains(QLatin1Char('%')))
            continue;
        e.text.replace(QLatin1String("%p"), QString::number(e.page + 1));
        e.text.replace(QLatin1String("%P"), total);
    }
    return pages;
}

} // namespace qdl
