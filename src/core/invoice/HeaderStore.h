#pragma once
// The picture header as the designer keeps it: the layout in the plan's one-row table `Header`
// (positions and sizes in twips from the designer's client area), the block's rich text in the
// file RtfPath and the header's picture in the bitmap LogoPath.
#include "core/platform/db/Connection.h"

#include <QImage>
#include <QVariantList>

namespace qdl {

struct HeaderLayout {
    int IdTop = 200;
    int IdLeft = 200;
    int IdHeight = 2000;
    int IdWidth = 8000;
    QString LgPath; // empty: no logo
    int LgTop = 0;
    int LgLeft = 0;
    int LgHeight = 0;
    int LgWidth = 0;
};

constexpr int logoPathLength = 150; // the length of the column LgPath

struct HeaderRead {
    DbStatus status;
    qint64 rowid = -1;     // the row read, -1 when there is none
    bool inserted = false; // the default row was stored now
    HeaderLayout layout;   // a Null or missing block value reads as the default row's
    QVariantList stored;   // the row's values as read, to write it back only if unchanged
};

// The first row of `Header`. When the table is empty and `insertWhenEmpty` (a station that
// writes the plan), the default row is stored first; otherwise the layout is the default row's
// and nothing is written.
HeaderRead readHeaderRow(const ConnectionPtr &connection, bool insertWhenEmpty);

struct HeaderFiles {
    QString rtfPath;
    QByteArray rtf; // the block's rich text
    QString logoPath;
    QImage picture; // the captured header
};

// Saves the header: both files written beside their targets, the row `read.rowid` updated with
// `layout` only when it still holds the values read, and the files renamed into place, all in one
// transaction. A logo path longer than 150 characters is refused before anything is written. On
// failure the plan and both files are as they were and the status says why (RowChanged when
// another station changed or removed the row).
[[nodiscard]] DbStatus saveHeader(const ConnectionPtr &connection, const HeaderRead &read,
                                  const HeaderLayout &layout, const HeaderFiles &files);

} // namespace qdl
