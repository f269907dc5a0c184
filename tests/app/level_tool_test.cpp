#include "LevelTool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Files {
    fs::path dir;
    Files() {
        std::mt19937_64 rng{std::random_device{}()};
        dir = fs::temp_directory_path() / ("wirl_tool_" + std::to_string(rng()));
        fs::create_directories(dir);
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

std::string node(int id, int direction, int index, int peer) {
    return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
           std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
           "\n114\n";
}

// A battery, three straight cables and a corner, joined in a row. The cable
// ends are stored open: the board decides their directions when it starts.
std::string chainLevel() {
    std::string s = "8 77\n4 9\n101\n102 6\n105 -500\n106 0\n" + node(0, 1, 0, 1);
    const int xs[3] = {-300, -100, 100};
    for (int i = 0; i < 3; ++i) {
        const int a = 1 + 2 * i, b = a + 1;
        s += "101\n102 1\n103 200\n105 " + std::to_string(xs[i]) + "\n106 0\n" + node(a, 2, 0, a - 1) +
             node(b, 2, 1, b + 1);
    }
    s += "101\n102 32\n105 250\n106 -47\n116\ncabletype 1\n117\n" + node(7, 2, 0, 6) + node(8, 2, 1, -1);
    return s;
}

int run(const std::vector<std::string>& args, nlohmann::json* json = nullptr,
        std::string* errText = nullptr) {
    std::ostringstream out, err;
    const int code = wirl::leveltool::run(args, out, err);
    if (json && code != 2) *json = nlohmann::json::parse(out.str());
    if (errText) *errText = err.str();
    return code;
}

} // namespace

TEST(LevelTool, ChainOfCablesCarriesTheBatteryCurrent) {
    Files f;
    const std::string level = f.write("chain.clvl", chainLevel());
    nlohmann::json j;
    ASSERT_EQ(run({"run", level, "--seconds", "1"}, &j), 0);
    EXPECT_EQ(j["result"], "none");
    EXPECT_EQ(j["levelId"], 77);
    EXPECT_NEAR(j["levelTime"].get<double>(), 1.0, 0.02);
    const auto& segs = j["segments"];
    ASSERT_EQ(segs.size(), 5u);
    EXPECT_EQ(segs[4]["type"], 32);
    for (std::size_t i = 1; i < segs.size(); ++i) {
        const auto& nodes = segs[i]["nodes"];
        EXPECT_EQ(nodes[0]["direction"], 0) << "cable " << i << " takes its input at the battery side";
        EXPECT_EQ(nodes[1]["direction"], 1) << i;
        EXPECT_EQ(nodes[0]["current"], 1) << i;
        EXPECT_EQ(nodes[1]["current"], 1) << i;
    }
    EXPECT_EQ(segs[1]["nodes"][0]["peer"], 0);
    EXPECT_EQ(segs[4]["nodes"][1]["peer"], -1);
}

TEST(LevelTool, ErrorsAndExitCodes) {
    Files f;
    const std::string level = f.write("chain.clvl", chainLevel());
    const std::string broken = f.write("broken.clvl", "8 1\n101\n102 x\n");
    const std::string badScript = f.write("bad.txt", "wait 1\njump 3 4\n");
    const std::string clicks = f.write("clicks.txt", "# nothing to win here\nclick 0 0\nwait 0.5\n");
    std::string err;
    EXPECT_EQ(run({"run", broken}, nullptr, &err), 2);
    EXPECT_NE(err.find("broken.clvl\", line 3"), std::string::npos) << err;
    EXPECT_EQ(run({"run", level, "--script", badScript}, nullptr, &err), 2);
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_EQ(run({"run", (f.dir / "missing.clvl").string()}), 2);
    EXPECT_EQ(run({"check", level}), 2) << "check needs a script";
    EXPECT_EQ(run({"jump"}), 2);
    nlohmann::json j;
    EXPECT_EQ(run({"check", level, "--script", clicks}, &j), 1) << "a level without targets is never won";
    EXPECT_NEAR(j["levelTime"].get<double>(), 0.5, 0.02);
}

// A folder given as the level is refused by name; a level saved with a byte
// order mark and CR line ends runs.
TEST(LevelTool, AFolderIsRefusedByNameAndAByteOrderMarkIsRead) {
    Files f;
    fs::create_directories(f.dir / "folder.clvl");
    std::string err;
    EXPECT_EQ(run({"run", (f.dir / "folder.clvl").string()}, nullptr, &err), 2);
    EXPECT_NE(err.find("folder.clvl\" is a folder, not a file"), std::string::npos) << err;

    std::string text = "\xEF\xBB\xBF" + chainLevel();
    for (char& c : text)
        if (c == '\n') c = '\r';
    const std::string level = f.write("marked.clvl", text);
    nlohmann::json j;
    ASSERT_EQ(run({"run", level, "--seconds", "0.1"}, &j, &err), 0) << err;
    EXPECT_EQ(j["levelId"], 77);
    EXPECT_EQ(j["segments"].size(), 5u);
}

// Scripts and times that would run for ever (past an hour of board time, in
// more updates than an hour takes, or in waits that add up past an hour), in
// one overflowing step, or read a folder as an empty script are refused with
// the file and line or the reason.
TEST(LevelTool, RefusesFoldersAndTimesOutOfRange) {
    Files f;
    const std::string level = f.write("chain.clvl", chainLevel());
    fs::create_directories(f.dir / "folder.txt");
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const auto script = [&](const std::string& name, const std::string& text) {
        return std::vector<std::string>{"run", level, "--script", f.write(name, text)};
    };
    const Case cases[] = {
        {{"run", level, "--script", (f.dir / "folder.txt").string()}, "folder.txt\" cannot be read"},
        {script("huge.txt", "click 0 0\nwait 1e30\n"), "huge.txt\", line 2"},
        {script("long.txt", "wait 1e9\n"), "long.txt\", line 1"},
        {script("negative.txt", "wait -1\n"), "negative.txt\", line 1"},
        {script("nan.txt", "wait nan\n"), "nan.txt\", line 1"},
        {script("farclick.txt", "click 1e300 0\n"), "farclick.txt\", line 1"},
        {{"run", level, "--dt", "0"}, "--dt"},
        {{"run", level, "--dt", "1e-30"}, "--dt"},
        {{"run", level, "--dt", "1e9"}, "--dt"},
        {{"run", level, "--seconds", "1e9"}, "--seconds"},
        // An hour of board time, but in far more updates than an hour takes.
        {{"run", level, "--seconds", "3600", "--dt", "0.0001"}, "updates of 0.0001 seconds; at most 360000"},
        // Waits within their bounds that add up to more than an hour.
        {script("waits.txt", "wait 2000\nclick 0 0\nwait 2000\n"), "4000 seconds"},
        {{"run", level, "--script", f.write("late.txt", "wait 3000\n"), "--seconds", "1000"}, "4000 seconds"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.args, nullptr, &err), 2) << c.mentions;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    nlohmann::json j;
    EXPECT_EQ(run({"run", level, "--dt", "0.5", "--seconds", "3600", "--summary"}, &j), 0)
        << "the edges of the ranges are allowed";
    EXPECT_NEAR(j["levelTime"].get<double>(), 3600.0, 1.0);
}
