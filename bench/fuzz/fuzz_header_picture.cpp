// The invoice page header's picture (QuendalimbarHead.bmp in the program folder, or the logo
// the designer names), read when an invoice is printed with the picture header and when the
// designer opens, then drawn at the header's size.
//
// Checked for every input: a file that is no picture prints as no picture; a picture is drawn
// into the page's header area at its stored size, whatever size it says it has.
#include "FuzzHarness.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace qdlfuzz {

namespace {

QByteArray written(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage header() {
    QImage image(180, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawRect(2, 2, 40, 40);
    painter.drawText(QRect(48, 4, 128, 40), Qt::AlignCenter, QStringLiteral("Hotel du Lac"));
    return image;
}

} // namespace

QList<QByteArray> seeds() {
    const QImage picture = header();
    return {written(picture, "BMP"),
            written(picture.convertToFormat(QImage::Format_Indexed8), "BMP"),
            written(picture.convertToFormat(QImage::Format_Mono), "BMP"),
            written(picture.convertToFormat(QImage::Format_ARGB32), "BMP"),
            written(picture.scaled(16, 8), "PNG")};
}

QList<QByteArray> dictionary() {
    return {"BM",
            QByteArray("\x28\0\0\0", 4),
            QByteArray("\x7c\0\0\0", 4),
            QByteArray("\xff\xff\xff\x7f", 4),
            QByteArray("\x01\0\x18\0", 4),
            QByteArray("\x01\0\x08\0", 4),
            QByteArray("\x03\0\0\0", 4),
            "\x89PNG\r\n\x1a\n"};
}

void runOne(const QByteArray &input) {
    const QString path = fileIn(QStringLiteral("QuendalimbarHead.bmp"));
    writeFile(path, input);
    QImage picture;
    picture.load(path);
    if (picture.isNull()) {
        refusal(QStringLiteral("no picture, printed without it"),
                QStringLiteral("the invoice prints without the header picture"));
        return;
    }
    // Drawn at the stored size of the header (its twips at 1440 a page inch, here 96 dots).
    QImage page(600, 160, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(QRect(6, 6, 540, 144), picture);
}

} // namespace qdlfuzz
