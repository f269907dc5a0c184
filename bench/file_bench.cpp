// Reading the player's files: a run file of many lines must be read in time
// that grows with its length (each line was once checked against all before).
#include "app/RunTracker.h"
#include "base/TextFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace wirl::bench {
namespace {

// A run file of about `lines` lines: reached and solved levels, rewards and
// records, with every kind of line repeated as a long run's file holds them.
std::string runFile(int lines) {
    std::string text = "6 1\n8 3\n9 2\n";
    for (int i = 0, n = 3; n < lines; ++i) {
        const std::uint32_t u = static_cast<std::uint32_t>(i) * 7919u % static_cast<std::uint32_t>(lines);
        text += "2 " + std::to_string(u) + "\n3 " + std::to_string(u) + "\n11 " + std::to_string(u) +
                "\n12 " + std::to_string(u) + "\n13 " + std::to_string(u) + "\n14 3\n16 1\n9999\n";
        n += 8;
    }
    return text;
}

void BM_ReadRunFile(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("wirl_bench_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    writeFileAtomic(folder / "1.rcrun", runFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        RunTracker run;
        run.folderOverride = folder;
        if (!run.load(1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(run.records.size());
    }
    std::filesystem::remove_all(folder);
    state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadRunFile)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wirl::bench
