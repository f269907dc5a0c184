/*
 * Tests how the game handles playlists: making them, opening them, listing them, adding and
 * renaming levels, writing positions back, and refusing names or files that would reach outside a
 * playlist's folder. Each test builds its own Assets tree from the fixture, which holds an
 * official playlist. It may add custom playlists under the documents folder through
 * customPlaylist. It then constructs a GameInstance on that root and checks both the game's state
 * (catalogue, current playlist, shown messages) and the files left on disk. Several tests also
 * check that a refused action leaves every file as it was.
 */
#include "AppFixture.h"
#include "app/Catalogue.h"
#include "app/GameInstance.h"
#include "app/UserFolders.h"
#include "base/TextIds.h"
#include "res/TextTable.h"
#include "ui/PopupWidget.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// A custom playlist "Mine" with the given levels in the documents folder.
void customPlaylist(const Assets& assets, const std::string& name,
                    const std::vector<std::pair<std::string, int>>& levels) {
    // Each level is written as "<level>.clvl" holding the given id, and the playlist file lists
    // the names one per line in vector order. For example, {{"first", 21}, {"second", 22}} gives
    // "first\nsecond\n".
    const fs::path dir = assets.customPlaylist(name);
    std::string list;
    for (const auto& [level, id] : levels) {
        list += level + "\n";
        writeFile(dir / (level + ".clvl"), levelWithId(id));
    }
    writeFile(dir / (name + ".playlist"), list);
}

// Catalogue names in catalogue order, so a test can compare the whole catalogue in one check.
std::vector<std::string> names(const GameInstance& game) {
    std::vector<std::string> out;
    for (const CatalogueEntry& e : game.catalogue) out.push_back(e.name);
    return out;
}

} // namespace

TEST(Playlists, CreatingAPlaylistChecksTheName) {
    Assets assets({{"one", levelWithId(1)}});
    GameInstance game(assets.root, false);
    // An empty string means success; it creates the folder and the "<name>.playlist" file checked
    // next.
    EXPECT_EQ(game.createPlaylist("Mine"), "");
    EXPECT_TRUE(fs::is_regular_file(assets.customPlaylist("Mine") / "Mine.playlist"));
    // A second create with the same name returns the text for kPlaylistExists, not an empty
    // string.
    EXPECT_EQ(game.createPlaylist("Mine"), game.text(textid::kPlaylistExists));
    // The cases are path-like names, an empty name, a control character, a 65-character name, and
    // names that start with a dot. The loop only requires that some message comes back for each.
    for (const std::string& bad : std::vector<std::string>{"../escape", "a/b", "..", "", "tab\there",
                                                           std::string(65, 'x'), ".hid", "..."}) {
        const std::string message = game.createPlaylist(bad);
        EXPECT_FALSE(message.empty()) << bad;
    }
    // Lists the playlists folder after all the refusals, to show that none of them made a folder.
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(assets.documents() / "playlists"))
        made.push_back(e.path().filename().string());
    EXPECT_EQ(made, std::vector<std::string>{"Mine"}) << "nothing else was created";
    // "../escape" would resolve to documents/escape if it were treated as a path.
    EXPECT_FALSE(fs::exists(assets.documents() / "escape"));
    EXPECT_NE(game.createPlaylist("a/b").find("'/'"), std::string::npos) << "the message says why";
}

TEST(Playlists, OpeningACustomPlaylistAndFallingBack) {
    Assets assets({{"one", levelWithId(1)}});
    customPlaylist(assets, "Mine", {{"first", 21}, {"second", 22}});
    GameInstance game(assets.root, false);
    EXPECT_TRUE(game.openPlaylist("Mine"));
    EXPECT_EQ(game.currentPlaylistName, "Mine");
    EXPECT_EQ(game.currentPlaylistFolder, assets.customPlaylist("Mine"));
    // Index 1 is "second", written with id 22 by customPlaylist.
    EXPECT_EQ(game.catalogue[1].levelId, 22);
    EXPECT_FALSE(game.officialPlaylistOpen());

    // A failed open returns false and leaves the current name and catalogue as they were.
    EXPECT_FALSE(game.openPlaylist("Missing"));
    EXPECT_EQ(game.currentPlaylistName, "Mine") << "a missing playlist leaves the open one";
    EXPECT_EQ(names(game), (std::vector<std::string>{"first", "second"}));
    // Refused even though the path would lead back to "Mine".
    EXPECT_FALSE(game.openPlaylist("../Mine/../Mine")) << "a name is never a path";

    // A playlist read from another folder.
    const fs::path elsewhere = assets.root / "elsewhere" / "Other";
    writeFile(elsewhere / "Other.playlist", "x\n");
    // The fourth argument gives the folder to read, so the playlist needs no folder under
    // documents.
    EXPECT_TRUE(game.openPlaylist("Other", true, true, elsewhere));
    EXPECT_EQ(game.currentPlaylistFolder, elsewhere);

    // Build mode is turned on first, so the next open can show that the official playlist turns it
    // off.
    game.toggleBuildMode(true, true);
    EXPECT_TRUE(game.openPlaylist(game.officialPlaylistName));
    EXPECT_FALSE(game.buildMode()) << "the official playlist ends build mode";
}

TEST(Playlists, ListingComesInOriginOrder) {
    // Per the check on levelCount below, the second argument gives the official playlist a blank
    // line that must not count as a level.
    Assets assets({{"one", levelWithId(1)}}, "\n");
    customPlaylist(assets, "Mine", {{"a", 1}, {"b", 2}, {"c", 3}});
    // A workshop folder: it is listed with origin 2 and the playlist name "Shared", not the folder
    // name "Shared_42".
    writeFile(assets.documents() / "workshop" / "Shared_42" / "Shared.playlist", "x\n");
    // A folder starting with a dot is passed over, so this playlist is not listed.
    writeFile(assets.documents() / "playlists" / ".hidden" / "Hidden.playlist", "x\n");
    // A folder without a .playlist file is passed over too; with the last two skipped, the list
    // holds exactly 3 entries.
    writeFile(assets.documents() / "playlists" / "Notes" / "readme.txt", "x\n");
    LogCapture log{true}; // the folders listed are detail
    GameInstance game(assets.root, false);
    const std::vector<PlaylistInfo> list = game.listPlaylists();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Wirl - Official");
    EXPECT_EQ(list[0].origin, 0u);
    EXPECT_FALSE(list[0].custom);
    EXPECT_EQ(list[0].levelCount, 1u) << "blank lines are not counted";
    EXPECT_EQ(list[1].name, "Mine");
    EXPECT_EQ(list[1].origin, 1u);
    EXPECT_EQ(list[1].levelCount, 3u);
    EXPECT_EQ(list[1].folder, assets.customPlaylist("Mine"));
    EXPECT_EQ(list[2].name, "Shared");
    EXPECT_EQ(list[2].origin, 2u);
    EXPECT_TRUE(list[2].custom);
    // The captured log names the custom folder "Mine/" on a line of its own.
    EXPECT_TRUE(log.has("Mine/\n"));
}

TEST(Playlists, NewCustomLevelJoinsThePlaylistInBuildMode) {
    Assets assets({{"one", levelWithId(1)}});
    customPlaylist(assets, "Mine", {{"first", 21}});
    GameInstance game(assets.root, false);
    // In the official playlist a new level is refused with the text for kCannotCreateLevel.
    EXPECT_EQ(game.createCustomLevel("Fresh"), game.text(textid::kCannotCreateLevel))
        << "not in the official playlist";
    EXPECT_FALSE(fs::exists(assets.folder / "Fresh.clvl"));

    ASSERT_TRUE(game.openPlaylist("Mine"));
    // With "Mine" open, the level is appended to both the catalogue and the playlist file, after
    // "first".
    EXPECT_EQ(game.createCustomLevel("Fresh"), "");
    EXPECT_EQ(names(game), (std::vector<std::string>{"first", "Fresh"}));
    EXPECT_EQ(readFile(assets.customPlaylist("Mine") / "Mine.playlist"), "first\nFresh\n");
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->getName(), "Fresh");
    // The new level gets an id of its own, not the 21 already used by "first".
    EXPECT_EQ(game.level->levelId, game.catalogue[1].levelId);
    EXPECT_NE(game.level->levelId, 21);
    EXPECT_TRUE(game.buildMode());
    EXPECT_EQ(game.customLevelCounter, 1);
    EXPECT_TRUE(game.levelFileExists("Fresh"));

    // Creating a name that already exists is refused with the text for kLevelExists.
    EXPECT_EQ(game.createCustomLevel("Fresh"), game.text(textid::kLevelExists))
        << "an existing level is never overwritten";
    // Path-like names are refused too, and the catalogue stays at the two entries checked below.
    EXPECT_FALSE(game.createCustomLevel("../../Fresh").empty());
    EXPECT_FALSE(game.levelFileExists("../Mine/Fresh"));
    EXPECT_EQ(game.catalogue.size(), 2u);

    // The I key names the level after the counter, past names already taken.
    writeFile(assets.customPlaylist("Mine") / "YourCustomLevel_1.clvl", "8 5\n");
    game.onKey(sf::Keyboard::I, true);
    EXPECT_EQ(game.catalogue.back().name, "YourCustomLevel_2");
    EXPECT_EQ(readFile(assets.customPlaylist("Mine") / "YourCustomLevel_1.clvl"), "8 5\n");
}

// A new level for a playlist whose file cannot be read is refused: the
// playlist is never rewritten with the new level alone, no unlisted level
// file is left, and the player is told which file and why.
TEST(Playlists, ANewLevelIsNotAddedToAPlaylistThatCannotBeRead) {
    // what labels the case, spoil damages the playlist file after it was opened, and reason is the
    // system error text expected in the message.
    struct Case {
        const char* what;
        void (*spoil)(const fs::path& playlist);
        const char* reason;
    };
    // The four cases cover a folder, a dangling link, a link to itself, and a file with no
    // permissions; the reasons are the standard error strings.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::remove(p), fs::create_directories(p / "inside"); },
         "is a folder, not a file"},
        {"a link to nothing",
         [](const fs::path& p) { fs::remove(p), fs::create_symlink("gone.playlist", p); },
         "No such file or directory"},
        {"a loop of links", [](const fs::path& p) { fs::remove(p), fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"unreadable", [](const fs::path& p) { fs::permissions(p, fs::perms::none); }, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Root reads a file whatever its permissions say.
        if (std::string(c.what) == "unreadable" && geteuid() == 0) continue;
        Assets assets({{"one", levelWithId(1)}});
        customPlaylist(assets, "Mine", {{"first", 21}});
        const fs::path folder = assets.customPlaylist("Mine");
        const fs::path playlist = folder / "Mine.playlist";
        GameInstance game(assets.root, false);
        ASSERT_TRUE(game.openPlaylist("Mine"));
        // The damage comes after openPlaylist, so the catalogue is already read and only the write
        // made by createCustomLevel meets it.
        c.spoil(playlist);
        // symlink_status looks at the link itself, not its target, so the checks below catch a
        // link that was replaced by a file.
        const fs::file_status before = fs::symlink_status(playlist);

        EXPECT_FALSE(game.createCustomLevel("Fresh").empty());
        EXPECT_FALSE(fs::exists(folder / "Fresh.clvl")) << "no level left that no playlist lists";
        EXPECT_EQ(fs::symlink_status(playlist).type(), before.type());
        EXPECT_EQ(fs::symlink_status(playlist).permissions(), before.permissions());
        // Writing through the dangling link would create its target, so that file must not appear.
        EXPECT_FALSE(fs::exists(folder / "gone.playlist"));
        EXPECT_EQ(names(game), std::vector<std::string>{"first"});
        // The text shown to the player must name the playlist path and the system reason.
        const std::string shown = game.messages.shown(game);
        EXPECT_NE(shown.find(playlist.string()), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
    }
}

TEST(Playlists, RenamingALevelKeepsOthersSafe) {
    Assets assets({{"one", levelWithId(1)}});
    customPlaylist(assets, "Mine", {{"first", 21}, {"second", 22}});
    LogCapture log{true};
    GameInstance game(assets.root, false);
    ASSERT_TRUE(game.openPlaylist("Mine"));
    game.loadLevel(21, false, true, false);

    // Index 0 renames both the file and its line in the playlist, and the game logs the success.
    EXPECT_EQ(game.renameLevel(0, "renamed"), "");
    EXPECT_TRUE(log.has("File successfully renamed"));
    EXPECT_TRUE(fs::exists(assets.customPlaylist("Mine") / "renamed.clvl"));
    EXPECT_EQ(readFile(assets.customPlaylist("Mine") / "Mine.playlist"), "renamed\nsecond\n");
    EXPECT_EQ(game.level->getName(), "renamed") << "the open level saves under its new name";

    // The message says why.
    const std::string clash = game.renameLevel(0, "second");
    EXPECT_EQ(clash, game.text(textid::kRenameFailed) + "\na level named \"second\" exists already");
    EXPECT_TRUE(log.has("Error renaming file"));
    EXPECT_EQ(game.catalogue[0].name, "renamed");
    // The clash left the target file with its old id, 22.
    EXPECT_EQ(readFile(assets.customPlaylist("Mine") / "second.clvl"), levelWithId(22)) << "not overwritten";
    // With second.clvl deleted, renaming index 1 reports the system's "No such file" error.
    fs::remove(assets.customPlaylist("Mine") / "second.clvl");
    EXPECT_NE(game.renameLevel(1, "third").find("No such file"), std::string::npos);

    // The rename is refused and no file appears in the playlists folder above "Mine".
    EXPECT_FALSE(game.renameLevel(0, "../out").empty());
    EXPECT_FALSE(fs::exists(assets.documents() / "playlists" / "out.clvl"));
}

TEST(Playlists, WritingFollowsThePositions) {
    Assets assets({{"one", levelWithId(1)}});
    customPlaylist(assets, "Mine", {{"a", 1}, {"b", 2}, {"c", 3}});
    GameInstance game(assets.root, false);
    // Returns false while the official playlist is open, before anything is written.
    EXPECT_FALSE(game.writePlaylist()) << "the official playlist is never rewritten";
    ASSERT_TRUE(game.openPlaylist("Mine"));
    // customPlaylist gave positions 0, 1, 2, so after these edits a is 2, b is 1 and c is 1.
    // Sorting by position, with ties kept in catalogue order, gives b, c, a.
    game.catalogue[0].position = 2; // a moved to the end
    game.catalogue[2].position = 1; // c and b now share a position: catalogue order
    EXPECT_TRUE(game.writePlaylist());
    EXPECT_EQ(readFile(assets.customPlaylist("Mine") / "Mine.playlist"), "b\nc\na\n");
}

TEST(Playlists, CatalogueLinesThatAreNotFileNamesLoadNothing) {
    // The official playlist gets an extra line "../outside", and a real file is placed where that
    // path would lead.
    Assets assets({{"one", levelWithId(1)}}, "../outside\n");
    writeFile(assets.folder.parent_path() / "outside.clvl", levelWithId(77));
    GameInstance game(assets.root, false);
    ASSERT_EQ(game.catalogue.size(), 2u);
    // The line still makes a catalogue entry, but with id 0, and loading it returns nullptr.
    EXPECT_EQ(game.catalogue[1].levelId, 0) << "not read from outside the playlist";
    EXPECT_EQ(game.loadLevel(1, true, true, true), nullptr);
}

TEST(Playlists, WorkshopFolderNamesStayInsideTheirFolder) {
    // Each title becomes a single folder name ending in "_<id>", with '/', '\\' and the newline
    // replaced by '_'. For example, "a/b\\c" with 42 gives "a_b_c_42".
    const std::pair<std::string, std::string> cases[] = {
        {"My Levels", "My Levels_42"},
        {"../../etc", "_._.._etc_42"},
        {"a/b\\c", "a_b_c_42"},
        {"..", "_._42"},
        {"", "_42"},
        {"line\nbreak", "line_break_42"},
    };
    for (const auto& [title, expected] : cases) {
        const std::string name = userdata::workshopFolderName(title, 42);
        EXPECT_EQ(name, expected) << title;
        EXPECT_TRUE(userdata::isPlainFileName(name));
    }
    // 63 'x' followed by a two-byte UTF-8 sequence: the result keeps only the 63 'x', so the
    // sequence is dropped whole rather than split.
    const std::string longTitle = std::string(63, 'x') + "\xC3\xA4" + "tail";
    EXPECT_EQ(userdata::workshopFolderName(longTitle, 1), std::string(63, 'x') + "_1")
        << "never cut in a character";
}

// Levels that share an id are told in one log line with their count, however
// many there are: a playlist listing one level 20,000 times logs one line,
// not one a pair. Entries without an id (missing files) share none.
TEST(Playlists, SharedIdsAreToldOnceWithTheirCount) {
    // shared counts entries whose id is also used by another entry, ids counts the distinct shared
    // ids, and example is text the one log line must contain.
    struct Case {
        const char* what;
        std::vector<CatalogueEntry> entries;
        std::size_t shared, ids;
        std::string example;
    };
    // 20,000 copies of one entry, each given its own position next, as a playlist repeating one
    // level would produce.
    std::vector<CatalogueEntry> sameLevel(20000, CatalogueEntry{"big", 9, 0});
    for (std::uint32_t i = 0; i < sameLevel.size(); ++i) sameLevel[i].position = i;
    // In the first case, id 5 is used at positions 0, 1 and 3, giving 3 entries and 1 id. The
    // example names the first two with positions counted from 1.
    const Case cases[] = {
        {"three of one id",
         {{"a", 5, 0}, {"b", 5, 1}, {"c", 7, 2}, {"d", 5, 3}},
         3,
         1,
         "3 levels share 1 id, first \"a\" (1) and \"b\" (2) |||| ID: 5"},
        {"two pairs",
         {{"a", 5, 0}, {"b", 6, 1}, {"c", 5, 2}, {"d", 6, 3}},
         4,
         2,
         "first \"a\" (1) and \"c\" (3)"},
        {"missing files", std::vector<CatalogueEntry>(3000), 0, 0, ""},
        {"one level 20,000 times", sameLevel, 20000, 1, "20000 levels share 1 id"},
    };
    // The "missing files" case uses default entries, which share nothing, so it expects no log
    // line at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const DuplicateIds found = warnDuplicateIds(c.entries);
        EXPECT_EQ(found.entries, c.shared);
        EXPECT_EQ(found.ids, c.ids);
        const std::string text = log.text.str();
        // Exactly one line when anything is shared, however many entries there are.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.shared ? 1 : 0) << text.substr(0, 300);
        if (c.shared) {
            EXPECT_TRUE(log.has("WARNING: Two levels share same ID! "));
            EXPECT_TRUE(log.has(c.example)) << text;
        }
    }
}

// Whatever lies in the assets tree ships with the game (an installed game's
// is read-only): the official playlist and any other playlist found there
// are never written, whatever the player does with their levels.
TEST(Playlists, ShippedPlaylistsAreNeverWritten) {
    Assets assets({{"one", levelWithId(1)}});
    // A second playlist inside the shipped assets tree, beside the official one.
    const fs::path extra = assets.root / "Assets" / "playlists" / "Extra";
    writeFile(extra / "Extra.playlist", "two\n");
    writeFile(extra / "two.clvl", levelWithId(2));
    // Maps every path under Assets to its contents, or to "<folder>", so any write, new file or
    // removal changes the map.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(assets.root / "Assets"))
            files[e.path().string()] = e.is_regular_file() ? readFile(e.path()) : "<folder>";
        return files;
    };
    const auto before = snapshot();
    GameInstance game(assets.root, false);
    const std::vector<PlaylistInfo> list = game.listPlaylists();
    for (const PlaylistInfo& shipped : list) {
        SCOPED_TRACE(shipped.name);
        // Each listed playlist is opened with its own custom flag and folder, as the menu would.
        ASSERT_TRUE(game.openPlaylist(shipped.name, shipped.custom, true, shipped.folder));
        // A playlist from the assets tree counts as official, so every write below is refused.
        EXPECT_TRUE(game.officialPlaylistOpen());
        ASSERT_TRUE(game.loadLevel(0, true, true, true));
        // Moving the camera gives saveCamera something to write.
        game.camera.view.move(123.f, 45.f);
        EXPECT_FALSE(game.saveCamera(*game.level));
        // Marks the level as changed so that saveCurrentLevel and saveAll attempt a write.
        game.level->unsavedChanges = true;
        game.saveCurrentLevel();
        game.saveAll();
        EXPECT_FALSE(game.level->saveChallengeLimits());
        EXPECT_FALSE(game.writePlaylist());
        EXPECT_FALSE(game.createCustomLevel("Fresh").empty());
        EXPECT_FALSE(game.renameLevel(0, "renamed").empty());
    }
    // Only the official playlist and "Extra", since no custom playlist exists yet.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(snapshot(), before);

    // A playlist of the player's own beside it is written as before.
    customPlaylist(assets, "Mine", {{"first", 21}});
    ASSERT_TRUE(game.openPlaylist("Mine"));
    EXPECT_FALSE(game.officialPlaylistOpen());
    ASSERT_TRUE(game.loadLevel(0, true, true, true));
    EXPECT_TRUE(game.saveCamera(*game.level));
}

// Two levels with one id (a file copied by hand): the entry chosen is the one
// renamed and loaded, the other file is left alone; a file listed twice is
// renamed once and both lines follow it. The shared id is told once, when
// the playlist opens, in one pop-up with the count.
TEST(Playlists, LevelsSharingAnIdAreToldApartByTheirPlace) {
    Assets assets({{"one", levelWithId(1)}});
    customPlaylist(assets, "Mine", {{"a", 7}, {"b", 7}, {"c", 8}});
    const fs::path dir = assets.customPlaylist("Mine");
    // The playlist is rewritten to list "a" twice, so id 7 is carried by entries 0, 1 and 3.
    writeFile(dir / "Mine.playlist", "a\nb\nc\na\n");
    GameInstance game(assets.root, false);
    ASSERT_TRUE(game.openPlaylist("Mine"));
    const std::string told = game.messages.shown(game);
    // rfind at 0 returning 0 means the shown text starts with the kDuplicateIds text.
    EXPECT_EQ(told.rfind(game.text(textid::kDuplicateIds), 0), 0u) << told;
    EXPECT_NE(told.find("3 levels share 1 id"), std::string::npos) << told;

    // Index 1 loads "b" even though "a" has the same id, so entries are told apart by position.
    ASSERT_TRUE(game.loadLevel(1, true, true, true));
    EXPECT_EQ(game.level->title, "b");
    EXPECT_EQ(game.level->levelNumber, 1);
    EXPECT_EQ(game.renameLevel(1, "b2"), "");
    EXPECT_TRUE(fs::exists(dir / "b2.clvl"));
    EXPECT_TRUE(fs::exists(dir / "a.clvl")) << "the first level with the id is left alone";
    EXPECT_EQ(game.level->getName(), "b2");
    // Index 3 is the second line for a.clvl; renaming it renames the file once and rewrites both
    // of its lines.
    EXPECT_EQ(game.renameLevel(3, "a2"), "");
    EXPECT_EQ(readFile(dir / "Mine.playlist"), "a2\nb2\nc\na2\n") << "both lines of the file follow it";
    EXPECT_EQ(readFile(dir / "a2.clvl"), levelWithId(7));

    // Read again (a level added): not told again.
    for (auto& w : game.widgets)
        if (auto* p = dynamic_cast<PopupWidget*>(w.get())) p->dismiss();
    game.tick(0.f);
    ASSERT_TRUE(game.appendLevel("c"));
    game.tick(0.f);
    EXPECT_EQ(game.messages.shown(game), "");
}

// A playlist that lists one level 20,000 times reads the level file once.
TEST(Playlists, EachLevelFileIsReadOnceHoweverOftenItIsListed) {
    // Reads the playlist with CatalogueReader directly, outside any game.
    const fs::path dir = uniqueTempFolder("wirl_catalogue_");
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "big\n";
    writeFile(dir / "P.playlist", lines + "other\n");
    writeFile(dir / "big.clvl", levelWithId(9));
    writeFile(dir / "other.clvl", levelWithId(10));
    CatalogueReader reader;
    ASSERT_TRUE(reader.open(dir, "P"));
    EXPECT_TRUE(reader.step());
    // big.clvl and other.clvl are each read once, despite the 20,000 lines naming big.
    EXPECT_EQ(reader.filesRead(), 2u);
    const std::vector<CatalogueEntry> entries = reader.take();
    ASSERT_EQ(entries.size(), 20001u);
    // Every copy of "big" still gets its id; 19999 is the last of them and 20000 is "other".
    EXPECT_EQ(entries[19999].levelId, 9);
    EXPECT_EQ(entries[20000].levelId, 10);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A long playlist chosen from the menu is read a part in each frame: the
// game goes on meanwhile with a line that says how far it got, then plays.
TEST(Playlists, ALongPlaylistOpensOverFramesWithAProgressLine) {
    Assets assets({{"one", levelWithId(1)}});
    std::vector<std::pair<std::string, int>> levels;
    for (int i = 0; i < 200; ++i) levels.push_back({"level " + std::to_string(i), 500 + i});
    customPlaylist(assets, "Long", levels);
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    PlaylistInfo info;
    for (const PlaylistInfo& p : game.listPlaylists())
        if (p.name == "Long") info = p;
    // Fifty files a frame, and no clock: the test holds on any machine.
    game.playlistFilesPerFrame = 50;
    // Each slice lasts a minute, so each part ends on the file count, not the clock. With 200
    // files at 50 a frame, the open reads 50, one tick reaches 100, and two more finish.
    game.playlistFirstSlice = game.playlistSlice = std::chrono::minutes(1);
    game.openPlaylistAndPlay(info);
    ASSERT_NE(game.playlistBeingOpened(), nullptr);
    // The catalogue being read stays apart until it is complete.
    EXPECT_EQ(game.currentPlaylistName, game.officialPlaylistName) << "the open playlist stays meanwhile";
    EXPECT_EQ(game.notice(), game.text(textid::kOpeningPlaylist) + " \"Long\": 50 / 200");
    game.tick(0.f);
    EXPECT_EQ(game.notice(), game.text(textid::kOpeningPlaylist) + " \"Long\": 100 / 200");
    for (int i = 0; i < 2; ++i) game.tick(0.f);
    EXPECT_EQ(game.playlistBeingOpened(), nullptr);
    EXPECT_EQ(game.currentPlaylistName, "Long");
    ASSERT_TRUE(game.level);
    // 500 is the id of "level 0", the first level of the new playlist.
    EXPECT_EQ(game.level->levelId, 500);
    EXPECT_EQ(game.notice(), "");
}

// A playlist line in the older Latin encoding is shown decoded ("Café") and
// its file is found by the bytes on disk; writing the playlist back and
// adding a level keep those bytes, so the file stays found.
TEST(Playlists, ALineInTheOlderEncodingFindsItsFile) {
    Assets assets({{"one", levelWithId(1)}});
    const fs::path dir = assets.customPlaylist("Mine");
    // The line and the level file name use the same single-byte Latin encoding.
    writeFile(dir / "Mine.playlist", "Caf\xe9\nplain\n");
    writeFile(dir / "Caf\xe9.clvl", levelWithId(5));
    writeFile(dir / "plain.clvl", levelWithId(6));
    GameInstance game(assets.root, false);
    ASSERT_TRUE(game.openPlaylist("Mine"));
    ASSERT_EQ(game.catalogue.size(), 2u);
    // The catalogue shows the name as UTF-8, while the file is still found by its bytes on disk.
    EXPECT_EQ(game.catalogue[0].name, "Caf\xc3\xa9");
    EXPECT_EQ(game.catalogue[0].levelId, 5);
    ASSERT_TRUE(game.loadLevel(0, true, true, true));
    EXPECT_EQ(game.level->levelId, 5);
    EXPECT_EQ(game.level->title, "Caf\xc3\xa9");
    std::vector<CatalogueEntry> moved = game.catalogue;
    std::swap(moved[0].position, moved[1].position);
    // Positions are swapped, so the playlist is written back in the new order with the original
    // bytes.
    game.storeCatalogue(moved);
    EXPECT_EQ(readFile(dir / "Mine.playlist"), "plain\nCaf\xe9\n");
    ASSERT_TRUE(game.appendLevel("plain"));
    EXPECT_EQ(readFile(dir / "Mine.playlist"), "plain\nCaf\xe9\nplain\n");
    // After both writes, index 1 is still the level with id 5, so its bytes were kept.
    EXPECT_EQ(game.catalogue[1].levelId, 5) << "still found after both writes";
    // The rename starts from the file on disk and writes the level's contents under the new name.
    EXPECT_EQ(game.renameLevel(1, "Cafe"), "");
    EXPECT_EQ(readFile(dir / "Cafe.clvl"), levelWithId(5));
}
