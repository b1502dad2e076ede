#pragma once
// The text block of the picture header, kept as rich text in the block file (RtfPath) beside the
// header's picture.
#include <QString>
#include <optional>

namespace qdl {

// The text of a block file (the rich text this program writes, or a plain text); nothing for a
// file that cannot be read or a rich-text file of another program.
std::optional<QString> headerBlockText(const QString &path);

// The block's rich text with the spacings, paddings and margins of its tables brought within
// what a page can show, and its fonts within the block's height: past a billion pixels the
// layout of a table never ends, and a long text in letters of thousands of points overflows the
// layout's count of lines, so that a damaged block file would hang the designer. A list whose
// items straddle table cells is cut into one list a cell, so that saving and opening the block
// again gives it back as it was. What lies within stays as it was.
QString boundedHeaderHtml(const QString &html);

} // namespace qdl
