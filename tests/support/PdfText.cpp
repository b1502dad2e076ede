/*
 * Runs the pdftotext tool and parses what it prints: plain text with -layout, or the -bbox HTML
 * scanned with one regular expression for page and word elements.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace qdltest {

namespace {

QByteArray pdftotext(const QStringList &arguments) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    // A run past 60 s, a failed start or a nonzero exit code all give empty bytes, which callers
    // see as an unreadable file.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

} // namespace

QString pdfText(const QString &pdf) {
    return QString::fromUtf8(pdftotext({QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

QList<PdfWord> pdfWords(const QString &pdf) {
    const QString html =
        QString::fromUtf8(pdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
        R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    // Starts at -1 so the first page element makes it 0; a word met before any page would keep -1
    // and an empty size.
    int page = -1;
    QSizeF size;
    for (const QRegularExpressionMatch &m : item.globalMatch(html)) {
        // Only the page branch of the alternation fills group 1, which tells the two kinds of
        // match apart.
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        PdfWord w;
        w.page = page;
        w.pageSize = size;
        w.box = QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                       QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        // The word's text is HTML-escaped in the output, so entities such as &amp; are turned back
        // into characters.
        w.text = QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText();
        words << w;
    }
    return words;
}

} // namespace qdltest
