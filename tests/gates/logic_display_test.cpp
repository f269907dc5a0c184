/*
 * Draws a colour switcher to an offscreen texture and samples pixels to check its lamp for each
 * colour index, the plate around the lamp, the empty surround and that a hidden gate draws
 * nothing.
 */
#include "GateFixture.h"
#include "gates/ColorSwitcher.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::gatetest;

// The colour switcher has no frame in the style: it draws its own plate and
// shows the chosen colour in its middle.
TEST(LogicGatesDisplay, ColourSwitcherShowsItsColour) {
    Board b;
    auto* c = b.make<ColorSwitcher>(24, 0, 0);
    ASSERT_NE(c, nullptr);
    sf::RenderTexture rt;
    ASSERT_TRUE(rt.create(300, 300));
    // The view is centred on the world origin and matches the 300 by 300 texture one to one, so
    // the gate placed at (0, 0) covers pixel (150, 150).
    rt.setView(sf::View(sf::Vector2f(0, 0), sf::Vector2f(300, 300)));
    // Each sample clears to white and redraws before reading, so the pixel shows only what the
    // switcher's current state draws.
    auto pixel = [&](unsigned x, unsigned y) {
        rt.clear(sf::Color::White);
        c->draw(rt);
        rt.display();
        return rt.getTexture().copyToImage().getPixel(x, y);
    };
    const sf::Color expected[] = {sf::Color(120, 120, 120), sf::Color(30, 80, 230), sf::Color::Red,
                                  sf::Color::Green};
    for (std::uint32_t colour = 0; colour < 4; ++colour) {
        c->colour = colour;
        EXPECT_EQ(pixel(150, 150), expected[colour]) << "colour " << colour;
    }
    EXPECT_EQ(pixel(150, 80), sf::Color(60, 60, 60)) << "the plate around the lamp";
    EXPECT_EQ(pixel(5, 5), sf::Color::White) << "nothing outside the gate";
    c->visible = false;
    EXPECT_EQ(pixel(150, 150), sf::Color::White);
}
