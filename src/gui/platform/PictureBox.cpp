/*
 * A fixed-size drawing surface measured in twips. Each drawing call paints into an off-screen
 * image, converting twips to pixels at fifteen twips per pixel, and asks for a repaint.
 * paintEvent() only copies that image onto the widget. Colours are integers with red in the low
 * byte. setSizeTwips() makes the image for the device pixel ratio and clears it with the back
 * colour, and mouse presses are reported back in twips.
 */
#include "gui/platform/PictureBox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qdl {

namespace {
constexpr double TwipsPerPixel = 15.0;

double px(int twips) {
    return twips / TwipsPerPixel;
}
} // namespace

QColor windowsColor(int value) {
    // Red comes from bits 0–7, green from 8–15 and blue from 16–23; for example, 0x102030 gives
    // red 0x30, green 0x20 and blue 0x10.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setSizeTwips(int width, int height) {
    widthTwips_ = width;
    heightTwips_ = height;
    const QSize size(qRound(px(width)), qRound(px(height)));
    setFixedSize(size);
    const qreal ratio = devicePixelRatioF();
    // The image holds device pixels while painters draw in logical ones; at ratio 2, a box of 100
    // by 50 gets an image of 200 by 100.
    picture_ = QImage(size * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    Cls();
}

void PictureBox::setBackColor(int color) {
    // Takes effect only at the next Cls(); what is already drawn stays as it is.
    backColor_ = color;
}

void PictureBox::Cls() {
    picture_.fill(windowsColor(backColor_));
    update();
}

void PictureBox::fillRect(int x, int y, int width, int height, int color) {
    QPainter p(&picture_);
    p.fillRect(QRectF(px(x), px(y), px(width), px(height)), windowsColor(color));
    update();
}

void PictureBox::outlineRect(int x, int y, int width, int height, int color) {
    QPainter p(&picture_);
    QPen pen(windowsColor(color));
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline lies on the rectangle's own pixels, inside its right and bottom edges.
    p.drawRect(QRectF(px(x), px(y), px(width) - 1, px(height) - 1));
    update();
}

QFont PictureBox::fontOf(bool bold) const {
    QFont f = font();
    f.setBold(bold);
    return f;
}

int PictureBox::textWidth(const QString &text, bool bold) const {
    // Rounded up, so a text 10.1 pixels wide counts as 152 twips.
    return int(std::ceil(QFontMetricsF(fontOf(bold)).horizontalAdvance(text) * TwipsPerPixel));
}

int PictureBox::textHeight(const QString &text, bool bold) const {
    Q_UNUSED(text);
    return int(std::ceil(QFontMetricsF(fontOf(bold)).height() * TwipsPerPixel));
}

void PictureBox::printText(int x, int y, const QString &text, int color, bool bold) {
    QPainter p(&picture_);
    p.setFont(fontOf(bold));
    p.setPen(windowsColor(color));
    const QFontMetricsF metrics(p.font());
    p.drawText(QPointF(px(x), px(y) + metrics.ascent()), text);
    update();
}

QSize PictureBox::sizeHint() const {
    return QSize(qRound(px(widthTwips_)), qRound(px(heightTwips_)));
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(QPointF(0, 0), picture_);
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    const QPointF at = event->position();
    // The position goes back to twips; a press at pixel 4 reports 60.
    Q_EMIT mouseDown(event->button(), at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
    event->accept();
}

} // namespace qdl
