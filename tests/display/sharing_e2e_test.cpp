// A playlist passed from one player to another, played through the X
// server: the author wins a level (which keeps the winning play), exports
// the playlist from the playlists page; in a fresh home the archive is
// imported from the same page and the level is won by following the hints.
// The second test builds its level in build mode first, and imports it both
// from the page and as the command line does. Pictures (share_*.png) go to
// this build folder.
#include "Player.h"
#include "app/Solutions.h"
#include "board/IONode.h"
#include "gates/OnOffSegment.h"
#include "ui/MenuIds.h"
#include "ui/PopupWidget.h"

#include <filesystem>
#include <fstream>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

void closePopups(Player& p) {
    for (int i = 0; i < 4; ++i) {
        PopupWidget* popup = nullptr;
        for (const auto& w : p.game.widgets)
            if (auto* found = dynamic_cast<PopupWidget*>(w.get()); found && found->okButton) popup = found;
        if (!popup) return;
        p.clickCentre(*popup->okButton);
    }
}

std::string popupText(const GameInstance& game) {
    for (const auto& w : game.widgets)
        if (dynamic_cast<PopupWidget*>(w.get())) return w->label;
    return {};
}

IONode* nodeOf(Segment& s, std::uint32_t direction) {
    for (IONode* n : s.nodes)
        if (n->direction == direction) return n;
    return nullptr;
}

// A cable from the palette's default row, drawn from one node to another.
void drawCable(Player& p, IONode& from, IONode& to) {
    const sf::Vector2i a = p.pixelOf(from.worldPosition());
    const sf::Vector2i b = p.pixelOf(to.worldPosition());
    p.click(950, 800, 3);
    p.click(960, 800);
    ASSERT_EQ(p.game.mode(), 0u) << "the cable in hand";
    p.click(a.x, a.y);
    ASSERT_EQ(p.game.mode(), 2u) << "dragging the cable's free end";
    p.moveTo(b.x, b.y);
    p.click(b.x, b.y);
    ASSERT_EQ(p.game.mode(), 1u);
    EXPECT_TRUE(from.linked && to.linked);
}

// Wins the open level by pressing H and clicking what glows, until it is
// won; returns the hints it took.
int winByHints(Player& p, const std::string& picture) {
    GameInstance& game = p.game;
    int hints = 0;
    for (int i = 0; i < 4 && !game.level->won; ++i) {
        p.key("h");
        EXPECT_TRUE(game.hint.has_value()) << game.level->barShownText;
        if (!game.hint) break;
        ++hints;
        EXPECT_TRUE(p.waitFor([&] { return game.level->barShownText.rfind("Hint", 0) == 0; }))
            << game.level->barShownText;
        if (i == 0 && !picture.empty()) {
            p.frames(40);
            p.picture(picture);
        }
        const sf::FloatRect a = game.hint->area;
        p.clickWorld(a.left + a.width / 2.f, a.top + a.height / 2.f);
        p.frames(10);
    }
    EXPECT_TRUE(p.waitFor([&] { return game.level->won; }));
    return hints;
}

} // namespace

TEST(SharingEndToEnd, ExportedPlaylistIsImportedElsewhereAndWonByHints) {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    const std::string levelName = "Both Hands";
    const fs::path keep =
        fs::temp_directory_path() / ("wirl_share_" + std::to_string(::getpid()) + ".wirl.zip");
    {
        TempHome home;
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        Player p(*s);
        GameInstance& game = p.game;
        ASSERT_EQ(game.createPlaylist("Shared Set"), "");
        const fs::path folder = home.path / "Wirl" / "playlists" / "Shared Set";
        fs::copy_file(game.playlistsFolder() / game.officialPlaylistName / (levelName + ".clvl"),
                      folder / (levelName + ".clvl"));
        std::ofstream(folder / "Shared Set.playlist") << levelName << "\n";
        ASSERT_TRUE(game.openPlaylist("Shared Set", true));
        ASSERT_TRUE(game.loadLevel(0, true, true, true));
        ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u; }));
        // The author wins it: the play is kept as the level's solution.
        p.clickWorld(0.f, -300.f);
        p.clickWorld(0.f, 300.f);
        ASSERT_TRUE(p.waitFor([&] { return game.level->won; }));
        ASSERT_TRUE(p.waitFor([&] { return fs::exists(folder / (levelName + ".solution")); }));
        EXPECT_TRUE(solutions::isProven(folder, levelName));
        p.frames(30);

        // Export from the playlists page.
        p.click(40, 1040);
        ASSERT_NE(game.mainMenu(), nullptr);
        p.showPage(menupage::kPlaylists, "share_playlists.png");
        ASSERT_NE(p.withAction(menuaction::kExportPlaylist), nullptr);
        p.clickCentre(*p.withAction(menuaction::kExportPlaylist));
        const fs::path archive = home.path / "Wirl" / "Shared Set.wirl.zip";
        ASSERT_TRUE(fs::is_regular_file(archive));
        EXPECT_NE(popupText(game).find("exported"), std::string::npos) << popupText(game);
        p.picture("share_exported.png");
        closePopups(p);
        fs::copy_file(archive, keep, fs::copy_options::overwrite_existing);
    }
    {
        TempHome home;
        fs::create_directories(home.path / "Wirl");
        fs::copy_file(keep, home.path / "Wirl" / "Shared Set.wirl.zip");
        fs::remove(keep);
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        Player p(*s);
        GameInstance& game = p.game;
        ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u; }));
        p.click(40, 1040);
        ASSERT_NE(game.mainMenu(), nullptr);
        p.showPage(menupage::kPlaylists);
        p.clickCentre(*p.withAction(menuaction::kShowImports));
        ASSERT_TRUE(p.waitFor([&] { return p.withAction(menuaction::kImportArchive) != nullptr; }));
        p.picture("share_import_list.png");
        Widget* row = p.withAction(menuaction::kImportArchive);
        EXPECT_EQ(row->label, "Shared Set.wirl.zip");
        p.clickCentre(*row);
        ASSERT_TRUE(p.waitFor([&] { return game.currentPlaylistName == "Shared Set"; }));
        const fs::path folder = home.path / "Wirl" / "playlists" / "Shared Set";
        EXPECT_TRUE(solutions::isProven(folder, levelName)) << "the solution came along, byte for byte";
        closePopups(p);
        if (game.mainMenu()) p.click(40, 1040);
        ASSERT_TRUE(p.waitFor([&] { return game.mainMenu() == nullptr && game.mode() == 1u && game.level; }));
        ASSERT_EQ(game.level->fileName, levelName);

        // H shows the next click of the stored solution; the player clicks it.
        for (int i = 0; i < 4 && !game.level->won; ++i) {
            p.key("h");
            ASSERT_TRUE(game.hint.has_value());
            // The bar says what to do.
            ASSERT_TRUE(p.waitFor([&] { return game.level->barShownText.rfind("Hint", 0) == 0; }))
                << game.level->barShownText;
            if (i == 0) {
                p.frames(40);
                p.picture("share_hint.png");
            }
            const sf::FloatRect a = game.hint->area;
            p.clickWorld(a.left + a.width / 2.f, a.top + a.height / 2.f);
            p.frames(10);
        }
        ASSERT_TRUE(p.waitFor([&] { return game.level->won; }));
        EXPECT_EQ(game.level->hintsUsed, 2);
        EXPECT_GE(game.runTracker->hintsUsed, 2u);
    }
}

// The author makes the level with the mouse in build mode: a battery, an
// on/off switch (off) and a target, joined by two cables. Saved, it is won by
// one click on the switch, exported, and in two fresh homes imported from
// the playlists page and as `wirl FILE.wirl.zip` does at start; each time the
// level file arrives byte for byte and is won by its hint alone.
TEST(SharingEndToEnd, LevelBuiltInBuildModeIsImportedFromPageAndCommandLineAndWonByHints) {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    const fs::path keep =
        fs::temp_directory_path() / ("wirl_built_" + std::to_string(::getpid()) + ".wirl.zip");
    std::string levelText;
    {
        TempHome home;
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        Player p(*s);
        GameInstance& game = p.game;
        ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u; }));
        p.click(40, 1040);
        ASSERT_NE(game.mainMenu(), nullptr);
        p.showPage(menupage::kPlaylists);
        p.clickCentre(*p.withPurpose(Widget::PlaylistName));
        p.type("Built Set");
        p.clickCentre(*p.withAction(menuaction::kCreatePlaylist));
        ASSERT_EQ(game.currentPlaylistName, "Built Set");
        const fs::path folder = game.currentPlaylistFolder;
        p.showPage(menupage::kLevels);
        p.clickCentre(*p.withPurpose(Widget::LevelName));
        p.type("Switched");
        p.clickCentre(*p.withPurpose(Widget::CreateLevel));
        ASSERT_TRUE(game.buildMode());
        p.click(40, 1040);
        ASSERT_TRUE(p.waitFor([&] { return game.mainMenu() == nullptr && game.mode() == 1u; }));

        // A target (basics, one row up from the cable), the switch (its
        // column's default row) and a battery (three rows down from it).
        p.place({1300, 500}, 0, -1);
        ASSERT_FALSE(HasFatalFailure());
        p.place({1000, 500}, 1, 0);
        ASSERT_FALSE(HasFatalFailure());
        p.place({700, 500}, 1, 3);
        ASSERT_FALSE(HasFatalFailure());
        Segment* battery = p.onlyOfType(6);
        Segment* onOff = p.onlyOfType(20);
        Segment* target = p.onlyOfType(12);
        ASSERT_TRUE(battery && onOff && target);
        ASSERT_TRUE(nodeOf(*battery, kOutput) && nodeOf(*onOff, kInput) && nodeOf(*onOff, kOutput) &&
                    nodeOf(*target, kInput));
        drawCable(p, *nodeOf(*battery, kOutput), *nodeOf(*onOff, kInput));
        ASSERT_FALSE(HasFatalFailure());
        drawCable(p, *nodeOf(*onOff, kOutput), *nodeOf(*target, kInput));
        ASSERT_FALSE(HasFatalFailure());
        // The clicks on its nodes may have worked the switch: it is saved off.
        auto* onOffSwitch = dynamic_cast<OnOffSegment*>(onOff);
        ASSERT_NE(onOffSwitch, nullptr);
        if (onOffSwitch->active) {
            const sf::FloatRect body = onOff->getBodyBounds();
            p.clickWorld(body.left + body.width / 2.f, body.top + body.height / 2.f);
        }
        ASSERT_FALSE(onOffSwitch->active);
        p.key("z");
        p.key("b");
        ASSERT_FALSE(game.buildMode());
        p.picture("share_built.png");
        p.frames(30);
        ASSERT_FALSE(game.level->won) << "the switch starts off";

        // Played from its start, the author wins it with one click.
        p.key("r");
        ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u && !game.level->won; }));
        onOff = p.onlyOfType(20);
        ASSERT_NE(onOff, nullptr);
        const sf::FloatRect body = onOff->getBodyBounds();
        p.clickWorld(body.left + body.width / 2.f, body.top + body.height / 2.f);
        ASSERT_TRUE(p.waitFor([&] { return game.level->won; }));
        ASSERT_TRUE(p.waitFor([&] { return solutions::isProven(folder, "Switched"); }));
        levelText = readFile(folder / "Switched.clvl");
        p.frames(30);

        p.click(40, 1040);
        ASSERT_NE(game.mainMenu(), nullptr);
        p.showPage(menupage::kPlaylists);
        p.clickCentre(*p.withAction(menuaction::kExportPlaylist));
        const fs::path archive = home.path / "Wirl" / "Built Set.wirl.zip";
        ASSERT_TRUE(fs::is_regular_file(archive)) << popupText(game);
        closePopups(p);
        fs::copy_file(archive, keep, fs::copy_options::overwrite_existing);
    }
    ASSERT_FALSE(levelText.empty());
    for (const bool fromPage : {true, false}) {
        SCOPED_TRACE(fromPage ? "imported from the playlists page" : "imported as the command line does");
        TempHome home;
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        Player p(*s);
        GameInstance& game = p.game;
        ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u; }));
        if (fromPage) {
            fs::create_directories(home.path / "Wirl");
            fs::copy_file(keep, home.path / "Wirl" / "Built Set.wirl.zip");
            p.click(40, 1040);
            ASSERT_NE(game.mainMenu(), nullptr);
            p.showPage(menupage::kPlaylists);
            p.clickCentre(*p.withAction(menuaction::kShowImports));
            ASSERT_TRUE(p.waitFor([&] { return p.withAction(menuaction::kImportArchive) != nullptr; }));
            p.clickCentre(*p.withAction(menuaction::kImportArchive));
        } else {
            // What the game does at start with `wirl FILE.wirl.zip`.
            ASSERT_TRUE(game.importPlaylistArchive(keep));
        }
        ASSERT_TRUE(p.waitFor([&] { return game.currentPlaylistName == "Built Set"; }));
        const fs::path folder = home.path / "Wirl" / "playlists" / "Built Set";
        EXPECT_EQ(readFile(folder / "Switched.clvl"), levelText);
        closePopups(p);
        if (game.mainMenu()) p.click(40, 1040);
        ASSERT_TRUE(p.waitFor([&] { return game.mainMenu() == nullptr && game.mode() == 1u && game.level; }));
        ASSERT_EQ(game.level->fileName, "Switched");
        EXPECT_EQ(winByHints(p, fromPage ? "share_built_hint.png" : ""), 1);
        EXPECT_EQ(game.level->hintsUsed, 1);
    }
    fs::remove(keep);
}
