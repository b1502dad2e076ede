#pragma once
// What a test reads of a printout that went to a PDF file.
#include <QList>
#include <QRectF>
#include <QString>

namespace qdltest {

// The text of the PDF file `pdf` as `pdftotext -layout` lays it out; empty when it cannot be read.
QString pdfText(const QString &pdf);

// A word of a PDF page where `pdftotext -bbox` finds it, in points from the page's top left.
struct PdfWord {
    int page = 0; // 0 the first
    QSizeF pageSize;
    QRectF box;
    QString text;
};

// The words of the PDF file `pdf` in reading order; empty when it cannot be read.
QList<PdfWord> pdfWords(const QString &pdf);

} // namespace qdltest
