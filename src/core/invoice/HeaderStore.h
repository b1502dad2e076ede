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

// What the designer and the invoice editor read of `Header`. A refused read (`status`) read
// nothing: its layout is the default row's and stands for nothing the plan holds.
struct [[nodiscard]] HeaderRead {
    DbStatus status;       // whether the row was read (and the default row stored, where asked)
    bool storing = false;  // `status` is the refusal of storing the default row, after the read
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

// The messages of the header's own refusals (the status's messageId, in the station's language
// through reasonText).
namespace HeaderMessage {
constexpr int NoRow = 878;      // the plan holds no heading row (or it was not read)
constexpr int RowChanged = 879; // another station changed or removed the row meanwhile
constexpr int NoPicture = 881;  // the captured picture is empty
constexpr int NotWritten = 882; // a file of the heading could not be written: | the reason
constexpr int DefaultRow = 883; // the first layout could not be stored in the plan: | the reason
} // namespace HeaderMessage

// Saves the header: both files written beside their targets, the row `read.rowid` updated with
// `layout` only when it still holds the values read, and the files renamed into place, all in one
// transaction that holds the plan alone from its start, so that its commit waits for no station
// once the files are in place (a station reading the plan makes it refuse before anything is
// written). A read that was refused, a logo path longer than 150 characters, and a picture larger
// than StoredValues allows (its message), are refused before anything is written. On failure the
// plan and both files are as they were (a commit refused by the disk puts the former files back)
// and the status says why, in the program's words where it is the header's own reason
// (HeaderMessage); a former file that could not be put back is said in its place
// (FileNotPutBack, with the file's name and the reason). On success `read` is the row as it is now
// stored, for the next save.
[[nodiscard]] DbStatus saveHeader(const ConnectionPtr &connection, HeaderRead &read,
                                  const HeaderLayout &layout, const HeaderFiles &files);

} // namespace qdl
