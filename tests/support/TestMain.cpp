#include "TestMain.h"
#include "Fixtures.h"

#include "gui/platform/ButtonKeys.h"
#include "gui/platform/GridKeys.h"
#include "gui/platform/ScreenFit.h"

#include <QApplication>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace qdltest {

namespace {

std::vector<std::pair<const char *, Factory>> &registry() {
    static std::vector<std::pair<const char *, Factory>> tests;
    return tests;
}

// The Qt Test options that take a value.
bool takesValue(const QByteArray &option) {
    static const QList<QByteArray> withValue = {
        "-o",          "-maxwarnings", "-eventdelay",   "-keydelay",
        "-mousedelay", "-seed",        "-minimumvalue", "-minimumtotal",
        "-iterations", "-median",      "-perfcounter",  "-repeat"};
    return withValue.contains(option);
}

// Whether `object` has a test function named `function` (a data tag after ':' left aside).
bool hasFunction(const QObject &object, const QByteArray &function) {
    const QByteArray name = function.split(':').first();
    const QMetaObject *meta = object.metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
        if (meta->method(i).name() == name)
            return true;
    return false;
}

struct Selection {
    QList<QByteArray> options;                      // Qt Test options with their values, in order
    QList<QByteArray> classes;                      // classes named on the command line
    QList<QByteArray> functions;                    // functions named without a class
    QList<QPair<QByteArray, QByteArray>> qualified; // Class::function
    bool listClasses = false;
};

bool isClass(const QByteArray &name) {
    for (const auto &entry : registry())
        if (name == entry.first)
            return true;
    return false;
}

Selection parse(int argc, char *argv[]) {
    Selection s;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-classes") {
            s.listClasses = true;
        } else if (a.startsWith('-')) {
            s.options << a;
            if (takesValue(a) && i + 1 < argc)
                s.options << QByteArray(argv[++i]);
        } else if (const qsizetype colons = a.indexOf("::"); colons > 0) {
            s.qualified.append({a.left(colons), a.mid(colons + 2)});
        } else if (isClass(a)) {
            s.classes << a;
        } else {
            s.functions << a;
        }
    }
    return s;
}

// The command line for one class: the options, then the functions that belong to it; nothing
// when the class is not to run.
std::optional<QList<QByteArray>> commandLineFor(const Selection &s, const QByteArray &name,
                                                const QObject &test) {
    const bool named = s.classes.contains(name);
    QList<QByteArray> functions;
    for (const auto &[className, function] : s.qualified)
        if (className == name)
            functions << function;
    for (const QByteArray &function : s.functions)
        if (named || hasFunction(test, function))
            functions << function;
    const bool anySelection =
        !s.classes.isEmpty() || !s.qualified.isEmpty() || !s.functions.isEmpty();
    if (anySelection && !named && functions.isEmpty())
        return std::nullopt;
    return s.options + functions;
}

} // namespace

int registerTest(const char *name, Factory factory) {
    registry().emplace_back(name, std::move(factory));
    return int(registry().size());
}

} // namespace qdltest

int main(int argc, char *argv[]) {
    // Windows are tried on a screen of 1024x768, where they open, and on one of 800x600, the
    // smallest the program is made for, apart from it, where a test puts them.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" QDL_SOURCE_DIR "/tests/support/screen.json");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendalimbar"));
    // What the program keeps in the user's cache folder (the publication locks) goes to a folder
    // of the run, never into the home folder of the user who runs the tests.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    qdl::installScreenFit();
    qdl::installGridKeys();
    qdl::installButtonKeys();
    const qdltest::Selection selection = qdltest::parse(argc, argv);
    if (selection.listClasses) {
        for (const auto &entry : qdltest::registry())
            std::printf("%s\n", entry.first);
        return 0;
    }
    int failures = 0;
    int ran = 0;
    for (auto &[name, factory] : qdltest::registry()) {
        qdltest::resetSeams();
        std::unique_ptr<QObject> test = factory();
        const auto arguments = qdltest::commandLineFor(selection, name, *test);
        if (!arguments)
            continue;
        ++ran;
        std::vector<char *> args{argv[0]};
        for (const QByteArray &a : *arguments)
            args.push_back(const_cast<char *>(a.constData()));
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
        test.reset();
        // Every stand-in a test put in force is gone with it.
        const QStringList left = qdltest::seamsInForce();
        if (!left.isEmpty()) {
            std::fprintf(stderr, "FAIL: %s left stand-ins in force: %s\n", name,
                         qPrintable(left.join(QStringLiteral(", "))));
            ++failures;
        }
    }
    qdltest::resetSeams();
    if (ran == 0) {
        std::fprintf(stderr, "No test class or function of this executable matches.\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
