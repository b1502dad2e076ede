/*
 * Builds an invoice print from a loaded report design. layOutInvoice loads the design, sets the
 * page and builds the report data. It then runs the header, identification and column-head steps,
 * which hand on the running top offset PrintTop: headerStep returns it, identificationStep grows
 * it by one line height per further line, and columnHeadStep moves the column heads by it. The
 * lines per page and the page estimate come after those steps and feed the footer step, and the
 * total step captions the balance before the report is laid out on the paper. Any step skips a
 * control or section the design lacks.
 */
#include "core/invoice/InvoicePrintSteps.h"

#include "core/invoice/InvoiceDeletion.h"
#include "core/invoice/InvoiceDesigns.h"
#include "core/strings/ResText.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdlib>

namespace qdl {

namespace {

// The height invoiceLinesPerPage shares out: what the page header, report footer and group footer
// leave of it is filled with Details rows.
constexpr int bandArea = 14840;
// The height of one text line: header lines are spaced by it, and each further identification line
// adds it to PrintTop and to the frame.
constexpr int furtherLine = 320;

// The section's control `name`, or nullptr (a step leaves a control the design lacks alone).
ReportControl *controlOf(Report &report, const QString &section, const QString &name) {
    ReportSection *s = report.section(section);
    return s ? s->control(name) : nullptr;
}

ReportControl *headerControl(Report &report, const QString &name) {
    return controlOf(report, QStringLiteral("PageHeader"), name);
}

// Adds to the control's current Top, so a control moved twice is moved by twice the offset.
void moveDown(ReportControl *c, int by) {
    if (c)
        c->Top += by;
}

void showWith(ReportControl *c, const QString &caption) {
    if (!c)
        return;
    c->Visible = true;
    c->Caption = caption;
}

// The name of the element of a text-header line: "Id", the line, L or C, then B when bold.
QString idLineName(int line, const QString &IdAlign, bool bold) {
    return QStringLiteral("Id%1%2%3")
        .arg(line)
        .arg(IdAlign == QLatin1String("L") ? QLatin1Char('L') : QLatin1Char('C'))
        .arg(bold ? QStringLiteral("B") : QString());
}

// Uses the same strings as the LbFrom and LbTo column heads, giving "<from word> : a  <to word> :
// b".
QString period(int lg, const QString &from, const QString &to) {
    return Res_Text(296 + lg) + QStringLiteral(" : ") + from + QStringLiteral("  ") +
           Res_Text(369 + lg) + QStringLiteral(" : ") + to;
}

} // namespace

InvoiceTotal invoiceTotalOf(const InvoiceLines &grid, const AmountStyle &style) {
    InvoiceTotal t;
    t.InvTotal = invoiceTotal(grid, style.formats);
    // The decimals flag sumText sets is not needed here and is dropped.
    bool decimals = false;
    t.InvTotalText = sumText(t.InvTotal, style.formats, decimals, true);
    return t;
}

QString invoiceDesignName(const QString &PrintGroups) {
    return PrintGroups == QLatin1String("N") ? QStringLiteral("InvoiceRpt")
                                             : QStringLiteral("InvoiceRptGrp");
}

void setInvoicePage(Report &report) {
    report.Orientation = 1;
    report.TopMargin = 1000;
    report.LeftMargin = 850;
}

int headerStep(Report &report, const InvoicePrintInputs &in) {
    bool pictureShown = false;
    if (in.HeaderType == QLatin1String("T")) {
        const int lines = std::clamp(in.NbIdLines, 0, 6);
        for (int n = 1; n <= lines; ++n) {
            ReportControl *c = headerControl(report, idLineName(n, in.IdAlign, in.IdIsBold[n - 1]));
            showWith(c, in.IdText[n - 1]);
            if (c)
                c->Top = 100 + furtherLine * (n - 1);
        }
        // The frame covers the lines shown plus a margin: for 3 lines, 3·320 + 170 = 1130.
        if (lines > 0 && in.IdBorder)
            if (ReportControl *b = headerControl(report, QStringLiteral("Bordure"))) {
                b->Visible = true;
                b->Height = lines * furtherLine + 170;
            }
    } else if (in.HeaderType == QLatin1String("I")) {
        // A picture that is missing or does not read prints as no picture.
        QImage picture;
        if (!in.LogoPath.isEmpty() && QFileInfo::exists(in.LogoPath))
            picture.load(in.LogoPath);
        if (!picture.isNull()) {
            pictureShown = true;
            if (ReportControl *logo = headerControl(report, QStringLiteral("Logo"))) {
                logo->Visible = true;
                logo->Left = 100;
                logo->Top = 100;
                logo->Height = in.PictHeight;
                logo->Width = in.PictWidth;
                logo->Picture = picture;
            }
            if (ReportControl *b = headerControl(report, QStringLiteral("Bordure"))) {
                b->Visible = true;
                b->Left = 0;
                b->Top = 0;
                // The frame is 200 taller than the picture, and the returned offset grows by the
                // same 200.
                b->Height = in.PictHeight + 200;
            }
        }
    }
    // A "P" header, or any other type, shows nothing and returns HeaderHeight alone.
    return in.HeaderHeight + (pictureShown ? 200 : 0);
}

QString invoiceNumberText(const QString &InvNb) {
    if (InvNb.isEmpty())
        return {};
    // A text invoiceNumberOf gives nothing for counts as 0 and prints "0". Examples: 42 gives
    // "00000042" and -7 gives "7". The widening to qint64 keeps abs of the lowest int from
    // overflowing.
    const int v = invoiceNumberOf(InvNb).value_or(0);
    if (v > 0)
        return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0'));
    return QString::number(std::abs(qint64(v)));
}

std::optional<QString> customerComment(const QString &Remark) {
    // Example: "ok [late] x" gives "late"; "[]" gives an empty comment, which is still shown.
    const qsizetype p = Remark.indexOf(QLatin1Char('['));
    const qsizetype q = Remark.indexOf(QLatin1Char(']'));
    if (p < 0 || q < 0 || p > q)
        return std::nullopt;
    return Remark.mid(p + 1, q - p - 1);
}

void identificationStep(Report &report, const InvoicePrintInputs &in, int &PrintTop) {
    const int lg = in.Id_Lg;
    const auto c = [&](const char *name) { return headerControl(report, QLatin1String(name)); };
    // 1. Main lines.
    const QString number = invoiceNumberText(in.InvNb);
    if (ReportControl *nb = c("InvoiceNb")) {
        // With no number the control is hidden and left where the design has it.
        if (number.isEmpty()) {
            nb->Visible = false;
        } else {
            nb->Caption = Res_Text(396 + lg) + number;
            moveDown(nb, PrintTop);
        }
    }
    if (ReportControl *pd = c("PlaceDate")) {
        pd->Caption = in.Place + QLatin1Char(' ') +
                      QLocale::system().toString(in.InvDate, QLocale::LongFormat);
        moveDown(pd, PrintTop);
    }
    if (ReportControl *cu = c("Custumer")) {
        cu->Caption = in.Nom;
        moveDown(cu, PrintTop);
    }
    // On a group invoice with groupHeadId empty, the design's caption stays but the control is
    // still moved.
    if (ReportControl *r1 = c("Res1")) {
        if (!in.groupInvoice)
            r1->Caption = in.Resource;
        else if (in.groupHeadId == QLatin1String("L"))
            r1->Caption = Res_Text(489 + lg) + Res_Text(276 + lg);
        else if (in.groupHeadId == QLatin1String("A"))
            r1->Caption = Res_Text(489 + lg) + Res_Text(493 + lg);
        moveDown(r1, PrintTop);
    }
    // On a booking invoice without DtFrom the control is neither moved nor captioned.
    if (ReportControl *ft = c("FromTo")) {
        if (in.groupInvoice) {
            moveDown(ft, PrintTop);
            ft->Caption = period(lg, in.GrpDtFrom, in.GrpDtTo);
        } else if (!in.DtFrom.isEmpty()) {
            moveDown(ft, PrintTop);
            ft->Caption = period(lg, in.DtFrom, in.DtTo);
        }
    }
    // 2. Rules and frame.
    moveDown(c("SeparP"), PrintTop);
    moveDown(c("SeparC"), PrintTop);
    moveDown(c("BorderC"), PrintTop);
    // Counts the further lines so the frame can be grown by them at the end.
    int further = 0;
    // 3. The second part of a split booking.
    if (!in.groupInvoice && (!in.ResourceS.isEmpty() || !in.DtFromS.isEmpty())) {
        ++further;
        // PrintTop grows before the controls move, so each further line lands one line height
        // below the previous one. The grown value reaches columnHeadStep through the reference.
        PrintTop += furtherLine;
        if (ReportControl *r2 = c("Res2")) {
            r2->Caption = in.ResourceS;
            moveDown(r2, PrintTop);
        }
        if (ReportControl *fs = c("FromToS")) {
            moveDown(fs, PrintTop);
            fs->Caption = period(lg, in.DtFromS, in.DtToS);
        }
    }
    // 4. The general comment.
    if (!in.Comment.isEmpty()) {
        ++further;
        PrintTop += furtherLine;
        ReportControl *ca = c("Comment_All");
        showWith(ca, in.Comment);
        moveDown(ca, PrintTop);
    }
    // 5. The customer's comment.
    if (const std::optional<QString> comment = customerComment(in.Remark)) {
        ++further;
        PrintTop += furtherLine;
        ReportControl *cc = c("Comment_Customer");
        showWith(cc, *comment);
        moveDown(cc, PrintTop);
    }
    // 6. The frame holds the further lines.
    if (ReportControl *frame = c("BorderC"))
        frame->Height += furtherLine * further;
}

void columnHeadStep(Report &report, const InvoicePrintInputs &in, int PrintTop,
                    bool Flg_Modifiers) {
    const int lg = in.Id_Lg;
    const QString marker = QStringLiteral("  # ");
    const QList<std::pair<const char *, QString>> firstRow = {
        {"LbDesignation", Res_Text(581 + lg)}, {"LbFrom", Res_Text(296 + lg)},
        {"LbTo", Res_Text(369 + lg)},          {"LbQuantity", Res_Text(425 + lg)},
        {"LbUPrice", Res_Text(426 + lg)},      {"LbPrice", Res_Text(427 + lg)}};
    // Each head of the first row gets its caption and is moved down by PrintTop.
    for (const auto &[name, caption] : firstRow)
        if (ReportControl *h = headerControl(report, QLatin1String(name))) {
            h->Caption = caption;
            moveDown(h, PrintTop);
        }
    static const char *const rules[] = {"BorderD", "SeparD", "SeparM", "SeparV1", "SeparV2",
                                        "SeparV3", "LV1",    "LV2",    "LV3",     "LV4"};
    for (const char *name : rules)
        moveDown(headerControl(report, QLatin1String(name)), PrintTop);
    // Without modifier lines the second row keeps the design's visibility.
    if (!Flg_Modifiers)
        return;
    const QList<std::pair<const char *, QString>> secondRow = {
        {"LbModificateur", marker + Res_Text(434 + lg)},
        {"LbFixed", Res_Text(440 + lg)},
        {"LbRate", Res_Text(435 + lg)},
        {"LbAmount", Res_Text(437 + lg)},
        {"LbIncluded", Res_Text(436 + lg)},
        {"LbNotIncluded", Res_Text(445 + lg)}};
    for (const auto &[name, caption] : secondRow) {
        ReportControl *h = headerControl(report, QLatin1String(name));
        showWith(h, caption);
        // The second row sits 400 below the first, and the verticals below are lengthened by 400
        // so they span both rows.
        moveDown(h, PrintTop + 400);
    }
    if (ReportControl *lig = headerControl(report, QStringLiteral("SeparLig"))) {
        lig->Visible = true;
        moveDown(lig, PrintTop + 400);
    }
    static const char *const verticals[] = {"SeparV1", "SeparV2", "SeparV3", "LV1",
                                            "LV2",     "LV3",     "LV4"};
    for (const char *name : verticals)
        if (ReportControl *v = headerControl(report, QLatin1String(name)))
            v->Height += 400;
}

int invoiceLinesPerPage(const Report &report, bool grouped) {
    const ReportSection *ph = report.section(QStringLiteral("PageHeader"));
    // The page header's height as bandHeight gives it after the steps have grown its controls.
    const int H = ph ? bandHeight(*ph) : 0;
    const int F = report.sectionHeight(QStringLiteral("ReportFooter"));
    const int G = grouped ? report.sectionHeight(QStringLiteral("GroupFooter")) : 0;
    const int D = report.sectionHeight(QStringLiteral("Details"));
    // A Details band of no height would divide by zero, so one line a page is assumed.
    if (D <= 0)
        return 1;
    // Example: H=4000, F=1500, G=0, D=300 gives (14840-5500)/300 = 31 lines a page, using integer
    // division.
    return std::max(1, (bandArea - (H + F + G)) / D);
}

int estimatedPages(const ReportData &data, int pageSize) {
    // Grouped data counts each parent's lines plus one for its footer: groups of 3 and 4 lines
    // count 9. At 31 lines a page that is (9+30)/31 = 1 page; no lines gives 0 pages.
    qsizetype lines = data.grouped ? 0 : data.source.rows.size();
    if (data.grouped)
        for (const ReportParent &p : data.source.parents)
            lines += p.children.size() + 1; // its lines, then its footer
    const int size = std::max(1, pageSize);
    return int((lines + size - 1) / size);
}

void footerStep(Report &report, const InvoicePrintInputs &in, int pageCount) {
    const QString &line7 = in.IdText[6];
    if (line7.isEmpty() && pageCount < 2)
        return;
    ReportSection *footer = report.section(QStringLiteral("PageFooter"));
    if (!footer)
        return;
    footer->Visible = true;
    if (!line7.isEmpty())
        showWith(footer->control(idLineName(7, in.IdAlign, in.IdIsBold[6])), line7);
    if (pageCount >= 2)
        for (const char *name : {"PgNum", "PgSlash", "PgNb"})
            if (ReportControl *c = footer->control(QLatin1String(name)))
                c->Visible = true;
}

void totalStep(Report &report, const InvoicePrintInputs &in, const QString &InvTotalText) {
    const QString footer = QStringLiteral("ReportFooter");
    if (ReportControl *lb = controlOf(report, footer, QStringLiteral("LbTotal")))
        lb->Caption = Res_Text(446 + in.Id_Lg);
    if (ReportControl *t = controlOf(report, footer, QStringLiteral("Total")))
        t->Caption = in.style.withSymbol(InvTotalText);
}

InvoiceLayout layOutInvoice(const ConnectionPtr &connection, bool writeWorkTable,
                            const InvoicePrintInputs &in, QSize paper) {
    InvoiceLayout out;
    // A design that fails to load ends the print with the error set and no steps run.
    ReportLoad load = loadInvoiceDesign(invoiceDesignName(in.PrintGroups));
    if (!load.ok()) {
        out.error = load.error;
        return out;
    }
    out.report = std::move(load.report);
    setInvoicePage(out.report);
    ReportBuild build =
        BuildReportData(connection, writeWorkTable, in.grid, in.PrintGroups, in.style, in.Id_Lg);
    out.dataStatus = build.status;
    // A failed data build returns with the report loaded but no step run; ok() is false through
    // dataStatus.
    if (!build.status)
        return out;
    out.data = std::move(build.data);
    out.PrintTop = headerStep(out.report, in);
    identificationStep(out.report, in, out.PrintTop);
    columnHeadStep(out.report, in, out.PrintTop, out.data.Flg_Modifiers);
    // A given totalText supplies only the text, and total.InvTotal keeps its default.
    if (!in.totalText)
        out.total = invoiceTotalOf(in.grid, in.style);
    else
        out.total.InvTotalText = in.totalText();
    // Runs after the header steps so the page header's grown height counts. The page estimate it
    // yields decides whether the footer shows page numbers.
    out.pageSize = invoiceLinesPerPage(out.report, out.data.grouped);
    out.pageCount = estimatedPages(out.data, out.pageSize);
    footerStep(out.report, in, out.pageCount);
    totalStep(out.report, in, out.total.InvTotalText);
    // The layout runs last, after every caption and position is set.
    out.pages = layOutReport(out.report, out.data.source, paper);
    return out;
}

} // namespace qdl
