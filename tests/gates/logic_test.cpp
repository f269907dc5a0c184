/*
 * Tests the logic gates the segment factory builds: their defaults and node layouts, the two-input
 * truth tables, NOT, if-else and splitter behaviour, memory and flip-flop timing across level
 * updates, the colour switcher's click cycle, and how kind blocks in level text load, reject bad
 * values and survive a save and reload. Gates are placed on a fixture Board, their inputs are
 * driven through Sources and their outputs read through Probes. Where timing matters, Board::run
 * ends the current update, so changes made between two runs count as one update.
 */
#include "GateFixture.h"
#include "gates/AndOrSegment.h"
#include "gates/ColorSwitcher.h"
#include "gates/CompactSplit.h"
#include "gates/ConstSwitch.h"
#include "gates/DistributorSegment.h"
#include "gates/FlipFlop.h"
#include "gates/IfElseSegment.h"
#include "gates/NotSegment.h"

#include "base/TextIds.h"
#include <fstream>

#include <gtest/gtest.h>
#include <typeinfo>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

// Short names for the four colours keep the truth-table rows readable.
constexpr std::uint32_t N = kNone, B = kBlue, R = kRed, G = kGreen;

// Writes a level text into the board's folder and loads it into a new level.

// A two-input gate with a source on each input and a probe on its output.
struct TwoInputs {
    AndOrSegment* gate;
    Source* a;
    Source* b;
    Probe* out;
    // Members initialise in declaration order, so the gate is made before the sources and the
    // probe are attached to its nodes.
    TwoInputs(Board& board, std::uint32_t code)
        : gate(board.make<AndOrSegment>(code)), a(board.feed(*gate->inputA)), b(board.feed(*gate->inputB)),
          out(board.watch(*gate->output)) {}
};

} // namespace

// ------------------------------------------------------------ factory defaults

TEST(LogicGates, FactoryDefaultsAndNodeLayouts) {
    // Expected node: its local index, its direction and its offset from the gate's centre.
    struct NodeSpec {
        std::uint32_t index, direction;
        float x, y;
    };
    // One row per type code: the class the factory must build and each default checked below.
    struct Kind {
        std::uint32_t code;
        const std::type_info& cls;
        int w, h;
        std::uint32_t frame, icon, textId;
        bool flowArrow, iconRotates;
        std::vector<NodeSpec> nodes; // in list order
    };
    // Two-input gates list the output first, on the right, then their two inputs on the left, 100
    // units below and above the centre.
    const std::vector<NodeSpec> twoIn = {{0, kOutput, 90, 0}, {1, kInput, -90, 100}, {2, kInput, -90, -100}};
    const std::vector<NodeSpec> inOut = {{0, kInput, -90, 0}, {1, kOutput, 90, 0}};
    // A symbol that points from the inputs to the output turns with its gate;
    // one without a direction (memory, flip-flop) stays upright.
    const Kind kinds[] = {
        {2, typeid(AndOrSegment), 200, 400, 103, 2, textid::kAndTable, false, true, twoIn},
        {3, typeid(AndOrSegment), 200, 400, 103, 3, textid::kOrTable, false, true, twoIn},
        {9, typeid(AndOrSegment), 200, 400, 103, 4, textid::kXorTable, false, true, twoIn},
        {10, typeid(AndOrSegment), 200, 400, 103, 5, textid::kNorTable, false, true, twoIn},
        {22, typeid(AndOrSegment), 200, 400, 103, 27, textid::kXnorTable, false, true, twoIn},
        {8, typeid(NotSegment), 200, 200, 113, 14, textid::kNotTable, true, true, inOut},
        {21,
         typeid(IfElseSegment),
         200,
         400,
         120,
         26,
         85,
         false,
         true,
         {{0, kInput, -90, 0}, {1, kOutput, 90, -100}, {2, kOutput, 90, 100}}},
        {4,
         typeid(DistributorSegment),
         200,
         400,
         100,
         8,
         69,
         false,
         true,
         {{0, kOutput, 90, -100}, {1, kOutput, 90, 0}, {2, kOutput, 90, 100}, {3, kInput, -90, 0}}},
        {26,
         typeid(CompactSplit),
         200,
         200,
         117,
         31,
         69,
         false,
         true,
         {{1, kOutput, 90, 0}, {2, kOutput, 0, -90}, {3, kOutput, 0, 90}, {0, kInput, -90, 0}}},
        {18,
         typeid(ConstSwitch),
         200,
         200,
         113,
         24,
         82,
         true,
         false,
         {{0, kOutput, 90, 0}, {1, kInput, -90, 0}}},
        {27, typeid(FlipFlop), 200, 200, 113, 32, 87, true, false, inOut},
        {24, typeid(ColorSwitcher), 200, 200, 0, 29, textid::kColourBoxDescription, false, false, inOut},
    };
    // The text lookup is replaced by one that echoes the id, so a description shows which text id
    // the gate asked for.
    Board b;
    b.host.texts = [](std::uint32_t id) { return "text " + std::to_string(id); };
    for (const Kind& k : kinds) {
        SCOPED_TRACE("type code " + std::to_string(k.code));
        Segment* s = b.make(k.code);
        ASSERT_NE(s, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a wrong subclass fails
        // here even though make returns a Segment pointer.
        EXPECT_EQ(typeid(*s), k.cls);
        EXPECT_EQ(s->typeCode, k.code);
        EXPECT_EQ(s->width, k.w);
        EXPECT_EQ(s->height, k.h);
        EXPECT_EQ(s->frameId, k.frame);
        EXPECT_EQ(s->iconId, k.icon);
        EXPECT_EQ(s->description, "text " + std::to_string(k.textId));
        EXPECT_EQ(s->hasFlowArrow, k.flowArrow);
        EXPECT_EQ(s->iconRotates, k.iconRotates);
        // None of these gates is interactive; the maze in the puzzle tests is.
        EXPECT_FALSE(s->interactive);
        // The size check comes first so the indexed loop below never reads past the gate's node
        // list.
        ASSERT_EQ(s->nodes.size(), k.nodes.size());
        for (std::size_t i = 0; i < k.nodes.size(); ++i) {
            SCOPED_TRACE("list position " + std::to_string(i));
            const IONode& n = *s->nodes[i];
            EXPECT_EQ(n.localIndex, k.nodes[i].index);
            EXPECT_EQ(n.direction, k.nodes[i].direction);
            EXPECT_EQ(n.offset, sf::Vector2f(k.nodes[i].x, k.nodes[i].y));
            // Each node points back to the gate that made it.
            EXPECT_EQ(n.owner, s);
        }
    }
}

TEST(LogicGates, SwitchTypeSetsCodeIconAndDescriptionTogether) {
    Board b;
    // The description becomes the bare text id, so it can be compared with std::to_string of the
    // expected id.
    b.host.texts = [](std::uint32_t id) { return std::to_string(id); };
    auto* g = b.make<AndOrSegment>(3);
    ASSERT_NE(g, nullptr);
    // Code 3 starts as Or.
    EXPECT_EQ(g->switchType, AndOrSegment::Or);
    // Switching to Equal moves the code to 22 and the icon to 27, the same pair the factory gives
    // code 22, and the description follows with the XNOR table text.
    g->setSwitchType(AndOrSegment::Equal);
    EXPECT_EQ(std::make_tuple(g->typeCode, std::uint32_t{g->iconId}, g->description),
              std::make_tuple(22u, 27u, std::to_string(textid::kXnorTable)));
    // An unknown switch type is kept but leaves code and icon alone.
    g->setSwitchType(7);
    EXPECT_EQ(g->switchType, 7);
    EXPECT_EQ(std::make_pair(g->typeCode, std::uint32_t{g->iconId}), std::make_pair(22u, 27u));
}

// ------------------------------------------------------------ truth tables

TEST(LogicGates, TwoInputTruthTablesOverAllColours) {
    // A, B -> AND, OR, XOR, NOR, Equal
    struct Row {
        // One input pair and the expected output of each gate, in the order of the gates array
        // below.
        std::uint32_t a, b, andV, orV, xorV, norV, eqV;
    };
    // How the rows read: AND gives blue when both inputs are on; OR passes A's colour when A is
    // on, else B's; XOR passes the colour of the single powered input; NOR gives blue only when
    // both are off; Equal gives blue when both are off or carry the same colour. For example A red
    // and B green gives AND blue, OR red and none from the other three.
    const Row rows[] = {
        {N, N, N, N, N, B, B}, {N, B, N, B, B, N, N}, {N, R, N, R, R, N, N}, {N, G, N, G, G, N, N},
        {B, N, N, B, B, N, N}, {B, B, B, B, N, N, B}, {B, R, B, B, N, N, N}, {B, G, B, B, N, N, N},
        {R, N, N, R, R, N, N}, {R, B, B, R, N, N, N}, {R, R, B, R, N, N, B}, {R, G, B, R, N, N, N},
        {G, N, N, G, G, N, N}, {G, B, B, G, N, N, N}, {G, R, B, G, N, N, N}, {G, G, B, G, N, N, B},
    };
    Board b;
    // Five gates on one board, matching the row columns: AND 2, OR 3, XOR 9, NOR 10 and Equal 22.
    TwoInputs gates[] = {{b, 2}, {b, 3}, {b, 9}, {b, 10}, {b, 22}};
    for (const Row& r : rows) {
        SCOPED_TRACE("A=" + std::to_string(r.a) + " B=" + std::to_string(r.b));
        const std::uint32_t expected[] = {r.andV, r.orV, r.xorV, r.norV, r.eqV};
        for (int i = 0; i < 5; ++i) {
            // Each gate has its own two sources, so driving one gate leaves the others' inputs
            // unchanged.
            gates[i].a->set(r.a);
            gates[i].b->set(r.b);
            EXPECT_EQ(gates[i].out->value(), expected[i]) << "gate code " << gates[i].gate->typeCode;
        }
        // AND and OR also keep what they passed on.
        EXPECT_EQ(gates[0].gate->ownCurrent, r.andV);
        EXPECT_EQ(gates[1].gate->ownCurrent, r.orV);
    }
}

TEST(LogicGates, UnknownSwitchTypeIsInert) {
    Board b;
    // The probe is read once so NOR settles on blue before its switch type is broken.
    TwoInputs g(b, 10); // NOR: outputs 1 once evaluated
    ASSERT_EQ(g.out->value(), B);
    // -1 matches no switch type, so the gate stops computing.
    g.gate->setSwitchType(-1);
    // The probe's evaluation count before the inputs change; it must not move, showing the gate
    // passed nothing on rather than recomputing the same value.
    const int before = g.out->evaluations;
    g.a->set(R);
    g.b->set(G);
    EXPECT_EQ(g.out->value(), B);
    EXPECT_EQ(g.out->evaluations, before);
}

TEST(LogicGates, NotGateOutputsBlueFromTheStart) {
    Board b;
    auto* n = b.make<NotSegment>(8);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->output->current, B) << "before anything is connected";
    Source* in = b.feed(*n->input);
    Probe* out = b.watch(*n->output);
    EXPECT_EQ(out->value(), B);
    // Each colour on the input turns the output off, and returning the input to none brings blue
    // back.
    for (std::uint32_t c : {B, R, G}) {
        in->set(c);
        EXPECT_EQ(out->value(), N) << c;
        in->set(N);
        EXPECT_EQ(out->value(), B);
    }
}

TEST(LogicGates, IfElseLanes) {
    // input -> green lane (upper), red lane (lower)
    const std::uint32_t rows[][3] = {{N, N, B}, {B, B, N}, {R, R, N}, {G, G, N}, {N, N, B}};
    Board b;
    auto* g = b.make<IfElseSegment>(21);
    Source* in = b.feed(*g->input);
    Probe* green = b.watch(*g->greenOutput);
    Probe* red = b.watch(*g->redOutput);
    ASSERT_LT(g->greenOutput->offset.y, g->redOutput->offset.y) << "green is the upper lane";
    for (const auto& r : rows) {
        in->set(r[0]);
        EXPECT_EQ(green->value(), r[1]) << r[0];
        EXPECT_EQ(red->value(), r[2]) << r[0];
    }
}

TEST(LogicGates, SplittersCopyTheInputColour) {
    Board b;
    auto* d = b.make<DistributorSegment>(4);
    auto* c = b.make<CompactSplit>(26);
    // The distributor's input is local index 3 and its outputs 0 to 2, so nodes are found by index
    // rather than list position.
    Source* dIn = b.feed(*d->nodeByIndex(3));
    Source* cIn = b.feed(*c->input);
    std::vector<Probe*> dOut, cOut;
    for (std::uint32_t i : {0u, 1u, 2u}) dOut.push_back(b.watch(*d->nodeByIndex(i)));
    for (IONode* n : {c->outputRight, c->outputTop, c->outputBottom}) cOut.push_back(b.watch(*n));
    // N comes last to check that the outputs also fall when the input goes off.
    for (std::uint32_t v : {R, G, B, N}) {
        dIn->set(v);
        cIn->set(v);
        for (Probe* p : dOut) EXPECT_EQ(p->value(), v);
        for (Probe* p : cOut) EXPECT_EQ(p->value(), v);
    }
}

TEST(LogicGates, DistributorTakesTheLastPoweredInputInNodeOrder) {
    // A level file may turn a node into an input; the colour then comes from
    // the last powered input in the node list.
    Board b;
    auto* d = b.make<DistributorSegment>(4);
    // Turning node 0 into an input after construction gives the distributor two inputs, node 0
    // first and node 3 last in the node list.
    d->nodes[0]->direction = kInput;
    Source* first = b.feed(*d->nodes[0]);
    Source* last = b.feed(*d->nodes[3]);
    Probe* out = b.watch(*d->nodes[1]);
    // Trace: only the first powered gives red; with both powered the last (node 3) wins with
    // green, even when the first changes to blue; once the last is off the first's blue shows;
    // both off gives none.
    first->set(R);
    EXPECT_EQ(out->value(), R);
    last->set(G);
    EXPECT_EQ(out->value(), G);
    first->set(B);
    EXPECT_EQ(out->value(), G);
    last->set(N);
    EXPECT_EQ(out->value(), B);
    first->set(N);
    EXPECT_EQ(out->value(), N);
    // The gate's evaluation stamp equals the level's update counter, cast to the stamp's signed
    // type, so it was evaluated in the current update.
    EXPECT_EQ(d->evalStamp, static_cast<std::int32_t>(b.level->updateCounter));
}

// ------------------------------------------------------------ memory

TEST(LogicGates, MemoryIgnoresAPulseWithinOneUpdate) {
    Board b;
    auto* m = b.make<ConstSwitch>(18);
    Source* in = b.feed(*m->input);
    Probe* out = b.watch(*m->output);
    // Running first opens a fresh update, so the input changes below all fall within that one
    // update.
    b.run(0.01f);
    in->set(R);
    EXPECT_EQ(out->value(), R) << "the output follows while unlatched";
    in->set(N); // still the same update
    EXPECT_EQ(out->value(), N);
    // Nothing latches while the update is still open.
    EXPECT_FALSE(m->latched);
    // This update ends with the input off, so it leaves nothing latched and the output keeps
    // following.
    b.run(0.05f);
    in->set(G);
    EXPECT_EQ(out->value(), G) << "the pulse left nothing latched";
}

TEST(LogicGates, MemoryHoldsOnceAnUpdateEndsPowered) {
    Board b;
    auto* m = b.make<ConstSwitch>(18);
    Source* in = b.feed(*m->input);
    Probe* out = b.watch(*m->output);
    b.run(0.01f);
    in->set(R);
    // This update ends with red on the input, which latches red.
    b.run(0.01f);
    // From then on no input value, including none, changes the output across several updates.
    for (std::uint32_t v : {N, G, B, N}) {
        in->set(v);
        EXPECT_EQ(out->value(), R) << "input " << v;
        b.run(0.01f);
    }
    EXPECT_EQ(m->ownCurrent, R);
    EXPECT_TRUE(m->latched);
}

// ------------------------------------------------------------ flip-flop

TEST(LogicGates, FlipFlopTogglesOnRisingEdges) {
    // input set in its own update -> output
    const std::uint32_t steps[][2] = {
        {R, R}, // rising edge: the input's colour
        {G, R}, // still on: no change
        {N, B}, // falls: an output that is on stays on, as blue
        {G, N}, // rising edge: off
        {N, N}, {B, B}, {N, B}, {R, N},
    };
    Board b;
    auto* f = b.make<FlipFlop>(27);
    Source* in = b.feed(*f->input);
    Probe* out = b.watch(*f->output);
    // Before any input the output is off.
    EXPECT_EQ(out->value(), N);
    // The last four steps repeat the cycle with blue: falling while off leaves it off, a blue edge
    // turns it on in blue, its fall keeps blue, and a red edge turns it off.
    int i = 0;
    for (const auto& s : steps) {
        // Each step opens a new update before setting the input, so each change is judged as an
        // edge of its own.
        b.run(0.01f);
        in->set(s[0]);
        EXPECT_EQ(out->value(), s[1]) << "step " << i++;
    }
}

TEST(LogicGates, FlipFlopCountsEdgesOncePerUpdate) {
    Board b;
    auto* f = b.make<FlipFlop>(27);
    Source* in = b.feed(*f->input);
    Probe* out = b.watch(*f->output);
    b.run(0.01f);
    // On and off within one update: as if nothing happened.
    in->set(G);
    in->set(N);
    EXPECT_EQ(out->value(), N);
    // The flip-flop's own edge state is clear again, so the next update starts as if the input had
    // stayed off.
    EXPECT_FALSE(f->inputWasOn);
    EXPECT_FALSE(f->outputOn);
    b.run(0.01f);
    // On, off and on again within one update: a single rising edge.
    in->set(R);
    in->set(N);
    in->set(R);
    // The output takes the input's colour at the edge, red here.
    EXPECT_EQ(out->value(), R);
    b.run(0.01f);
    in->set(N);
    // A falling input keeps an output that is on, shown in blue.
    EXPECT_EQ(out->value(), B);
    b.run(0.01f);
    in->set(G);
    EXPECT_EQ(out->value(), N) << "the next edge switches it off";
    b.run(0.01f);
    // Off for one update, then red in the next: a fresh rising edge turns the output back on in
    // red.
    in->set(N);
    b.run(0.01f);
    in->set(R);
    ASSERT_EQ(out->value(), R);
    b.run(0.01f);
    // A dip within one update is no new edge: the output stays on.
    in->set(N);
    in->set(R);
    EXPECT_NE(out->value(), N);
}

// ------------------------------------------------------------ colour switcher

TEST(LogicGates, ColourSwitcherCyclesColoursOnClicks) {
    Board b;
    // Placed at (500, 500) so clicks at that point land on the gate.
    auto* c = b.make<ColorSwitcher>(24, 500, 500);
    // The input is fed red from the start, so only the chosen colour can keep the output off.
    Source* in = b.feed(*c->input, R);
    Probe* out = b.watch(*c->output);
    EXPECT_EQ(out->value(), N) << "colour 0 keeps the output off";
    // The colour field holds the same values as the output colours, stepping blue, red, green,
    // back to none and on to blue, one step per click.
    const std::uint32_t expected[] = {B, R, G, N, B};
    for (std::uint32_t e : expected) {
        // Each click must add exactly one click sound on the host.
        const int sounds = b.host.clickSounds;
        c->onClick(500, 500);
        EXPECT_EQ(out->value(), e);
        EXPECT_EQ(c->colour, e);
        EXPECT_EQ(b.host.clickSounds, sounds + 1);
    }
    in->set(N);
    EXPECT_EQ(out->value(), N);
    // With no input the click still advances the colour, from blue to red, but the output stays
    // off.
    c->onClick(500, 500);
    EXPECT_EQ(out->value(), N) << "no input, no output, whatever the colour";
    in->set(G);
    EXPECT_EQ(out->value(), R) << "the chosen colour, not the input's";
}

TEST(LogicGates, ColourSwitcherTakesClicksThroughTheLevel) {
    Board b;
    auto* c = b.make<ColorSwitcher>(24, 500, 500);
    b.feed(*c->input, B);
    Probe* out = b.watch(*c->output);
    bool hit = false;
    b.level->handleClick(510, 480, 0, hit, false); // a press does not reach it
    EXPECT_EQ(c->colour, 0u);
    // The release (button state 1) reaches the gate, and handleClick returns the segment that took
    // it.
    EXPECT_EQ(b.level->handleClick(510, 480, 1, hit, false), c);
    // One click sets colour to blue, which the powered input then shows.
    EXPECT_EQ(out->value(), B);
}

// ------------------------------------------------------------ level files

TEST(LogicGates, SwitchTypeLineDecidesTheGate) {
    Board b;
    // Three records: code 3 with switchtype 2, code 9 with no kind block, and code 2 with
    // switchtype 12; each kind block sits between 116 and 117, and a blank line ends a record.
    const std::string text = "4 100\n"
                             "101\n102 3\n105 0\n106 0\n107 0\n116\nswitchtype 2\n117\n\n"
                             "101\n102 9\n105 400\n106 0\n107 0\n\n"
                             "101\n102 2\n105 800\n106 0\n107 0\n116\nswitchtype 12\n117\n\n";
    Loaded l = loadText(b, "kinds", text);
    ASSERT_FALSE(l.error) << l.error->message();
    // This record was written as code 3 (OR), but its switchtype line makes it XOR, so code and
    // icon follow the switch type rather than the record.
    auto* xorGate = dynamic_cast<AndOrSegment*>(l.level->segments[0]);
    ASSERT_NE(xorGate, nullptr);
    EXPECT_EQ(xorGate->switchType, AndOrSegment::Xor);
    EXPECT_EQ(xorGate->typeCode, 9u);
    EXPECT_EQ(xorGate->iconId, 4u);
    // A record without a kind block is the gate its code names.
    auto* plain = dynamic_cast<AndOrSegment*>(l.level->segments[1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->switchType, AndOrSegment::Xor);
    EXPECT_EQ(plain->typeCode, 9u);
    // An unknown switch type keeps the record's code and does nothing.
    auto* inert = dynamic_cast<AndOrSegment*>(l.level->segments[2]);
    ASSERT_NE(inert, nullptr);
    EXPECT_EQ(inert->switchType, 12);
    EXPECT_EQ(inert->typeCode, 2u);

    // Drive the loaded XOR gate.
    b.level = std::move(l.level);
    b.host.current = b.level.get();
    Source* a = b.feed(*xorGate->inputA);
    Probe* out = b.watch(*xorGate->output);
    // Only A is fed; with B unpowered, XOR passes A's green through.
    a->set(G);
    EXPECT_EQ(out->value(), G);
}

TEST(LogicGates, MalformedSwitchTypeRefusesTheFile) {
    Board b;
    // A non-number, an empty value and a number beyond 32 bits must each reject the file.
    for (const char* value : {"x", "", "99999999999"}) {
        SCOPED_TRACE(std::string("switchtype \"") + value + "\"");
        const std::string text =
            "101\n102 3\n105 0\n106 0\n107 0\n116\nswitchtype " + std::string(value) + "\n117\n";
        Loaded l = loadText(b, "bad", text);
        ASSERT_TRUE(l.error.has_value());
        // The error must name a line, the name passed to loadText and the offending key.
        EXPECT_GT(l.error->line, 0);
        EXPECT_NE(l.error->message().find("bad"), std::string::npos) << l.error->message();
        EXPECT_NE(l.error->reason.find("switchtype"), std::string::npos) << l.error->reason;
    }
}

TEST(LogicGates, SaveAndReloadKeepsKindsAndKindLines) {
    Board b;
    // Every logic gate code once, in the order of the factory-default table.
    const std::uint32_t codes[] = {2, 3, 9, 10, 22, 8, 21, 4, 26, 18, 27, 24};
    float x = 0;
    // Gates go 300 units apart along x, the first at x = 300.
    for (std::uint32_t code : codes) ASSERT_NE(b.make(code, x += 300, 0), nullptr) << code;
    // Put the flip-flop in its "input on" state: the line records it.
    auto* flip = dynamic_cast<FlipFlop*>(b.level->segments[10]);
    ASSERT_NE(flip, nullptr);
    // Feeding red leaves the flip-flop's input on, a state its kind line records.
    b.feed(*flip->input, R);
    ASSERT_TRUE(flip->inputWasOn);

    const std::string text = b.level->serializeLevel();
    // Each of the switch types 0 to 4 must appear in its own kind block.
    for (int t = 0; t <= 4; ++t)
        EXPECT_NE(text.find("116\nswitchtype " + std::to_string(t) + "\n117\n"), std::string::npos) << t;
    EXPECT_NE(text.find("116\nflipflopstate 1\n117\n"), std::string::npos);

    // roundTrip hands back a fresh level read from the saved text; b.level stays as it was for
    // comparison.
    auto loaded = b.roundTrip();
    ASSERT_NE(loaded, nullptr);
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        Segment* s = loaded->segments[i];
        const Segment& original = *b.level->segments[i];
        EXPECT_EQ(s->typeCode, codes[i]) << i;
        EXPECT_EQ(typeid(*s), typeid(original)) << i;
        if (auto* g = dynamic_cast<AndOrSegment*>(s)) {
            // Loaded AND/OR-family gates get the switch type their code maps to.
            EXPECT_EQ(g->switchType, AndOrSegment::switchTypeForCode(codes[i]));
        }
    }
    // The flip-flop's line is not read back: it starts clear.
    auto* again = dynamic_cast<FlipFlop*>(loaded->segments[10]);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->inputWasOn);
    EXPECT_FALSE(again->outputOn);
    // The loaded board is live: the NOT gate and the NOR and Equal gates
    // (nothing on their inputs) output blue, the If Else its red lane.
    EXPECT_EQ(loaded->segments[5]->nodes[1]->current, B);
    EXPECT_EQ(loaded->segments[3]->nodes[0]->current, B);
    EXPECT_EQ(loaded->segments[4]->nodes[0]->current, B);
    EXPECT_EQ(loaded->segments[6]->nodes[2]->current, B);
}
