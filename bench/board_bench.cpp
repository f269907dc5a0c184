// Board benchmarks: loading and starting large levels, the per-frame work on
// a board of mixed gates, and the memory a loaded segment takes.
#include "BenchBoards.h"

#include "board/SegmentFactory.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace wirl::bench {
namespace {

// Loads "big" from the folder and starts it.
std::unique_ptr<Level> loadAndStart(HeadlessHost& host, benchmark::State& state) {
    auto level = std::make_unique<Level>();
    level->attach(&host);
    if (auto error = level->load("big")) state.SkipWithError(error->message().c_str());
    level->start();
    return level;
}

void runLoad(benchmark::State& state, const std::string& text, std::size_t segments) {
    TempLevel file(text);
    HeadlessHost host;
    host.playlistFolder = file.dir;
    for (auto _ : state) {
        auto level = loadAndStart(host, state);
        state.PauseTiming();
        // The level adds its fade overlay when it starts.
        if (level->segments.size() != segments + 1) state.SkipWithError("wrong count");
        level.reset();
        state.ResumeTiming();
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(segments));
}

// Chains of one battery and 99 cables.
void BM_LoadLevel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    runLoad(state, generateChains(count), static_cast<std::size_t>(count));
}
BENCHMARK(BM_LoadLevel)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One battery feeding a single chain of cables: the current runs through the
// whole chain while the level starts. Three loads each; compare the sizes in
// processes of their own (bench/run.sh does), since a heap that an earlier
// benchmark has grown saves the smaller level its page faults.
void BM_LoadCableChain(benchmark::State& state) {
    const int cables = static_cast<int>(state.range(0));
    runLoad(state, generateCableChain(cables), static_cast<std::size_t>(cables) + 1);
}
BENCHMARK(BM_LoadCableChain)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Resident memory per segment of the 100,000-segment level, loaded and
// started. Run it in a process of its own for a clean figure (bench/run.sh
// does): memory freed by earlier benchmarks may be reused.
void BM_MemoryPerSegment(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TempLevel file(generateChains(count));
    HeadlessHost host;
    host.playlistFolder = file.dir;
    double perSegment = 0;
    for (auto _ : state) {
        const std::uint64_t before = residentBytes();
        auto level = loadAndStart(host, state);
        const std::uint64_t after = residentBytes();
        perSegment = static_cast<double>(after - before) / count;
        benchmark::DoNotOptimize(level.get());
    }
    state.counters["bytes_per_segment"] = perSegment;
}
BENCHMARK(BM_MemoryPerSegment)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The per-frame work of the level without drawing: updates, the result
// check and building the draw list.
void runFrames(benchmark::State& state, const std::string& text) {
    TempLevel file(text);
    HeadlessHost host;
    host.playlistFolder = file.dir;
    auto level = loadAndStart(host, state);
    host.current = level.get();
    host.mouse = {1250.f, 0.f}; // over the board, between two segments
    constexpr float dt = 1.f / 60.f;
    // Five seconds of play first: cable dots and timers reach their steady state.
    for (int i = 0; i < 300; ++i) level->simulate(dt);
    std::size_t drawn = 0;
    for (auto _ : state) {
        level->simulate(dt);
        const std::vector<Segment*>& list = level->drawList();
        drawn = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["segments"] = static_cast<double>(level->segments.size());
    state.counters["drawn"] = static_cast<double>(drawn);
}

void BM_Frame(benchmark::State& state) {
    runFrames(state, mixedBoardText(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Frame)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The official level with the most segments.
void BM_FrameOfficial(benchmark::State& state) {
    const std::filesystem::path path = largestOfficialLevel();
    if (path.empty()) {
        state.SkipWithError("no official level found");
        return;
    }
    state.SetLabel(path.stem().string());
    runFrames(state, readText(path));
}
BENCHMARK(BM_FrameOfficial)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wirl::bench

BENCHMARK_MAIN();
