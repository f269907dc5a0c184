/*
 * Tests how IONodes sit on, feed and are linked between segments, and how a Segment lays out,
 * drifts after a blast, answers clicks and picks its description text. Each case builds a few
 * segments on the shared Board fixture and checks currents, positions, evaluation counts or text
 * ids.
 */
#include "TestKinds.h"
#include "board/Segment.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::test;

TEST(Node, TwoInputGateLayoutAndRotation) {
    Board b;
    AndGate* g = makeAnd(*b.level, 500, 300);
    ASSERT_EQ(g->nodes.size(), 3u);
    // Output first, then the two inputs, each an offset from the segment's position.
    const sf::Vector2f expected[3] = {{90, 0}, {-90, 100}, {-90, -100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g->nodes[i]->localIndex, static_cast<std::uint32_t>(i));
        EXPECT_EQ(g->nodes[i]->offset, expected[i]);
        EXPECT_EQ(g->nodes[i]->worldPosition(), sf::Vector2f(500, 300) + expected[i]);
    }
    EXPECT_EQ(g->nodes[0]->edgeDistance, sf::Vector2f(10, 200));
    g->rotation = 1;
    // Rotation 1 turns each offset a quarter: (90, 0) becomes (0, 90), giving (500, 390), and
    // (-90, 100) becomes (-100, -90), giving (400, 210).
    EXPECT_EQ(g->nodes[0]->worldPosition(), sf::Vector2f(500, 390));
    EXPECT_EQ(g->nodes[1]->worldPosition(), sf::Vector2f(400, 210));
    // Ids come from the level's counter in creation order.
    EXPECT_EQ(g->nodes[2]->id, g->nodes[0]->id + 2);
    // A fresh board starts its counter at 0, so three nodes leave it at 3.
    EXPECT_EQ(b.level->nextNodeId, 3u);
}

TEST(Node, DotColours) {
    struct Case {
        std::uint32_t current;
        bool linked;
        sf::Color colour;
    } cases[] = {
        {0, false, sf::Color(0, 0, 0, 255)},     {0, true, sf::Color::Transparent},
        {1, false, sf::Color(30, 80, 230, 255)}, {2, true, sf::Color(255, 0, 0, 255)},
        {3, true, sf::Color(0, 255, 0, 255)},
    };
    // An unlinked node with current 0 is drawn black, but a linked one with no current is
    // transparent.
    for (const Case& c : cases) EXPECT_EQ(Segment::currentColour(c.current, c.linked), c.colour) << c.current;
}

TEST(Node, SetCurrentOnUnlinkedOutputOnlyStores) {
    Board b;
    Inverter* inv = makeInverter(*b.level);
    const int before = inv->evaluations;
    // nodes[0] is the inverter's output and has no peer, so the value is only stored and the owner
    // is not evaluated.
    inv->nodes[0]->setCurrent(3);
    EXPECT_EQ(inv->nodes[0]->current, 3u);
    EXPECT_EQ(inv->evaluations, before);
}

TEST(Node, RepeatedInputValueEvaluatesEachTime) {
    Board b;
    Inverter* inv = makeInverter(*b.level);
    const int before = inv->evaluations;
    inv->nodes[1]->setCurrent(1);
    // The owner is evaluated on each delivery, even when the value does not change.
    inv->nodes[1]->setCurrent(1);
    EXPECT_EQ(inv->evaluations, before + 2);
    EXPECT_EQ(inv->evalStamp, static_cast<std::int32_t>(b.level->updateCounter));
}

TEST(Node, LinkDeliversAndRelinkClearsOldPeer) {
    Board b;
    Segment* battery = make(*b.level, 6);
    Inverter* first = makeInverter(*b.level);
    Inverter* second = makeInverter(*b.level);
    IONode& out = *battery->nodes[0];
    EXPECT_EQ(out.current, 1u); // the battery carries current from creation
    out.link(*first->nodes[1]);
    EXPECT_EQ(first->nodes[1]->current, 1u);
    EXPECT_EQ(first->nodes[0]->current, 0u);
    // Relinking the battery's output first clears the old peer to 0, so the first inverter's
    // output flips from 0 to 1.
    out.link(*second->nodes[1]);
    EXPECT_EQ(first->nodes[1]->current, 0u) << "the old peer loses the current";
    EXPECT_EQ(first->nodes[0]->current, 1u) << "and its owner re-evaluates";
    EXPECT_EQ(second->nodes[1]->current, 1u);
}

TEST(Node, OutputsLinkedToEachOtherDoNotLoop) {
    Board b;
    Inverter* a = makeInverter(*b.level);
    Inverter* c = makeInverter(*b.level);
    // The two outputs are joined by hand, so setCurrent must pass the value across once without
    // bouncing back forever.
    a->nodes[0]->peer = c->nodes[0];
    a->nodes[0]->linked = true;
    c->nodes[0]->peer = a->nodes[0];
    c->nodes[0]->linked = true;
    a->nodes[0]->setCurrent(2);
    EXPECT_EQ(c->nodes[0]->current, 2u);
}

TEST(Node, FeedingSegments) {
    Board b;
    Segment* battery = make(*b.level, 6);
    AndGate* g = makeAnd(*b.level);
    EXPECT_TRUE(g->getFeedingSegments().empty());
    // Joining the battery's output to an input of the gate makes the battery the one segment
    // feeding it.
    connect(*battery->nodes[0], *g->nodes[1]);
    ASSERT_EQ(g->getFeedingSegments().size(), 1u);
    EXPECT_EQ(g->getFeedingSegments()[0], battery);
}

TEST(Segment, BlastDrift) {
    Board b;
    Inverter* far = makeInverter(*b.level, 5000, 0);
    Inverter* centre = makeInverter(*b.level, 0, 0);
    Inverter* near = makeInverter(*b.level, 1000, 0);
    for (Segment* s :
         {static_cast<Segment*>(far), static_cast<Segment*>(centre), static_cast<Segment*>(near)})
        s->blowAway({0, 0}, 2000);
    for (int i = 0; i < 10; ++i)
        for (Segment* s : b.level->segments) s->update(0.1f);
    EXPECT_EQ(far->drawPosition(), far->position);
    // The centre segment has no direction to move along, so it stays in place but turns.
    EXPECT_EQ(centre->drift()->direction, sf::Vector2f(0, 0));
    EXPECT_EQ(centre->drawPosition(), centre->position);
    EXPECT_NE(centre->drift()->angle, 0.f);
    // The near one at 1000 has moved 1600 along x.
    EXPECT_FLOAT_EQ(near->drawPosition().x, 1000 + 1600.f);
    near->exploded = false;
    EXPECT_EQ(near->drawPosition(), sf::Vector2f(1000, 0)) << "clearing exploded puts it back";
}

TEST(Segment, SetLengthFollowsRotation) {
    Board b;
    Segment* cable = make(*b.level, 1);
    // At rotation 0 the length becomes the width; at rotation 1 the thickness of 18 does.
    cable->setLength(300, 18);
    EXPECT_EQ(cable->width, 300);
    cable->rotation = 1;
    cable->setLength(300, 18);
    EXPECT_EQ(cable->width, 18);
}

TEST(Segment, BaseClickHitsNodesAndAlwaysPlaysTheSound) {
    Board b;
    AndGate* g = makeAnd(*b.level, 0, 0);
    // (95, 5) lies near the output node's offset of (90, 0), so the click hits a node and returns
    // 2; the centre returns 0.
    EXPECT_EQ(g->onClick(95, 5), 2); // inside the output node's circle box
    EXPECT_EQ(g->onClick(0, 0), 0);
    // Both clicks play the sound, the miss included.
    EXPECT_EQ(b.host.clickSounds, 2);
}

TEST(Segment, DescriptionsByTypeCode) {
    Board b;
    b.host.texts = [](std::uint32_t id) { return "text " + std::to_string(id); };
    struct Case {
        std::uint32_t code, textId;
    } cases[] = {{1, 66},  {6, 71},  {7, 66},  {12, 76}, {23, 92},
                 {26, 69}, {33, 95}, {37, 91}, {38, 92}, {1000, 92}};
    for (const Case& c : cases) {
        Segment s;
        s.level = b.level.get();
        s.typeCode = c.code;
        s.updateDescription();
        EXPECT_EQ(s.getDescription(), "text " + std::to_string(c.textId)) << c.code;
        s.level = nullptr;
    }
}
