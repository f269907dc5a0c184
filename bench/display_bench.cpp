// Benchmarks that need a display (run under Xvfb by bench/run.sh):
//  - start-up: `wirl_display_bench --startup` starts the game as the entry
//    point does, runs one frame and prints the wall-clock time (ns since the
//    epoch) at which that first frame was displayed; the script takes the
//    time it started the process from it;
//  - whole frames (the game's tick: level updates, drawing of board,
//    widgets and cursor, display) on the largest official level and on a
//    generated board of mixed gates, the camera zoomed out so every segment
//    is in view, also with the colour marks on; and the generated board at
//    the game's own scale (only the segments in view are drawn).
#include "BenchBoards.h"

#include "app/GameInstance.h"
#include "app/StartUp.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

namespace wirl::bench {
namespace {

// The game keeps its files under HOME; a folder of our own, removed at exit.
struct TempHome {
    std::filesystem::path path;
    TempHome() {
        std::mt19937_64 rng{std::random_device{}()};
        path = std::filesystem::temp_directory_path() / ("wirl_bench_home_" + std::to_string(rng()));
        std::filesystem::create_directories(path);
        setenv("HOME", path.c_str(), 1);
    }
    ~TempHome() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::optional<GameSession>& session() {
    static std::optional<GameSession> s;
    return s;
}

constexpr float kDt = 1.f / 60.f;

// Makes the level text the current level, in play, with every segment in view.
bool play(benchmark::State& state, const std::string& text, const std::string& label) {
    GameSession& s = *session();
    GameInstance& game = *s.game;
    auto fresh = std::make_unique<Level>();
    fresh->attach(&game);
    if (auto error = fresh->loadText(text, label, "bench")) {
        state.SkipWithError(error->message().c_str());
        return false;
    }
    game.autoAdvance = false;
    game.setCurrentLevel(std::move(fresh));
    // The box around every segment, with a margin.
    sf::FloatRect box;
    bool first = true;
    for (Segment* seg : game.level->segments) {
        const sf::FloatRect b = seg->geometricBounds();
        if (first) {
            box = b;
            first = false;
            continue;
        }
        const float right = std::max(box.left + box.width, b.left + b.width);
        const float bottom = std::max(box.top + box.height, b.top + b.height);
        box.left = std::min(box.left, b.left);
        box.top = std::min(box.top, b.top);
        box.width = right - box.left;
        box.height = bottom - box.top;
    }
    const float scale = std::max({1.f, box.width * 1.1f / 1920.f, box.height * 1.1f / 1080.f});
    game.camera.view.setCenter(box.left + box.width / 2.f, box.top + box.height / 2.f);
    game.camera.view.setSize(1920.f * scale, 1080.f * scale);
    game.camera.moveX = game.camera.moveY = 0;
    // Five seconds of play first: cable dots and timers reach their steady state.
    for (int i = 0; i < 300; ++i) runFrame(s, kDt);
    return true;
}

// With `zoomedIn` the camera shows the middle of the board at the game's
// own scale (one world unit a pixel), as a player building on it sees it.
// With `marks` the colour marks are on while the frames run.
void frames(benchmark::State& state, const std::string& text, const std::string& label, bool zoomedIn = false,
            bool marks = false) {
    if (!session()) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (!play(state, text, label)) return;
    GameSession& s = *session();
    if (zoomedIn) s.game->camera.view.setSize(1920.f, 1080.f);
    s.game->colourMarksSetting = marks;
    for (auto _ : state) runFrame(s, kDt);
    s.game->colourMarksSetting = false;
    state.counters["segments"] = static_cast<double>(s.game->level->segments.size());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DisplayFrameOfficial(benchmark::State& state) {
    const std::filesystem::path path = largestOfficialLevel();
    if (path.empty()) {
        state.SkipWithError("no official level found");
        return;
    }
    state.SetLabel(path.stem().string());
    frames(state, readText(path), path.filename().string());
}
BENCHMARK(BM_DisplayFrameOfficial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_DisplayFrame(benchmark::State& state) {
    frames(state, mixedBoardText(static_cast<int>(state.range(0))), "mixed board");
}
BENCHMARK(BM_DisplayFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_DisplayFrameMarks(benchmark::State& state) {
    frames(state, mixedBoardText(static_cast<int>(state.range(0))), "mixed board", false, true);
}
BENCHMARK(BM_DisplayFrameMarks)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_DisplayFrameZoomedIn(benchmark::State& state) {
    frames(state, mixedBoardText(static_cast<int>(state.range(0))), "mixed board", true);
}
BENCHMARK(BM_DisplayFrameZoomedIn)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Opening the levels page of a long playlist and drawing one frame of it,
// then closing it again: the page lists only the lines in view.
void BM_LevelsPage(benchmark::State& state) {
    if (!session()) {
        state.SkipWithError("the game did not start");
        return;
    }
    GameSession& s = *session();
    GameInstance& game = *s.game;
    const std::vector<CatalogueEntry> kept = game.catalogue;
    game.catalogue.clear();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        game.catalogue.push_back({"Level " + std::to_string(i), static_cast<std::int32_t>(100000 + i),
                                  static_cast<std::uint32_t>(i)});
    for (auto _ : state) {
        game.openMenuPage(5);
        runFrame(s, kDt);
        game.toggleMainMenu();
    }
    game.catalogue = kept;
}
BENCHMARK(BM_LevelsPage)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace
} // namespace wirl::bench

int main(int argc, char** argv) {
    using namespace wirl::bench;
    TempHome home;
    if (argc > 1 && std::strcmp(argv[1], "--startup") == 0) {
        std::optional<wirl::GameSession> s = wirl::startGame();
        if (!s) return 1;
        wirl::runFrame(*s, kDt);
        const long long shown = nowNs();
        std::printf("first frame displayed at %lld\n", shown);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    session() = wirl::startGame();
    if (session()) {
        session()->window->setFramerateLimit(0); // measure the frame, not the limiter
        session()->window->setVerticalSyncEnabled(false);
    }
    benchmark::RunSpecifiedBenchmarks();
    session().reset();
    benchmark::Shutdown();
    return 0;
}
