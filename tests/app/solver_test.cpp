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

} // namespace

// Every board is counted once, however many orders of clicks reach it: three
// switches make eight boards; with a bomb lane, the three boards that light
// it lose and are not searched further.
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
