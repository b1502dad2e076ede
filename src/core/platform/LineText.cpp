#include "core/platform/LineText.h"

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

} // namespace qdl
