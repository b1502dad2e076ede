// Writes the example plan that ships in the program folder: make_example <path>.
#include "core/plandb/ExamplePlan.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example <plan path>\n");
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
    const QString work = target + QStringLiteral(".new");
    QFile::remove(work);
    const qdl::DbStatus st = qdl::makeExamplePlan(work);
    if (!st) {
        std::fprintf(stderr, "make_example: %s\n", qPrintable(st.message));
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(work, target)) {
        std::fprintf(stderr, "make_example: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
