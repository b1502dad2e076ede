#pragma once
// The base of the options-file tests: a fresh station for each test function, with its
// temporary program folder and the path of the options file in it.
#include "StationFixture.h"

#include <QObject>
#include <memory>

namespace qdltest {

class IniFolderTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<StationFixture> station;
    TempProgramFolder *folder = nullptr;
    QString ini;

private Q_SLOTS:
    void init() {
        station = std::make_unique<StationFixture>();
        folder = &station->folder;
        ini = folder->file(QStringLiteral("Quendalimbar.ini"));
    }
    void cleanup() {
        folder = nullptr;
        station.reset();
    }
};

} // namespace qdltest
