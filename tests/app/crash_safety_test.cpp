// Kills the game while it saves in a loop, then finds every file it writes
// (levels, playlist, settings, run, the platform's user and achievements
// files) whole: the old version or the new one, never a part.
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "app/Settings.h"
#include "base/TextFile.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"
#include "platform/PlatformClient.h"

#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// The child: a custom playlist with a few levels, saved over and over with
// the board, the camera, the challenge limits, the run, the settings and
// the platform's files changing every round; now and then a level is
// created or renamed.
[[noreturn]] void saveForever(const fs::path& root) {
    GameInstance game(root, false);
    platform::setPlatformFolderOverride(root / "platform");
    game.createPlaylist("Crash");
    game.openPlaylist("Crash", true);
    for (const char* name : {"First", "Second", "Third"}) game.createCustomLevel(name);
    for (int round = 0;; ++round) {
        if (game.level) {
            Segment* s = SegmentFactory::instance().create(6, *game.level);
            if (s) s->setPosition(static_cast<float>(round % 500) * 10.f, static_cast<float>(round));
            game.saveLevel(*game.level);
            game.camera.view.setCenter(static_cast<float>(round), 0.f);
            game.saveCamera(*game.level);
            game.level->clickLimit = round;
            game.level->saveChallengeLimits();
        }
        game.writePlaylist();
        game.masterVolume = static_cast<float>(round % 100) / 100.f;
        game.saveSettings();
        game.runTracker->payCoins(1);
        game.runTracker->save();
        if (round % 25 == 0) game.createCustomLevel("New" + std::to_string(round));
        for (const CatalogueEntry& e : game.catalogue) {
            if (e.name == "Third" || e.name == "Renamed") {
                game.renameLevel(e.position, e.name == "Third" ? "Renamed" : "Third");
                break;
            }
        }
        // The platform's user file is written when there is none; its
        // achievements file at every store.
        platform::SteamAPI_Shutdown();
        std::error_code ec;
        if (round % 2 == 0) fs::remove(root / "platform" / "user.json", ec);
        platform::SteamAPI_Init();
        platform::SetAchievement("Round" + std::to_string(round % 7));
        platform::StoreStats();
        platform::SteamAPI_RunCallbacks();
    }
}

} // namespace

TEST(CrashSafety, KilledWhileSavingLeavesEveryFileWhole) {
    Assets assets({{"one", levelWithId(1)}});
    const fs::path docs = assets.documents();
    for (int attempt = 0; attempt < 6; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setLogStream(nullptr);
            saveForever(assets.root);
        }
        // The kill comes while the saving loop runs, however slowly the child
        // starts (the sanitizer build starts several times slower).
        for (int wait = 0; wait < 600 && !fs::exists(docs / "playlists" / "Crash" / "Third.clvl"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
        const std::set<std::string> names{"First", "Second", "Third", "Renamed"};
        for (const std::string& l : *lines)
            EXPECT_TRUE(names.count(l) || (l.rfind("New", 0) == 0 && isDigits(l.substr(3))))
                << "\"" << l << "\"";
        // The platform's files: the user file is JSON with an id, the
        // achievements file whole names.
        const fs::path platformFolder = assets.root / "platform";
        if (fs::exists(platformFolder / "user.json")) {
            const auto user = nlohmann::json::parse(readFile(platformFolder / "user.json"), nullptr, false);
            EXPECT_TRUE(user.is_object() && user.contains("userId"))
                << readFile(platformFolder / "user.json");
        }
        if (const auto achieved = readLines(platformFolder / "achievements.txt")) {
            for (const std::string& l : *achieved)
                EXPECT_TRUE(l == "CreateLevel" || (l.size() == 6 && l.rfind("Round", 0) == 0))
                    << "\"" << l << "\"";
        }
        // Settings and run: what is on disk is exactly what the game would
        // write for what it reads back.
        for (const auto& entry : fs::recursive_directory_iterator(docs)) {
            if (entry.path().extension() == ".gd") {
                Settings s;
                const auto settingsText = readWholeFile(entry.path());
                ASSERT_TRUE(settingsText);
                EXPECT_TRUE(applySettingsLines(s, *settingsText).empty());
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
