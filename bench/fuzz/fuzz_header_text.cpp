// The invoice page header's block text (QuendalimbarHead.rtf in the program folder), read when
// the header designer opens and shown as rich text, which the designer renders into the header's
// picture.
//
// Checked for every input: the reader gives the text or refuses the rich text of another program
// (the block then stays empty); the text lays out and renders within the header's size, and
// written again as the designer saves it, reads back.
#include "FuzzHarness.h"

#include "core/invoice/HeaderBlock.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

using namespace qdl;

namespace qdlfuzz {

namespace {

QByteArray saved(const QString &html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toHtml().toUtf8();
}

} // namespace

QList<QByteArray> seeds() {
    return {saved(QStringLiteral("<p align=\"center\"><b>H\u00f4tel du Lac</b></p>"
                                 "<p align=\"center\">12 rue du Port<br/>74000 Annecy</p>"
                                 "<p align=\"center\"><span style=\"font-size:9pt;\">T\u00e9l. "
                                 "04 50 00 00 00</span></p>")),
            saved(QStringLiteral("<table border=\"1\"><tr><td>Hotel</td><td><i>Lake</i></td></tr>"
                                 "</table><ul><li>one</li><li>two</li></ul>")),
            QByteArray("Hotel du Lac\n12 rue du Port\n"),
            QByteArray("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}\\f0\\fs24 Hotel\\par}")};
}

QList<QByteArray> dictionary() {
    return {"<p>",
            "</p>",
            "<b>",
            "<table>",
            "<tr>",
            "<td>",
            "</td>",
            "<br/>",
            "<img src=\"",
            "\" />",
            "<span style=\"font-size:",
            "pt;\">",
            "<ul><li>",
            "&nbsp;",
            "&#",
            "{\\rtf",
            "<!--",
            "<style>",
            "</style>",
            "width=\"",
            "colspan=\"",
            "font-size:1000pt;"};
}

void runOne(const QByteArray &input) {
    const QString path = fileIn(QStringLiteral("QuendalimbarHead.rtf"));
    writeFile(path, input);
    const std::optional<QString> text = headerBlockText(path);
    if (!text) {
        // The designer opens with its block empty and keeps the file until a save.
        note(QStringLiteral("rich text of another program: block left empty"));
        return;
    }
    // As the designer shows it.
    QTextDocument doc;
    doc.setHtml(boundedHeaderHtml(*text));
    // The block of the header designer: 8000 x 2000 twips, 15 twips a pixel.
    doc.setTextWidth(533);
    QImage block(533, 133, QImage::Format_RGB32);
    block.fill(Qt::white);
    {
        QPainter painter(&block);
        doc.drawContents(&painter, QRectF(0, 0, 533, 133));
    }
    QTextDocument again;
    again.setHtml(QString::fromUtf8(doc.toHtml().toUtf8()));
    FUZZ_CHECK(again.toPlainText().size() <= doc.toPlainText().size() + 1,
               QStringLiteral("the saved block grew on reading"));
}

} // namespace qdlfuzz
