/*
 * Renders a designer's page header into an image. `CaptureHeader` finds the corner and size, in
 * twips, of the block and the logo together. It sets the Head editor's caret width to 0, converts
 * the area to pixels, and has `captureArea` render that part of the client widget onto white. It
 * then puts the caret width back.
 */
#include "gui/invoice/CaptureHeader.h"

#include "gui/invoice/InvoiceHead.h"

#include <QPainter>
#include <QTextEdit>
#include <QWidget>

namespace qdl {

QImage captureArea(QWidget &client, QPoint topLeft, QSize size) {
    // At least 1 by 1, so an empty size still gives an image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The region's top left corner is drawn at the image's origin.
    client.render(&painter, QPoint(), QRegion(QRect(topLeft, size)),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QImage CaptureHeader(InvoiceHead &designer) {
    const QRect block = designer.headTwips();
    const QRect logo = designer.logoTwips();
    // The widths are added rather than joined: a block 6000 twips wide with a logo 1500 wide gives
    // 7500.
    const int width = block.width() + logo.width();
    const int height = std::max(block.height(), logo.height());
    // The caret is no part of the header.
    const int caret = designer.Head->cursorWidth();
    designer.Head->setCursorWidth(0);
    QPoint corner = block.topLeft();
    // A logo with no width or no height takes no part in the corner.
    if (logo.width() > 0 && logo.height() > 0)
        corner = QPoint(std::min(block.left(), logo.left()), std::min(block.top(), logo.top()));
    // Twips are divided by `twipsPerPixel`, and the size is rounded to whole pixels.
    const QImage picture = captureArea(*designer.client(), corner / InvoiceHead::twipsPerPixel,
                                       QSize(qRound(width / double(InvoiceHead::twipsPerPixel)),
                                             qRound(height / double(InvoiceHead::twipsPerPixel))));
    designer.Head->setCursorWidth(caret);
    return picture;
}

} // namespace qdl
