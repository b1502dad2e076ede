#pragma once
// The base of the options-file tests: a fresh temporary program folder for each test function
// and the path of the options file in it.
#include "Fixtures.h"

#include <QObject>
#include <memory>

namespace qdltest {

class IniFolderTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TempProgramFolder> folder;
    QString ini;

private Q_SLOTS:
    void init() {
        folder = std::make_unique<TempProgramFolder>();
        ini = folder->file(QStringLiteral("Quendalimbar.ini"));
    }
    void cleanup() { folder.reset(); }
};

} // namespace qdltest
