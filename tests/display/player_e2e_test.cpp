// Plays the real game as a player would: full screen under the virtual
// display, every input sent through the X server with xdotool. The test
// looks at the game only to learn where things are on the screen and to
// check the outcome; pictures of the board and the menu pages are written
// into the build folder.
#include "Player.h"
#include "TempHome.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "app/StartUp.h"
#include "base/TextIds.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "ui/ButtonWidget.h"
#include "ui/MenuSliderWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PopupWidget.h"
#include "ui/SegmentSelectorWidget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>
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

TEST(PlayerEndToEnd, BuildsALevelInACustomPlaylistAndWinsIt) {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    TempHome home;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    Player p(*s);
    GameInstance& game = p.game;
    ASSERT_EQ(s->window->getSize(), sf::Vector2u(1920, 1080));
    for (int i = 0; i < 400 && game.mode() != 1u; ++i) p.frames(1);
    ASSERT_EQ(game.mode(), 1u);

    // The menu, its pages, a new playlist.
    p.click(40, 1040);
    ASSERT_NE(game.mainMenu(), nullptr);
    p.showPage(menupage::kOptions, "menu_page0.png");
    p.showPage(menupage::kShare, "menu_page1.png");
    p.showPage(menupage::kColours, "menu_page6.png");
    p.showPage(menupage::kPlaylists, "menu_page2.png");
    p.clickCentre(*p.withPurpose(Widget::PlaylistName));
    p.type("Mine");
    p.clickCentre(*p.withAction(menuaction::kCreatePlaylist));
    ASSERT_EQ(game.currentPlaylistName, "Mine");
    const fs::path folder = game.currentPlaylistFolder;

    // A new level from the levels page: it opens in build mode.
    p.showPage(menupage::kLevels, "menu_page5.png");
    p.clickCentre(*p.withPurpose(Widget::LevelName));
    p.type("First");
    p.clickCentre(*p.withPurpose(Widget::CreateLevel));
    ASSERT_TRUE(fs::exists(folder / "First.clvl"));
    ASSERT_TRUE(game.buildMode());
    p.click(40, 1040); // close the menu
    ASSERT_EQ(game.mainMenu(), nullptr);
    for (int i = 0; i < 400 && game.mode() != 1u; ++i) p.frames(1); // the new level's intro
    ASSERT_EQ(game.mode(), 1u);

    // A target (one row up from the cable), a battery (category 1, three
    // rows down) and a cable from one to the other.
    p.place({1200, 500}, 0, -1);
    ASSERT_FALSE(HasFatalFailure());
    p.place({700, 500}, 1, 3);
    ASSERT_FALSE(HasFatalFailure());
    Segment* battery = p.onlyOfType(6);
    Segment* target = p.onlyOfType(12);
    ASSERT_TRUE(battery && target);
    IONode* out = nullptr;
    IONode* in = nullptr;
    for (IONode* n : battery->nodes)
        if (n->direction == kOutput) out = n;
    for (IONode* n : target->nodes)
        if (n->direction == kInput) in = n;
    ASSERT_TRUE(out && in);
    const sf::Vector2i from = p.pixelOf(out->worldPosition());
    const sf::Vector2i to = p.pixelOf(in->worldPosition());
    p.pick({950, 800}, 0, 0); // the cable: the basics' default row
    ASSERT_EQ(game.mode(), 0u);
    p.click(from.x, from.y);
    ASSERT_EQ(game.mode(), 2u) << "dragging the cable's free end";
    p.moveTo(to.x, to.y);
    p.click(to.x, to.y);
    ASSERT_EQ(game.mode(), 1u);
    EXPECT_TRUE(out->linked);
    EXPECT_TRUE(in->linked);

    p.key("z");
    p.key("b");
    EXPECT_FALSE(game.buildMode());
    p.frames(30);
    EXPECT_TRUE(game.level->won) << "the powered target wins the level";
    p.picture("player_board.png");
    const std::int32_t levelId = game.level->levelId;

    // The saved level holds the three pieces and their links.
    const std::string saved = readFile(folder / "First.clvl");
    for (const char* kind : {"102 6\n", "102 12\n", "102 1\n"})
        EXPECT_NE(saved.find(kind), std::string::npos) << kind;

    // Quit through the menu's question; the run file has the win.
    p.click(40, 1040);
    p.clickCentre(p.tileFor(4));
    PopupWidget* popup = nullptr;
    for (const auto& w : game.widgets)
        if (auto* q = dynamic_cast<PopupWidget*>(w.get())) popup = q;
    ASSERT_NE(popup, nullptr);
    Widget* yes = nullptr;
    for (const auto& w : game.widgets)
        if (w->parent == popup && w->label == game.text(textid::kYes)) yes = w.get();
    ASSERT_NE(yes, nullptr);
    p.clickCentre(*yes);
    EXPECT_FALSE(s->window->isOpen());
    RunTracker run;
    ASSERT_TRUE(run.load(game.runCounter));
    EXPECT_GE(run.getRecord(levelId).wins, 1u);
}

} // namespace
