// Where a start takes the player: the playlist and level last played, read
// from the run file, or the official playlist's first level not won yet.
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "board/Level.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// An official playlist of three levels, a custom playlist "Mine" and a
// shared playlist "Fun" in the folder "Fun_123" (its title and item id).
struct Playlists {
    Assets assets{{{"one", levelWithId(11)}, {"two", levelWithId(12)}, {"three", levelWithId(13)}}};
    Playlists() {
        writeFile(assets.customPlaylist("Mine") / "Mine.playlist", "a\nb\n");
        writeFile(assets.customPlaylist("Mine") / "a.clvl", levelWithId(77));
        writeFile(assets.customPlaylist("Mine") / "b.clvl", levelWithId(78));
        const fs::path shared = assets.documents() / "workshop" / "Fun_123";
        writeFile(shared / "Fun.playlist", "x\n");
        writeFile(shared / "x.clvl", levelWithId(55));
        // A second shared playlist of the same file name.
        writeFile(assets.documents() / "workshop" / "Other_124" / "Fun.playlist", "y\n");
        writeFile(assets.documents() / "workshop" / "Other_124" / "y.clvl", levelWithId(56));
    }
    fs::path runFile() const { return assets.documents() / "runs" / "0.rcrun"; }
};

} // namespace

TEST(Resume, AStartOpensThePlaylistAndLevelLastPlayed) {
    struct Case {
        const char* what;
        std::string run;
        std::string playlist;
        int levelId;
    } cases[] = {
        {"a custom playlist", "26 Mine\n28 78\n", "Mine", 78},
        {"a shared playlist, by its folder's name", "26 Fun\n28 55\n29 Fun_123\n", "Fun", 55},
        {"the other shared one of that name", "26 Fun\n28 56\n29 Other_124\n", "Fun", 56},
        {"the official playlist", "26 Wirl - Official\n28 13\n", "Wirl - Official", 13},
        // Falls back quietly to the official playlist's first level not won.
        {"a playlist that is gone", "3 11\n26 Gone\n28 5\n", "Wirl - Official", 12},
        {"a level that is gone", "3 11\n26 Mine\n28 99\n", "Wirl - Official", 12},
        {"a shared folder that is not listed", "26 Fun\n28 55\n29 ../workshop/Fun_123\n", "Wirl - Official",
         11},
        {"a shared folder named for a custom playlist", "26 Mine\n28 77\n29 Mine\n", "Wirl - Official", 11},
        {"nothing remembered, levels won", "3 11\n3 12\n", "Wirl - Official", 13},
        {"nothing at all", "", "Wirl - Official", 11},
    };
    for (const Case& c : cases) {
        Playlists p;
        writeFile(p.runFile(), c.run);
        GameInstance game(p.assets.root, false);
        game.loadStartLevel();
        ASSERT_TRUE(game.level) << c.what;
        EXPECT_EQ(game.currentPlaylistName, c.playlist) << c.what;
        EXPECT_EQ(game.level->levelId, c.levelId) << c.what;
        EXPECT_EQ(game.messages.waiting(), 0u) << c.what << ": nothing to tell";
        EXPECT_FALSE(game.isPopupOpen()) << c.what;
    }
}

// The run file is written as the level changes: a game killed after a win
// and its advance starts again at the next level, in the same playlist.
TEST(Resume, AGameKilledAfterAWinStartsAtTheNextLevel) {
    Playlists p;
    {
        GameInstance game(p.assets.root, false);
        game.loadStartLevel();
        ASSERT_TRUE(game.openPlaylist("Mine"));
        game.continuePlaylist();
        ASSERT_EQ(game.level->levelId, 77);
        for (int i = 0; i < 21; ++i) game.tick(0.1f);
        game.level->onWon();
        EXPECT_NE(readFile(p.runFile()).find("\n28 78\n"), std::string::npos)
            << "killed before the next level is there, the game starts at it";
        for (int frames = 0; game.level->levelId == 77 && frames < 200; ++frames) game.tick(0.1f);
        ASSERT_EQ(game.level->levelId, 78);
        // Killed: no quitting, nothing saved on the way out.
    }
    const std::string run = readFile(p.runFile());
    EXPECT_NE(run.find("\n26 Mine\n"), std::string::npos) << run;
    EXPECT_NE(run.find("\n28 78\n"), std::string::npos) << run;
    GameInstance again(p.assets.root, false);
    again.loadStartLevel();
    EXPECT_EQ(again.currentPlaylistName, "Mine");
    EXPECT_EQ(again.level->levelId, 78);
    EXPECT_EQ(again.level->title, "b");
}

// A shared playlist is remembered by its folder's name; that line is one an
// older game passes over, and a run without it keeps its bytes.
TEST(Resume, TheSharedFolderLineIsWrittenOnlyForASharedPlaylist) {
    Playlists p;
    {
        GameInstance game(p.assets.root, false);
        game.loadStartLevel();
        PlaylistInfo fun;
        for (const PlaylistInfo& info : game.listPlaylists())
            if (info.origin == 2 && info.folder.filename() == "Fun_123") fun = info;
        ASSERT_EQ(fun.name, "Fun");
        game.openPlaylistAndPlay(fun);
        ASSERT_EQ(game.level->levelId, 55);
        EXPECT_NE(readFile(p.runFile()).find("\n28 55\n29 Fun_123\n"), std::string::npos);
        ASSERT_TRUE(game.openPlaylist("Mine"));
        game.continuePlaylist();
        EXPECT_EQ(readFile(p.runFile()).find("\n29 "), std::string::npos) << "gone again for a custom one";
    }
    RunTracker older;
    older.folderOverride = p.assets.documents() / "runs";
    older.applyLines("26 Fun\n28 55\n29 Fun_123\n31 later\n", "run");
    EXPECT_EQ(older.lastLevel, 55);
    EXPECT_EQ(older.format().find("31"), std::string::npos) << "unknown keys are passed over";
}
