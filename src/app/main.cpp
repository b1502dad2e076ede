// Quendalimbar: the planning board of a small business that rents out rooms by the day.
#include "gui/shell/Program.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendalimbar"));
    return qdl::runProgram(app);
}
