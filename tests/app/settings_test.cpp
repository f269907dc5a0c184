/*
 * Tests for loading and saving the settings and the run file. applySettingsLines reads "key value"
 * lines over a Settings already holding defaults and returns the lines it could not read, while
 * formatSettings writes every key back in key order. A GameInstance reads gi/gi.gd from the
 * documents folder when it starts, then the run file runs/<run counter>.rcrun. Saving happens
 * through keys, through setters such as setAutoAdvance, and through saveOnQuit; each test checks
 * the files those paths leave on disk.
 */
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/Settings.h"
#include "app/UserFolders.h"
#include "res/TextTable.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <sstream>

using namespace wirl;
using namespace wirl::apptest;

TEST(Settings, LinesApplyOnTopOfTheDefaults) {
    struct Case {
        std::string lines; // the file's text
        bool (*check)(const Settings&);
        const char* what;
    };
    // Each text is applied to fresh defaults and judged by its check function.
    const Case cases[] = {
        {"2 1.7\n3 -0.2\n4 0.5\n",
         [](const Settings& s) {
             return s.masterVolume == 1.f && s.musicVolume == 0.f && s.sfxVolume == 0.5f;
         },
         "volumes are clamped"},
        {"9 300\n10 -1\n17 7\n",
         [](const Settings& s) {
             return s.colours[0].r == 44 && s.colours[0].g == 255 && s.colours[2].b == 7;
         },
         "a colour component keeps its low byte"},
        {"5 0\n",
         [](const Settings& s) {
             Settings d;
             d.autoAdvance = false;
             // Comparing the whole written output proves that no other field moved.
             return formatSettings(s) == formatSettings(d);
         },
         "only auto-advance changes"},
        {"0 4\n0 6\n1 2\n6 0\n8 1\n",
         [](const Settings& s) {
             return s.runCounter == 6 && s.customLevelCounter == 2 && !s.animateCables && s.language == 1;
         },
         "later lines win"},
        {"30 1\n6 0\n", [](const Settings& s) { return s.colourMarks && !s.animateCables; },
         "the colour marks are switched on"},
        {"30 on\n30\n0 2\n", [](const Settings& s) { return !s.colourMarks && s.runCounter == 2; },
         "a colour marks value that is not a number leaves them off"},
        {"0 x\nvolume 1\n8 7\n7 -3\n18 4\n\n0 3\n",
         [](const Settings& s) { return s.runCounter == 3 && s.language == 0 && s.downloadedItems.empty(); },
         "unreadable lines are skipped, the rest loads"},
    };
    for (const Case& c : cases) {
        Settings s;
        applySettingsLines(s, c.lines);
        EXPECT_TRUE(c.check(s)) << c.what;
    }
    Settings s;
    const auto skipped = applySettingsLines(s, "0 x\nvolume 1\n8 7\n18 4\n");
    ASSERT_EQ(skipped.size(), 3u) << "an unknown key is ignored, not reported";
    EXPECT_EQ(skipped[1].line, 2);
}

TEST(Settings, WrittenInKeyOrderWithItemsInListOrder) {
    Settings s;
    // Key 7 is a list: the values 30, 10, 20 keep their order and are written in key order, after
    // key 6, with defaults for the rest.
    applySettingsLines(s, "7 30\n2 0.25\n7 10\n7 20\n");
    EXPECT_EQ(formatSettings(s), "0 0\n1 0\n2 0.25\n3 1\n4 1\n5 1\n6 1\n7 30\n7 10\n7 20\n8 0\n"
                                 "9 235\n10 79\n11 51\n12 0\n13 99\n14 71\n15 178\n16 34\n17 34\n"
                                 "20 0\n21 100\n30 0\n");
    // Every option reads back as it was written.
    s.colourMarks = true;
    s.animateCables = false;
    Settings back;
    // Reading the output back skips no line and gives the same text.
    EXPECT_TRUE(applySettingsLines(back, formatSettings(s)).empty());
    EXPECT_EQ(formatSettings(back), formatSettings(s));
    EXPECT_TRUE(back.colourMarks);
}

TEST(Settings, GameReadsThemAtStartAndThenTheirRun) {
    Assets assets({{"one", levelWithId(1)}});
    writeFile(assets.documents() / "gi" / "gi.gd", "0 3\n2 0.5\n5 0\n7 99\n8 1\n12 1\n30 1\n");
    // The run file name matches run counter 3 from the settings, so this file is read.
    writeFile(assets.documents() / "runs" / "3.rcrun", "6 3\n8 4\n");
    GameInstance game(assets.root, false);
    EXPECT_EQ(game.runCounter, 3);
    EXPECT_FLOAT_EQ(game.masterVolume, 0.5f);
    EXPECT_FALSE(game.autoAdvance);
    EXPECT_EQ(game.downloadedItems, std::vector<std::uint64_t>{99});
    EXPECT_EQ(game.texts->language, 1u);
    EXPECT_EQ(game.colourB.r, 1);
    EXPECT_TRUE(game.colourMarks());
    EXPECT_EQ(game.runTracker->runNumber, 3);
    EXPECT_EQ(game.runTracker->rank, 4);

    // Resetting brings colourB back to (0, 99, 71), the default written under keys 12 to 14.
    game.resetColours();
    EXPECT_EQ(game.colourB, sf::Color(0, 99, 71, 255));
    // Changing auto-advance saves the file at once; the checks read it right after.
    game.setAutoAdvance(true);
    const std::string saved = readFile(assets.documents() / "gi" / "gi.gd");
    EXPECT_NE(saved.find("\n5 1\n"), std::string::npos);
    EXPECT_NE(saved.find("\n12 0\n"), std::string::npos) << "the reset colour is written with the next save";
    EXPECT_NE(saved.find("\n7 99\n"), std::string::npos);
    EXPECT_NE(saved.find("\n30 1\n"), std::string::npos);
}

TEST(Settings, MissingFileGivesDefaultsAndRunZero) {
    Assets assets({{"one", levelWithId(1)}});
    GameInstance game(assets.root, false);
    EXPECT_TRUE(game.autoAdvance);
    EXPECT_FALSE(game.colourMarks());
    EXPECT_EQ(game.runTracker->runNumber, 0);
    // Only the platform client, started by the game, keeps a folder there.
    std::error_code ec;
    // The error_code form ends the loop without throwing if the documents folder is absent; any
    // entry other than "platform" fails.
    for (fs::directory_iterator it(assets.documents(), ec), end; !ec && it != end; it.increment(ec))
        EXPECT_EQ(it->path().filename(), "platform") << "reading creates no folder";
}

TEST(Settings, SaveKeysWriteTheRunBeforeTheSettings) {
    Assets assets({{"one", levelWithId(1)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    // Z on press writes nothing; the file appears only after the release.
    game.onKey(sf::Keyboard::Z, false);
    EXPECT_FALSE(fs::exists(assets.documents() / "gi" / "gi.gd")) << "Z acts on release";
    game.onKey(sf::Keyboard::Z, true);
    EXPECT_TRUE(fs::exists(assets.documents() / "gi" / "gi.gd"));
    // The run file 0.rcrun carries the playlist name and the level's progress under keys 26 to 28.
    EXPECT_NE(readFile(assets.documents() / "runs" / "0.rcrun").find("26 Wirl - Official\n27 1\n28 1\n"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(assets.folder / "one.clvl")) << "the official level is left alone";

    // E: the next run number, once per keystroke; the progress goes on.
    game.runTracker->rank = 2;
    game.onKey(sf::Keyboard::E, false);
    game.onKey(sf::Keyboard::E, true);
    EXPECT_EQ(game.runCounter, 1);
    EXPECT_EQ(game.runTracker->runNumber, 1);
    EXPECT_EQ(game.runTracker->rank, 2);
    EXPECT_EQ(game.runTracker->setting7, 2);
    EXPECT_EQ(game.runTracker->setting4, 4);
    // saveOnQuit writes the run file for run 1 and "0 1" into the settings.
    game.saveOnQuit();
    EXPECT_TRUE(fs::exists(assets.documents() / "runs" / "1.rcrun"));
    EXPECT_NE(readFile(assets.documents() / "gi" / "gi.gd").find("0 1\n"), std::string::npos);
}
