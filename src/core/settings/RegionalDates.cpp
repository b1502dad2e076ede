#include "core/settings/RegionalDates.h"

#include "core/settings/IniDates.h"

#include <QLocale>
#include <QStringList>

namespace qdl {

namespace {

enum class Part { Day, Month, Year };

// The order in which `format` gives the day, the month and the year; empty when it lacks one of
// them. Quoted text and day names ("ddd") are no part.
QList<Part> partOrder(const QString &format) {
    QList<Part> order;
    const auto note = [&](Part p) {
        if (!order.contains(p))
            order << p;
    };
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (!quoted) {
            if (c == QLatin1Char('d') && run <= 2)
                note(Part::Day);
            else if (c == QLatin1Char('M'))
                note(Part::Month);
            else if (c == QLatin1Char('y'))
                note(Part::Year);
        }
        i += run;
    }
    return order.size() == 3 ? order : QList<Part>();
}

// The characters that may stand between the parts: the usual date separators and those of
// `format` outside its pattern letters.
QString separatorsOf(const QString &format) {
    QString seps = QStringLiteral("/.-");
    for (const QChar c : format)
        if (!c.isLetterOrNumber() && !c.isSpace() && c != QLatin1Char('\'') && !seps.contains(c))
            seps += c;
    return seps;
}

// The month named by `name` (English names, full or short, as the program writes them); 0 when
// it names none.
int monthNamed(const QString &name) {
    const QLocale c = QLocale::c();
    for (int m = 1; m <= 12; ++m)
        if (name.compare(c.monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
            name.compare(c.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

// The blanks that may stand around a separator or in its place (those of the C locale).
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The letter that starts at `i` of `text` (a pair of surrogates counts as one character): its
// length in `text`, 0 when none starts there.
qsizetype letterAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::isLetter(QChar::surrogateToUcs4(c, text[i + 1])) ? 2 : 0;
    return c.isLetter() ? 1 : 0;
}

// The end of the field that starts at `i`: a run of digits or a run of letters; `i` when none
// starts there.
qsizetype fieldEnd(QStringView text, qsizetype i) {
    if (i < text.size() && isAsciiDigit(text[i])) {
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        return i;
    }
    for (qsizetype step; i < text.size() && (step = letterAt(text, i)) > 0;)
        i += step;
    return i;
}

// The parts of `text`: two or three fields of digits or letters with separators between them
// (one of `seps`, blanks around it, or blanks alone) and at most one separator after them.
// Read in one pass, character by character: dates are read for every line an invoice stores.
QStringList fieldsOf(QStringView text, QStringView seps) {
    QStringList fields;
    qsizetype i = 0;
    for (;;) {
        const qsizetype end = fieldEnd(text, i);
        if (end == i)
            return {};
        fields << text.mid(i, end - i).toString();
        i = end;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i < text.size() && seps.contains(text[i]))
            ++i;
        const qsizetype afterSeparator = i;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            return fields.size() >= 2 && afterSeparator == i ? fields : QStringList();
        if (i == end || fields.size() == 3)
            return {};
    }
}

int dayOrMonthNumber(const QString &field) {
    if (field.size() > 2 || !field.front().isDigit())
        return 0;
    return field.toInt();
}

QDate readParts(const QStringList &fields, const QList<Part> &order, QDate today) {
    QList<Part> parts = order;
    if (fields.size() == 2)
        parts.removeOne(Part::Year);
    int day = 0, month = 0, year = today.year();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &f = fields.at(i);
        switch (parts.at(i)) {
        case Part::Day:
            day = dayOrMonthNumber(f);
            break;
        case Part::Month:
            month = f.front().isDigit() ? dayOrMonthNumber(f) : monthNamed(f);
            break;
        case Part::Year:
            if (!f.front().isDigit() || (f.size() != 2 && f.size() != 4))
                return QDate();
            year = f.size() == 2 ? fullYear(f.toInt(), today) : f.toInt();
            break;
        }
    }
    return QDate(year, month, day); // null when that day is not in that month of that year
}

} // namespace

QDate readRegionalDate(const QString &text, const QString &shortDateFormat, QDate today) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    const QList<Part> order = partOrder(shortDateFormat);
    if (!order.isEmpty()) {
        const QStringList fields = fieldsOf(t, separatorsOf(shortDateFormat));
        if (!fields.isEmpty()) {
            const QDate d = readParts(fields, order, today);
            if (d.year() >= 100)
                return d;
        }
    }
    // A form of the format's own beyond the parts above, its year in four digits.
    QString four = shortDateFormat;
    if (!four.contains(QLatin1String("yyyy")))
        four.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const QDate d = QDate::fromString(t, four);
    return d.year() >= 100 ? d : QDate();
}

} // namespace qdl
