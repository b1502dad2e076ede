/*
 * Reports a booking row that the board draws differently from how it is stored.
 * bookingErrorMessage builds the lines from resource texts, bookingErrorBoxText adds the closing
 * note for the box, and notesBlock wraps the message between dated separator lines.
 * Report_Booking_Error runs these in order: first the critical box, then the append to the notes
 * file in the program folder. The caller's notesFailureSaid flag makes sure a notes file that
 * cannot be written is announced only once.
 */
#include "core/board/BookingErrorReport.h"

#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qdl {

// First reduces CR LF pairs to LF, so that the second pass does not turn them into CR CR LF.
static QString withCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString bookingErrorMessage(const BookingRow &row, BookingErrorKind kind,
                            const QString &replacement, int Id_Lg, const QString &dateFormat) {
    const QString crlf = QStringLiteral("\r\n");
    // Each resource text id here is the base id shifted by Id_Lg.
    QString m = withCrLf(Res_Text(702 + Id_Lg));
    m +=
        QStringLiteral(" - ") + Res_Text(334 + Id_Lg) + QStringLiteral(" : ") + row.Resource + crlf;
    m += QStringLiteral(" - ") + Res_Text(296 + Id_Lg) + QStringLiteral(" : ") +
         row.Date_deb.toString(dateFormat) + crlf;
    m += QStringLiteral(" - ") + Res_Text(369 + Id_Lg) + QStringLiteral(" : ") +
         row.Date_fin.toString(dateFormat) + crlf;
    m += QStringLiteral(" - ") + Res_Text(276 + Id_Lg) + QStringLiteral(" : ") + row.Nom + crlf;
    // Only the closing text differs between the two kinds, and `replacement` is appended directly
    // after it.
    if (kind == BookingErrorKind::ResourceNotShown)
        m += withCrLf(Res_Text(703 + Id_Lg)) + replacement;
    else
        m += withCrLf(Res_Text(704 + Id_Lg)) + replacement;
    return m;
}

QString bookingErrorBoxText(const QString &message, int Id_Lg) {
    return message + withCrLf(Res_Text(705 + Id_Lg));
}

QByteArray notesBlock(const QString &message, const QDate &today, const QString &dateFormat) {
    const QString dashes(31, QLatin1Char('-'));
    QString block = QStringLiteral("\r\n") + today.toString(dateFormat) + QLatin1Char(' ') +
                    dashes + QStringLiteral("\r\n") + message + QStringLiteral("\r\n") +
                    QLatin1Char('\r') + dashes + QStringLiteral("\r\n");
    // The block is written to the file as UTF-8 bytes.
    return block.toUtf8();
}

QString notesFilePath() {
    return joinPath(programFolder(), QStringLiteral("Qdl_Notes.txt"));
}

FileReason makeNotesFile(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir())
        return FileReason::of(FileReason::Folder, path);
    // A file already there counts as success and is not touched.
    if (info.exists())
        return {};
    // Made empty, never over a file that came in the meantime.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0660);
    // The descriptor is closed at once, because only the creation of the file matters.
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int code = errno;
    // Permission and read-only file system errors are reported as read-only against the containing
    // folder, not against the file.
    if (code == EACCES || code == EPERM || code == EROFS)
        return FileReason::of(FileReason::ReadOnly, info.absolutePath());
    // Any other errno is passed on together with the file path.
    return FileReason::bySystemAt(path, code);
}

bool appendToFile(const QString &path, const QByteArray &block) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A short write gives false, but the flush is still tried. A failed flush also gives false.
    const bool written = f.write(block) == block.size();
    return f.flush() && written;
}

void Report_Booking_Error(const BookingRow &row, BookingErrorKind kind, const QString &replacement,
                          int Id_Lg, bool &notesFailureSaid) {
    // The same short date format is used in the box and in the notes block.
    const QString fmt = SystemInfo::current().regional().shortDateFormat;
    const QString message = bookingErrorMessage(row, kind, replacement, Id_Lg, fmt);
    msgText(bookingErrorBoxText(message, Id_Lg), MsgIcon::Critical);
    // The box is shown before the append, so the report is seen even when the notes file fails.
    // The flag is set before the second box, so later failures stay silent.
    if (!appendToFile(notesFilePath(), notesBlock(message, qdl::today(), fmt)) &&
        !notesFailureSaid) {
        notesFailureSaid = true;
        msgBox(880, Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, notesFilePath());
    }
}

} // namespace qdl
