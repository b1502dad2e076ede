#pragma once
// The fuzz drivers: each one feeds mutated copies of a file the program reads (at start, or when
// it opens a plan) to the program's own readers, in a folder of its own, and checks what a user
// would find afterwards. A driver defines the three functions below; the entry points of
// libFuzzer (LLVMFuzzerTestOneInput, LLVMFuzzerInitialize) come from FuzzHarness.cpp.
//
// Built with clang (and -fsanitize=fuzzer) the drivers run under libFuzzer; built with g++, as
// the sanitizer build of CI is, FuzzMain.cpp gives them a mutation loop of its own, which takes
// the same options: -max_total_time=S, -runs=N, -seed=N, -timeout=S, -max_len=N.
//
// A fault (a check below that fails, a crash, a hang) stops the run with the input written
// beside it as crash-<hash> or timeout-<hash>; a refusal the program makes of a damaged file is
// no fault when it is a clear message, and is counted by its kind in the run's final report.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace qdlfuzz {

// ---- Defined by each driver
// The real files the driver starts from, as the program writes them (called once).
QList<QByteArray> seeds();
// Words of the file's format that mutations insert (section names, separators ...).
QList<QByteArray> dictionary();
// Runs the program's readers on one input (the file's whole content).
void runOne(const QByteArray &input);

// ---- Given to the drivers
// The folder the driver works in, in force as the program folder for the whole run.
QString folder();
QString fileIn(const QString &name);
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// A fault: says what, writes the input, and ends the run.
[[noreturn]] void fault(const QString &what);
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::qdlfuzz::fault(QStringLiteral("%1 (%2:%3)")                                          \
                                 .arg(what, QString::fromLatin1(#condition))                       \
                                 .arg(__LINE__));                                                  \
    } while (false)

// A refusal the program made, counted by its kind; `message` is what the user is told, which
// must be a clear text (not empty, no insert left unfilled).
void refusal(const QString &kind, const QString &message);

// A kind of refusal counted without a message of its own (the message shown is recorded apart).
void note(const QString &kind);

// The report at the end of a run: the refusals by kind and the messages shown.
void printReport();

// The input being run (for the fault report).
void setCurrentInput(const QByteArray &input);
const QByteArray &currentInput();

// The end of a run: the report, the folder removed and the application object ended while Qt's
// own globals are still there (else at exit).
void finish();

// Once per process, before the first input: the application object, the folder, the message
// boxes recorded, the seeds. `argc` and `argv` may be changed (libFuzzer's seed inputs added).
void initialise(int *argc, char ***argv);

} // namespace qdlfuzz
