#include "GateFixture.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

// Counts how often the board asks it to draw.
class Counted : public Segment {
public:
    int draws = 0;
    bool nearBody = true;
    void draw(sf::RenderTarget&) override { ++draws; }
    bool drawnNearBody() const override { return nearBody; }
};

Counted* counted(Board& b, float x, float y, bool nearBody = true) {
    auto* s = new Counted();
    s->width = s->height = 200;
    s->saveable = false;
    s->nearBody = nearBody;
    finishFactory(s, *b.level);
    s->setPosition(x, y);
    return s;
}

} // namespace

// The board skips segments whose drawing lies wholly out of view, and only
// those: a segment reaching into view by its edge, one drifted into view by
// a blast, and kinds that draw beyond their body are drawn.
TEST(BoardDrawing, SegmentsOutOfViewAreSkipped) {
    Board b;
    Counted* inside = counted(b, 0, 0);
    Counted* far = counted(b, 5000, 0);
    Counted* edge = counted(b, 420, 0); // body from 320: the dots reach into view
    Counted* wide = counted(b, 5000, 300, false);
    Counted* drifted = counted(b, 5000, 600);
    drifted->blowAway({5000.f, 0.f}, 0.f); // no speed: it stays where the test puts it
    drifted->drift()->offset = {-5000.f, -600.f};

    sf::RenderTexture rt;
    ASSERT_TRUE(rt.create(400, 400));
    rt.setView(sf::View(sf::Vector2f(0, 0), sf::Vector2f(400, 400)));
    b.level->drawBoard(rt);
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(far->draws, 0);
    EXPECT_EQ(edge->draws, 1);
    EXPECT_EQ(wide->draws, 1);
    EXPECT_EQ(drifted->draws, 1);

    // Moving the view brings the far one in; a turned view draws everything.
    rt.setView(sf::View(sf::Vector2f(5000, 0), sf::Vector2f(400, 400)));
    b.level->drawBoard(rt);
    EXPECT_EQ(far->draws, 1);
    EXPECT_EQ(inside->draws, 1);
    sf::View turned(sf::Vector2f(0, 0), sf::Vector2f(400, 400));
    turned.setRotation(30.f);
    rt.setView(turned);
    b.level->drawBoard(rt);
    EXPECT_EQ(far->draws, 2);
    EXPECT_EQ(inside->draws, 2);
}
