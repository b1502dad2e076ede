/*
 * Loads the compiled-in strings.txt once, on first use, into a hash from id to text, and answers
 * every lookup from that hash. A missing file, a line without a numeric id or a repeated id ends
 * the program at once.
 */
#include "core/strings/ResText.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <algorithm>

// The table is a resource of the core library, which is static: register it before use.
static void initStringResource() {
    Q_INIT_RESOURCE(strings);
}

namespace qdl {

namespace {

QHash<int, QString> loadTable() {
    initStringResource();
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/strings/strings.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The string table is missing from the program");
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int last = -1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // A blank line is skipped, but one that starts with a tab is a continuation and adds an
        // empty line to the text above.
        if (line.startsWith(QLatin1Char('#')) ||
            (line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('\t'))))
            continue;
        if (line.startsWith(QLatin1Char('\t'))) {
            // A continuation before any entry is dropped.
            if (last >= 0)
                table[last] += QLatin1Char('\n') + line.mid(1);
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // With no tab, left(-1) is the whole line, which may still read as a number, so both tests
        // are needed.
        if (tab < 0 || !ok)
            qFatal("Bad line in the string table: %s", qPrintable(line));
        if (table.contains(id))
            qFatal("Id %d appears twice in the string table", id);
        table.insert(id, line.mid(tab + 1));
        last = id;
    }
    return table;
}

const QHash<int, QString> &table() {
    // Function-local static: the table is loaded on the first call only.
    static const QHash<int, QString> t = loadTable();
    return t;
}

} // namespace

QString Res_Text(int id) {
    return table().value(id);
}

bool hasResText(int id) {
    return table().contains(id);
}

QList<int> resTextIds() {
    QList<int> ids = table().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString withValue(const QString &text, const QString &value) {
    if (value.isNull())
        return text;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return text;
    return text.left(bar) + value + text.mid(bar + 1);
}

QString withoutMnemonic(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The "&" is skipped and the next character copied as it is, so "&&" gives "&" and "Sa&ve"
        // gives "Save"; a lone "&" at the end is dropped.
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

} // namespace qdl
