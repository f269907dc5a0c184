/*
 * Tests Cable segments on a headless board: current passing from a battery through one or more
 * cables into a gate, how cable end directions settle along a chain, the corner variant's size and
 * node offsets, stretching between two points, the colour for each current, and the dots that
 * travel along powered cables as the level is simulated. Segments are made by factory code (6 for
 * the battery, 1 for a straight cable, 32 for a corner) or by the test makers, then joined with
 * connect.
 */
#include "TestKinds.h"
#include "board/Cable.h"
#include "board/PowerNode.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::test;

namespace {
// Type 0 asks the factory for code 1 and any other type for code 32; the cast assumes both codes
// build a Cable.
Cable* cableAt(Level& l, float x, float y, int type = 0) {
    auto* c = static_cast<Cable*>(make(l, type == 0 ? 1 : 32, x, y));
    if (type == 1) c->setCableType(1);
    return c;
}
} // namespace

TEST(Cable, BatteryThroughOneCableReachesTheGate) {
    Board b;
    Segment* battery = make(*b.level, 6);
    Cable* c = cableAt(*b.level, 0, 0);
    AndGate* g = makeAnd(*b.level);
    connect(*battery->nodes[0], *c->endA);
    connect(*c->endB, *g->nodes[1]);
    // The end linked to the battery becomes the input and the far end the output.
    EXPECT_EQ(c->endA->direction, kInput);
    EXPECT_EQ(c->endB->direction, kOutput);
    EXPECT_EQ(g->nodes[1]->current, 1u);
    EXPECT_EQ(c->ownCurrent, 1u);
}

TEST(Cable, DirectionRunsAlongAChainFromEitherEnd) {
    // Cables joined to each other first decide nothing; the link to a gate
    // decides the whole chain.
    for (bool gateFirst : {false, true}) {
        Board b;
        Segment* battery = make(*b.level, 6);
        Cable* c1 = cableAt(*b.level, 0, 0);
        Cable* c2 = cableAt(*b.level, 100, 0);
        Cable* c3 = cableAt(*b.level, 200, 0);
        AndGate* g = makeAnd(*b.level);
        if (gateFirst) {
            connect(*c3->endB, *g->nodes[1]);
        }
        connect(*c1->endB, *c2->endA);
        connect(*c2->endB, *c3->endA);
        if (!gateFirst) {
            // Without a battery or gate in the chain yet, a cable-to-cable link leaves the end
            // open.
            EXPECT_EQ(c2->endA->direction, kOpen);
        }
        connect(*battery->nodes[0], *c1->endA);
        if (!gateFirst) {
            connect(*c3->endB, *g->nodes[1]);
        }
        // In either link order all three cables end up input at A, output at B, and carrying
        // current 1.
        for (Cable* c : {c1, c2, c3}) {
            EXPECT_EQ(c->endA->direction, kInput) << gateFirst;
            EXPECT_EQ(c->endB->direction, kOutput) << gateFirst;
            EXPECT_EQ(c->ownCurrent, 1u) << gateFirst;
        }
        EXPECT_EQ(g->nodes[1]->current, 1u);
    }
}

TEST(Cable, CornerGeometry) {
    Board b;
    Cable* c = cableAt(*b.level, 0, 0, 1);
    // A corner is 100 by 100 with its ends on the left and top edges, each 3.2 short of the far
    // corner (50 − 46.8).
    EXPECT_EQ(c->width, 100);
    EXPECT_EQ(c->height, 100);
    EXPECT_EQ(c->typeCode, 32u);
    EXPECT_NEAR(c->endA->offset.x, -50.f, 1e-4);
    EXPECT_NEAR(c->endA->offset.y, 46.8f, 1e-4);
    EXPECT_NEAR(c->endB->offset.x, 46.8f, 1e-4);
    EXPECT_NEAR(c->endB->offset.y, -50.f, 1e-4);
    EXPECT_TRUE(c->bodyUsesShader);
    EXPECT_EQ(b.level->cables.size(), 1u) << "a corner is in the cable list";
}

TEST(Cable, CornerMadeStraightAgainIsFlat) {
    // A corner record whose own lines say "straight" gives a flat cable,
    // which saves and reads back unchanged.
    Board b;
    Cable* c = cableAt(*b.level, 0, 0, 1);
    // Setting type 0 switches the code back to 1, the height to 18, makes it stretchable and puts
    // both ends on the centre line at ±50.
    c->setCableType(0);
    EXPECT_EQ(c->typeCode, 1u);
    EXPECT_EQ(c->height, 18);
    EXPECT_TRUE(c->stretchable);
    EXPECT_NEAR(c->endA->offset.x, -50.f, 1e-4);
    EXPECT_NEAR(c->endA->offset.y, 0.f, 1e-4);
    EXPECT_NEAR(c->endB->offset.x, 50.f, 1e-4);
    EXPECT_NEAR(c->endB->offset.y, 0.f, 1e-4);
    const std::string saved = b.level->serializeLevel();
    Level again;
    ASSERT_FALSE(again.loadText(saved, "test", "test").has_value());
    const std::string savedAgain = again.serializeLevel();
    // Only the text from the first "\n101\n" line on is compared, so header lines before it may
    // differ between the two saves.
    EXPECT_EQ(savedAgain.substr(savedAgain.find("\n101\n")), saved.substr(saved.find("\n101\n")));
}

TEST(Cable, StretchLaysTheCableBetweenTwoPoints) {
    Board b;
    Cable* c = cableAt(*b.level, 0, 0);
    // From (100, 0) to (400, 0): the width becomes 300 and the centre 250, and the ends land on
    // the two points.
    c->stretch(100, 0, 400, 0);
    EXPECT_EQ(c->width, 300);
    EXPECT_EQ(c->position.x, 250.f);
    EXPECT_EQ(c->endA->worldPosition(), sf::Vector2f(100, 0));
    EXPECT_EQ(c->endB->worldPosition(), sf::Vector2f(400, 0));
}

TEST(Cable, LosingCurrentPropagates) {
    Board b;
    Inverter* source = makeInverter(*b.level);
    Cable* c = cableAt(*b.level, 0, 0);
    Target* t = makeTarget(*b.level);
    connect(*source->nodes[0], *c->endA);
    connect(*c->endB, *t->nodes[0]);
    // Input 0 makes the inverter output 1, which reaches the target; input 1 turns the output to
    // 0, and the cable must drop to 0 as well.
    source->nodes[1]->setCurrent(0);
    EXPECT_EQ(t->nodes[0]->current, 1u);
    source->nodes[1]->setCurrent(1);
    EXPECT_EQ(t->nodes[0]->current, 0u);
    EXPECT_EQ(c->ownCurrent, 0u);
}

// A powered cable shows the colour of the current it carries, the colour its
// node dots have; without current it is dark, and a current the board has no
// colour for is pale, never the dark of an unpowered cable.
TEST(Cable, ColourFollowsItsCurrent) {
    Board b;
    Inverter* source = makeInverter(*b.level);
    Cable* c = cableAt(*b.level, 0, 0);
    Target* t = makeTarget(*b.level);
    connect(*source->nodes[0], *c->endA);
    connect(*c->endB, *t->nodes[0]);
    const struct {
        std::uint32_t current;
        sf::Color colour;
    } cases[] = {
        {1, Segment::currentColour(1, true)}, {2, sf::Color::Red},           {3, sf::Color::Green},
        {0, sf::Color(23, 23, 23)},           {7, sf::Color(200, 200, 200)},
    };
    for (const auto& k : cases) {
        // Sets the source's output node directly; ASSERT stops the loop if the cable's ownCurrent
        // did not follow.
        source->nodes[0]->setCurrent(k.current);
        ASSERT_EQ(c->ownCurrent, k.current);
        EXPECT_EQ(Cable::colourFor(c->ownCurrent), k.colour) << "current " << k.current;
    }
    EXPECT_NE(Cable::colourFor(1), Cable::colourFor(2));
    EXPECT_NE(Cable::colourFor(2), Cable::colourFor(3));
}

// Battery at −200, cables at 0, 100 and 200, target at 400, linked in that order; start() runs
// before any simulation.
struct DotChain : ::testing::Test {
    Board b;
    Cable* cables[3]{};
    void SetUp() override {
        Segment* battery = make(*b.level, 6, -200, 0);
        for (int i = 0; i < 3; ++i) cables[i] = cableAt(*b.level, static_cast<float>(i) * 100.f, 0);
        Target* t = makeTarget(*b.level, 400, 0);
        connect(*battery->nodes[0], *cables[0]->endA);
        connect(*cables[0]->endB, *cables[1]->endA);
        connect(*cables[1]->endB, *cables[2]->endA);
        connect(*cables[2]->endB, *t->nodes[0]);
        b.level->start();
    }
    void run(float seconds) {
        // Steps of 0.01 s; float rounding in t can add one step more than seconds / 0.01.
        for (float t = 0; t < seconds; t += 0.01f) b.level->simulate(0.01f);
    }
};

TEST_F(DotChain, NoDotsWhileAnimationIsOff) {
    // With the host's cablesAnimated flag off no dot appears even after 2 s; once it is turned on,
    // one shows up on the first cable.
    b.host.cablesAnimated = false;
    run(2.f);
    for (Cable* c : cables) EXPECT_TRUE(c->dots.empty());
    b.host.cablesAnimated = true;
    run(0.75f);
    EXPECT_FALSE(cables[0]->dots.empty()) << "dots appear within 0.7 s";
}

TEST_F(DotChain, DotsHopFromCableToCable) {
    run(0.72f); // one dot born on the first cable
    ASSERT_EQ(cables[0]->dots.size(), 1u);
    EXPECT_TRUE(cables[1]->dots.empty());
    run(0.7f); // 100 units at 150/s: it has moved on to the second cable
    EXPECT_FALSE(cables[1]->dots.empty());
    run(0.7f);
    EXPECT_FALSE(cables[2]->dots.empty());
    // The dots moving along must leave every cable's direction as it was, with endB the output.
    for (Cable* c : cables) EXPECT_TRUE(c->endB->direction == kOutput);
}

TEST(Cable, CornerDotRunsFromInputToOutput) {
    Board b;
    Cable* c = cableAt(*b.level, 0, 0, 1);
    c->endA->direction = kInput;
    c->endB->direction = kOutput;
    float overflow = 0;
    // pointAt at distance 0 gives the input end's corner (−50, 50) with a negative overflow; at
    // 178.54 it gives the output end (50, −50) with a positive overflow.
    const sf::Vector2f start = c->pointAt(0, 0, overflow);
    EXPECT_NEAR(start.x, -50.f, 1e-3);
    EXPECT_NEAR(start.y, 50.f, 1e-3);
    EXPECT_LT(overflow, 0.f);
    const sf::Vector2f end = c->pointAt(178.54f, 0, overflow);
    EXPECT_NEAR(end.x, 50.f, 0.1);
    EXPECT_NEAR(end.y, -50.f, 0.1);
    EXPECT_GT(overflow, 0.f);
}
