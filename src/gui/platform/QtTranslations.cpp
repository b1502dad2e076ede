/*
 * Installs or removes Qt's French translator from the system translations directory. At most one
 * translator is installed at a time, owned by a function-local static.
 */
#include "gui/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qdl {

namespace {
std::unique_ptr<QTranslator> &installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
} // namespace

QString qtFrenchTranslationFile() {
    const QString path = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                             .filePath(QStringLiteral("qtbase_fr.qm"));
    return QFileInfo::exists(path) ? path : QString();
}

bool setQtLanguage(int Id_Lg) {
    std::unique_ptr<QTranslator> &current = installed();
    // Any offset other than 1000 counts as English: the installed translator, if there is one, is
    // removed and deleted.
    if (Id_Lg != 1000) {
        if (current) {
            QCoreApplication::removeTranslator(current.get());
            current.reset();
        }
        return true;
    }
    // Already French: nothing is loaded again.
    if (current)
        return true;
    auto translator = std::make_unique<QTranslator>();
    const QString file = qtFrenchTranslationFile();
    // When the file is missing or fails to load, the new translator is discarded and nothing is
    // installed.
    if (file.isEmpty() || !translator->load(file))
        return false;
    // Qt keeps only a pointer, so the unique_ptr keeps the translator alive until it is removed.
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace qdl
