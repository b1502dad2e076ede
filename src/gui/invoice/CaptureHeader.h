#pragma once
// The picture of a page header as the designer shows it: drawn from the designer's own client
// widget (never a copy of the screen, so no other window gets in), in logical pixels whatever
// the screen's scale.
#include <QImage>

class QWidget;

namespace qdl {

class InvoiceHead;

// The rectangle of `client` from `topLeft` (pixels), `size` pixels large, as the widget draws
// it; the parts outside the widget are white.
QImage captureArea(QWidget &client, QPoint topLeft, QSize size);

// The header of `designer`: from the top left corner of its block and logo together, as wide as
// the block and the logo and as high as the higher of the two.
QImage CaptureHeader(InvoiceHead &designer);

} // namespace qdl
