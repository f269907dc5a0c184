// Board benchmarks: loading a large level, and current running down a very
// long chain of cables.
#include "board/Cable.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "board/TextFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>

using namespace wirl;
namespace fs = std::filesystem;

namespace {

// A level of `count` segments: chains of one battery and 99 straight cables,
// every cable linked to the one before it.
std::string generateLevel(int count) {
    std::string out = "8 1\n4 " + std::to_string(count * 2) + "\n";
    out.reserve(static_cast<std::size_t>(count) * 260);
    std::uint32_t nextId = 0;
    auto node = [&](std::uint32_t id, int dir, int idx, long long peer) {
        out += "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(dir) + "\n111 " +
               std::to_string(idx) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
               "\n114\n\n";
    };
    for (int i = 0; i < count; ++i) {
        const int inChain = i % 100;
        const int chain = i / 100;
        const std::string y = std::to_string(chain * 300);
        if (inChain == 0) {
            out += "101\n102 6\n105 0\n106 " + y + "\n107 0\n116\nhascap 0\npcap 0\n117\n\n";
            node(nextId, 1, 0, nextId + 1);
            nextId += 1;
        } else {
            out += "101\n102 1\n103 100\n104 18\n105 " + std::to_string(inChain * 100 + 50) + "\n106 " + y +
                   "\n107 0\n116\ncabletype 0\n117\n\n";
            const std::uint32_t a = nextId, b = nextId + 1;
            node(a, 0, 0, a - 1);
            node(b, 1, 1, inChain == 99 ? -1 : static_cast<long long>(b + 1));
            nextId += 2;
        }
    }
    return out;
}

struct LevelFile {
    fs::path dir;
    explicit LevelFile(int count) {
        std::mt19937_64 rng{std::random_device{}()};
        dir = fs::temp_directory_path() / ("wirl_bench_" + std::to_string(rng()));
        fs::create_directories(dir);
        writeFileAtomic(dir / "big.clvl", generateLevel(count));
    }
    ~LevelFile() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_LoadLevel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    LevelFile file(count);
    HeadlessHost host;
    host.playlistFolder = file.dir;
    for (auto _ : state) {
        auto level = std::make_unique<Level>();
        level->attach(&host);
        auto error = level->load("big");
        level->start();
        benchmark::DoNotOptimize(error);
        state.PauseTiming();
        if (level->segments.size() != static_cast<std::size_t>(count) + 1) state.SkipWithError("wrong count");
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadLevel)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PropagateChain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessHost host;
    Level level;
    level.attach(&host);
    std::vector<Cable*> cables;
    cables.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* c = static_cast<Cable*>(SegmentFactory::instance().create(1, level));
        c->endA->direction = kInput;
        c->endB->direction = kOutput;
        if (!cables.empty()) {
            cables.back()->endB->link(*c->endA);
            c->endA->link(*cables.back()->endB);
        }
        cables.push_back(c);
    }
    std::uint32_t v = 0;
    for (auto _ : state) {
        v = v == 1 ? 0 : 1;
        cables.front()->endA->setCurrent(v);
        if (cables.back()->endB->current != v) state.SkipWithError("current did not arrive");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PropagateChain)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
