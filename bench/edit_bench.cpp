// Build mode's undo: after each edit the board's text is taken and the part
// that changed kept as a step. On a board of thousands of segments this must
// fit in a frame, and a step must cost little memory.
#include "BenchBoards.h"
#include "app/EditHistory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace wirl::bench {
namespace {

void BM_EditSnapshot(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    HeadlessHost host;
    Level level;
    level.attach(&host);
    if (auto error = level.loadText(mixedBoardText(wanted), "board", "board"))
        state.SkipWithError(error->message().c_str());
    level.start();
    EditHistory history;
    history.reset(level.serializeLevel());
    Segment* moved = level.segments.at(level.segments.size() / 2);
    float step = 50.f;
    for (auto _ : state) {
        // One edit: a piece in the middle of the board moves.
        moved->position.x += step;
        step = -step;
        benchmark::DoNotOptimize(history.record(level.serializeLevel()));
    }
    state.counters["segments"] = static_cast<double>(level.segments.size());
    state.counters["stepBytes"] = static_cast<double>(history.stepBytes()) /
                                  static_cast<double>(std::max<std::size_t>(history.undoSteps(), 1));
    state.counters["textBytes"] = static_cast<double>(history.present().size());
}
BENCHMARK(BM_EditSnapshot)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wirl::bench
