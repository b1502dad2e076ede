/*
 * Reads a line-based text description into a Report of sections and their controls. Blank lines
 * and lines starting with '#' are skipped. A "report " line sets the report's name, caption, width
 * and margins, and a "section " line opens a new section. Every other line is a control with 13
 * '|'-separated fields, added to the most recent section. The first error discards everything read
 * so far and returns only a message carrying the 1-based line number.
 */
#include "core/invoice/ReportDesign.h"

#include <QStringList>

namespace qdl {

namespace {

template <typename Sections> auto findSection(Sections &sections, const QString &name) {
    for (auto &s : sections)
        if (s.name == name)
            return &s;
    // decltype does not evaluate sections[0], so an empty container is fine. The null pointer
    // keeps the const-ness of the container's elements, which lets both the const and non-const
    // lookups share this template.
    return static_cast<decltype(&sections[0])>(nullptr);
}

template <typename Controls> auto findControl(Controls &controls, const QString &name) {
    for (auto &c : controls)
        if (c.name == name)
            return &c;
    return static_cast<decltype(&controls[0])>(nullptr);
}

// *value is written even on failure, with 0 from toInt.
bool readInt(const QString &text, int *value) {
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

// Only the exact words "yes" and "no" are accepted, after trimming. On failure *value is left
// untouched.
bool readYesNo(const QString &text, bool *value) {
    const QString t = text.trimmed();
    if (t != QLatin1String("yes") && t != QLatin1String("no"))
        return false;
    *value = t == QLatin1String("yes");
    return true;
}

bool readKind(const QString &text, ReportKind *kind) {
    static const QList<std::pair<QString, ReportKind>> kinds = {
        {QStringLiteral("label"), ReportKind::Label},
        {QStringLiteral("textbox"), ReportKind::TextBox},
        {QStringLiteral("line"), ReportKind::Line},
        {QStringLiteral("rectangle"), ReportKind::Rectangle},
        {QStringLiteral("image"), ReportKind::Image}};
    for (const auto &[name, k] : kinds)
        if (text.trimmed() == name) {
            *kind = k;
            return true;
        }
    return false;
}

bool readAlign(const QString &text, ReportAlign *align) {
    const QString t = text.trimmed();
    // An empty field means left alignment.
    if (t.isEmpty() || t == QLatin1String("left"))
        *align = ReportAlign::Left;
    else if (t == QLatin1String("centre"))
        *align = ReportAlign::Centre;
    else if (t == QLatin1String("right"))
        *align = ReportAlign::Right;
    else
        return false;
    return true;
}

bool readFill(const QString &text, ReportFill *fill) {
    const QString t = text.trimmed();
    // An empty field means no fill.
    if (t.isEmpty() || t == QLatin1String("none"))
        *fill = ReportFill::None;
    else if (t == QLatin1String("black"))
        *fill = ReportFill::Black;
    else if (t == QLatin1String("grey"))
        *fill = ReportFill::LightGrey;
    else if (t == QLatin1String("opaque"))
        *fill = ReportFill::Opaque;
    else
        return false;
    return true;
}

// "<family words> <size>[ bold][ italic]"
bool readFont(const QString &text, ReportFont *font) {
    // "Times New Roman 10 italic bold" gives bold and italic, size 10 and family "Times New
    // Roman". The style words may come in any order and may repeat, but only at the end.
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty field leaves *font as it was.
    if (words.isEmpty())
        return true; // the report's default font
    ReportFont f;
    while (!words.isEmpty() &&
           (words.last() == QLatin1String("bold") || words.last() == QLatin1String("italic"))) {
        (words.last() == QLatin1String("bold") ? f.bold : f.italic) = true;
        words.removeLast();
    }
    // At least a family word and a size must remain, so "Arial bold" fails.
    if (words.size() < 2)
        return false;
    bool ok = false;
    f.pointSize = words.takeLast().toDouble(&ok);
    if (!ok || f.pointSize <= 0)
        return false;
    f.family = words.join(QLatin1Char(' '));
    *font = f;
    return true;
}

QString lineError(int number, const QString &what) {
    return QStringLiteral("line %1: %2").arg(number).arg(what);
}

} // namespace

ReportControl *ReportSection::control(const QString &controlName) {
    return findControl(controls, controlName);
}
const ReportControl *ReportSection::control(const QString &controlName) const {
    return findControl(controls, controlName);
}

ReportSection *Report::section(const QString &sectionName) {
    return findSection(sections, sectionName);
}
const ReportSection *Report::section(const QString &sectionName) const {
    return findSection(sections, sectionName);
}
int Report::sectionHeight(const QString &sectionName) const {
    const ReportSection *s = section(sectionName);
    return s ? s->Height : 0;
}

ReportLoad loadReportDesign(const QString &description) {
    ReportLoad load;
    Report &r = load.report;
    bool haveReport = false;
    const QStringList lines = description.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // Error messages count lines from 1, matching a text editor's numbering.
        const int number = i + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Resetting load also clears the report that r refers to, so a failed load never carries a
        // partly read report.
        const auto fail = [&](const QString &what) {
            load = ReportLoad();
            load.error = lineError(number, what);
            return load;
        };
        if (line.startsWith(QLatin1String("report "))) {
            // Fields are name|caption|width|top|bottom|left|right. The caption is kept untrimmed.
            // A second report line overwrites the first.
            const QStringList f = line.mid(7).split(QLatin1Char('|'));
            if (f.size() != 7 || !readInt(f[2], &r.width) || !readInt(f[3], &r.TopMargin) ||
                !readInt(f[4], &r.BottomMargin) || !readInt(f[5], &r.LeftMargin) ||
                !readInt(f[6], &r.RightMargin))
                return fail(QStringLiteral("a report line needs a name, a caption, a width and "
                                           "four margins"));
            r.name = f[0].trimmed();
            r.caption = f[1];
            haveReport = true;
            continue;
        }
        if (line.startsWith(QLatin1String("section "))) {
            const QStringList f = line.mid(8).split(QLatin1Char('|'));
            ReportSection s;
            if (f.size() != 3 || f[0].trimmed().isEmpty() || !readInt(f[1], &s.Height) ||
                !readYesNo(f[2], &s.Visible))
                return fail(QStringLiteral("a section line needs a name, a height and yes or no"));
            s.name = f[0].trimmed();
            // Section names must be unique across the whole report.
            if (r.section(s.name))
                return fail(QStringLiteral("the section %1 is described twice").arg(s.name));
            r.sections.append(s);
            continue;
        }
        if (r.sections.isEmpty())
            return fail(QStringLiteral("a control before any section"));
        // The untrimmed line is split so the caption field keeps its blanks; the other fields are
        // trimmed by their readers. A '|' therefore cannot appear in a caption.
        const QStringList f = lines.at(i).split(QLatin1Char('|'));
        ReportControl c;
        if (f.size() != 13)
            return fail(QStringLiteral("a control line needs 13 fields"));
        c.name = f[0].trimmed();
        // Fields are name, kind, left, top, width, height, visible, caption, align, fill, font,
        // data field and data member.
        if (c.name.isEmpty() || !readKind(f[1], &c.kind) || !readInt(f[2], &c.Left) ||
            !readInt(f[3], &c.Top) || !readInt(f[4], &c.Width) || !readInt(f[5], &c.Height) ||
            !readYesNo(f[6], &c.Visible) || !readAlign(f[8], &c.alignment) ||
            !readFill(f[9], &c.fill) || !readFont(f[10], &c.font))
            return fail(QStringLiteral("the control %1 does not read").arg(c.name));
        c.Caption = f[7];
        c.DataField = f[11].trimmed();
        c.DataMember = f[12].trimmed();
        ReportSection &s = r.sections.last();
        // Control names must be unique only within their own section; two sections may each hold a
        // control of the same name.
        if (s.control(c.name))
            return fail(QStringLiteral("the control %1 is described twice").arg(c.name));
        s.controls.append(c);
    }
    // This error has no line number. Section and control lines may come before the report line, as
    // long as one appears somewhere.
    if (!haveReport)
        return load = ReportLoad{Report(), QStringLiteral("the description names no report")};
    return load;
}

} // namespace qdl
