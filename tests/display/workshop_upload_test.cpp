// The Workshop round trip in the real game under the virtual display: a
// custom playlist is uploaded from the upload form with a preview taken from
// the window, and after a restart it is offered as a Workshop playlist whose
// level can be won. Also: a platform client that cannot start stops the game
// at its message box.
#include "TempHome.h"
#include "app/GameInstance.h"
#include "app/Solutions.h"
#include "app/StartUp.h"
#include "app/SteamIF.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "board/Level.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PlatformClient.h"
#include "platform/Workshop.h"
#include "ui/WidgetRegistry.h"
#include "ui/WorkshopWidget.h"

#include "base/TextIds.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

void frames(GameSession& s, int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) runFrame(s, dt);
}

} // namespace

TEST(WorkshopRoundTrip, UploadedPlaylistComesBackAsAPlayableWorkshopPlaylist) {
    TempHome home;
    std::ostringstream log;
    setLogStream(&log);
    const fs::path documents = home.path / "Wirl";
    const std::string levelName = "First Light";
    platform::PublishedFileId id = 0;
    {
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        GameInstance& game = *s->game;
        sf::Mouse::setPosition({5, 5}, *s->window);
        // A custom playlist holding the first official level.
        ASSERT_EQ(game.createPlaylist("Sunrise Set"), "");
        const fs::path folder = documents / "playlists" / "Sunrise Set";
        fs::copy_file(game.playlistsFolder() / game.officialPlaylistName / (levelName + ".clvl"),
                      folder / (levelName + ".clvl"));
        std::ofstream(folder / "Sunrise Set.playlist") << levelName << "\n";
        // Only proven levels are shared: the level's winning play is kept.
        std::ofstream(solutions::solutionPath(folder, levelName)) << solutions::solutionText(
            solutions::boardDigest(*readWholeFile(folder / (levelName + ".clvl"))), {});
        ASSERT_TRUE(game.openPlaylist("Sunrise Set", true));
        ASSERT_TRUE(game.loadLevel(0, true, true, true));
        frames(*s, 60);

        // K opens the upload form; the title and description are typed into
        // it and Upload is pressed twice, all through the game's handlers.
        game.onKey(sf::Keyboard::K, false);
        game.onKey(sf::Keyboard::K, true);
        WorkshopWidget* screen = nullptr;
        for (const auto& w : game.widgets)
            if (auto* found = dynamic_cast<WorkshopWidget*>(w.get())) screen = found;
        ASSERT_NE(screen, nullptr);
        auto click = [&](const Widget& w) {
            const sf::IntRect r = w.rect();
            const float x = static_cast<float>(r.left + r.width / 2),
                        y = static_cast<float>(r.top + r.height / 2);
            game.onPointer(x, y, 0);
            game.onPointer(x, y, 1);
        };
        auto type = [&](const std::string& text) {
            for (char c : text) game.onText(c);
        };
        frames(*s, 1);
        click(*screen->titleField);
        type("Dawn");
        click(*screen->descriptionField);
        type("One level to wake up");
        click(*screen->uploadButton);
        click(*screen->uploadButton);
        auto screenOpen = [&] {
            return std::any_of(game.widgets.begin(), game.widgets.end(),
                               [](const auto& w) { return w->group == WorkshopWidget::kGroup; });
        };
        for (int i = 0; i < 10 && screenOpen(); ++i) runFrame(*s, 0.02f);
        EXPECT_FALSE(screenOpen()) << "the form closes when the upload ended";
        EXPECT_TRUE(game.workshopStatus().uploadSucceeded);
        EXPECT_TRUE(std::any_of(game.widgets.begin(), game.widgets.end(), [&](const auto& w) {
            return w->kind == Widget::Popup && w->group == game.text(textid::kPlaylistShared);
        }));
        ASSERT_EQ(platform::GetNumSubscribedItems(), 1u) << "one upload for two presses";
        platform::GetSubscribedItems(&id, 1);

        // The preview is the board as the window showed it: the information
        // bar dark along the bottom, the board's light background above.
        sf::Image shot;
        ASSERT_TRUE(shot.loadFromFile((documents / "imgs" / ("Dawn_" + levelName + ".jpg")).string()));
        ASSERT_EQ(shot.getSize(), sf::Vector2u(1920, 1080));
        const sf::Color bar = shot.getPixel(40, 1050);
        EXPECT_LT(bar.r + bar.g + bar.b, 3 * 40);
        ASSERT_EQ(game.capturedFrame.getSize(), shot.getSize());
        for (const sf::Vector2u p : {sf::Vector2u(5, 200), sf::Vector2u(960, 540), sf::Vector2u(1900, 995)}) {
            const sf::Color a = shot.getPixel(p.x, p.y), b = game.capturedFrame.getPixel(p.x, p.y);
            EXPECT_LT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 60)
                << "the saved preview is the captured window at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(readFile(platform::workshopStoreFolder() / std::to_string(id) / "preview.jpg"),
                  readFile(documents / "imgs" / ("Dawn_" + levelName + ".jpg")));
        bool achieved = false;
        EXPECT_TRUE(platform::GetAchievement("UploadPlaylist", &achieved) && achieved);

        game.saveOnQuit();
        s->window->close();
    }
    platform::SteamAPI_Shutdown();

    // The next start finds the item, copies it and offers it in the Workshop column.
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    frames(*s, 3);
    const fs::path copied = documents / "workshop" / ("Dawn_" + std::to_string(id));
    EXPECT_TRUE(fs::is_regular_file(copied / "Sunrise Set.playlist"));
    EXPECT_NE(log.str().find("New Workshop playlist downloaded"), std::string::npos);
    EXPECT_EQ(game.downloadedItems, std::vector<std::uint64_t>{id});
    const std::vector<PlaylistInfo> lists = game.listPlaylists();
    const auto found = std::find_if(lists.begin(), lists.end(), [](const PlaylistInfo& p) {
        return p.name == "Sunrise Set" && p.origin == 2;
    });
    ASSERT_NE(found, lists.end());
    EXPECT_EQ(fs::path(found->folder), copied);

    // The pop-up that announced it is answered, then its level plays: the
    // switch by the battery wins it.
    const auto okButton = std::find_if(game.widgets.begin(), game.widgets.end(), [&game](const auto& w) {
        return w->hasParent && w->parent && w->parent->kind == Widget::Popup &&
               w->parent->group.rfind(game.text(textid::kPlaylistsDownloaded), 0) == 0;
    });
    ASSERT_NE(okButton, game.widgets.end());
    const sf::IntRect ok = (*okButton)->rect();
    game.onPointer(static_cast<float>(ok.left + 5), static_cast<float>(ok.top + 5), 0);
    game.onPointer(static_cast<float>(ok.left + 5), static_cast<float>(ok.top + 5), 1);
    frames(*s, 1);
    ASSERT_FALSE(game.isPopupOpen());
    // The playlists page offers it in the Workshop column; its row opens it.
    game.toggleMainMenu();
    ASSERT_NE(game.mainMenu(), nullptr);
    game.mainMenu()->showPage(menupage::kPlaylists);
    PlaylistSelectionWidget* row = nullptr;
    for (const auto& w : game.widgets)
        if (auto* r = dynamic_cast<PlaylistSelectionWidget*>(w.get()); r && r->playlist.name == "Sunrise Set")
            row = r;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->parent && !row->parent->children.empty());
    EXPECT_EQ(row->parent->children.front()->label, game.text(textid::kSharedPlaylists))
        << "the WorkShop column";
    const sf::IntRect r = row->rect();
    game.onPointer(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), 0);
    game.onPointer(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), 1);
    EXPECT_EQ(game.currentPlaylistName, "Sunrise Set");
    game.toggleMainMenu();
    ASSERT_EQ(game.mainMenu(), nullptr);
    EXPECT_EQ(game.level->getName(), levelName);
    frames(*s, 60);
    ASSERT_EQ(game.mode(), 1u);
    ASSERT_FALSE(game.level->won);
    const sf::Vector2i at = s->window->mapCoordsToPixel({-100.f, 0.f}, game.camera.view);
    game.onPointer(static_cast<float>(at.x), static_cast<float>(at.y), 0);
    game.onPointer(static_cast<float>(at.x), static_cast<float>(at.y), 1);
    runFrame(*s, 0.1f);
    EXPECT_TRUE(game.level->won);
    s->window->close();
    setLogStream(nullptr);
}

// A file where the platform folder should be made no longer stops the start
// at a message box: the game runs with saving off and says why in its own
// pop-up.
TEST(PlatformStart, ABlockedPlatformFolderStartsWithSavingOff) {
    TempHome home;
    std::ofstream(home.path / "blocker") << "x";
    platform::setPlatformFolderOverride(home.path / "blocker" / "platform");
    std::vector<std::string> boxes;
    platform::setMessageBoxAutoClose(true);
    platform::setMessageBoxObserver(
        [&](const std::string& caption, const std::string& text) { boxes.push_back(caption + "|" + text); });

    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value()) << "the game starts";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(platform::isReadOnly());
    EXPECT_FALSE(s->game->savingEnabled());
    EXPECT_NE(s->game->savingOffReason().find((home.path / "blocker").string()), std::string::npos)
        << s->game->savingOffReason();
    EXPECT_TRUE(s->game->isPopupOpen()) << "told at once";
    runFrame(*s, 0.05f);
    s->window->close();

    platform::setMessageBoxObserver({});
    platform::setMessageBoxAutoClose(false);
    platform::setPlatformFolderOverride(std::nullopt);
}
