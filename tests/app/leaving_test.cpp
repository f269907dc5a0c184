// Leaving a level with unsaved build edits, by every way the game offers:
// "Save changes?" comes first; Cancel stays (where staying is possible),
// Don't save leaves the file as it was, Save writes the edits and goes on.
// And what counts as an edit: what changes the level's file, in build mode.
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "gates/OnOffSegment.h"
#include "ui/PopupWidgetYesNo.h"

#include <SFML/Window/Keyboard.hpp>
#include <functional>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;
using K = sf::Keyboard;

namespace {

std::string node(int id, int direction, int index, int peer) {
    return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
           std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
           "\n114\n";
}

// A battery feeding a sub-level box (no inner level yet) at the origin.
std::string levelWithBox(int id) {
    return "8 " + std::to_string(id) + "\n4 200\n101\n102 6\n105 -500\n106 0\n" + node(0, 1, 0, 100) +
           "101\n102 31\n105 0\n106 0\n116\n0 3\n1 0\n117\n" + node(100, 0, 0, 0) + node(101, 0, 1, -1) +
           node(102, 0, 2, -1);
}

// The custom playlist "Mine" (first, second, third) with its second level
// open in build mode.
struct EditGame {
    Assets assets{{{"one", levelWithId(1)}}};
    fs::path folder = assets.customPlaylist("Mine");
    std::unique_ptr<GameInstance> game;
    Level* edited = nullptr;
    EditGame() {
        writeFile(folder / "Mine.playlist", "first\nsecond\nthird\n");
        writeFile(folder / "first.clvl", levelWithId(40));
        writeFile(folder / "second.clvl", levelWithBox(41));
        writeFile(folder / "third.clvl", levelWithId(42));
        game = std::make_unique<GameInstance>(assets.root, false);
        EXPECT_TRUE(game->openPlaylist("Mine"));
        EXPECT_NE(game->loadLevel(1, true, true, true), nullptr);
        game->setMode(1);
        game->toggleBuildMode(true, true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->tick(0.1f);
    }
    // A NOT gate taken from the palette and placed: an edit.
    void placeNotGate() {
        game->selectedIndex = 7;
        game->onKey(K::X, true);
        game->onPointer(300.f, 300.f, 1);
        ASSERT_TRUE(game->level->unsavedChanges);
        edited = game->level.get();
    }
    bool notGateOnBoard() const {
        return std::any_of(game->level->segments.begin(), game->level->segments.end(),
                           [](const Segment* s) { return s->typeCode == 8; });
    }
    PopupWidgetYesNo* question() const {
        for (const auto& w : game->widgets)
            if (auto* q = dynamic_cast<PopupWidgetYesNo*>(w.get()); q && q->popupType == 2) return q;
        return nullptr;
    }
};

struct Way {
    const char* name;
    std::function<void(EditGame&)> prepare; // before the edit
    std::function<void(EditGame&)> leave;
    bool canStay;
    std::function<bool(EditGame&)> left;
    const char* editedFile;
};

const Way kWays[] = {
    {"another playlist", nullptr,
     [](EditGame& g) {
         for (const PlaylistInfo& p : g.game->listPlaylists())
             if (p.origin == 0) g.game->openPlaylistAndPlay(p);
     },
     true, [](EditGame& g) { return g.game->currentPlaylistName == g.game->officialPlaylistName; }, "second"},
    {"another level from the levels page", nullptr, [](EditGame& g) { g.game->loadLevelAtPosition(2); }, true,
     [](EditGame& g) { return g.game->level->levelId == 42; }, "second"},
    {"next level", nullptr, [](EditGame& g) { g.game->onKey(K::Numpad6, true); }, true,
     [](EditGame& g) { return g.game->level->levelId == 42; }, "second"},
    {"previous level", nullptr, [](EditGame& g) { g.game->onKey(K::Numpad4, true); }, true,
     [](EditGame& g) { return g.game->level->levelId == 40; }, "second"},
    {"restart", nullptr, [](EditGame& g) { g.game->restartLevel(); }, true,
     [](EditGame& g) { return g.game->level.get() != g.edited; }, "second"},
    {"a new level", nullptr, [](EditGame& g) { g.game->onKey(K::I, true); }, true,
     [](EditGame& g) { return g.game->level->fileName.rfind("YourCustomLevel", 0) == 0; }, "second"},
    {"a new playlist (made, then chosen again)", nullptr,
     [](EditGame& g) {
         if (!fs::exists(g.assets.customPlaylist("NewCustomPlaylist")))
             return (void)g.game->createPlaylistFromMenu();
         for (const PlaylistInfo& p : g.game->listPlaylists())
             if (p.name == "NewCustomPlaylist") g.game->openPlaylistAndPlay(p);
     },
     true, [](EditGame& g) { return g.game->currentPlaylistName == "NewCustomPlaylist"; }, "second"},
    {"quitting (the quit question or the window closed)", nullptr, [](EditGame& g) { g.game->saveAndQuit(); },
     true, [](EditGame& g) { return g.game->quitRequested; }, "second"},
    {"into a sub-level", nullptr, [](EditGame& g) { g.game->onPointer(0.f, 0.f, 1); }, true,
     [](EditGame& g) { return g.game->inSubLevel(); }, "second"},
    {"back from a sub-level",
     [](EditGame& g) {
         g.game->onPointer(0.f, 0.f, 1);
         ASSERT_TRUE(g.game->inSubLevel());
     },
     // (Escape again would cancel the question: that is tested below.)
     [](EditGame& g) {
         g.game->saveQuestionOpen() ? g.game->leaveSubLevel() : g.game->onKey(K::Escape, true);
     },
     true, [](EditGame& g) { return !g.game->inSubLevel(); }, "SubLevel_second_1"},
    {"the next level after a win", [](EditGame& g) { g.frames(1); },
     [](EditGame& g) {
         g.game->toggleBuildMode(true, false); // tried out in play
         g.game->level->won = true;
         g.frames(40);
     },
     false, [](EditGame& g) { return g.game->level->levelId == 42; }, "second"},
    {"a restart after a loss", nullptr,
     [](EditGame& g) {
         g.game->toggleBuildMode(true, false);
         g.game->level->failed = true;
         g.frames(50); // the loss's line holds 3 s, then a second's fade
     },
     false, [](EditGame& g) { return g.game->level.get() != g.edited; }, "second"},
};

} // namespace

TEST(LeavingALevel, EveryWayAsksAboutUnsavedEditsFirst) {
    for (const Way& way : kWays) {
        // One game answers Cancel (where the player can stay), then Don't
        // save; another answers Save.
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (save ? ", Save" : ", Don't save"));
            EditGame g;
            if (way.prepare) way.prepare(g);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            g.placeNotGate();
            const fs::path file = g.folder / (std::string(way.editedFile) + ".clvl");
            const std::string before = readFile(file);
            auto ask = [&] {
                way.leave(g);
                PopupWidgetYesNo* q = g.question();
                EXPECT_NE(q, nullptr) << "asked first";
                if (!q) return q;
                EXPECT_NE(q->group.find(g.game->text(textid::kSaveChanges)), std::string::npos);
                EXPECT_NE(q->group.find("\"" + g.edited->title + "\""), std::string::npos) << q->group;
                EXPECT_EQ(q->cancelButton != nullptr, way.canStay);
                EXPECT_FALSE(way.left(g)) << "nothing happens before the answer";
                // Asked once, however often the way is taken meanwhile (a
                // won level asks for the next one in every frame).
                way.leave(g);
                g.frames(3);
                EXPECT_EQ(g.question(), q);
                q->dismiss();
                return q;
            };
            if (!save && way.canStay) {
                ASSERT_NE(ask(), nullptr);
                g.game->answerSaveQuestion(SaveAnswer::Cancel);
                g.frames(2);
                EXPECT_EQ(g.question(), nullptr);
                EXPECT_FALSE(way.left(g)) << "Cancel stays";
                EXPECT_EQ(g.game->level.get(), g.edited);
                EXPECT_TRUE(g.notGateOnBoard());
                EXPECT_TRUE(g.edited->unsavedChanges);
            }
            ASSERT_NE(ask(), nullptr);
            g.game->answerSaveQuestion(save ? SaveAnswer::Save : SaveAnswer::DontSave);
            g.frames(2);
            EXPECT_EQ(g.question(), nullptr);
            EXPECT_TRUE(way.left(g));
            if (save)
                EXPECT_NE(readFile(file).find("\n102 8\n"), std::string::npos) << "the NOT gate is saved";
            else
                EXPECT_EQ(readFile(file), before) << "the file is as it was";
        }
    }
}

// A level whose edits were all saved is left without a question; Escape
// cancels an open question, as it closes the quit question.
TEST(LeavingALevel, SavedLevelsAreLeftAtOnceAndEscapeCancels) {
    EditGame g;
    g.placeNotGate();
    g.game->onKey(K::Z, true);
    EXPECT_FALSE(g.game->level->unsavedChanges);
    g.game->onKey(K::Numpad6, true);
    EXPECT_EQ(g.question(), nullptr);
    EXPECT_EQ(g.game->level->levelId, 42);
    g.game->setMode(1); // past the intro

    g.placeNotGate();
    g.game->onKey(K::Numpad4, true);
    ASSERT_NE(g.question(), nullptr);
    g.game->onKey(K::Escape, true);
    g.frames(1);
    EXPECT_EQ(g.question(), nullptr);
    EXPECT_EQ(g.game->level->levelId, 42);
    EXPECT_TRUE(g.game->level->unsavedChanges);
}

// A build-mode click that changes what a piece saves (a switch's starting
// position) is an edit; Z clears it. The same click in play is no edit.
TEST(LeavingALevel, AClickThatChangesThePieceIsAnEditOnlyInBuildMode) {
    EditGame g;
    g.game->selectedIndex = 20; // an on/off switch
    g.game->onKey(K::X, true);
    g.game->movePointer(600, 400);
    g.game->tick(0.01f);
    g.game->onPointer(600.f, 400.f, 1);
    Segment* sw = nullptr;
    for (Segment* s : g.game->level->segments)
        if (dynamic_cast<OnOffSegment*>(s)) sw = s;
    ASSERT_NE(sw, nullptr);
    g.game->onKey(K::Z, true);
    ASSERT_FALSE(g.game->level->unsavedChanges);

    const sf::Vector2f at = sw->position;
    g.game->onPointer(at.x, at.y, 0);
    g.game->onPointer(at.x, at.y, 1);
    EXPECT_TRUE(g.game->level->unsavedChanges) << "the switch starts the other way now";
    g.game->onKey(K::Z, true);
    EXPECT_FALSE(g.game->level->unsavedChanges);
    g.game->onPointer(900.f, 900.f, 1);
    EXPECT_FALSE(g.game->level->unsavedChanges) << "a click on nothing";

    g.game->toggleBuildMode(true, false);
    g.game->onPointer(at.x, at.y, 0);
    g.game->onPointer(at.x, at.y, 1);
    EXPECT_FALSE(g.game->level->unsavedChanges) << "playing is no edit";
}
