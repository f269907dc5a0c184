// Draws one board holding one segment of every kind, with the game's own
// textures, fonts and shaders, and keeps the picture as every_kind.png in the
// test's working folder (build/tests/gates/).
#include "GateFixture.h"
#include "app/GameInstance.h"
#include "board/Level.h"
#include "gates/LevelText.h"
#include "platform/Paths.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

using namespace wirl;

TEST(EveryKindDisplay, OneBoardWithEveryKindDraws) {
    GameInstance game(platform::assetsRoot(), true);
    sf::RenderWindow window(sf::VideoMode(1920, 1080), "Wirl every kind");
    game.windowPtr = &window;
    game.camera.view = sf::View(sf::Vector2f(2450, 1400), sf::Vector2f(6400, 3600));
    auto level = std::make_unique<Level>();
    level->attach(&game);
    std::vector<Segment*> made;
    int i = 0;
    for (const auto& [code, kind] : SegmentFactory::instance().kinds()) {
        if (code == 0 || code >= 100) continue; // the plain segment, and test-only kinds
        Segment* s = SegmentFactory::instance().create(code, *level);
        ASSERT_NE(s, nullptr) << code;
        s->setPosition(static_cast<float>((i % 8) * 700), static_cast<float>((i / 8) * 700));
        if (auto* text = dynamic_cast<LevelText*>(s)) text->setText("Every kind");
        s->reloadTextures();
        made.push_back(s);
        ++i;
    }
    // Power every input from a battery so lit states and animations show.
    Segment* battery = SegmentFactory::instance().create(6, *level);
    battery->setPosition(-700, 0);
    level->levelNumber = 0;
    game.setCurrentLevel(std::move(level));
    for (Segment* s : made)
        for (IONode* n : s->nodes)
            if (n->direction == kInput && !n->linked) n->setCurrent(1);
    for (int f = 0; f < 30; ++f) game.tick(0.02f);
    game.captureRequested = true;
    game.tick(0.02f);
    const sf::Image& frame = game.capturedFrame;
    ASSERT_EQ(frame.getSize(), sf::Vector2u(1920, 1080));
    frame.saveToFile("every_kind.png");
    // Something is drawn where each segment stands.
    const sf::Color background = frame.getPixel(5, 5);
    int drawn = 0;
    for (Segment* s : made) {
        const sf::Vector2i p = window.mapCoordsToPixel(s->position, game.camera.view);
        bool differs = false;
        for (int dy = -12; dy <= 12 && !differs; dy += 2)
            for (int dx = -12; dx <= 12 && !differs; dx += 2) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= 1920 || y >= 1080) continue;
                const sf::Color c = frame.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                differs = std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                              std::abs(c.b - background.b) >
                          20;
            }
        if (differs)
            ++drawn;
        else
            ADD_FAILURE() << "nothing drawn for type code " << s->typeCode;
    }
    EXPECT_EQ(drawn, static_cast<int>(made.size()));
    window.close();
}
