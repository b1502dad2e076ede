/*
 * Converts between Unicode text and Windows-1252 bytes, and writes lists of lines as whole files.
 * Only the bytes 0x80 to 0x9F go through a table; every other byte maps to the code point of the
 * same value. Both writers first build the complete byte buffer, with the old content first when
 * appending. They then open a QSaveFile and pass the buffer to commitWhole, so the target is only
 * ever replaced by a finished file. The count of replaced characters is set before the file is
 * opened, so it is reported even when the write then fails.
 */
#include "core/platform/AnsiText.h"

#include "core/platform/WorkFile.h"

#include <QFile>
#include <QSaveFile>

namespace qdl {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t HighBlock[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of `c` in Windows-1252; 0 with `ok` false when the code page has none.
char byteOf(char32_t c, bool &ok) {
    ok = true;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // Only characters outside both direct ranges reach this search. A control character such as
    // U+0081 matches no entry and falls through to '?' with `ok` false.
    for (int i = 0; i < 32; ++i)
        if (HighBlock[i] != 0 && HighBlock[i] == c)
            return char(0x80 + i);
    ok = false;
    return '?';
}

} // namespace

QString fromWindows1252(const QByteArray &bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // A zero entry falls back to the byte's own value, so such a byte reads as a control
        // character, and writing it back gives '?'.
        const char16_t high = u >= 0x80 && u < 0xA0 ? HighBlock[u - 0x80] : char16_t(0);
        text.append(QChar(high != 0 ? high : char16_t(u)));
    }
    return text;
}

QByteArray toWindows1252(const QString &text, int *replaced) {
    QByteArray out;
    // The reserve is an upper bound, since each code point becomes exactly one byte.
    out.reserve(text.size());
    int missing = 0;
    // toUcs4 joins each surrogate pair into one char32_t, which is how an emoji becomes a single
    // '?'.
    for (const char32_t c : text.toUcs4()) {
        bool ok = true;
        out.append(byteOf(c, ok));
        if (!ok)
            ++missing;
    }
    if (replaced)
        *replaced = missing;
    return out;
}

namespace {

// `bytes` followed by `lines` as the whole file `path`.
bool writeWhole(const QString &path, QByteArray bytes, const QStringList &lines, QString *error,
                int *replaced) {
    int missing = 0;
    for (const QString &line : lines) {
        int n = 0;
        bytes += toWindows1252(line, &n);
        // Every line ends with CR LF, the last one included. An empty list adds nothing, so
        // writeAnsiLines then makes an empty file.
        bytes += "\r\n";
        missing += n;
    }
    if (replaced)
        *replaced = missing;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The temporary file goes with `file` when it fails; the target is untouched.
    return commitWhole(file, bytes, error);
}

} // namespace

bool writeAnsiLines(const QString &path, const QStringList &lines, QString *error, int *replaced) {
    return writeWhole(path, QByteArray(), lines, error, replaced);
}

bool appendAnsiLines(const QString &path, const QStringList &lines, QString *error, int *replaced) {
    QByteArray old;
    QFile existing(path);
    // A missing file starts from empty content. A file that exists but cannot be opened ends the
    // call before anything is written.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error = existing.errorString();
            return false;
        }
        // The old bytes are copied as they are, not decoded, so their encoding and line ends are
        // kept.
        old = existing.readAll();
        existing.close();
    }
    return writeWhole(path, old, lines, error, replaced);
}

} // namespace qdl
