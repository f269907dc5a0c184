// A playlist passed from one player to another, played through the X
// server: the author wins a level (which keeps the winning play), exports
// the playlist from the playlists page; in a fresh home the archive is
// imported from the same page and the level is won by following the hints.
// Pictures (share_*.png) go to this build folder.
#include "Player.h"
#include "app/Solutions.h"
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
