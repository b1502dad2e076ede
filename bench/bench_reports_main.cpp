// The main of bench_reports while the program has no file that brings one.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
