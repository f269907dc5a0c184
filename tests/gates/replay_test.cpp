// A recorded game on a maze level, replayed on fresh boards: the same seed
// gives the same board, click for click, under every compiler (the digest
// below is the one both the gcc and the clang builds reach).
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "gates/MasterMindSegment.h"
#include "gates/MazeSegment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace wirl;

namespace {

// The game: S clicks the switch that powers the maze, U D L R walk the
// marker (bumps into walls included), M clicks the maze to show its next
// layer; each step is followed by a twentieth of a second of play.
constexpr const char* kRecordedGame = "SRRRRRRDDLURRDDMDDRRLLUUDDRRRRMDDDDRRRUULDRDRDMRRDDLLDDRRRRDDDD";

// Every segment's state (type, blast, nodes' currents and the kind's own
// state), the maze walls and the hidden codes, and the level's counters.
std::string boardState(const Level& level) {
    std::string out;
    auto put = [&out](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (const Segment* s : level.segments) {
        put(s->typeCode);
        put(s->exploded);
        s->appendState(out);
        if (const auto* maze = dynamic_cast<const MazeSegment*>(s))
            for (const auto& layer : maze->layers)
                for (bool wall : layer) out.push_back(wall ? '#' : '.');
        if (const auto* gate = dynamic_cast<const MasterMindSegment*>(s)) put(gate->code);
    }
    put(level.clicks);
    put(level.won);
    put(level.failed);
    return out;
}

std::uint64_t digest(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull; // 64-bit FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Loads the official maze level on a fresh headless board seeded with
// `seed`, plays the recorded game and returns the board's state.
std::string replay(std::uint32_t seed) {
    HeadlessHost host;
    host.seed = seed;
    const std::filesystem::path file = std::filesystem::path(WIRL_OFFICIAL_FOLDER) / "Labyrinth.clvl";
    host.playlistFolder = file.parent_path();
    Level level;
    level.attach(&host);
    host.current = &level;
    if (auto error = level.loadFile(file, file.stem().string())) {
        ADD_FAILURE() << error->message();
        return {};
    }
    level.start();
    host.currentMode = 1;
    bool hit = false;
    auto click = [&](float x, float y) {
        level.handleClick(x, y, 0, hit, false);
        level.handleClick(x, y, 1, hit, false);
    };
    for (const char* c = kRecordedGame; *c; ++c) {
        switch (*c) {
        case 'S':
            click(-800, -320);
            break;
        case 'U':
            click(0, -420);
            break;
        case 'D':
            click(0, 420);
            break;
        case 'L':
            click(-420, 0);
            break;
        case 'R':
            click(420, 0);
            break;
        case 'M':
            click(0, 0);
            break;
        }
        for (int i = 0; i < 5; ++i) level.simulate(0.01f);
    }
    return boardState(level);
}

std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

} // namespace

TEST(Replay, RecordedMazeGameGivesTheSameBoardEveryTime) {
    const std::string first = replay(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(replay(1), first) << "a second replay on a fresh board ends on another board";
    // Pinned, so the gcc and the clang builds are held to one board.
    EXPECT_EQ(hex(digest(first)), "6babd341822ffed5");
    // The seed decides the maze: another seed builds another board.
    EXPECT_NE(replay(2), first);
}
