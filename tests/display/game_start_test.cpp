// Starts the real game full screen under the virtual display and looks at
// the first official level, and at captions on its board.
#include "TempHome.h"
#include "app/GameInstance.h"
#include "app/StartUp.h"
#include "board/Cable.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"
#include "gates/LevelText.h"
#include "platform/MessageBox.h"

#include <SFML/Graphics/Font.hpp>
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
    // not powered at the start: the powered one takes its current's colour,
    // the other stays dark. Straight cables are sampled at their centres.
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
    EXPECT_TRUE(near(pixelAt(powered), Cable::colourFor(powered->ownCurrent)))
        << "got " << int(pixelAt(powered).r) << "," << int(pixelAt(powered).g) << ","
        << int(pixelAt(powered).b);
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

// A caption far larger than a glyph should be: drawn from a picture of
// bounded size, made only when what it shows changes, and never from glyphs
// of its own size (a page of them would take gigabytes).
TEST(CaptionDisplay, AHugeCaptionIsDrawnFromABoundedPictureMadeOnce) {
    TempHome home;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    sf::Mouse::setPosition({10, 10}, *s->window);
    for (int i = 0; i < 100; ++i) runFrame(*s, 0.05f);
    ASSERT_EQ(game.mode(), 1u);

    const auto place = [&](std::int32_t fontSize, const std::string& text, sf::Vector2f at) {
        auto* caption = dynamic_cast<LevelText*>(SegmentFactory::instance().create(33, *game.level));
        EXPECT_NE(caption, nullptr);
        caption->fontSize = fontSize;
        caption->position = at;
        caption->setText(text); // the factory put it on the board
        return caption;
    };
    const sf::Vector2f centre = game.camera.view.getCenter();
    std::string german;
    while (german.size() < LevelText::kMaxTextBytes) german += "Grüße aus Köln, Äpfel über Öfen! ";
    // Below the view: drawn all the same, as a caption is never culled.
    LevelText* huge = place(1000, german, centre + sf::Vector2f(-800.f, 700.f));
    LevelText* large = place(300, "Größe", centre + sf::Vector2f(-700.f, 0.f));
    for (int i = 0; i < 5; ++i) runFrame(*s, 1.f / 60.f);
    EXPECT_EQ(huge->picturesMade(), 1u) << "five frames draw the picture once";
    EXPECT_EQ(large->picturesMade(), 1u);
    // The caption keeps its size on the board: wider than any picture.
    EXPECT_GT(huge->width, 1000000);
    EXPECT_GT(large->width, 800);
    EXPECT_LT(large->width, 1400);
    ASSERT_NE(huge->font, nullptr);
    EXPECT_LE(huge->font->getTexture(1000).getSize().x, 128u) << "no glyph was made at size 1000";
    EXPECT_LE(huge->font->getTexture(300).getSize().x, 128u) << "nor at size 300";

    // A changed text is drawn anew once, and shows.
    large->setText("Größer");
    for (int i = 0; i < 5; ++i) runFrame(*s, 1.f / 60.f);
    EXPECT_EQ(large->picturesMade(), 2u);
    EXPECT_EQ(huge->picturesMade(), 1u);
    game.captureRequested = true;
    runFrame(*s, 1.f / 60.f);
    const sf::Image& frame = game.capturedFrame;
    ASSERT_EQ(frame.getSize(), sf::Vector2u(1920, 1080));
    ASSERT_TRUE(frame.saveToFile(std::string(WIRL_SHOT_DIR) + "/caption.png"));
    // Dark ink where the large caption's letters stand.
    const sf::Vector2i corner = s->window->mapCoordsToPixel(large->position, game.camera.view);
    const sf::Vector2i far = s->window->mapCoordsToPixel(
        large->position + sf::Vector2f(static_cast<float>(large->width), static_cast<float>(large->height)),
        game.camera.view);
    int dark = 0;
    for (int y = corner.y; y < far.y; y += 2)
        for (int x = corner.x; x < far.x; x += 2)
            if (x >= 0 && y >= 0 && x < 1920 && y < 1080) {
                const sf::Color c = frame.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                dark += c.r + c.g + c.b < 120 ? 1 : 0;
            }
    EXPECT_GT(dark, 200) << "the caption is drawn";
}
