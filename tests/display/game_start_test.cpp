// Starts the real game full screen under the virtual display and looks at
// the first official level.
#include "TempHome.h"
#include "app/GameInstance.h"
#include "app/StartUp.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "platform/MessageBox.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

::testing::AssertionResult near(sf::Color got, sf::Color want, int tolerance = 3) {
    const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << int(want.r)
           << ", " << int(want.g) << ", " << int(want.b) << ")";
}

} // namespace

TEST(GameDisplay, StartsFullScreenIntoTheFirstOfficialLevel) {
    TempHome home;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    EXPECT_EQ(s->window->getSize(), sf::Vector2u(1920, 1080));
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->levelNumber, 0);
    EXPECT_EQ(game.mode(), 6u) << "the level opens with its intro";

    // Keep the pointer off the board and the dots off the cables so the
    // colours below are the plain ones.
    sf::Mouse::setPosition({10, 10}, *s->window);
    game.animateCablesSetting = false;
    // Past the intro and the targets' start animation.
    for (int i = 0; i < 100; ++i) runFrame(*s, 0.05f);
    EXPECT_EQ(game.mode(), 1u);

    game.captureRequested = true;
    runFrame(*s, 0.01f);
    const sf::Image& frame = game.capturedFrame;
    ASSERT_EQ(frame.getSize(), sf::Vector2u(1920, 1080));
    const sf::Color bar(235, 79, 51);
    EXPECT_TRUE(near(game.level->barColour, bar));
    // The information bar: dark along the bottom 90 pixels, its colour strip on top.
    EXPECT_TRUE(near(frame.getPixel(40, 1075), sf::Color(13, 13, 13)));
    EXPECT_TRUE(near(frame.getPixel(40, 1000), sf::Color(13, 13, 13)));
    EXPECT_TRUE(near(frame.getPixel(1900, 995), bar));
    EXPECT_TRUE(near(frame.getPixel(40, 985), bar) == false) << "the bar is 90 pixels high";
    // The first level holds a battery feeding a cable, and a cable that is
    // not powered at the start: the powered one takes the bar colour, the
    // other stays dark. Straight cables are sampled at their centres.
    const Segment* powered = nullptr;
    const Segment* unpowered = nullptr;
    const Segment* battery = nullptr;
    for (const Segment* seg : game.level->segments) {
        if (seg->typeCode == 6 && !battery) battery = seg;
        if (seg->typeCode != 1) continue;
        if (seg->ownCurrent != 0 && !powered) powered = seg;
        if (seg->ownCurrent == 0 && !unpowered) unpowered = seg;
    }
    ASSERT_TRUE(powered && unpowered && battery) << "the first level shows a battery and both kinds of cable";
    auto pixelAt = [&](const Segment* seg) {
        const sf::Vector2i p = s->window->mapCoordsToPixel(seg->position, game.camera.view);
        return frame.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };
    EXPECT_TRUE(near(pixelAt(powered), bar));
    EXPECT_TRUE(near(pixelAt(unpowered), sf::Color(23, 23, 23)));
    // The battery stands on the board.
    const sf::Vector2i bp = s->window->mapCoordsToPixel(battery->position, game.camera.view);
    const sf::Color background = frame.getPixel(5, 200);
    bool drawn = false;
    for (int dy = -60; dy <= 60 && !drawn; dy += 4)
        drawn = !near(frame.getPixel(static_cast<unsigned>(bp.x), static_cast<unsigned>(bp.y + dy)),
                      background, 10);
    EXPECT_TRUE(drawn);
    if (std::getenv("WIRL_SCREENSHOT")) frame.saveToFile(std::getenv("WIRL_SCREENSHOT"));
    s->window->close();
}

// A file named like the game's folder in the documents folder: the game
// starts anyway with saving off, names the folder and the reason on screen,
// and writes nothing.
TEST(GameDisplay, AnUnwritableDocumentsFolderStartsWithSavingOffAndSaysWhy) {
    TempHome home;
    const fs::path blocker = home.path / "Wirl";
    std::ofstream(blocker) << "a plain file";
    platform::setMessageBoxAutoClose(true); // never wait for a click in a test
    std::optional<GameSession> s = startGame();
    platform::setMessageBoxAutoClose(false);
    ASSERT_TRUE(s.has_value()) << "the game starts";
    GameInstance& game = *s->game;
    EXPECT_FALSE(game.savingEnabled());
    EXPECT_NE(game.savingOffReason().find(blocker.string() + " is a file, not a folder"), std::string::npos)
        << game.savingOffReason();
    EXPECT_TRUE(game.isPopupOpen()) << "told at once";
    sf::Mouse::setPosition({10, 10}, *s->window);
    for (int i = 0; i < 5; ++i) runFrame(*s, 0.05f);
    game.captureRequested = true;
    runFrame(*s, 0.01f);
    // The warning's red plate stays at the top of the screen.
    int red = 0;
    for (unsigned x = 0; x < 1920; ++x) {
        const sf::Color c = game.capturedFrame.getPixel(x, 20);
        red += c.r > 120 && c.g < 60 && c.b < 60;
    }
    EXPECT_GT(red, 200) << "the saving-off warning is on screen";
    game.saveAll();
    game.saveOnQuit();
    EXPECT_EQ(readFile(blocker), "a plain file");
}

// A save in build mode that worked says so just above the information bar.
TEST(GameDisplay, SavingInBuildModeSaysSaved) {
    TempHome home;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    ASSERT_EQ(game.createPlaylist("Mine"), "");
    ASSERT_TRUE(game.openPlaylist("Mine", true));
    ASSERT_EQ(game.createCustomLevel("Built"), "");
    sf::Mouse::setPosition({10, 10}, *s->window);
    for (int i = 0; i < 60; ++i) runFrame(*s, 0.05f);
    ASSERT_TRUE(game.buildMode());
    game.onKey(sf::Keyboard::Z, false);
    game.onKey(sf::Keyboard::Z, true);
    EXPECT_EQ(game.notice(), "Saved");
    game.captureRequested = true;
    runFrame(*s, 0.01f);
    if (const char* out = std::getenv("WIRL_SHOT_DIR"))
        game.capturedFrame.saveToFile(std::string(out) + "/saved_notice.png");
    // The notice's dark plate stands on the light board above the bar.
    int dark = 0;
    for (unsigned x = 860; x < 1060; ++x) {
        const sf::Color c = game.capturedFrame.getPixel(x, 950);
        dark += c.r < 60 && c.g < 60 && c.b < 60;
    }
    EXPECT_GT(dark, 20);
    EXPECT_FALSE(game.isPopupOpen());
}
