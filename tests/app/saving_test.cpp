// Saves that fail, a documents folder that cannot be written, and levels of
// a playlist that cannot be opened: the player is told which file and why,
// nothing is lost, and play goes on.
#include "../platform/FileSizeLimit.h"
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "res/TextTable.h"
#include "ui/PopupWidget.h"
#include "ui/PopupWidgetYesNo.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;
using wirl::test::FileSizeLimit;

namespace {

// A custom playlist "Mine" whose first level is open in build mode.
struct SaveGame {
    Assets assets{{{"one", levelWithId(1)}}};
    std::unique_ptr<GameInstance> game;
    fs::path levelFile;
    explicit SaveGame(const std::string& playlist = "first\n") {
        writeFile(assets.customPlaylist("Mine") / "Mine.playlist", playlist);
        writeFile(assets.customPlaylist("Mine") / "first.clvl", levelWithId(40));
        levelFile = assets.customPlaylist("Mine") / "first.clvl";
        game = std::make_unique<GameInstance>(assets.root, false);
        EXPECT_TRUE(game->openPlaylist("Mine"));
        EXPECT_NE(game->loadLevel(0, true, true, true), nullptr);
        game->setMode(1);
        game->toggleBuildMode(true, true);
    }
    void frame() { game->tick(1.f / 60.f); }
    std::vector<PopupWidget*> popups() const {
        std::vector<PopupWidget*> out;
        for (const auto& w : game->widgets)
            if (auto* p = dynamic_cast<PopupWidget*>(w.get())) out.push_back(p);
        return out;
    }
    void key(sf::Keyboard::Key k) {
        game->onKey(k, false);
        game->onKey(k, true);
    }
    void click(const Widget& w) {
        const sf::IntRect r = w.rect();
        game->onPointer(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), 0);
        game->onPointer(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), 1);
    }
    // The one yes/no question on screen.
    PopupWidgetYesNo* question() const {
        for (PopupWidget* p : popups())
            if (auto* q = dynamic_cast<PopupWidgetYesNo*>(p)) return q;
        return nullptr;
    }
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Z on a full disk: one pop-up names each file that could not be written and
// the reason; the old level file is whole, the changes stay unsaved, and no
// "Saved" shows. Once the disk has room, Z says "Saved".
TEST(Saving, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
    SaveGame g;
    const std::string before = readFile(g.levelFile);
    g.game->level->unsavedChanges = true;
    {
        FileSizeLimit full;
        g.key(sf::Keyboard::Z);
    }
    ASSERT_EQ(g.popups().size(), 1u);
    const std::string shown = g.game->messages.shown(*g.game);
    EXPECT_EQ(shown.rfind(g.game->text(textid::kNotSaved), 0), 0u) << shown;
    EXPECT_TRUE(has(shown, g.levelFile.string() + "\n  File too large")) << shown;
    EXPECT_TRUE(has(shown, g.game->runTracker->filePath().string())) << "the run file too: " << shown;
    EXPECT_TRUE(has(shown, g.game->settingsFile().filename().string())) << shown;
    EXPECT_EQ(readFile(g.levelFile), before);
    EXPECT_TRUE(g.game->level->unsavedChanges);
    EXPECT_EQ(g.game->notice(), "");

    g.click(*g.popups().front()->okButton);
    g.frame();
    EXPECT_TRUE(g.popups().empty());
    g.key(sf::Keyboard::Z);
    EXPECT_TRUE(g.popups().empty());
    EXPECT_EQ(g.game->notice(), g.game->text(textid::kSaved));
    EXPECT_FALSE(g.game->level->unsavedChanges);
    for (int i = 0; i < 150; ++i) g.frame();
    EXPECT_EQ(g.game->notice(), "") << "the notice goes after a moment";
    g.game->texts->language = 1;
    EXPECT_EQ(g.game->text(textid::kSaved), "Gespeichert");
}

// Quitting with unsaved edits asks "Save changes?"; a Save that cannot write
// says so in its own pop-up, and the game stays with the edits unsaved.
TEST(Saving, SaveChangesThatCannotBeWrittenSaysSoAndStays) {
    SaveGame g;
    g.game->level->unsavedChanges = true;
    g.key(sf::Keyboard::Escape);
    ASSERT_NE(g.question(), nullptr);
    EXPECT_EQ(g.question()->popupType, 1);
    g.click(*g.question()->yesButton);
    g.frame();
    ASSERT_NE(g.question(), nullptr);
    EXPECT_EQ(g.question()->popupType, 2);
    {
        FileSizeLimit full;
        g.click(*g.question()->yesButton);
    }
    g.frame();
    g.frame();
    ASSERT_EQ(g.popups().size(), 1u);
    EXPECT_TRUE(has(g.game->messages.shown(*g.game), g.levelFile.string())) << "named in its own pop-up";
    EXPECT_TRUE(g.game->level->unsavedChanges);
    EXPECT_FALSE(g.game->quitRequested);
}

// Quitting when the run or settings cannot be written asks whether to quit
// without saving: "no" keeps playing, "yes" quits.
TEST(Saving, QuittingAfterAFailedSaveAsksAgain) {
    SaveGame g;
    g.key(sf::Keyboard::Escape);
    ASSERT_NE(g.question(), nullptr);
    EXPECT_EQ(g.question()->popupType, 1);
    const std::string runBefore = readFile(g.game->runTracker->filePath());
    {
        FileSizeLimit full;
        g.click(*g.question()->yesButton);
    }
    g.frame();
    EXPECT_FALSE(g.game->quitRequested);
    PopupWidgetYesNo* again = g.question();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->popupType, 4);
    EXPECT_TRUE(has(again->message.getString().toAnsiString(), "Quit without saving?"));
    EXPECT_TRUE(has(again->group, g.game->runTracker->filePath().filename().string())) << again->group;
    EXPECT_EQ(g.popups().size(), 1u) << "the failure is told in the question itself";
    EXPECT_EQ(readFile(g.game->runTracker->filePath()), runBefore);

    g.click(*again->noButton);
    g.frame();
    EXPECT_FALSE(g.game->quitRequested);
    EXPECT_TRUE(g.popups().empty());

    {
        FileSizeLimit full;
        g.key(sf::Keyboard::Escape);
        g.click(*g.question()->yesButton);
    }
    g.frame();
    ASSERT_NE(g.question(), nullptr);
    g.click(*g.question()->yesButton);
    EXPECT_TRUE(g.game->quitRequested);
}

// Failed writes of the playlist and settings reach the player as well.
TEST(Saving, PlaylistAndSettingsWritesThatFailAreNamed) {
    SaveGame g;
    {
        FileSizeLimit full;
        g.game->writePlaylist();
        g.game->setAutoAdvance(false);
    }
    g.frame();
    const std::string shown = g.game->messages.shown(*g.game);
    EXPECT_TRUE(has(shown, "Mine.playlist")) << shown;
    EXPECT_TRUE(has(shown, "gi.gd")) << shown;
    EXPECT_EQ(g.popups().size(), 1u);
}

// The platform's own file, the achievements, is told like every other
// failed save: in play, the next frame names it; when quitting, the question
// names it before the window goes.
TEST(Saving, AchievementsThatCannotBeStoredAreNamed) {
    SaveGame g;
    const fs::path achievements = g.assets.documents() / "platform" / "achievements.txt";
    {
        FileSizeLimit full;
        g.game->setAchievement("CreateLevel");
        g.game->storeStats();
    }
    g.frame();
    EXPECT_TRUE(has(g.game->messages.shown(*g.game), achievements.string()))
        << g.game->messages.shown(*g.game);
    ASSERT_EQ(g.popups().size(), 1u);
    g.click(*g.popups().front()->okButton);
    g.frame();

    // Only the achievements fail (a folder stands in the file's place).
    fs::remove(achievements);
    fs::create_directories(achievements / "blocker");
    g.game->saveAndQuit();
    ASSERT_NE(g.question(), nullptr);
    EXPECT_EQ(g.question()->popupType, 4);
    EXPECT_TRUE(has(g.question()->group, achievements.string())) << g.question()->group;
    EXPECT_FALSE(g.game->quitRequested);
}

// With saving off (the documents folder could not be written at start),
// nothing is written; a save the player asks for says why, and quitting asks.
TEST(Saving, WithSavingOffSavesSayWhyAndQuittingAsks) {
    SaveGame g;
    const std::string before = readFile(g.levelFile);
    g.game->level->unsavedChanges = true;
    g.game->disableSaving("the folder /x cannot be written: Read-only file system");
    EXPECT_FALSE(g.game->savingEnabled());
    ASSERT_EQ(g.popups().size(), 1u) << "told at once";
    EXPECT_TRUE(has(g.game->messages.shown(*g.game), "Read-only file system"));
    g.click(*g.popups().front()->okButton);
    g.frame();
    g.key(sf::Keyboard::Z);
    EXPECT_TRUE(has(g.game->messages.shown(*g.game), g.game->text(textid::kSavingOff)));
    EXPECT_EQ(g.game->notice(), "");
    EXPECT_EQ(readFile(g.levelFile), before);
    g.click(*g.popups().front()->okButton);
    g.frame();
    g.game->level->unsavedChanges = false;
    g.game->saveAndQuit();
    ASSERT_NE(g.question(), nullptr);
    EXPECT_EQ(g.question()->popupType, 4);
    EXPECT_FALSE(g.game->quitRequested);
}

// "Next level" passes over entries that cannot be opened (a refused name,
// malformed files) and names each with the reason in one pop-up.
TEST(Saving, NextLevelSkipsLevelsThatCannotBeOpenedAndSaysWhich) {
    SaveGame g("first\n../outside\nbad\nbroken\nfifth\n");
    writeFile(g.assets.customPlaylist("Mine") / "bad.clvl", "8 6\n101\n102 1\n105 nowhere\n");
    writeFile(g.assets.customPlaylist("Mine") / "broken.clvl", "8 5\n101\n102 x\n");
    writeFile(g.assets.customPlaylist("Mine") / "fifth.clvl", levelWithId(55));
    ASSERT_TRUE(g.game->openPlaylist("Mine"));
    g.game->toggleBuildMode(true, false);
    g.game->nextLevel();
    ASSERT_TRUE(g.game->level);
    EXPECT_EQ(g.game->level->levelId, 55);
    EXPECT_EQ(g.game->level->levelNumber, 4);
    ASSERT_EQ(g.popups().size(), 1u);
    const std::string shown = g.game->messages.shown(*g.game);
    EXPECT_EQ(shown.rfind(g.game->text(textid::kLevelsSkipped), 0), 0u) << shown;
    EXPECT_TRUE(has(shown, "Level 2 \"../outside\"")) << shown;
    EXPECT_TRUE(has(shown, "Level 3 \"bad\"")) << shown;
    EXPECT_TRUE(has(shown, "Level 4 \"broken\"")) << shown;
    EXPECT_TRUE(has(shown, "line 3")) << "the reason: " << shown;

    // Back again: the same entries are passed over towards the start.
    g.click(*g.popups().front()->okButton);
    g.frame();
    g.game->previousLevel();
    EXPECT_EQ(g.game->level->levelId, 40);
}

// When nothing after the level can be opened, it stays and the reason is
// told once, however often "next" is asked for (a won level asks each frame).
TEST(Saving, NextLevelOntoOnlyBrokenLevelsTellsOnce) {
    SaveGame g("first\nbroken\n");
    writeFile(g.assets.customPlaylist("Mine") / "broken.clvl", "8 5\n101\n102 x\n");
    ASSERT_TRUE(g.game->openPlaylist("Mine"));
    g.game->toggleBuildMode(true, false);
    g.game->nextLevel();
    EXPECT_EQ(g.game->level->levelId, 40);
    ASSERT_EQ(g.popups().size(), 1u);
    EXPECT_TRUE(has(g.game->messages.shown(*g.game), "broken"));
    g.click(*g.popups().front()->okButton);
    g.frame();
    for (int i = 0; i < 5; ++i) {
        g.game->nextLevel();
        g.frame();
    }
    EXPECT_TRUE(g.popups().empty());
}
