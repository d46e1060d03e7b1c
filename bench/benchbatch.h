#pragma once
// Comes first in every batch of benchmark files (bench/CMakeLists.txt). The files are
// compiled together into one program, each inside a namespace of its own, and the
// program is started under each file's name (bench/bench_x is a link to it). A file's
// BENCHMARK and BENCHMARK_CAPTURE lines hold their benchmark back under the file's name
// instead of registering it, so that bench_x registers and runs bench_x's benchmarks
// alone. A benchmark registered at start-up by any other means would run in every
// program, on a set-up its file's main() never drops.
#include <benchmark/benchmark.h>

#include <vector>

namespace velto::bench {

std::vector<::benchmark::internal::Benchmark*>& heldBenchmarks(const char* file);

inline ::benchmark::internal::Benchmark* holdBenchmark(const char* file, ::benchmark::internal::Benchmark* b)
{
    heldBenchmarks(file).push_back(b);
    return b;
}

} // namespace velto::bench

#undef BENCHMARK
#define BENCHMARK(...)                      \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) = \
        ::velto::bench::holdBenchmark(VELTO_TEST_FILE, new ::benchmark::internal::FunctionBenchmark(#__VA_ARGS__, __VA_ARGS__))

#undef BENCHMARK_CAPTURE
#define BENCHMARK_CAPTURE(func, test_case_name, ...)                                                          \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) = ::velto::bench::holdBenchmark(                                  \
        VELTO_TEST_FILE, new ::benchmark::internal::FunctionBenchmark(#func "/" #test_case_name,            \
                                                                      [](::benchmark::State& st) { func(st, __VA_ARGS__); }))
