#pragma once
// A drawing surface that keeps what is drawn on it: its owner clears it, fills and outlines
// rectangles and prints texts in twips (15 to a pixel), and the surface shows the picture until
// it is drawn again. A press of a mouse button on it is reported in twips.
#include <QImage>
#include <QWidget>

namespace qdl {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The size of the surface in twips; the picture is cleared.
    void setSizeTwips(int width, int height);
    int widthTwips() const { return widthTwips_; }
    int heightTwips() const { return heightTwips_; }

    // The background colour (a Windows colour value, 0x00BBGGRR) that clearing paints.
    void setBackColor(int color);
    int backColor() const { return backColor_; }

    void Cls();
    void fillRect(int x, int y, int width, int height, int color);
    void outlineRect(int x, int y, int width, int height, int color);
    // The size of a text in whole twips in the surface's font.
    int textWidth(const QString &text, bool bold) const;
    int textHeight(const QString &text, bool bold) const;
    // Prints a text with its top-left corner at (x, y).
    void printText(int x, int y, const QString &text, int color, bool bold);

    const QImage &picture() const { return picture_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // A button went down at (x, y) twips.
    void mouseDown(Qt::MouseButton button, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFont fontOf(bool bold) const;

    QImage picture_;
    int widthTwips_ = 0;
    int heightTwips_ = 0;
    int backColor_ = 0xFFFFFF;
};

// A Windows colour value (0x00BBGGRR) as a colour.
QColor windowsColor(int value);

} // namespace qdl
