#include "LevelTool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string official(const std::string& name) {
    return (fs::path(WIRL_OFFICIAL_FOLDER) / (name + ".clvl")).string();
}

struct Solved {
    int code = -1;
    nlohmann::json json;
    std::string err;
};

Solved solve(std::vector<std::string> args) {
    args.insert(args.begin(), "solve");
    std::ostringstream out, err;
    Solved s;
    s.code = wirl::leveltool::run(args, out, err);
    if (s.code != 2) s.json = nlohmann::json::parse(out.str());
    s.err = err.str();
    return s;
}

struct TempDir {
    fs::path dir;
    TempDir() {
        std::mt19937_64 rng{std::random_device{}()};
        dir = fs::temp_directory_path() / ("wirl_solver_" + std::to_string(rng()));
        fs::create_directories(dir);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A wide board: `switches` on/off switches, none wired, and a target that
// nothing feeds. Each board the solver makes of it is a whole level to load.
std::string wideBoard(int switches) {
    auto node = [](int id, int direction, int index) {
        return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
               std::to_string(index) + "\n112 0\n113 -1\n114\n";
    };
    std::string s = "8 91\n4 " + std::to_string(2 * switches + 1) + "\n";
    for (int k = 0; k < switches; ++k)
        s += "101\n102 20\n105 " + std::to_string(300 * (k % 100)) + "\n106 " +
             std::to_string(300 * (k / 100)) + "\n116\nactivationstate 0\n117\n" + node(2 * k, 0, 0) +
             node(2 * k + 1, 1, 1);
    s += "101\n102 12\n105 -600\n106 0\n" + node(2 * switches, 0, 0);
    return s;
}

} // namespace

// Every board is counted once, however many orders of clicks reach it: three
// switches make eight boards; with a bomb lane, the three boards that light
// it lose and are not searched further; a timer's beat makes boards of its
// own.
TEST(Solver, CountsEachBoardOnceAndTheBoardsThatLose) {
    struct Case {
        const char* level;
        int clicks;
        int states;
        int losing;
    } cases[] = {
        {"Branches", 3, 8, 0},
        {"Hot Wire", 2, 7, 3},
        {"Keep It", 2, 7, 0},
        // A timer's edges: a wait that changes the board is searched before
        // any click.
        {"Metronome", 2, 184, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Solved s = solve({official(c.level), "--runs", "50"});
        ASSERT_EQ(s.code, 0) << s.err;
        EXPECT_EQ(s.json["result"], "solved");
        EXPECT_EQ(s.json["clicks"], c.clicks);
        EXPECT_TRUE(s.json["shortest"]);
        EXPECT_TRUE(s.json["complete"]);
        EXPECT_EQ(s.json["states"], c.states);
        EXPECT_EQ(s.json["losingStates"], c.losing);
    }
}

// A plate is pressed and held; a timer's edge is waited for. The script names
// the places in world coordinates, as check reads them.
TEST(Solver, HoldsPlatesAndWaitsForTimers) {
    const Solved plate = solve({official("Hold Down"), "--runs", "20"});
    ASSERT_EQ(plate.code, 0);
    EXPECT_EQ(plate.json["script"][0], "press -100 0");
    EXPECT_DOUBLE_EQ(plate.json["randomWinChance"].get<double>(), 1.0);

    const Solved timer = solve({official("Pulse"), "--runs", "20"});
    ASSERT_EQ(timer.code, 0);
    const auto& script = timer.json["script"];
    ASSERT_GE(script.size(), 3u);
    EXPECT_EQ(script[0], "click -400 0");
    EXPECT_EQ(script[script.size() - 1].get<std::string>().rfind("wait ", 0), 0u) << script.dump();
}

// Within too few clicks the search is complete and finds no win; stopped by
// its bound it says the level is unsettled.
TEST(Solver, SaysWhenNoWinIsFoundAndWhy) {
    const Solved few = solve({official("Around the Bend"), "--max-clicks", "1", "--runs", "0"});
    EXPECT_EQ(few.code, 1);
    EXPECT_EQ(few.json["result"], "unsolvable");
    EXPECT_TRUE(few.json["complete"]);
    EXPECT_TRUE(few.json["clicksCut"]);
    EXPECT_TRUE(few.json["script"].is_null());

    const Solved bounded = solve({official("Labyrinth"), "--max-states", "20", "--runs", "0"});
    EXPECT_EQ(bounded.code, 1);
    EXPECT_EQ(bounded.json["result"], "unsettled");
    EXPECT_EQ(bounded.json["bound"], "states");
    EXPECT_FALSE(bounded.json["complete"]);
}

// The maze comes from the level's generator, seeded alike on every run: the solver
// gives the same answer each time.
TEST(Solver, RunsAreRepeatable) {
    nlohmann::json a = solve({official("Minotaur"), "--runs", "5"}).json;
    nlohmann::json b = solve({official("Minotaur"), "--runs", "5"}).json;
    a.erase("searchSeconds");
    b.erase("searchSeconds");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["result"], "solved");
    EXPECT_GT(a["losingStates"].get<int>(), 0) << "a second bump wakes the bomb";
}

// The script file may be a link (to a file kept elsewhere): it is written
// through, and the link stays.
TEST(Solver, WritesTheScriptForCheck) {
    TempDir t;
    const std::string script = (t.dir / "found.script").string();
    fs::create_directories(t.dir / "kept");
    fs::create_symlink("kept/switchboard.script", script);
    ASSERT_EQ(solve({official("Switchboard"), "--runs", "0", "--write-script", script}).code, 0);
    EXPECT_TRUE(fs::is_symlink(script));
    EXPECT_TRUE(fs::is_regular_file(t.dir / "kept" / "switchboard.script"));
    std::ostringstream out, err;
    EXPECT_EQ(
        wirl::leveltool::run({"check", official("Switchboard"), "--script", script, "--summary"}, out, err),
        0)
        << out.str() << err.str();
}

TEST(Solver, RefusesWhatItCannotRead) {
    TempDir t;
    fs::create_symlink("/proc/self/fd/1", t.dir / "stdout");
    const std::string broken = (t.dir / "broken.clvl").string();
    std::ofstream(broken) << "8 12\n101\n102 x\n";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "usage"},
        {{(t.dir / "missing.clvl").string()}, "cannot be read"},
        {{broken}, "broken"},
        {{official("First Light"), "--max-clicks", "-1"}, "--max-clicks"},
        {{official("First Light"), "--seconds", "0"}, "--seconds"},
        {{official("First Light"), "--runs", "many"}, "--runs"},
        {{official("First Light"), "--fast"}, "unknown argument"},
        {{official("First Light"), "--write-script", (t.dir / "no" / "such" / "folder").string()},
         "cannot be written"},
        // What /dev/stdout is: a link to the process's output, never replaced.
        {{official("First Light"), "--write-script", (t.dir / "stdout").string()},
         "which is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Solved s = solve(c.args);
        EXPECT_EQ(s.code, 2);
        EXPECT_NE(s.err.find(c.message), std::string::npos) << s.err;
    }
    EXPECT_TRUE(fs::is_symlink(t.dir / "stdout"));
}

// A wide board stops the search within one move of its bounds, not after all
// the moves of the board at hand: the time is checked before every move, and
// the boards seen may not take more memory than allowed.
TEST(Solver, WideBoardsStopWithinTheirBounds) {
    TempDir t;
    const std::string level = (t.dir / "wide.clvl").string();
    std::ofstream(level) << wideBoard(1000);
    const Solved timed = solve({level, "--seconds", "0.05", "--runs", "0"});
    ASSERT_EQ(timed.code, 1) << timed.err;
    EXPECT_EQ(timed.json["result"], "unsettled");
    EXPECT_EQ(timed.json["bound"], "seconds");
    EXPECT_LT(timed.json["states"].get<int>(), 1000) << "the first board's thousand moves were all tried";

    const Solved capped = solve({level, "--max-memory", "1", "--seconds", "600", "--runs", "0"});
    ASSERT_EQ(capped.code, 1) << capped.err;
    EXPECT_EQ(capped.json["result"], "unsettled");
    EXPECT_EQ(capped.json["bound"], "memory");
    EXPECT_LT(capped.json["states"].get<int>(), 1000);
    EXPECT_LE(capped.json["memoryMb"].get<int>(), 2);
}

// The random runs after the search count against its seconds, and without
// a run there is no chance to report.
TEST(Solver, RandomRunsShareTheTimeAndNoneMeansNoChance) {
    const Solved cut = solve({official("First Light"), "--runs", "200000", "--seconds", "0.2"});
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_EQ(cut.json["result"], "solved");
    EXPECT_TRUE(cut.json["randomRunsCut"]);
    EXPECT_LT(cut.json["randomRuns"].get<int>(), 200000);

    const Solved none = solve({official("First Light"), "--runs", "0"});
    ASSERT_EQ(none.code, 0) << none.err;
    EXPECT_TRUE(none.json["randomWinChance"].is_null());
    EXPECT_EQ(none.json["randomRuns"], 0);
    EXPECT_FALSE(none.json["randomRunsCut"]);
}

// A sub-level is solved as part of its parent: a click on the gate opens the
// inner level (found by its id in the parent's folder) with the gate's
// currents, a click there sets its switch, and back hands the result to the
// gate, whose output lights the parent's target. Back costs no click, and
// check plays the script the same way.
TEST(Solver, SolvesASubLevelAsPartOfItsParent) {
    auto node = [](int id, int direction, int index, int peer) {
        return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
               std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
               "\n114\n";
    };
    TempDir t;
    const std::string parent = (t.dir / "parent.clvl").string();
    std::ofstream(parent) << "8 70\n4 300\n101\n102 6\n105 -500\n106 0\n" + node(0, 1, 0, 100) +
                                 "101\n102 31\n105 0\n106 0\n116\n0 2\n1 1\n2 71\n117\n" +
                                 node(100, 0, 0, 0) + node(102, 0, 1, -1) + node(101, 1, 2, 200) +
                                 "101\n102 12\n105 500\n106 0\n" + node(200, 0, 0, 101);
    const std::string inner =
        "8 71\n4 30\n101\n102 30\n105 -500\n106 0\n116\n0 0\n1 1\n117\n" + node(0, 1, 0, 10) +
        "101\n102 20\n105 0\n106 300\n116\nactivationstate 0\n117\n" + node(10, 0, 0, 0) +
        node(11, 1, 1, 20) + "101\n102 30\n105 500\n106 0\n116\n0 1\n1 1\n117\n" + node(20, 0, 0, 11);
    {
        const Solved none = solve({parent, "--runs", "0"});
        EXPECT_EQ(none.json["result"], "unsolvable") << "without its inner level the gate opens nothing";
    }
    std::ofstream(t.dir / "inner.clvl") << inner;
    const std::string script = (t.dir / "found.script").string();
    const Solved s = solve({parent, "--runs", "0", "--write-script", script});
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_EQ(s.json["clicks"], 2);
    EXPECT_TRUE(s.json["shortest"]);
    EXPECT_EQ(s.json["script"],
              nlohmann::json({"click 0 0", "wait 0.01", "click 0 300", "wait 0.01", "back", "wait 0.01"}));
    std::ostringstream out, err;
    EXPECT_EQ(wirl::leveltool::run({"check", parent, "--script", script, "--summary"}, out, err), 0)
        << out.str() << err.str();
}
