#pragma once
// The text of a printed PDF file as `pdftotext -layout` reads it (columns kept).
#include <QProcess>
#include <QString>

namespace qdltest {

inline QString pdfLayoutText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace qdltest
