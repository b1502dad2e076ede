// The notes file (Qdl_Notes.txt in the program folder), where the board appends the report of
// each booking it cannot draw as stored, and which the Notes entry opens on the desktop.
//
// Checked for every input: the report's block is added at the end and everything the file held
// before stays as it was, byte for byte.
#include "FuzzHarness.h"

#include "core/board/BookingErrorReport.h"

#include <QDate>

using namespace qdl;

namespace qdlfuzz {

namespace {

QString message() {
    BookingRow row;
    row.Resource = QStringLiteral("101");
    row.Nom = QStringLiteral("Durand");
    row.Date_deb = QDate(2026, 12, 11);
    row.Date_fin = QDate(2026, 12, 9);
    return bookingErrorMessage(row, BookingErrorKind::EndNotAfterStart,
                               QStringLiteral("18/12/2026"), 0, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QList<QByteArray> seeds() {
    const QByteArray block =
        notesBlock(message(), QDate(2026, 12, 11), QStringLiteral("dd/MM/yyyy"));
    return {QByteArray(), block, block + block, "Notes of the reception\r\nCall the plumber\r\n",
            QByteArray("\xef\xbb\xbfT\xc3\xa9l\xc3\xa9phone\r\n") + block};
}

QList<QByteArray> dictionary() {
    return {"\r\n", "-------------------------------", "\xef\xbb\xbf", QByteArray(1, '\0')};
}

void runOne(const QByteArray &input) {
    const QString path = notesFilePath();
    writeFile(path, input);
    const QByteArray block =
        notesBlock(message(), QDate(2026, 12, 11), QStringLiteral("dd/MM/yyyy"));
    FUZZ_CHECK(appendToFile(path, block), QStringLiteral("the report could not be added"));
    FUZZ_CHECK(readFile(path) == input + block,
               QStringLiteral("the notes file is not what it held followed by the report"));
}

} // namespace qdlfuzz
