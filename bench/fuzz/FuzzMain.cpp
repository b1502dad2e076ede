// The mutation loop of the fuzz drivers in a build without libFuzzer (g++): the real files first,
// then mutated copies of them and of earlier inputs, each run with a watchdog, until the time or
// the number of runs given is reached. It takes libFuzzer's options:
//   -max_total_time=S  seconds to run (default 10)
//   -runs=N            inputs to run (default: no limit)
//   -seed=N            the random seed (default: from the clock)
//   -timeout=S         an input running longer is a hang (default 20)
//   -max_len=N         the longest input made (default 65536)
// A crash ends the process with the sanitizer's report and the input written as crash-<hash>; a
// hang writes timeout-<hash> and ends it with status 70. Files named on the command line are run
// once each instead (to replay a crash or a hang).
#include "FuzzHarness.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define QDL_DEATH_CALLBACK 1
#endif

namespace {

struct Options {
    QStringList files; // inputs to run once each, as libFuzzer runs the files it is given
    double seconds = 10;
    long long runs = -1;
    unsigned long long seed = 0;
    double timeout = 20;
    int maxLen = 65536;
};

Options parse(int argc, char **argv) {
    Options o;
    o.seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        auto value = [a](const char *name) -> const char * {
            const size_t n = std::strlen(name);
            return std::strncmp(a, name, n) == 0 ? a + n : nullptr;
        };
        if (const char *v = value("-max_total_time="))
            o.seconds = std::atof(v);
        else if (const char *v = value("-runs="))
            o.runs = std::atoll(v);
        else if (const char *v = value("-seed="))
            o.seed = std::strtoull(v, nullptr, 10);
        else if (const char *v = value("-timeout="))
            o.timeout = std::atof(v);
        else if (const char *v = value("-max_len="))
            o.maxLen = std::atoi(v);
        else if (a[0] != '-')
            o.files << QString::fromLocal8Bit(a);
        else
            std::fprintf(stderr, "ignored option %s\n", a);
    }
    return o;
}

std::atomic<long long> runningSince{0}; // milliseconds of the clock, 0 between inputs
QElapsedTimer clock_;

// Writes the input that is running as <prefix><its hash>; no allocation, as it may run from a
// sanitizer's report.
void writeInput(const char *prefix) {
    const QByteArray &input = qdlfuzz::currentInput();
    unsigned long long hash = 14695981039346656037ull; // FNV-1a
    for (const char c : input)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "%s%016llx", prefix, hash);
    if (FILE *f = std::fopen(name, "wb")) {
        std::fwrite(input.constData(), 1, size_t(input.size()), f);
        std::fclose(f);
    }
    std::fprintf(stderr, "the input (%lld bytes) is in %s\n", static_cast<long long>(input.size()),
                 name);
}

std::atomic<bool> finished{false};

#ifdef QDL_DEATH_CALLBACK
void onDeath() {
    if (!finished.load()) // a report at the exit (a leak) has no input of its own
        writeInput("crash-");
}
#endif

class Mutator {
public:
    Mutator(unsigned long long seed, QList<QByteArray> dictionary, int maxLen)
        : rng_(seed), dictionary_(std::move(dictionary)), maxLen_(maxLen) {}

    QByteArray mutate(QByteArray data, const QList<QByteArray> &others) {
        const int steps = 1 + int(pick(5));
        for (int i = 0; i < steps; ++i)
            step(data, others);
        if (data.size() > maxLen_)
            data.truncate(maxLen_);
        return data;
    }

    size_t pick(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
    }

private:
    void step(QByteArray &d, const QList<QByteArray> &others) {
        static const char interesting[] = {
            '\0', '\x01', '\x7f', '\x80', '\xff', '\v', '\n', '\r', '\t', '\\', '=',  '[',
            ']',  ' ',    '\x1a', '-',    '0',    '9',  ';',  '#',  'O',  'N',  '\f', '\x1b'};
        const qsizetype size = d.size();
        const auto at = [&](qsizetype extra = 0) { return qsizetype(pick(size_t(size + extra))); };
        switch (pick(13)) {
        case 0: // flip a bit
            if (size)
                d[at()] = char(d[at()] ^ char(1 << pick(8)));
            break;
        case 1: // a random byte
            if (size)
                d[at()] = char(pick(256));
            break;
        case 2: // a byte of note
            if (size)
                d[at()] = interesting[pick(sizeof interesting)];
            break;
        case 3: { // erase a range
            if (!size)
                break;
            const qsizetype from = at();
            d.remove(from, qsizetype(1 + pick(size_t(qMin<qsizetype>(64, size - from)))));
            break;
        }
        case 4: { // insert random bytes
            QByteArray bytes;
            for (size_t n = 1 + pick(8); n > 0; --n)
                bytes += char(pick(256));
            d.insert(at(1), bytes);
            break;
        }
        case 5: // insert a word of the format
            if (!dictionary_.isEmpty())
                d.insert(at(1), dictionary_.at(qsizetype(pick(size_t(dictionary_.size())))));
            break;
        case 6: { // copy a part elsewhere
            if (!size)
                break;
            const qsizetype from = at();
            const QByteArray part =
                d.mid(from, qsizetype(1 + pick(size_t(qMin<qsizetype>(128, size - from)))));
            d.insert(at(1), part);
            break;
        }
        case 7: { // splice with another input
            if (others.isEmpty())
                break;
            const QByteArray &o = others.at(qsizetype(pick(size_t(others.size()))));
            if (o.isEmpty())
                break;
            const qsizetype cut = at(1);
            const qsizetype from = qsizetype(pick(size_t(o.size())));
            d = d.left(cut) + o.mid(from);
            break;
        }
        case 8: { // another number in place of one
            if (!size)
                break;
            qsizetype i = at();
            while (i < size && !(d[i] >= '0' && d[i] <= '9'))
                ++i;
            if (i >= size)
                break;
            qsizetype end = i;
            while (end < size && d[end] >= '0' && d[end] <= '9')
                ++end;
            static const char *numbers[] = {"0",     "-1",         "1",
                                            "32767", "32768",      "-32769",
                                            "65535", "2147483648", "99999999999999999999",
                                            "1e308", "0x10",       "000000",
                                            "999999"};
            d.replace(i, end - i, numbers[pick(std::size(numbers))]);
            break;
        }
        case 9: { // swap two lines
            QList<QByteArray> lines = d.split('\n');
            if (lines.size() < 2)
                break;
            lines.swapItemsAt(qsizetype(pick(size_t(lines.size()))),
                              qsizetype(pick(size_t(lines.size()))));
            d = lines.join('\n');
            break;
        }
        case 10: { // drop a line
            QList<QByteArray> lines = d.split('\n');
            if (lines.isEmpty())
                break;
            lines.removeAt(qsizetype(pick(size_t(lines.size()))));
            d = lines.join('\n');
            break;
        }
        case 11: { // repeat a byte
            if (!size)
                break;
            const qsizetype i = at();
            d.insert(i, QByteArray(qsizetype(1 + pick(pick(2) ? 16 : 4096)), d[i]));
            break;
        }
        default: { // a control character after an "=" (a value pasted with one)
            const qsizetype eq = d.indexOf('=', at());
            if (eq >= 0)
                d.insert(eq + 1 + qsizetype(pick(8)) % qMax<qsizetype>(1, size - eq),
                         char(pick(32)));
            break;
        }
        }
    }

    std::mt19937_64 rng_;
    QList<QByteArray> dictionary_;
    int maxLen_;
};

} // namespace

int main(int argc, char **argv) {
    const Options options = parse(argc, argv);
    qdlfuzz::initialise(&argc, &argv);
#ifdef QDL_DEATH_CALLBACK
    __sanitizer_set_death_callback(onDeath);
#endif
    clock_.start();
    std::thread watchdog([timeout = options.timeout] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long long since = runningSince.load();
            if (since > 0 && clock_.elapsed() - since > (long long)(timeout * 1000)) {
                std::fprintf(stderr, "==HANG== an input ran for more than %g seconds\n", timeout);
                writeInput("timeout-");
                std::fflush(stderr);
                _exit(70);
            }
        }
    });
    watchdog.detach();

    const QList<QByteArray> seeds = qdlfuzz::seeds();
    Mutator mutator(options.seed, qdlfuzz::dictionary(), options.maxLen);
    QList<QByteArray> pool = seeds; // the seeds and a window of recent inputs
    long long executions = 0;
    std::fprintf(stderr, "seed %llu, %lld real files, %g seconds\n", options.seed,
                 static_cast<long long>(seeds.size()), options.seconds);
    auto run = [&](const QByteArray &input) {
        qdlfuzz::setCurrentInput(input);
        runningSince.store(qMax<long long>(1, clock_.elapsed()));
        qdlfuzz::runOne(input);
        runningSince.store(0);
        ++executions;
    };
    if (!options.files.isEmpty()) {
        for (const QString &name : options.files) {
            QFile f(name);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s cannot be read\n", qPrintable(name));
                return 1;
            }
            QElapsedTimer one;
            one.start();
            run(f.readAll());
            std::fprintf(stderr, "%s: %lld ms\n", qPrintable(name), one.elapsed());
        }
        finished.store(true);
        qdlfuzz::finish();
        return 0;
    }
    for (const QByteArray &seed : seeds)
        run(seed);
    while ((options.runs < 0 || executions < options.runs) &&
           clock_.elapsed() < (long long)(options.seconds * 1000)) {
        const QByteArray &base = pool.at(qsizetype(mutator.pick(size_t(pool.size()))));
        const QByteArray input = mutator.mutate(base, pool);
        run(input);
        if (pool.size() < seeds.size() + 256)
            pool.append(input);
        else
            pool[seeds.size() + qsizetype(mutator.pick(256))] = input;
    }
    const double seconds = clock_.elapsed() / 1000.0;
    std::fprintf(stderr,
                 "#%lld DONE executions: %lld in %.0f s (%.0f exec/s), crashes: 0, hangs: 0\n",
                 executions, executions, seconds, seconds > 0 ? executions / seconds : 0.0);
    finished.store(true);
    qdlfuzz::finish();
    return 0;
}
