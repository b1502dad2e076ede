// Writes the example plan that ships in the program folder: make_example <path>.
#include "core/plandb/ExamplePlan.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// Exit codes: 0 after the help text or a written plan, 2 for a wrong command line, 1 when building
// or replacing the plan fails.
const char *const Usage = "usage: make_example <plan path>\n"
                          "Writes the example plan to <plan path>, replacing the file there.\n"
                          "  -h, --help  show this text and write nothing\n"
                          "  --          ends the options: a path that starts with - follows\n";

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // One path, after the options; an option the tool does not know writes nothing.
    const char *path = nullptr;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // A lone '-' is not an option and is taken as the path; after '--' every argument is a
        // path.
        if (!optionsEnd && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--") == 0) {
                optionsEnd = true;
                continue;
            }
            if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
                std::fputs(Usage, stdout);
                return 0;
            }
            std::fprintf(stderr, "make_example: unknown option %s\n%s", arg, Usage);
            return 2;
        }
        // A second path is refused as a wrong command line.
        if (path) {
            std::fputs(Usage, stderr);
            return 2;
        }
        path = arg;
    }
    if (!path) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const QString target = QFile::decodeName(path);
    // The plan is built under <path>.new and only then moved onto <path>, so a failed build leaves
    // the file at <path> untouched.
    const QString work = target + QStringLiteral(".new");
    // A leftover .new file from an earlier run is removed first.
    QFile::remove(work);
    const qdl::DbStatus st = qdl::makeExamplePlan(work);
    if (!st) {
        std::fprintf(stderr, "make_example: %s\n", qPrintable(st.message));
        return 1;
    }
    // QFile::rename does not overwrite an existing file, so the old plan is removed first.
    QFile::remove(target);
    if (!QFile::rename(work, target)) {
        std::fprintf(stderr, "make_example: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
