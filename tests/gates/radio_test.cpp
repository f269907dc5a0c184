/*
 * Exercises the radio-style transmitter segments on a test Board: fixed transmitters and
 * receivers, pattern-matched dynamic ones, and the code-37 disruptor. Each test builds segments
 * with makeRadio, drives their inputs through Sources, and reads receiver outputs through Probes.
 * Later tests check each kind's shape and nodes, saving and reloading a board, and parsing
 * level-file text. Receivers are found by their output node, and node layouts are compared as
 * lists of local indices.
 */
#include "GateFixture.h"
#include "gates/TransmitterSegment.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

TransmitterSegment* makeRadio(Board& b, std::uint32_t code) {
    return b.make<TransmitterSegment>(code);
}

// The output node of a receiver (index 0 fixed, 4 dynamic).
IONode& outputOf(TransmitterSegment* r) {
    // Returns the first node whose direction is kOutput; it throws instead of returning a dangling
    // reference, so calling it on a transmitter fails the test.
    for (IONode* n : r->nodes)
        if (n->direction == kOutput) return *n;
    throw std::runtime_error("receiver without output");
}

// Local indices in the segment's own node order, so comparing two results also checks that order.
std::vector<std::uint32_t> indices(const Segment* s) {
    std::vector<std::uint32_t> v;
    for (IONode* n : s->nodes) v.push_back(n->localIndex);
    return v;
}

} // namespace

TEST(Radio, FixedReceiversCarryTheStrongestRadio) {
    Board b;
    auto* blueRadio = makeRadio(b, 13);
    auto* greenRadio = makeRadio(b, 13);
    Probe* p1 = b.watch(outputOf(makeRadio(b, 14)));
    Probe* p2 = b.watch(outputOf(makeRadio(b, 14)));
    // Two fixed transmitters on the same code, so each receiver sees both.
    Source* blue = b.feed(*blueRadio->nodes[0], kBlue);
    Source* green = b.feed(*greenRadio->nodes[0], kGreen);
    // With blue and green both powered, green wins; switching green off makes the receivers fall
    // back to blue, and switching blue off as well leaves them unpowered.
    EXPECT_EQ(p1->value(), kGreen);
    EXPECT_EQ(p2->value(), kGreen);
    green->set(kNone);
    EXPECT_EQ(p1->value(), kBlue);
    EXPECT_EQ(p2->value(), kBlue);
    blue->set(kNone);
    EXPECT_EQ(p1->value(), kNone);
    EXPECT_EQ(p2->value(), kNone);
}

TEST(Radio, PoweredDisruptorSilencesFixedButNotDynamicNetwork) {
    Board b;
    auto* radio = makeRadio(b, 13);
    Probe* fixedOut = b.watch(outputOf(makeRadio(b, 14)));
    // A dynamic receiver with nothing powered matches this idle radio's code 0, which is why
    // dynOut starts at kBlue.
    makeRadio(b, 15); // dynamic radio, nothing powered: code 0
    Probe* dynOut = b.watch(outputOf(makeRadio(b, 16)));
    auto* disruptor = makeRadio(b, 37);
    b.feed(*radio->nodes[0], kRed);
    Source* jam = b.feed(*disruptor->nodes[0]);
    b.level->updateDynamicRadios(); // as the level's start does through every input
    ASSERT_EQ(fixedOut->value(), kRed);
    ASSERT_EQ(dynOut->value(), kBlue);

    // Powering the disruptor turns off the fixed receiver but leaves the dynamic pattern match
    // untouched.
    jam->set(kBlue);
    EXPECT_EQ(fixedOut->value(), kNone);
    EXPECT_EQ(dynOut->value(), kBlue);
    EXPECT_TRUE(b.level->anyDisruptorActive());

    jam->set(kNone);
    EXPECT_EQ(fixedOut->value(), kRed) << "unpowering the disruptor restores the receivers at once";
}

TEST(Radio, DynamicReceiversMatchThePatternNotTheColours) {
    Board b;
    auto* radio = makeRadio(b, 15);
    // Powering the top (0) and bottom (3) inputs gives channel code 5; the middle input alone
    // gives pattern 2 in the next test.
    b.feed(*radio->nodeByIndex(0), kRed);
    b.feed(*radio->nodeByIndex(3), kGreen);
    EXPECT_EQ(radio->channelCode(), 5);

    struct Case {
        std::uint32_t top, middle, bottom, expected;
    };
    // Only which inputs are powered counts, not their colour: {green, none, red} matches the
    // radio's {red, none, green} and turns the output on as kBlue.
    const Case cases[] = {
        {kBlue, kNone, kBlue, kBlue}, // same pattern, other colours
        {kGreen, kNone, kRed, kBlue}, //
        {kBlue, kBlue, kBlue, kNone}, // one input too many
        {kBlue, kNone, kNone, kNone}, // one too few
        {kNone, kNone, kNone, kNone}, // nothing powered is another pattern
    };
    for (const Case& c : cases) {
        // Each case gets a fresh receiver, but they all share one board, so the radio fed above is
        // their only powered transmitter.
        auto* rx = makeRadio(b, 16);
        Probe* out = b.watch(outputOf(rx));
        b.feed(*rx->nodeByIndex(0), c.top);
        b.feed(*rx->nodeByIndex(1), c.middle);
        b.feed(*rx->nodeByIndex(3), c.bottom);
        rx->pushCurrents(); // evaluates the receiver even when nothing was powered
        EXPECT_EQ(out->value(), c.expected) << c.top << c.middle << c.bottom;
    }
}

TEST(Radio, DynamicChannelsFollowChanges) {
    Board b;
    auto* rx = makeRadio(b, 16);
    Probe* out = b.watch(outputOf(rx));
    b.feed(*rx->nodeByIndex(1), kBlue); // receiver pattern 2
    // The receiver's inputs form pattern 2, but without any dynamic radio on the board there is
    // nothing to match, so it stays off.
    EXPECT_EQ(out->value(), kNone) << "no dynamic radio: every receiver is off";

    auto* radio = makeRadio(b, 15);
    Source* middle = b.feed(*radio->nodeByIndex(1), kGreen);
    EXPECT_EQ(out->value(), kBlue);
    // Unpowering the radio's only input makes it idle with code 0, so it no longer matches the
    // receiver's pattern 2.
    middle->set(kNone);
    EXPECT_EQ(out->value(), kNone);

    // An idle dynamic radio (code 0) switches on an idle receiver.
    auto* idle = makeRadio(b, 16);
    Probe* idleOut = b.watch(outputOf(idle));
    // The idle receiver (code 0) is evaluated directly and matches the radio made idle above.
    idle->onInputChanged(*idle->nodeByIndex(0));
    EXPECT_EQ(idleOut->value(), kBlue);
}

TEST(Radio, KindsHaveTheirShapeAndNodes) {
    struct Case {
        std::uint32_t code, ioType;
        bool receiver;
        std::int32_t height;
        std::uint32_t frame, icon;
        std::vector<std::uint32_t> nodes;
    };
    // Code 16 lists its output index 4 before its three inputs, and every kind has width 200. Only
    // the dynamic kinds (ioType 1) are 400 tall.
    const Case cases[] = {
        {13, 0, false, 200, 95, 18, {0}},        {14, 0, true, 200, 111, 20, {0}},
        {15, 1, false, 400, 109, 21, {0, 1, 3}}, {16, 1, true, 400, 106, 22, {4, 0, 1, 3}},
        {37, 2, false, 200, 95, 19, {0}},
    };
    Board b;
    for (const Case& c : cases) {
        auto* t = makeRadio(b, c.code);
        ASSERT_NE(t, nullptr) << c.code;
        EXPECT_EQ(t->typeCode, c.code);
        EXPECT_EQ(t->ioType, c.ioType);
        EXPECT_EQ(t->isReceiver, c.receiver);
        EXPECT_EQ(t->width, 200);
        EXPECT_EQ(t->height, c.height);
        EXPECT_EQ(t->frameId, c.frame);
        EXPECT_EQ(t->iconId, c.icon);
        EXPECT_EQ(indices(t), c.nodes) << c.code;
    }
    // Nodes sit half a node inside the edge; the dynamic inputs at -100, 0, 100.
    auto* dyn = makeRadio(b, 16);
    EXPECT_EQ(dyn->nodeByIndex(4)->offset, sf::Vector2f(90, 0));
    EXPECT_EQ(dyn->nodeByIndex(0)->offset, sf::Vector2f(-90, -100));
    EXPECT_EQ(dyn->nodeByIndex(3)->offset, sf::Vector2f(-90, 100));

    // Changing the kind replaces the nodes instead of adding to them.
    const std::uint32_t idsBefore = b.level->nextNodeId;
    // Switching the code-16 receiver to kind (0, false) leaves a single input node, so exactly one
    // new node id is used; setting the same kind again uses none.
    dyn->setKind(0, false);
    EXPECT_EQ(indices(dyn), std::vector<std::uint32_t>{0});
    EXPECT_EQ(dyn->nodes[0]->direction, kInput);
    EXPECT_EQ(b.level->nextNodeId, idsBefore + 1);
    dyn->setKind(0, false);
    EXPECT_EQ(b.level->nextNodeId, idsBefore + 1) << "the same kind keeps its nodes";

    // A disruptor with the receiver flag keeps its code and icon.
    auto* odd = makeRadio(b, 13);
    // Only the frame follows the receiver flag, here 111, the same as code 14. The type code and
    // icon keep their code-13 values.
    odd->setKind(2, true);
    EXPECT_EQ(odd->typeCode, 13u);
    EXPECT_EQ(odd->iconId, 18u);
    EXPECT_EQ(odd->frameId, 111u);
}

TEST(Radio, KindLinesRoundTrip) {
    Board b;
    // Each ioId is the code times 10, so the reloaded values can be matched to the originals.
    for (std::uint32_t code : {13u, 14u, 15u, 16u, 37u})
        makeRadio(b, code)->ioId = static_cast<std::int32_t>(code) * 10;
    // A live link survives too.
    auto* radio = dynamic_cast<TransmitterSegment*>(b.level->segments[0]);
    auto* dynRx = dynamic_cast<TransmitterSegment*>(b.level->segments[3]);
    // Links the receiver's output (index 4) to the radio's input, to check that the link survives
    // reloading.
    connect(*dynRx->nodeByIndex(4), *radio->nodes[0]);

    auto copy = b.roundTrip();
    ASSERT_TRUE(copy);
    std::vector<TransmitterSegment*> loaded;
    for (Segment* s : copy->segments)
        if (auto* t = dynamic_cast<TransmitterSegment*>(s)) loaded.push_back(t);
    ASSERT_EQ(loaded.size(), 5u);
    const std::uint32_t codes[] = {13, 14, 15, 16, 37};
    for (std::size_t i = 0; i < 5; ++i) {
        // The reloaded segments are expected in the original order, with the same node layout and
        // node ids.
        auto* orig = dynamic_cast<TransmitterSegment*>(b.level->segments[i]);
        EXPECT_EQ(loaded[i]->typeCode, codes[i]);
        EXPECT_EQ(loaded[i]->ioType, orig->ioType);
        EXPECT_EQ(loaded[i]->isReceiver, orig->isReceiver);
        EXPECT_EQ(loaded[i]->ioId, static_cast<std::int32_t>(codes[i]) * 10);
        EXPECT_EQ(indices(loaded[i]), indices(orig));
        for (std::size_t k = 0; k < orig->nodes.size(); ++k)
            EXPECT_EQ(loaded[i]->nodes[k]->id, orig->nodes[k]->id);
    }
    // The reloaded link must point into the reloaded level, at the reloaded radio's node, not at
    // the original.
    ASSERT_NE(loaded[3]->nodeByIndex(4)->peer, nullptr);
    EXPECT_EQ(loaded[3]->nodeByIndex(4)->peer, loaded[0]->nodes[0]);
}

namespace {
// One transmitter record with the given type code and kind block.
std::string record(std::uint32_t code, const std::string& kindBlock) {
    // Builds a fixed header with the type code on the "102" line, followed by the caller's kind
    // block, which may be empty.
    return "101\n102 " + std::to_string(code) + "\n105 0\n106 0\n107 0\n108 1\n" + kindBlock + "\n";
}
std::string kindLines(int ioType, int receiver) {
    // Wraps iotype, isreceiver and a fixed ioid of 3 between the "116" and "117" lines.
    return "116\niotype " + std::to_string(ioType) + "\nisreceiver " + std::to_string(receiver) +
           "\nioid 3\n117\n";
}
} // namespace

TEST(Radio, EachCodeLoadsFromALevelFile) {
    Board b;
    // The fallback records: a code-14 record without an iotype line loads as a code-16 dynamic
    // receiver, a code-37 record without a kind block takes code 37's kind, and ioType 7 loads
    // with no nodes.
    const std::string text = "4 100\n" + record(13, kindLines(0, 0)) + record(14, kindLines(0, 1)) +
                             record(15, kindLines(1, 0)) + record(16, kindLines(1, 1)) +
                             record(37, kindLines(2, 0)) +
                             // no "iotype" line: a dynamic kind
                             record(14, "116\nisreceiver 1\n117\n") +
                             // no kind block at all: the kind of the code
                             record(37, "") +
                             // an unknown io type: no nodes, never acts
                             record(13, kindLines(7, 0)) +
                             // a node block after the kind block reaches the kind's node
                             record(13, kindLines(0, 0)) + "109\n110 42\n115 0\n111 0\n112 0\n113 -1\n114\n";
    std::ofstream(b.folder / "radios.clvl") << text;
    Level level;
    level.attach(&b.host);
    // loadFile returns an empty result on success and an error carrying a reason on failure.
    ASSERT_FALSE(level.loadFile(b.folder / "radios.clvl", "radios"));
    level.start();
    struct Want {
        std::uint32_t code, ioType;
        bool receiver;
        std::size_t nodes;
    };
    const Want want[] = {{13, 0, false, 1}, {14, 0, true, 1},  {15, 1, false, 3},
                         {16, 1, true, 4},  {37, 2, false, 1}, {16, 1, true, 4},
                         {37, 2, false, 1}, {13, 7, false, 0}, {13, 0, false, 1}};
    ASSERT_EQ(level.segments.size(), std::size(want) + 1); // plus the fade overlay
    for (std::size_t i = 0; i < std::size(want); ++i) {
        auto* t = dynamic_cast<TransmitterSegment*>(level.segments[i]);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->typeCode, want[i].code) << i;
        EXPECT_EQ(t->ioType, want[i].ioType) << i;
        EXPECT_EQ(t->isReceiver, want[i].receiver) << i;
        EXPECT_EQ(t->nodes.size(), want[i].nodes) << i;
    }
    // The node block after the ninth record's kind block gives that segment's single node the id
    // 42 from its "110" line.
    EXPECT_EQ(level.segments[8]->nodes[0]->id, 42u);
}

TEST(Radio, MalformedKindValueRefusesTheFile) {
    Board b;
    // The non-numeric iotype value makes the whole load fail, and the error reason must name the
    // offending key.
    std::ofstream(b.folder / "bad.clvl") << record(13, "116\niotype zero\nisreceiver 0\n117\n");
    Level level;
    level.attach(&b.host);
    const auto err = level.loadFile(b.folder / "bad.clvl", "bad");
    ASSERT_TRUE(err);
    EXPECT_NE(err->reason.find("iotype"), std::string::npos) << err->reason;
}

TEST(Radio, ReceiversReportTheRadiosFeedingThem) {
    Board b;
    auto* on = makeRadio(b, 13);
    makeRadio(b, 13); // unpowered
    auto* rx = makeRadio(b, 14);
    b.feed(*on->nodes[0], kBlue);
    // Only the powered code-13 transmitter feeds the fixed receiver; the unpowered one is left
    // out.
    EXPECT_EQ(rx->getFeedingSegments(), std::vector<Segment*>{on});

    auto* dynRadio = makeRadio(b, 15);
    // Left unpowered, this radio has code 0, which differs from the pattern of the receiver below,
    // so it is not reported.
    makeRadio(b, 15); // idle: another pattern
    b.feed(*dynRadio->nodeByIndex(0), kBlue);
    auto* dynRx = makeRadio(b, 16);
    Source* t = b.feed(*dynRx->nodeByIndex(0), kRed);
    const std::vector<Segment*> fed = dynRx->getFeedingSegments();
    // The dynamic receiver lists the Source on its own input first, then the radio whose pattern
    // (top input only) it matches.
    EXPECT_EQ(fed, (std::vector<Segment*>{t, dynRadio}));
}
