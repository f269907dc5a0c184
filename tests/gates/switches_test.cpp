// The player switches: on/off switch, output/input/flip switch, toggle plate.
// Clicks go through the level's click dispatch as the game's would.
#include "GateFixture.h"
#include "gates/AnimationSegment.h"
#include "gates/OnOffSegment.h"
#include "gates/OutputSwitch.h"
#include "gates/Toggle.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

// Short names for the fixture's colours; N is no current.
constexpr std::uint32_t N = kNone, B = kBlue, R = kRed, G = kGreen;

// Button 0 is the press and button 1 the release; the hit flag that handleClick sets is thrown
// away.
void press(Board& b, float x, float y) {
    bool hit = false;
    b.level->handleClick(x, y, 0, hit, false);
}
void release(Board& b, float x, float y) {
    bool hit = false;
    b.level->handleClick(x, y, 1, hit, false);
}
// A full click is a press and then a release at the same point, in that order, as the level's
// dispatch expects.
void click(Board& b, float x, float y) {
    press(b, x, y);
    release(b, x, y);
}

// Counts how often one sound shows up in the sounds the host recorded.
std::size_t countOf(const std::vector<Sound>& sounds, Sound s) {
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), s));
}

// An output switch of the given type with a source on its common input (or
// on both lanes for the input switch) and probes on its outputs.
struct Switch {
    OutputSwitch* sw;
    Source* in = nullptr;
    Source* lane[2] = {nullptr, nullptr};
    Probe* out = nullptr;
    Probe* laneOut[2] = {nullptr, nullptr};
    // Which nodes get sources and which get probes follows the factory layout: type 1 has inputs
    // at 0 and 1 with the output at 2, every other type has its input at 2 and outputs at 0 and 1;
    // the members left unused stay null.
    Switch(Board& b, std::uint32_t type, float x = 0, float y = 0) : sw(b.make<OutputSwitch>(5, x, y)) {
        sw->setSwitchType(type);
        if (type == 1) {
            lane[0] = b.feed(*sw->nodeByIndex(0));
            lane[1] = b.feed(*sw->nodeByIndex(1));
            out = b.watch(*sw->nodeByIndex(2));
        } else {
            in = b.feed(*sw->nodeByIndex(2));
            laneOut[0] = b.watch(*sw->nodeByIndex(0));
            laneOut[1] = b.watch(*sw->nodeByIndex(1));
        }
    }
    // Reads laneOut, so it only works for types other than 1, where the lane probes exist.
    std::pair<std::uint32_t, std::uint32_t> lanes() const {
        return {laneOut[0]->value(), laneOut[1]->value()};
    }
};

using Lanes = std::pair<std::uint32_t, std::uint32_t>;

// One segment record with its kind lines and node blocks {id, direction,
// index, linked, peer}.
struct NodeLine {
    // Field order follows the text that record writes: 110 id, 115 direction, 111 index, 112
    // linked, 113 peer.
    int id, direction, index, linked, peer;
};
// Builds one segment record: 101, then 102 code, 105 x, 106 y and 107 0; the kind lines are
// wrapped in 116/117 only when there are any, and each node goes between 109 and 114.
std::string record(int code, int x, int y, const std::string& kindLines, const std::vector<NodeLine>& nodes) {
    std::string s = "101\n102 " + std::to_string(code) + "\n105 " + std::to_string(x) + "\n106 " +
                    std::to_string(y) + "\n107 0\n";
    if (!kindLines.empty()) s += "116\n" + kindLines + "117\n";
    for (const NodeLine& n : nodes)
        s += "109\n110 " + std::to_string(n.id) + "\n115 " + std::to_string(n.direction) + "\n111 " +
             std::to_string(n.index) + "\n112 " + std::to_string(n.linked) + "\n113 " +
             std::to_string(n.peer) + "\n114\n";
    return s;
}

// Returns the first segment of kind T in the level's order, or null if there is none.
template <typename T> T* findKind(Level& level) {
    for (Segment* s : level.segments)
        if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}

} // namespace

// ------------------------------------------------------------ factory defaults

TEST(PlayerSwitches, FactoryDefaultsNodeLayoutsAndDescriptions) {
    struct NodeSpec {
        std::uint32_t index, direction;
        float x, y;
    };
    struct Kind {
        std::uint32_t code;
        int switchType; // -1: not an output switch
        const std::type_info& cls;
        int w, h;
        std::uint32_t frame, icon, description;
        bool glow, showIcon, flowArrow;
        std::vector<NodeSpec> nodes;
    };
    // Each row holds code, switch type, class, size, frame, icon, description text id, glow, icon
    // shown, flow arrow and nodes; the flip type 2 and type 3 share frame 101 and text 93 and do
    // not glow.
    const std::vector<Kind> kinds = {
        {20,
         -1,
         typeid(OnOffSegment),
         200,
         200,
         97,
         25,
         84,
         true,
         true,
         true,
         {{0, kInput, -90, 0}, {1, kOutput, 90, 0}}},
        {35,
         -1,
         typeid(Toggle),
         200,
         200,
         97,
         37,
         89,
         true,
         true,
         true,
         {{0, kInput, -90, 0}, {1, kOutput, 90, 0}}},
        {5,
         0,
         typeid(OutputSwitch),
         200,
         400,
         102,
         6,
         70,
         true,
         false,
         false,
         {{0, kOutput, 90, -100}, {1, kOutput, 90, 100}, {2, kInput, -90, 0}}},
        {5,
         1,
         typeid(OutputSwitch),
         200,
         400,
         104,
         6,
         94,
         true,
         false,
         false,
         {{0, kInput, -90, -100}, {1, kInput, -90, 100}, {2, kOutput, 90, 0}}},
        {5,
         2,
         typeid(OutputSwitch),
         200,
         400,
         101,
         6,
         93,
         false,
         false,
         false,
         {{0, kOutput, 90, -100}, {1, kOutput, 90, 100}, {2, kInput, -90, 0}}},
        {5,
         3,
         typeid(OutputSwitch),
         200,
         400,
         101,
         6,
         93,
         false,
         false,
         false,
         {{0, kOutput, 90, -100}, {1, kOutput, 90, 100}, {2, kInput, -90, 0}}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE("type code " + std::to_string(k.code) + " switch type " + std::to_string(k.switchType));
        Board b;
        // Each description becomes "text" plus its id, so description ids can be checked without
        // the game's text table.
        b.host.texts = [](std::uint32_t id) { return "text " + std::to_string(id); };
        Segment* s = b.make(k.code);
        ASSERT_NE(s, nullptr);
        if (k.switchType >= 0) {
            // A switch that was another type before takes everything from the new one.
            static_cast<OutputSwitch*>(s)->setSwitchType(k.switchType == 0 ? 2 : 0);
            static_cast<OutputSwitch*>(s)->setSwitchType(static_cast<std::uint32_t>(k.switchType));
        }
        // typeid on the dereferenced pointer gives the segment's dynamic class, so the factory
        // must build the subclass itself.
        EXPECT_EQ(typeid(*s), k.cls);
        EXPECT_EQ(s->typeCode, k.code);
        EXPECT_EQ(s->width, k.w);
        EXPECT_EQ(s->height, k.h);
        EXPECT_EQ(s->frameId, k.frame);
        EXPECT_EQ(s->iconId, k.icon);
        EXPECT_EQ(s->description, "text " + std::to_string(k.description));
        EXPECT_TRUE(s->interactive);
        EXPECT_EQ(s->glowNearMouse, k.glow);
        EXPECT_EQ(s->showIcon, k.showIcon);
        EXPECT_EQ(s->hasFlowArrow, k.flowArrow);
        ASSERT_EQ(s->nodes.size(), k.nodes.size());
        for (std::size_t i = 0; i < k.nodes.size(); ++i) {
            const IONode* n = s->nodes[i];
            EXPECT_EQ(n->localIndex, k.nodes[i].index) << "node " << i;
            EXPECT_EQ(n->direction, k.nodes[i].direction) << "node " << i;
            EXPECT_EQ(n->offset, sf::Vector2f(k.nodes[i].x, k.nodes[i].y)) << "node " << i;
        }
    }
}

// ------------------------------------------------------------ on/off switch

TEST(PlayerSwitches, OnOffSwitchPassesTheInputColourOnlyWhileActive) {
    Board b;
    auto* sw = b.make<OnOffSegment>(20, 0, 0);
    Source* src = b.feed(*sw->nodeByIndex(0), G);
    Probe* out = b.watch(*sw->nodeByIndex(1));
    EXPECT_FALSE(sw->active);
    EXPECT_EQ(out->value(), N) << "a new switch is off";

    // (50, 50) lies inside the 200 x 200 body; only the release operates the switch.
    press(b, 50, 50);
    EXPECT_EQ(out->value(), N) << "a press alone does not reach the switch";
    release(b, 50, 50);
    EXPECT_TRUE(sw->active);
    EXPECT_EQ(out->value(), G) << "an active switch passes the input's colour";
    src->set(R);
    EXPECT_EQ(out->value(), R);
    // (-50, 60) is still inside the body around the origin, so any point on it toggles the switch.
    click(b, -50, 60);
    EXPECT_EQ(out->value(), N) << "off at once";
    click(b, 0, 0);
    EXPECT_EQ(out->value(), R) << "and back on";
    src->set(N);
    EXPECT_EQ(out->value(), N);

    // Three clicks operated the switch: the release at (50, 50), the click at (-50, 60) and the
    // one at (0, 0).
    EXPECT_EQ(countOf(b.host.sounds, Sound::OnOffSwitch), 3u) << "its own switch sound on every click";
    EXPECT_EQ(b.level->clicks, 3);
    // (300, 0) lies past the body's half width of 100.
    click(b, 300, 0);
    EXPECT_EQ(b.level->clicks, 3) << "a click beside it does nothing";
    EXPECT_TRUE(sw->active);
}

TEST(PlayerSwitches, OnOffIconLiesAlongThePathWhenOnAndAcrossItWhenOff) {
    struct Case {
        int rotation;
        bool active;
        float settled; // degrees, folded into [0, 180)
    };
    const Case cases[] = {{0, false, 90}, {0, true, 0},   {1, false, 0},
                          {1, true, 90},  {2, false, 90}, {3, true, 90}};
    // Folding makes opposite directions equal: an angle of -90 becomes 270, which folds to 90.
    const auto folded = [](const OnOffSegment* sw) { return std::fmod(sw->iconAngle() + 360.f, 180.f); };
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + (c.active ? " on" : " off"));
        Board b;
        auto* sw = b.make<OnOffSegment>(20);
        sw->rotation = c.rotation;
        sw->active = c.active;
        // A board that loads or restarts shows the true state from its
        // first frame: no turn from "on" to "off".
        b.run(0.01f);
        EXPECT_NEAR(folded(sw), c.settled, 0.5f);
        // A flip turns the icon over time, not at once.
        sw->active = !sw->active;
        // The other side lies a quarter turn away: a settled 90 flips to 0, and 0 flips to 90.
        const float flipped = std::fmod(c.settled + 90.f, 180.f);
        b.run(0.03f);
        const float early = folded(sw);
        // After three 0.01 s steps the icon must still be more than a degree from where it ends
        // up.
        EXPECT_GT(std::abs(early - flipped), 1.f) << "it turns over time, not at once";
        b.run(2.f);
        EXPECT_NEAR(folded(sw), flipped, 0.5f);
        // Long frames (a hitch) must not set it spinning once it has arrived.
        for (int i = 0; i < 10; ++i) {
            b.level->simulate(0.2f);
            const float a = folded(sw);
            // Both sides of the fold count as arrived: with flipped 0, a folded 179.8 is within
            // the 0.5-degree tolerance.
            EXPECT_TRUE(std::abs(a - flipped) <= 0.5f || std::abs(a - flipped) >= 179.5f) << a;
        }
    }
}

// ------------------------------------------------------------ output, input and flip switches

TEST(PlayerSwitches, OutputSwitchRoutesTheInputToTheSelectedLane) {
    Board b;
    Switch s(b, 0);
    s.in->set(R);
    EXPECT_EQ(s.lanes(), Lanes(R, N)) << "selection 0: the upper lane";
    // The click at (0, 150) and the one at (0, -150) both just step the selection, so where on the
    // body a click lands does not pick the lane.
    click(b, 0, 150);
    EXPECT_EQ(s.sw->selection, 1u);
    EXPECT_EQ(s.lanes(), Lanes(N, R));
    s.in->set(G);
    EXPECT_EQ(s.lanes(), Lanes(N, G));
    click(b, 0, -150);
    EXPECT_EQ(s.lanes(), Lanes(G, N)) << "the next click wraps to the first lane";
    // Two clicks give two switch sounds and a click count of 2.
    EXPECT_EQ(countOf(b.host.sounds, Sound::OutputSwitch), 2u);
    EXPECT_EQ(b.level->clicks, 2);
}

TEST(PlayerSwitches, InputSwitchPassesOnlyTheSelectedInput) {
    Board b;
    Switch s(b, 1);
    s.lane[1]->set(G);
    EXPECT_EQ(s.out->value(), N) << "the unselected input is ignored even when powered";
    s.lane[0]->set(B);
    EXPECT_EQ(s.out->value(), B);
    // The click moves the selection to lane 1, so G now passes and later changes on lane 0 are
    // ignored.
    click(b, 0, 0);
    EXPECT_EQ(s.out->value(), G);
    s.lane[0]->set(R);
    EXPECT_EQ(s.out->value(), G);
    s.lane[1]->set(N);
    EXPECT_EQ(s.out->value(), N);
    EXPECT_EQ(b.level->clicks, 1);
}

TEST(PlayerSwitches, AClickInTheUpdateThatPoweredTheSwitchIsNotUndone) {
    // The switch evaluates when its input changes; a click later in the same
    // update (before the next frame, or in a script without a wait) must
    // still change the lane.
    for (std::uint32_t type : {0u, 1u}) {
        SCOPED_TRACE("switch type " + std::to_string(type));
        Board b;
        Switch s(b, type);
        if (type == 0) {
            s.in->set(B);
            // The click comes right after the input change, with no simulate in between, and must
            // still move the flow to the lower lane.
            click(b, 0, 0);
            EXPECT_EQ(s.lanes(), Lanes(N, B));
            // A further delivery within the same update keeps the clicked lane.
            s.in->set(G);
            EXPECT_EQ(s.lanes(), Lanes(N, G));
        } else {
            s.lane[0]->set(B);
            s.lane[1]->set(R);
            click(b, 0, 0);
            EXPECT_EQ(s.out->value(), R);
            s.lane[1]->set(G);
            EXPECT_EQ(s.out->value(), G);
        }
        EXPECT_EQ(s.sw->selection, 1u);
    }
}

TEST(PlayerSwitches, FlipSwitchChangesSideOnEachRisingEdgeAndDrivesBlue) {
    Board b;
    Switch s(b, 2);
    b.run(0.05f);
    EXPECT_EQ(s.sw->selection, 0u);
    // Setting the input from N to R flips the selection to 1 at once, with no simulate step
    // needed.
    s.in->set(R);
    EXPECT_EQ(s.sw->selection, 1u);
    EXPECT_EQ(s.lanes(), Lanes(N, B)) << "blue, whatever the input colour";
    b.run(0.05f);
    s.in->set(G);
    EXPECT_EQ(s.lanes(), Lanes(N, B)) << "no edge while the input stays on";
    b.run(0.05f);
    s.in->set(N);
    EXPECT_EQ(s.lanes(), Lanes(N, B)) << "the lane stays blue after the input drops";
    b.run(0.05f);
    s.in->set(B);
    EXPECT_EQ(s.sw->selection, 0u);
    EXPECT_EQ(s.lanes(), Lanes(B, N));

    // A pulse that comes and goes within one update does not move it.
    b.run(0.05f);
    s.in->set(N);
    b.run(0.05f);
    // Here R and N are set back to back with no simulate between them, and the selection must stay
    // where it is.
    s.in->set(R);
    s.in->set(N);
    EXPECT_EQ(s.sw->selection, 0u);
    EXPECT_EQ(s.lanes(), Lanes(B, N));

    // Clicks only make the unresponsive sound.
    b.host.sounds.clear();
    click(b, 0, 0);
    EXPECT_EQ(s.sw->selection, 0u);
    EXPECT_EQ(s.lanes(), Lanes(B, N));
    EXPECT_EQ(b.host.sounds, std::vector<Sound>{Sound::UnresponsiveClick});
    EXPECT_EQ(b.level->clicks, 0);
}

TEST(PlayerSwitches, LeverIsHandedToTheLevelOnceAndFollowsTheSwitch) {
    Board b;
    auto* sw = b.make<OutputSwitch>(5, 300, 400);
    AnimationSegment* lever = sw->leverAnimation;
    const auto inLevel = [&] {
        return std::count(b.level->segments.begin(), b.level->segments.end(), lever);
    };
    // The lever is not on the board until reloadTextures runs, and calling it twice still leaves
    // exactly one copy.
    EXPECT_EQ(inLevel(), 0);
    sw->reloadTextures();
    sw->reloadTextures();
    EXPECT_EQ(inLevel(), 1) << "without its sheet the lever is still added only once";
    EXPECT_FALSE(lever->saveable);
    sw->setPosition(500, 100);
    sw->rotation = 1;
    sw->reloadTextures();
    EXPECT_EQ(lever->position, sf::Vector2f(500, 100));
    EXPECT_EQ(lever->rotation, 1);
    // A record with type code 0 is how the lever would show up in the saved text, and it must
    // never be there.
    EXPECT_EQ(b.level->serializeLevel().find("102 0\n"), std::string::npos) << "the lever is never saved";

    // With a sheet (stand-in without pixels) the lever runs toward the
    // selected side from where it stands.
    lever->setAnimation(nullptr, 1.f, 200, 200, 5, 3, 0.02f, false, 0.f, false);
    Animation& a = *lever->animation;
    sw->rotation = 0;
    sw->setPosition(0, 0);
    click(b, 0, 0);
    EXPECT_EQ(lever->position, sf::Vector2f(0, 0)) << "placed at the switch on a click";
    EXPECT_FALSE(a.reverse);
    b.run(0.1f);
    // The frame index counts row by row: row 1, column 2 with 5 columns gives 7; mid must lie
    // strictly between the first frame 0 and 14.
    const int mid = a.row * a.columns + a.column;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 14);
    // A second click before the lever arrives reverses it on the frame it has reached, so the
    // index must be unchanged at that moment.
    click(b, 0, 0);
    EXPECT_TRUE(a.reverse);
    EXPECT_EQ(a.row * a.columns + a.column, mid) << "turns back from where it stands";
    b.run(1.f);
    EXPECT_TRUE(a.finished);
    // Row and column are never negative, so a sum of 0 means the lever is back on frame 0.
    EXPECT_EQ(a.column + a.row, 0);

    // Deleting the switch from the board takes its lever along.
    b.level->removeSegment(sw);
    delete sw;
    EXPECT_EQ(inLevel(), 0);
}

// ------------------------------------------------------------ toggle plate

TEST(PlayerSwitches, TogglePlatePassesItsInputOnlyWhileHeld) {
    Board b;
    auto* t = b.make<Toggle>(35, 0, 0);
    Source* src = b.feed(*t->nodeByIndex(0), B);
    Probe* out = b.watch(*t->nodeByIndex(1));
    EXPECT_EQ(out->value(), N);

    // Unlike the on/off switch, the plate acts on the press (button 0), and its output follows the
    // input for as long as it is held.
    press(b, 10, 10);
    EXPECT_TRUE(t->pressed);
    EXPECT_EQ(out->value(), B);
    EXPECT_EQ(t->iconId, Toggle::kPressedIcon);
    b.run(0.5f);
    EXPECT_EQ(out->value(), B) << "held across frames";
    src->set(G);
    EXPECT_EQ(out->value(), G);
    release(b, 10, 10);
    EXPECT_FALSE(t->pressed);
    EXPECT_EQ(out->value(), N);
    EXPECT_EQ(t->iconId, Toggle::kReleasedIcon);

    // Any release lets go, wherever it lands.
    press(b, 0, 0);
    EXPECT_EQ(out->value(), G);
    // A release far off the plate still lets go of it.
    release(b, 5000, 5000);
    EXPECT_EQ(out->value(), N);

    // Pressed while unpowered: nothing until the input comes.
    src->set(N);
    // The plate can be held while unpowered; the output follows the input as soon as the input
    // arrives.
    press(b, 0, 0);
    EXPECT_EQ(out->value(), N);
    EXPECT_EQ(t->iconId, Toggle::kPressedIcon);
    src->set(R);
    EXPECT_EQ(out->value(), R);
    release(b, 0, 0);
    EXPECT_EQ(out->value(), N);
    EXPECT_GE(b.host.clickSounds, 3) << "the plain click sound on each press";
}

TEST(PlayerSwitches, TogglePressUsesUpTheReleaseUnderIt) {
    // The plate answers the press with "taken": the release that follows does
    // not also operate a switch lying under the same point.
    Board b;
    auto* sw = b.make<OnOffSegment>(20, 0, 0);
    // The plate is created after the on/off switch at the same point; the click below must reach
    // only the plate.
    b.make<Toggle>(35, 0, 0);
    click(b, 0, 0);
    EXPECT_FALSE(sw->active);
    release(b, 0, 0);
    EXPECT_TRUE(sw->active) << "a release without a press reaches it";
}

// ------------------------------------------------------------ clicks and play time

TEST(PlayerSwitches, PlayClockAndClickCountStartWithTheFirstOperatedSwitch) {
    Board b;
    // This id is what the host records when the first attempt starts.
    b.level->levelId = 42;
    b.level->start();
    // The switches sit 600 units apart, so each click below lands on one of them only.
    Switch flip(b, 2, -600, 0);
    b.make<Toggle>(35, 600, 0);
    b.make<OnOffSegment>(20, 0, 600);
    Switch out(b, 0, 0, -600);
    b.run(1.f);

    click(b, -600, 0); // the flip switch takes no clicks
    press(b, 600, 0);  // the toggle plate is held, not operated
    release(b, 600, 0);
    b.run(1.f);
    EXPECT_EQ(b.level->clicks, 0);
    EXPECT_FLOAT_EQ(b.level->playTime(), 0.f);
    EXPECT_TRUE(b.host.attemptsStarted.empty());

    // The output switch is the first one operated: the click count becomes 1, and the host records
    // one attempt for level 42.
    click(b, 0, -600);
    EXPECT_EQ(b.level->clicks, 1);
    EXPECT_EQ(b.host.attemptsStarted, std::vector<std::int32_t>{42});
    b.run(0.5f);
    EXPECT_NEAR(b.level->playTime(), 0.5f, 0.02f);
    click(b, 0, 600);
    EXPECT_EQ(b.level->clicks, 2);
    EXPECT_EQ(b.host.attemptsStarted.size(), 1u) << "one attempt, started by the first click";
    b.run(0.5f);
    EXPECT_NEAR(b.level->playTime(), 1.f, 0.02f) << "the second click does not restart the clock";
    // The host must also have been given the FirstLevel achievement by the end of the test.
    EXPECT_NE(std::find(b.host.achievements.begin(), b.host.achievements.end(), "FirstLevel"),
              b.host.achievements.end());
}

// ------------------------------------------------------------ level file

TEST(PlayerSwitches, KindLinesRoundTrip) {
    Board b;
    auto* onOff = b.make<OnOffSegment>(20, -600, 0);
    onOff->active = true;
    auto* input = b.make<OutputSwitch>(5, 0, 0);
    input->setSwitchType(1);
    input->selection = 1;
    auto* flip = b.make<OutputSwitch>(5, 600, 0);
    flip->setSwitchType(2);
    flip->selection = 1;
    auto* toggle = b.make<Toggle>(35, 0, 600);
    toggle->pressed = true;
    // The on/off output feeds the input switch's upper lane.
    connect(*onOff->nodeByIndex(1), *input->nodeByIndex(0));

    const std::string text = b.level->serializeLevel();
    // The on/off state and the input switch's type and lane must appear as kind lines between 116
    // and 117.
    EXPECT_NE(text.find("116\nactivationstate 1\n117\n"), std::string::npos);
    EXPECT_NE(text.find("116\nswitchtype 1\ncurrentswitch 1\n117\n"), std::string::npos);

    std::unique_ptr<Level> l = b.roundTrip();
    ASSERT_TRUE(l);
    std::vector<OutputSwitch*> switches;
    for (Segment* s : l->segments)
        if (auto* o = dynamic_cast<OutputSwitch*>(s)) switches.push_back(o);
    // Only the input and flip switches are OutputSwitch objects; switches[0] is taken to be the
    // input switch, so segment order must survive the reload.
    ASSERT_EQ(switches.size(), 2u);
    auto* onOff2 = findKind<OnOffSegment>(*l);
    ASSERT_TRUE(onOff2);
    EXPECT_TRUE(onOff2->active);
    EXPECT_EQ(switches[0]->switchType, 1u);
    EXPECT_EQ(switches[0]->selection, 1u);
    EXPECT_EQ(switches[0]->frameId, 104u);
    EXPECT_EQ(switches[0]->nodeByIndex(0)->direction, kInput) << "rebuilt as an input switch";
    EXPECT_EQ(switches[0]->nodeByIndex(2)->direction, kOutput);
    // The reloaded nodes keep the ids from the file rather than getting new ones.
    EXPECT_EQ(switches[0]->nodeByIndex(0)->id, input->nodeByIndex(0)->id) << "the stored ids win";
    EXPECT_EQ(switches[0]->nodeByIndex(0)->peer, onOff2->nodeByIndex(1)) << "the link survives";
    EXPECT_EQ(switches[1]->switchType, 2u);
    EXPECT_EQ(switches[1]->selection, 1u);
    EXPECT_FALSE(switches[1]->glowNearMouse);
    auto* toggle2 = findKind<Toggle>(*l);
    ASSERT_TRUE(toggle2);
    EXPECT_FALSE(toggle2->pressed) << "a toggle plate always starts released";
}

TEST(PlayerSwitches, ALoadedBoardIsPlayedByClicks) {
    // Battery -> on/off switch (saved on) -> input switch (saved on its lower,
    // unfed lane). Selection lines may come before the type line.
    Board b;
    // The on/off node with id 3 (index 1, the output) links to peer 4, which is the input switch's
    // index 0, its upper lane.
    std::string text = "4 20\n";
    text += record(6, -600, 0, "hascap 0\npcap 0\n", {{1, 1, 0, 1, 2}});
    text += record(20, -300, 0, "activationstate 1\n", {{2, 0, 0, 1, 1}, {3, 1, 1, 1, 4}});
    // Ids 5 and 6 have no links (peer -1), so the lower lane that is selected stays unfed.
    text += record(5, 0, 0, "currentswitch 1\nswitchtype 1\n",
                   {{4, 0, 0, 1, 3}, {5, 0, 1, 0, -1}, {6, 1, 2, 0, -1}});
    Loaded loaded = loadText(b, "board", text);
    ASSERT_FALSE(loaded.error) << loaded.error->message();
    Level& l = *loaded.level;
    auto* onOff = findKind<OnOffSegment>(l);
    auto* input = findKind<OutputSwitch>(l);
    ASSERT_TRUE(onOff && input);
    ASSERT_EQ(input->switchType, 1u);
    EXPECT_EQ(onOff->nodeByIndex(1)->current, B);
    EXPECT_EQ(input->nodeByIndex(2)->current, N) << "the lower lane is selected and unfed";

    bool hit = false;
    // This click wraps the selection from 1 to 0, the fed lane, so the battery's B reaches the
    // output.
    l.handleClick(0, 0, 0, hit, false);
    l.handleClick(0, 0, 1, hit, false);
    EXPECT_EQ(input->nodeByIndex(2)->current, B);
    // A release alone on the on/off switch, which was saved on, turns it off; the count is 2
    // because both operated clicks are counted.
    l.handleClick(-300, 0, 1, hit, false);
    EXPECT_EQ(input->nodeByIndex(2)->current, N);
    EXPECT_EQ(l.clicks, 2);
}

TEST(PlayerSwitches, MalformedKindValuesRefuseTheFile) {
    struct Case {
        int code;
        std::string lines;
        int badLine; // the kind block's first line
    };
    const Case cases[] = {
        {20, "activationstate on\n", 8},       {5, "switchtype x\n", 8}, {5, "currentswitch \n", 8},
        {5, "currentswitch 99999999999\n", 8}, {5, "switchtype 7\n", 8}, {5, "switchtype -1\n", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Board b;
        Loaded loaded = loadText(b, "bad", "4 10\n" + record(c.code, 0, 0, c.lines, {}));
        ASSERT_TRUE(loaded.error);
        EXPECT_EQ(loaded.error->line, c.badLine);
        EXPECT_NE(loaded.error->message().find("bad"), std::string::npos) << loaded.error->message();
    }

    // A lane number other than 0 or 1 selects the second lane until the next
    // click wraps it back to the first, and is written back as 1.
    Board b;
    Loaded loaded = loadText(b, "odd", record(5, 0, 0, "switchtype 0\ncurrentswitch 5\n", {}));
    ASSERT_FALSE(loaded.error);
    // The loaded level is moved into the board so that its watch, feed and click helpers work on
    // it.
    b.level = std::move(loaded.level);
    auto* sw = findKind<OutputSwitch>(*b.level);
    ASSERT_TRUE(sw);
    Probe* lower = b.watch(*sw->nodeByIndex(1));
    b.feed(*sw->nodeByIndex(2), G);
    EXPECT_EQ(lower->value(), G) << "the lower lane carries the input";
    // Lane 5 is written back as 1, and the click then wraps the selection to 0, so the lower lane
    // loses the input.
    EXPECT_NE(b.level->serializeLevel().find("currentswitch 1\n"), std::string::npos);
    click(b, 0, 0);
    EXPECT_EQ(sw->selection, 0u);
    EXPECT_EQ(lower->value(), N);
}
