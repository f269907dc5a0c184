// Boards built to break the game, run through the level tool and through
// the game's own frames: each ends its update, nothing crashes, and the
// frame loop goes on while the board is open.
#include "AppFixture.h"
#include "HostileBoards.h"
#include "LevelTool.h"
#include "app/GameInstance.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// What each board must come to besides not crashing: the level tool's
// result after a second, and whether the feedback guard cuts in.
struct Expectation {
    const char* result;
    bool cutOff;
};
const std::map<std::string, Expectation> kExpected{
    {"self-fed NOT", {"none", true}},
    {"ring of 1001 inverters", {"none", true}},
    {"flip-flop fed through a NOT", {"none", true}},
    {"chain of a million cables", {"won", false}},
    {"100,000 segments on one point", {"none", false}},
    {"links to missing nodes", {"none", false}},
    {"links to themselves", {"none", false}},
    {"every segment a bomb", {"lost", false}},
};

} // namespace

TEST(HostileBoards, LevelToolRunsEachToItsEnd) {
    const fs::path dir = uniqueTempFolder("wirl_hostile_");
    for (const HostileBoard& board : hostileBoards()) {
        SCOPED_TRACE(board.name);
        const fs::path file = dir / "board.clvl";
        writeFile(file, board.text);
        std::ostringstream out, err;
        ASSERT_EQ(
            leveltool::run({"run", file.string(), "--seconds", "1", "--dt", "0.1", "--summary"}, out, err), 0)
            << err.str();
        const Expectation& want = kExpected.at(board.name);
        const auto report = nlohmann::json::parse(out.str());
        EXPECT_EQ(report["cutOffs"].get<std::uint64_t>() > 0, want.cutOff);
        EXPECT_EQ(report["result"], want.result);
        EXPECT_NEAR(report["levelTime"].get<double>(), 1.0, 0.01);
    }
    fs::remove_all(dir);
}

TEST(HostileBoards, TheGameKeepsItsFrameLoopRunning) {
    Assets assets({{"one", levelWithId(1)}});
    const fs::path playlist = assets.customPlaylist("Hostile");
    std::string names;
    std::vector<std::int32_t> ids;
    const auto boards = hostileBoards();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::string name = "board" + std::to_string(i);
        writeFile(playlist / (name + ".clvl"), boards[i].text);
        names += name + "\n";
        ids.push_back(901 + static_cast<std::int32_t>(i));
    }
    writeFile(playlist / "Hostile.playlist", names);
    GameInstance game(assets.root, false);
    ASSERT_TRUE(game.openPlaylist("Hostile"));
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(boards[i].name);
        ASSERT_NE(game.loadLevel(static_cast<std::uint32_t>(ids[i]), true, true, false), nullptr);
        game.setMode(1);
        // A second of frames with a click on the busiest point of each board
        // (the bombs fail the level and the game restarts it).
        for (int frame = 0; frame < 10; ++frame) {
            if (frame == 5) {
                game.onPointer(0, 0, 0);
                game.onPointer(0, 0, 1);
            }
            game.tick(0.1f);
        }
        ASSERT_TRUE(game.level);
        if (boards[i].name == "chain of a million cables") {
            ASSERT_EQ(game.level->targets.size(), 1u);
            EXPECT_EQ(game.level->targets[0]->nodes[0]->current, 1u) << "the current reaches the far end";
        }
    }
}
