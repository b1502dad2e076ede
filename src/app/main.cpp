// Quendalimbar: the planning board of a small business that rents out rooms by the day.
#include "core/platform/ProcessStart.h"
#include "gui/shell/Program.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    qdl::startProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendalimbar"));
    return qdl::runProgram(app);
}
