#pragma once
// What a test reads of a printout that went to a PDF file.
#include <QString>

namespace qdltest {

// The text of the PDF file `pdf` as `pdftotext -layout` lays it out; empty when it cannot be read.
QString pdfText(const QString &pdf);

} // namespace qdltest
