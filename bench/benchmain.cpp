// The one program every benchmark file is compiled into. Started as bench/bench_x (a
// link to it), it registers the benchmarks bench_x.cpp held back and runs that
// file's main(); started under its own name, it lists the benchmarks it holds.
#include "bench/benchbatch.h"
#include "bench/benchlist.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace velto::bench {

std::vector<::benchmark::internal::Benchmark*>& heldBenchmarks(const char* file)
{
    static std::map<std::string, std::vector<::benchmark::internal::Benchmark*>> held;
    return held[file];
}

} // namespace velto::bench

int main(int argc, char** argv)
{
    const char* slash = std::strrchr(argv[0], '/');
    const char* name = slash ? slash + 1 : argv[0];
    for (const velto::bench::BenchFile& f : velto::bench::benchFiles) {
        if (std::strcmp(f.name, name) != 0)
            continue;
        for (::benchmark::internal::Benchmark* b : velto::bench::heldBenchmarks(f.name))
            ::benchmark::internal::RegisterBenchmarkInternal(b);
        return f.main(argc, argv);
    }
    std::fprintf(stderr, "Start this program as one of its benchmarks (bench/bench_x):\n");
    for (const velto::bench::BenchFile& f : velto::bench::benchFiles)
        std::fprintf(stderr, "  %s\n", f.name);
    return 1;
}
