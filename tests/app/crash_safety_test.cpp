// Kills the game while it saves in a loop, then finds every file it writes
// whole: the old version or the new one, never a part.
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "app/Settings.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"
#include "board/TextFile.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// The child: a custom playlist with a few levels, saved over and over with
// the board, the run and the settings changing every round.
// Once every file exists it says so through `ready` (one byte), so the
// parent's kill always lands in the saving loop, however slow the start.
[[noreturn]] void saveForever(const fs::path& root, int ready) {
    GameInstance game(root, false);
    game.createPlaylist("Crash");
    game.openPlaylist("Crash", true);
    for (const char* name : {"First", "Second", "Third"}) game.createCustomLevel(name);
    for (int round = 0;; ++round) {
        if (game.level) {
            Segment* s = SegmentFactory::instance().create(6, *game.level);
            if (s) s->setPosition(static_cast<float>(round % 500) * 10.f, static_cast<float>(round));
            game.saveLevel(*game.level);
        }
        game.writePlaylist();
        game.masterVolume = static_cast<float>(round % 100) / 100.f;
        game.saveSettings();
        game.runTracker->payCoins(1);
        game.runTracker->save();
        if (round == 0) {
            const char byte = 1;
            if (write(ready, &byte, 1) != 1) _exit(3);
            close(ready);
        }
    }
}

} // namespace

TEST(CrashSafety, KilledWhileSavingLeavesEveryFileWhole) {
    Assets assets({{"one", levelWithId(1)}});
    const fs::path docs = assets.documents();
    for (int attempt = 0; attempt < 6; ++attempt) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            setLogStream(nullptr);
            saveForever(assets.root, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char byte = 0;
        const bool started = read(pipeEnds[0], &byte, 1) == 1;
        close(pipeEnds[0]);
        if (!started) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            FAIL() << "the saving child never finished its first round";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + attempt * 37));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        // Level files: each loads without a complaint and ends with its camera lines.
        const fs::path playlist = docs / "playlists" / "Crash";
        int levels = 0;
        for (const auto& entry : fs::directory_iterator(playlist)) {
            if (entry.path().extension() != ".clvl") continue;
            ++levels;
            const std::string text = readFile(entry.path());
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text.rfind("\n2 "), std::string::npos) << entry.path();
            EXPECT_EQ(text.back(), '\n');
            Level level;
            EXPECT_FALSE(level.loadText(text, entry.path().string(), "x").has_value()) << entry.path();
        }
        EXPECT_GE(levels, 1);
        // The playlist lists only whole names.
        const auto lines = readLines(playlist / "Crash.playlist");
        ASSERT_TRUE(lines);
        const std::set<std::string> names{"First", "Second", "Third"};
        for (const std::string& l : *lines) EXPECT_TRUE(names.count(l)) << "\"" << l << "\"";
        // Settings and run: what is on disk is exactly what the game would
        // write for what it reads back.
        for (const auto& entry : fs::recursive_directory_iterator(docs)) {
            if (entry.path().extension() == ".gd") {
                Settings s;
                const auto settingLines = readLines(entry.path());
                ASSERT_TRUE(settingLines);
                EXPECT_TRUE(applySettingsLines(s, *settingLines).empty());
                EXPECT_EQ(formatSettings(s), readFile(entry.path()));
            }
            if (entry.path().extension() == ".rcrun") {
                RunTracker run;
                run.folderOverride = entry.path().parent_path();
                const std::string stem = entry.path().stem().string();
                const std::string digits = stem.substr(stem.find_first_of("0123456789"));
                const auto number = parseInt32(digits);
                ASSERT_TRUE(number.has_value());
                ASSERT_TRUE(run.load(*number));
                EXPECT_EQ(run.format(), readFile(entry.path())) << entry.path();
            }
        }
    }
}
