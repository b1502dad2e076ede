#include "core/platform/LineText.h"

#include <algorithm>

namespace qdl {

namespace {

bool separatesWords(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x2028 ||
           c == 0x2029;
}

// The codes below 32, which a text file's line cannot hold. (The codes 128 to 159 stay: an older
// options file read as Latin-1 holds its Windows letters there.)
bool dropped(QChar c) {
    return c.unicode() < 0x20;
}

} // namespace

QString oneLineText(const QString &text, int *position) {
    if (!holdsLineBreakOrControl(text))
        return text;
    QString out;
    out.reserve(text.size());
    const int at = position ? *position : -1;
    int movedTo = at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == at)
            movedTo = int(out.size());
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            if (i + 1 == at)
                movedTo = int(out.size()) + 1;
            ++i;
            out += QLatin1Char(' ');
        } else if (separatesWords(c.unicode())) {
            out += QLatin1Char(' ');
        } else if (!dropped(c)) {
            out += c;
        }
    }
    if (at >= text.size())
        movedTo = int(out.size());
    if (position)
        *position = movedTo;
    return out;
}

bool holdsLineBreakOrControl(const QString &text) {
    for (const QChar c : text)
        if (separatesWords(c.unicode()) || dropped(c))
            return true;
    return false;
}

QString typedLineText(const QString &before, const QString &typed, int *position) {
    // What was typed or pasted lies between what the text kept of its start and of its end.
    const qsizetype shorter = std::min(before.size(), typed.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == typed.at(start))
        ++start;
    qsizetype end = typed.size();
    while (end > start && typed.size() - end < shorter - start &&
           before.at(before.size() - (typed.size() - end) - 1) == typed.at(end - 1))
        --end;
    QString text = typed;
    for (qsizetype i = start; i < end; ++i)
        if (text.at(i) == QChar(0x85))
            text[i] = QLatin1Char(' ');
    return oneLineText(text, position);
}

} // namespace qdl
