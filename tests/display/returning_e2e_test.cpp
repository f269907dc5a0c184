// A player who comes back, on virtual screens of two sizes: the game killed
// after a win starts again at the next level; a bomb's line stays on the
// unfaded board until a click; a win says so with the challenges met; a
// window opens at 80 % of the desktop and comes back where it was left.
// Pictures go to returning_<what>_<size>.png in this build folder.
#include "Player.h"
#include "TempHome.h"
#include "VirtualScreen.h"
#include "app/GameInstance.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/UserFolders.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "board/Background.h"
#include "board/Level.h"
#include "platform/PlatformClient.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

struct Size {
    unsigned width, height;
};

std::string named(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class Returning : public ::testing::TestWithParam<Size> {};

TEST_P(Returning, KilledAfterAWinALossLineAndAWinLine) {
    const Size size = GetParam();
    if (!VirtualScreen::firstInProcess()) GTEST_SKIP() << "one screen size a process (ctest runs each alone)";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    VirtualScreen screen(size.width, size.height);
    ASSERT_TRUE(screen.up()) << "Xvfb could not be started";
    TempHome home;
    {
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        Player p(*s);
        ASSERT_TRUE(p.playing(0));
        p.clickWorld(-100, 0);
        ASSERT_TRUE(p.playing(1)) << "won and on to level 2";
        // Killed: the session ends without quitting, nothing saved on the way out.
    }
    platform::SteamAPI_Shutdown(); // as the process's end would

    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    Player p(*s);
    GameInstance& game = p.game;
    ASSERT_TRUE(p.playing(1)) << "the next level, not level 1 again";
    EXPECT_EQ(game.level->title, "Around the Bend");
    p.picture("returning_resumed_" + named(size) + ".png");

    // On to level 4, whose middle switch feeds a bomb.
    p.clickWorld(-200, 150);
    p.clickWorld(200, 150);
    ASSERT_TRUE(p.playing(2));
    p.clickWorld(100, -300);
    p.clickWorld(100, 0);
    p.clickWorld(100, 300);
    ASSERT_TRUE(p.playing(3));
    Level* before = game.level.get();
    p.clickWorld(100, 0);
    ASSERT_TRUE(p.waitFor([&] { return game.level->failed; }, 120));
    // Two seconds (in frames of a sixtieth): the board is still unfaded
    // with the line, the press that set the bomb off not counted.
    p.frames(114);
    ASSERT_EQ(game.level.get(), before);
    EXPECT_EQ(game.level->fadeOverlay->alpha, 0.f);
    EXPECT_EQ(game.level->barShownText, game.text(textid::kLossBomb)) << "the line is on screen";
    p.picture("returning_loss_" + named(size) + ".png");
    // A click ends the wait: the board fades and the level starts again.
    p.click(static_cast<int>(size.width) / 2, static_cast<int>(size.height) / 6);
    ASSERT_TRUE(p.waitFor([&] { return game.level.get() != before && game.mode() == 1u; }, 400));
    EXPECT_EQ(game.level->levelNumber, 3);

    // A win: "Level complete." and the challenges met, in the bar.
    p.clickWorld(100, -300);
    p.clickWorld(100, 300);
    ASSERT_TRUE(p.waitFor([&] { return game.level->won; }, 120));
    p.frames(60);
    const std::string line = game.level->barShownText;
    EXPECT_EQ(line.rfind(game.text(textid::kLevelComplete), 0), 0u) << line;
    EXPECT_NE(line.find(game.text(textid::kChallengesMet)), std::string::npos) << line;
    p.picture("returning_win_" + named(size) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, Returning, ::testing::Values(Size{1920, 1080}, Size{1366, 768}),
                         [](const ::testing::TestParamInfo<Size>& info) { return named(info.param); });

// A window: 80 % of the desktop in its middle; moved and resized, then
// closed, it comes back there at the next start.
TEST(ReturningWindow, OpensAtEightyPercentAndComesBackWhereItWasLeft) {
    if (!VirtualScreen::firstInProcess()) GTEST_SKIP() << "one screen size a process (ctest runs each alone)";
    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.up()) << "Xvfb could not be started";
    TempHome home;
    Settings settings;
    settings.displayMode = 1;
    ASSERT_TRUE(writeFileAtomic(userdata::settingsFolder() / "gi.gd", formatSettings(settings)));
    {
        std::optional<GameSession> s = startGame();
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->window->getSize(), sf::Vector2u(1536, 864));
        EXPECT_EQ(s->window->getPosition(), sf::Vector2i(192, 108));
        s->window->setSize({1000, 600});
        s->window->setPosition({50, 70});
        for (int i = 0; i < 100 && s->window->getSize() != sf::Vector2u(1000, 600); ++i) runFrame(*s, 0.01f);
        s->game->saveAndQuit();
        for (int i = 0; i < 10 && s->window->isOpen(); ++i) runFrame(*s, 0.01f);
    }
    const std::string saved = readFile(userdata::settingsFolder() / "gi.gd");
    EXPECT_NE(saved.find("\n40 50\n41 70\n42 1000\n43 600\n"), std::string::npos) << saved;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->window->getSize(), sf::Vector2u(1000, 600));
    EXPECT_EQ(s->window->getPosition(), sf::Vector2i(50, 70));
}

} // namespace
