/*
 * Sets up the process for the fuzz drivers and gives them their shared services: a Qt application
 * on the offscreen platform, a temporary folder put in force as the program folder, and message
 * boxes that are recorded instead of shown. initialise must run once before any input. In a
 * libFuzzer build it also writes the seeds into that folder and passes them on as -seed_inputs.
 * Each input is stored by setCurrentInput before runOne, so that fault can write it out and abort.
 * refusal and note count by kind in shared maps, and finish, registered with atexit, prints the
 * report and then ends the station and the application.
 */
#include "FuzzHarness.h"

#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/ScopedOverride.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace qdlfuzz {

namespace {

// The boxes the readers show: each one recorded, its default answer given.
class RecordedMessages : public qdl::MessageService {
public:
    // Every box goes through refusal under the kind "message <id>", so an empty text or one still
    // holding '|' is a fault. Returning the default answer lets the reader go on.
    qdl::MsgAnswer show(const qdl::MessageRecord &message) override {
        refusal(QStringLiteral("message %1").arg(message.id), message.text);
        return message.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override {
        // No text is ever typed in, so every prompt gets nullopt.
        return std::nullopt;
    }
};

// A folder in memory when the system has one: the readers write the files they complete, and a
// run writes thousands of them.
QString folderTemplate() {
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
               ? shm + QStringLiteral("/qdl-fuzz-XXXXXX")
               : QDir::tempPath() + QStringLiteral("/qdl-fuzz-XXXXXX");
}

// Qt's own warnings about the damaged files it is given (a colour it does not know, a picture
// chunk) are expected by the thousand; a fatal message still ends the run.
void quietWarnings(QtMsgType type, const QMessageLogContext &, const QString &text) {
    // Every message that is not fatal is dropped, warnings and debug output alike. A fatal one is
    // printed and aborts, which the run treats as a crash.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

// Members are destroyed in reverse order, so both overrides end before messages and dir, and
// neither outlives what it points at.
struct Station {
    QTemporaryDir dir{folderTemplate()};
    qdl::ScopedOverride<qdl::ProgramFolder> programFolder{dir.path()};
    RecordedMessages messages;
    qdl::ScopedOverride<qdl::MessageService> boxes{&messages};
};

std::unique_ptr<QGuiApplication> &application() {
    static std::unique_ptr<QGuiApplication> app;
    return app;
}
Station *station = nullptr;
QByteArray input;
// refusals counts each kind, while refusalTexts keeps only the last message of each kind, which is
// the one the report shows.
QMap<QString, qint64> refusals;
QMap<QString, QString> refusalTexts;

QString printable(const QByteArray &bytes) {
    QString out;
    // Only the first 300 bytes are kept. Printable ASCII other than the backslash stays as it is;
    // anything else becomes \xNN. For example, a newline becomes "\x0a" and a backslash "\x5c", so
    // the printed form cannot be misread.
    for (const char c : bytes.left(300)) {
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7f && c != '\\'
                   ? QString(QLatin1Char(c))
                   : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return bytes.size() > 300 ? out + QStringLiteral("...") : out;
}

} // namespace

QString folder() {
    return station->dir.path();
}

QString fileIn(const QString &name) {
    return qdl::joinPath(folder(), name);
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate), QStringLiteral("write ") + path);
    FUZZ_CHECK(f.write(bytes) == bytes.size(), QStringLiteral("write ") + path);
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void setCurrentInput(const QByteArray &bytes) {
    input = bytes;
}

const QByteArray &currentInput() {
    return input;
}

void fault(const QString &what) {
    // The name comes from the SHA-1 of the input, so the same input always gives the same file,
    // crash-<40 hex digits>, in the working directory.
    const QString name =
        QStringLiteral("crash-") +
        QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex());
    QFile f(name);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(input);
        f.close(); // the abort below would drop what the file still buffers
    }
    std::fprintf(stderr, "==FAULT== %s\ninput (%lld bytes, written to %s): %s\n", qPrintable(what),
                 static_cast<long long>(input.size()), qPrintable(name),
                 qPrintable(printable(input)));
    std::fflush(stderr);
    std::abort();
}

void refusal(const QString &kind, const QString &message) {
    // trimmed makes a message of only spaces count as empty.
    FUZZ_CHECK(!message.trimmed().isEmpty(), QStringLiteral("an empty message: ") + kind);
    FUZZ_CHECK(!message.contains(QLatin1Char('|')),
               QStringLiteral("a message with an insert left unfilled: ") + message);
    ++refusals[kind];
    refusalTexts.insert(kind, message);
}

void note(const QString &kind) {
    ++refusals[kind];
}

void printReport() {
    // A driver may call this and finish may call it again; only the first call prints.
    static bool printed = false;
    if (printed)
        return;
    printed = true;
    std::fprintf(stderr, "refusals (kind: count, the message shown):\n");
    if (refusals.isEmpty())
        std::fprintf(stderr, "  none\n");
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it) {
        QString text = refusalTexts.value(it.key());
        text.replace(QLatin1Char('\n'), QStringLiteral(" / "));
        if (text.isEmpty())
            std::fprintf(stderr, "  %s: %lld\n", qPrintable(it.key()),
                         static_cast<long long>(it.value()));
        else
            std::fprintf(stderr, "  %s: %lld, \"%s\"\n", qPrintable(it.key()),
                         static_cast<long long>(it.value()), qPrintable(text.left(240)));
    }
    std::fflush(stderr);
}

void finish() {
    if (!station)
        return;
    printReport();
    // QTemporaryDir removes its folder and contents by default when it is destroyed.
    delete station; // its folder with it
    station = nullptr;
    application().reset();
}

void initialise(int *argc, char ***argv) {
    // A platform that is already set is kept; otherwise offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietWarnings);
    // Static, because QGuiApplication keeps references to argc and argv for its whole life. Only
    // the program name is passed, so fuzzer options never reach Qt.
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    application() = std::make_unique<QGuiApplication>(appArgc, appArgv);
    station = new Station; // lives as long as the process
    FUZZ_CHECK(station->dir.isValid(), QStringLiteral("no temporary folder"));
    // Registered only after station exists and the folder is checked.
    std::atexit(finish);
#ifdef QDL_LIBFUZZER
    // libFuzzer takes the real files as its seed inputs.
    QStringList files;
    int n = 0;
    for (const QByteArray &seed : seeds()) {
        const QString path = fileIn(QStringLiteral("seed-%1").arg(++n));
        writeFile(path, seed);
        files << path;
    }
    // Static, because *argv ends up pointing into args after this returns. With two seeds the
    // option reads "-seed_inputs=<folder>/seed-1,<folder>/seed-2".
    static std::vector<QByteArray> storage;
    storage.push_back("-seed_inputs=" + files.join(QLatin1Char(',')).toLocal8Bit());
    static std::vector<char *> args(*argv, *argv + *argc);
    args.push_back(storage.back().data());
    // argv ends with a null pointer, which argc does not count.
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
#else
    (void)argc;
#endif
}

} // namespace qdlfuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qdlfuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The bytes are copied into a QByteArray that is kept as the current input for a fault report.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qdlfuzz::setCurrentInput(bytes);
    qdlfuzz::runOne(bytes);
    return 0;
}
