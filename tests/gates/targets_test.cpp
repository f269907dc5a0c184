// Targets, bombs, breakers and timers, run through the real level: its
// update step, its result check and its level files.
#include "GateFixture.h"
#include "gates/BreakSegment.h"
#include "gates/FuseSegment.h"
#include "gates/TargetSegment.h"
#include "gates/TimerSegment.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

// One bomb record of a level file with the given kind lines.
std::string bombRecord(std::uint32_t code, const std::string& kindLines) {
    // The type code follows 102 and the kind lines sit between 116 and 117, the bracket saveExtra
    // writes; the block from 109 to 114 is one node laid out as the node helper of the
    // hand-written breaker level builds it: id 0, direction 0, index 1, no peer (112 0, 113 -1).
    return "101\n102 " + std::to_string(code) + "\n105 0\n106 0\n107 0\n116\n" + kindLines +
           "117\n109\n110 0\n115 0\n111 1\n112 0\n113 -1\n114\n\n";
}

// Writes the text as a level of the board's folder and loads it into the
// board's own level, so the board's helpers can feed what it holds.
FuseSegment* loadBomb(Board& b, const std::string& text) {
    // The "4 10" header line comes first as in every level text here; the temporary stream is
    // flushed and closed at the end of the statement, before loadFile reads the file.
    std::ofstream(b.folder / "bomb.clvl") << "4 10\n" << text;
    // A loaded level gives an empty result and a refused one gives an error, so a refusal returns
    // null.
    if (b.level->loadFile(b.folder / "bomb.clvl", "bomb")) return nullptr;
    b.level->start();
    // The bomb is the only record, so it is the front segment; a segment of any other type casts
    // to null.
    return b.level->segments.empty() ? nullptr : dynamic_cast<FuseSegment*>(b.level->segments.front());
}

int count(const HeadlessHost& h, Sound s) {
    return static_cast<int>(std::count(h.sounds.begin(), h.sounds.end(), s));
}

} // namespace

// ------------------------------------------------------------------ targets

TEST(Target, APoweredTargetGlowsBeforeTheLevelIsWon) {
    // Two targets, so powering one lets its glow be seen while the level is not yet won.
    Board b;
    auto* t1 = b.make<TargetSegment>(12);
    auto* t2 = b.make<TargetSegment>(12, 400, 0);
    ASSERT_TRUE(t1 && t2);
    Source* s1 = b.feed(*t1->nodes[0]);
    b.feed(*t2->nodes[0]);
    b.run(0.5f);
    EXPECT_EQ(t1->lit, 0.f) << "dark while unpowered";
    s1->set(kRed);
    // 0.05 s of red brings the glow only partway; after 0.5 s more it is full.
    b.run(0.05f);
    EXPECT_GT(t1->lit, 0.f);
    EXPECT_LT(t1->lit, 1.f) << "it comes on over a moment";
    b.run(0.5f);
    EXPECT_EQ(t1->lit, 1.f);
    EXPECT_EQ(t1->litCurrent, kRed) << "in the colour of its current";
    EXPECT_EQ(t2->lit, 0.f) << "the other target shows it still waits";
    EXPECT_FALSE(b.level->won);
    s1->set(0);
    b.run(0.5f);
    EXPECT_EQ(t1->lit, 0.f) << "it goes dark with its current";
}

TEST(Target, AnyColourPowersItAndAllTargetsPoweredWin) {
    // A fresh board for each colour, so each round starts unwon with wins at 0.
    for (std::uint32_t colour : {kBlue, kRed, kGreen}) {
        SCOPED_TRACE(colour);
        Board b;
        auto* t1 = b.make<TargetSegment>(12);
        auto* t2 = b.make<TargetSegment>(12, 400, 0);
        ASSERT_TRUE(t1 && t2);
        EXPECT_EQ(b.level->targets.size(), 2u);
        Source* s1 = b.feed(*t1->nodes[0]);
        Source* s2 = b.feed(*t2->nodes[0]);
        s1->set(colour);
        b.run(0.05f);
        EXPECT_TRUE(t1->isPowered());
        EXPECT_FALSE(b.level->won) << "one target of two is not enough";
        s2->set(colour);
        b.run(0.05f);
        EXPECT_TRUE(b.level->won);
        EXPECT_EQ(b.host.wins, 1);
        // isPowered follows the input at once, before any update.
        s1->set(0);
        EXPECT_FALSE(t1->isPowered()) << "powered follows the input";
    }
}

TEST(Target, DefaultsAndNodeLayout) {
    Board b;
    auto* t = b.make<TargetSegment>(12);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 200);
    EXPECT_EQ(t->frameId, 112u);
    EXPECT_EQ(t->iconId, 17u);
    ASSERT_EQ(t->nodes.size(), 1u);
    EXPECT_EQ(t->nodes[0]->direction, kInput);
    EXPECT_EQ(t->nodes[0]->offset, sf::Vector2f(-90.f, 0.f));
    // Without the animation sheets there is nothing to play, and nothing is
    // added to the level for it.
    const std::size_t before = b.level->segments.size();
    t->reloadTextures();
    EXPECT_EQ(b.level->segments.size(), before);
    t->startWinAnimation();
    t->startStartAnimation();
}

// -------------------------------------------------------------------- bombs

TEST(Bomb, PoweredExplosiveLosesAndBlowsTheBoardAwayAtOnceWithoutItsSheets) {
    Board b;
    auto* bomb = b.make<FuseSegment>(11);
    // Anything made besides the bomb is flung when the board blows.
    auto* other = b.make(12, 600, 0);
    ASSERT_TRUE(bomb && other);
    EXPECT_EQ(b.level->bombs.size(), 1u);
    EXPECT_EQ(bomb->nodes.at(0)->localIndex, 1u) << "the bomb's only node has index 1";
    Source* s = b.feed(*bomb->nodes[0]);
    // A tenth of a second with the feed joined but sending nothing.
    b.run(0.1f);
    EXPECT_FALSE(b.level->failed) << "an unpowered input never triggers it";
    EXPECT_TRUE(b.host.sounds.empty());

    // Without the blast sheet there is no blast to wait for: one update of 0.01 s loses the level,
    // blows the board and plays both sounds.
    s->set(kBlue);
    b.run(0.01f);
    EXPECT_TRUE(bomb->triggered);
    EXPECT_TRUE(b.level->failed);
    EXPECT_EQ(b.host.attemptsLost, 1);
    EXPECT_TRUE(b.level->blastActive);
    EXPECT_TRUE(other->exploded) << "the rest of the board flies";
    EXPECT_FALSE(bomb->exploded) << "the bomb itself stays";
    EXPECT_FALSE(bomb->showIcon);
    EXPECT_EQ(count(b.host, Sound::Spark), 1);
    EXPECT_EQ(count(b.host, Sound::Explosion), 1);
    // A further second of updates plays neither sound again.
    b.run(1.0f);
    EXPECT_EQ(count(b.host, Sound::Spark), 1) << "each sound plays once";
    EXPECT_EQ(count(b.host, Sound::Explosion), 1);
}

// The bomb's source is made unjoined and connected by hand, so blue reaches the bomb and the
// target in the same first update; the loss must win over the win.
TEST(Bomb, TriggeredInTheFrameTheTargetsArePoweredStillLoses) {
    Board b;
    auto* bomb = b.make<FuseSegment>(11);
    auto* target = b.make(12, 600, 0);
    Source* s = b.source();
    connect(s->out(), *bomb->nodes[0]);
    b.feed(*target->nodes[0], kBlue);
    s->set(kBlue);
    b.run(0.01f);
    EXPECT_TRUE(b.level->failed);
    EXPECT_FALSE(b.level->won);
}

TEST(Bomb, AcceptedCurrentsAreIgnoredAndSaved) {
    Board b;
    // Besides the 0 list entry, acceptedcurrent 3 gives the list {0, 3}; green passes, blue still
    // triggers.
    FuseSegment* bomb = loadBomb(b, bombRecord(11, "exptreshold 0\nacceptedcurrent 3\nexplosiontrigger 0\n"));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->acceptedCurrents, (std::vector<std::uint32_t>{0, 3}));
    Source* s = b.feed(*bomb->nodes[0], kGreen);
    b.run(0.1f);
    EXPECT_FALSE(bomb->triggered) << "green is accepted";
    EXPECT_FALSE(b.level->failed);
    s->set(kBlue);
    b.run(0.01f);
    EXPECT_TRUE(b.level->failed);
    // Saved again, the bomb keeps the colours it lets pass.
    EXPECT_EQ(bomb->saveExtra(),
              "116\nexptreshold 0\nacceptedcurrent 3\nexplosiontrigger 0\ndetonationtime 2000\n117\n");
}

TEST(Bomb, DefuseCountdownRunsOutAndExplodes) {
    Board b;
    // Trigger 1 with a 10 s detonation time starts a countdown as soon as the level runs.
    FuseSegment* bomb = loadBomb(b, bombRecord(19, "exptreshold 0\nexplosiontrigger 1\ndetonationtime 10\n"));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->typeCode, 19u);
    EXPECT_EQ(bomb->iconId, 16u);
    EXPECT_EQ(b.level->bombs.size(), 1u) << "filed as a bomb although its code is 19";
    EXPECT_EQ(FuseSegment::countdownText(bomb->remaining()), "10.0");
    // 9.875 s is 316 steps of 1/32 s and 0.125 s is 4 more, so the summed time meets 10 s exactly,
    // with no rounding.
    const float dt = 1.f / 32.f; // exact in binary
    b.run(9.875f, dt);
    EXPECT_FALSE(b.level->failed);
    // 0.125 s left shows as "0.1": the text is cut to one decimal, not rounded.
    EXPECT_EQ(FuseSegment::countdownText(bomb->remaining()), "0.1");
    b.run(0.125f, dt);
    EXPECT_TRUE(bomb->triggered);
    EXPECT_TRUE(b.level->failed);
    EXPECT_TRUE(b.level->blastActive);
    EXPECT_EQ(FuseSegment::countdownText(bomb->remaining()), "0.0");
}

TEST(Bomb, DefuseBombPoweredInTimeNeverExplodesAndItsCountdownFreezes) {
    Board b;
    auto* bomb = b.make<FuseSegment>(19);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->typeCode, 19u);
    EXPECT_EQ(bomb->explosionTrigger, 1);
    ASSERT_EQ(b.level->bombs.size(), 1u);
    // A 2 s countdown; after 1.5 s unpowered, a single powered update defuses it, and 3 s more,
    // well past the fuse, neither explodes it nor moves what is left.
    bomb->detonationTime = bomb->countdownLength = 2.f;
    Source* s = b.feed(*bomb->nodes[0]);
    b.run(1.5f);
    s->set(kRed);
    b.run(0.01f);
    s->set(0);
    const float left = bomb->remaining();
    b.run(3.f);
    EXPECT_TRUE(bomb->defused);
    EXPECT_FALSE(bomb->triggered);
    EXPECT_FALSE(b.level->failed);
    EXPECT_FLOAT_EQ(bomb->remaining(), left);
}

TEST(Bomb, NothingExplodesInBuildModeOrAfterAWin) {
    {
        SCOPED_TRACE("build mode");
        Board b;
        // Build mode is on before the segments are made and fed.
        b.host.build = true;
        auto* bomb = b.make<FuseSegment>(11);
        auto* other = b.make(12, 600, 0);
        Source* s = b.feed(*bomb->nodes[0], kBlue);
        b.run(2.f);
        EXPECT_FALSE(b.level->failed);
        EXPECT_FALSE(b.level->blastActive);
        EXPECT_FALSE(other->exploded);
        EXPECT_TRUE(b.host.sounds.empty());
        // What happened while building is not held against the player.
        s->set(0);
        b.host.build = false;
        b.run(2.f);
        EXPECT_FALSE(b.level->failed);
        EXPECT_FALSE(b.level->blastActive);
    }
    {
        SCOPED_TRACE("after a win");
        Board b;
        auto* target = b.make(12, 600, 0);
        auto* bomb = b.make<FuseSegment>(11);
        // A 1 s countdown at (0, 400); the 2 s run after the win is longer than it.
        auto* timed = b.make<FuseSegment>(19, 0, 400);
        timed->countdownLength = 1.f;
        b.feed(*target->nodes[0], kBlue);
        b.run(0.01f);
        ASSERT_TRUE(b.level->won);
        // Blue reaches the plain bomb only once the level is won.
        b.feed(*bomb->nodes[0], kBlue);
        b.run(2.f);
        EXPECT_FALSE(b.level->failed);
        EXPECT_FALSE(b.level->blastActive);
        EXPECT_FALSE(target->exploded);
        EXPECT_TRUE(b.host.sounds.empty());
        EXPECT_FALSE(timed->triggered) << "the countdown stops with the win";
    }
}

TEST(Bomb, CountdownText) {
    // One decimal cut down (9.95 gives "9.9", 0.05 gives "0.0"), negatives shown as "0.0", and
    // large times keep all their whole digits.
    const std::pair<float, const char*> cases[] = {
        {10.f, "10.0"}, {9.95f, "9.9"}, {9.9f, "9.9"},  {0.1f, "0.1"},
        {0.05f, "0.0"}, {0.f, "0.0"},   {-3.5f, "0.0"}, {2000.f, "2000.0"},
    };
    for (const auto& [r, text] : cases) EXPECT_EQ(FuseSegment::countdownText(r), text) << r;
}

TEST(Bomb, KindLinesRoundTrip) {
    Board b;
    auto* timed = b.make<FuseSegment>(19, 100, 200);
    timed->explosionThreshold = 5;
    timed->detonationTime = timed->countdownLength = 7.f;
    auto* plain = b.make<FuseSegment>(11, -300, 0);
    // The time is written as a whole number: 7 s is "7", and an untouched bomb writes threshold 0,
    // trigger 0 and 2000.
    EXPECT_EQ(timed->saveExtra(), "116\nexptreshold 5\nexplosiontrigger 1\ndetonationtime 7\n117\n");
    EXPECT_EQ(plain->saveExtra(), "116\nexptreshold 0\nexplosiontrigger 0\ndetonationtime 2000\n117\n");

    // Saved and read back into a fresh level; segments keep their order, so the 19 bomb is first
    // and the 11 one second, each with its own icon.
    auto fresh = b.roundTrip();
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->bombs.size(), 2u);
    auto* t = dynamic_cast<FuseSegment*>(fresh->segments.at(0));
    auto* p = dynamic_cast<FuseSegment*>(fresh->segments.at(1));
    ASSERT_TRUE(t && p);
    EXPECT_EQ(t->typeCode, 19u);
    EXPECT_EQ(t->iconId, 16u);
    EXPECT_EQ(t->explosionThreshold, 5);
    EXPECT_EQ(t->explosionTrigger, 1);
    EXPECT_FLOAT_EQ(t->countdownLength, 7.f);
    EXPECT_EQ(p->typeCode, 11u);
    EXPECT_EQ(p->iconId, 15u);
    EXPECT_FLOAT_EQ(p->detonationTime, 2000.f);
}

TEST(Bomb, KindValuesReadAsTheFileSays) {
    Board b;
    // A fraction of a second is cut off; an unknown trigger changes neither
    // code nor icon.
    FuseSegment* bomb = loadBomb(b, bombRecord(11, "detonationtime 12.7\nexplosiontrigger 4\n"));
    ASSERT_NE(bomb, nullptr);
    // 12.7 is read as 12.
    EXPECT_FLOAT_EQ(bomb->countdownLength, 12.f);
    EXPECT_EQ(bomb->explosionTrigger, 4);
    EXPECT_EQ(bomb->typeCode, 11u);
    EXPECT_EQ(bomb->iconId, 15u);
}

TEST(Bomb, MalformedKindValuesRefuseTheFile) {
    // Each bad line follows a valid exptreshold line, so the error must name the bad key; a number
    // too large to read is refused as well.
    const char* lines[] = {"exptreshold x\n", "acceptedcurrent\n", "explosiontrigger one\n",
                           "detonationtime ten\n", "detonationtime 99999999999\n"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        Board b;
        // Written with no "4 10" header, so 101 is the file's first line, 116 its sixth,
        // exptreshold 0 its seventh and the bad line its eighth.
        std::ofstream(b.folder / "bad.clvl") << bombRecord(11, std::string("exptreshold 0\n") + line);
        Level level;
        level.attach(&b.host);
        const auto err = level.loadFile(b.folder / "bad.clvl", "bad");
        ASSERT_TRUE(err);
        // The key is the text before the first space or newline: "acceptedcurrent\n" gives
        // "acceptedcurrent".
        const std::string key = std::string(line).substr(0, std::string(line).find_first_of(" \n"));
        EXPECT_NE(err->reason.find(key), std::string::npos) << err->message();
        EXPECT_GE(err->line, 7) << "a line of the kind block: " << err->message();
    }
}

// ----------------------------------------------------------------- breakers

TEST(Breaker, BlocksForeverOnceAnUpdateEndsWithItsTriggerPowered) {
    Board b;
    auto* br = b.make<BreakSegment>(34);
    ASSERT_NE(br, nullptr);
    EXPECT_TRUE(br->iconRotates);
    ASSERT_EQ(br->nodes.size(), 3u);
    // The trigger node is the third, 90 above the centre.
    EXPECT_EQ(br->nodes[2]->offset, sf::Vector2f(0.f, -90.f)) << "the trigger is on top";
    // Feeding endA and watching endB settles which end is input; the current passes before any
    // update.
    Source* in = b.feed(*br->endA, kBlue);
    Probe* out = b.watch(*br->endB);
    Source* trig = b.feed(*br->trigger);
    EXPECT_EQ(br->endA->direction, kInput) << "an end joined to an output is fed";
    EXPECT_EQ(br->endB->direction, kOutput);
    EXPECT_EQ(out->value(), kBlue);

    b.run(0.01f);
    // The trigger is powered and cleared again before the next update, so no update ends with it
    // powered and the breaker holds.
    trig->set(kRed); // a pulse within one update
    trig->set(0);
    b.run(0.01f);
    EXPECT_FALSE(br->broken);
    EXPECT_EQ(out->value(), kBlue);

    // Here an update ends with the trigger powered: the output drops to 0 and stays there after
    // the trigger is cleared and the input turns green.
    trig->set(kRed);
    b.run(0.01f);
    EXPECT_EQ(out->value(), 0u);
    trig->set(0);
    in->set(kGreen);
    b.run(0.5f);
    EXPECT_TRUE(br->broken);
    EXPECT_EQ(out->value(), 0u) << "nothing passes any more";
    EXPECT_EQ(br->iconId, 35u);
}

TEST(Breaker, EndsResolveEitherWay) {
    Board b;
    auto* br = b.make<BreakSegment>(34);
    // The same breaker wired the other way round: endB fed, endA watched.
    Probe* out = b.watch(*br->endA);
    b.feed(*br->endB, kGreen);
    EXPECT_EQ(br->endA->direction, kOutput);
    EXPECT_EQ(br->endB->direction, kInput);
    EXPECT_EQ(br->trigger->direction, kInput);
    EXPECT_EQ(out->value(), kGreen);

    // Saved and read back, the resolved ends and the link still carry.
    auto fresh = b.roundTrip();
    ASSERT_TRUE(fresh);
    auto* again = dynamic_cast<BreakSegment*>(fresh->segments.at(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->endA->direction, kOutput);
    EXPECT_EQ(again->endB->direction, kInput);
}

// ------------------------------------------------------------------- timers

TEST(Timer, FlipsEveryQuarterSecondInStepWithTheLevelClock) {
    Board b;
    const float dt = 1.f / 32.f; // exact in binary: 8 steps make a quarter second
    auto* t1 = b.make<TimerSegment>(28);
    ASSERT_NE(t1, nullptr);
    EXPECT_TRUE(t1->hasFlowArrow);
    EXPECT_EQ(t1->output->offset, sf::Vector2f(90.f, 0.f));
    EXPECT_EQ(t1->input->offset, sf::Vector2f(-90.f, 0.f));
    b.feed(*t1->input, kRed);
    Probe* p1 = b.watch(*t1->output);

    // A second timer placed in the middle of an on phase.
    TimerSegment* t2 = nullptr;
    Probe* p2 = nullptr;
    for (int step = 1; step <= 64; ++step) {
        b.level->simulate(dt);
        const float t = b.level->levelTime;
        // On in the second half of each half second: at 10 steps, t = 0.3125 and fmod gives
        // 0.3125, so on; at 16 steps, t = 0.5 and fmod gives 0, so off.
        const bool on = std::fmod(t, 0.5f) >= 0.25f;
        ASSERT_EQ(p1->value(), on ? kRed : 0u) << "at " << t;
        // Step 11 is t = 0.34375, inside the first on phase from 0.25 to 0.5.
        if (step == 11) {
            t2 = b.make<TimerSegment>(28, 0, 400);
            b.feed(*t2->input, kBlue);
            p2 = b.watch(*t2->output);
            EXPECT_TRUE(t2->onPhase) << "placed during the others' on phase";
        }
        // From its first full on phase on, the second timer runs with the first.
        if (t2 && t >= 0.75f) {
            ASSERT_EQ(p2->value() != 0, on) << "at " << t;
        }
    }
}

TEST(Timer, AnInputChangeShowsAtTheNextOnPhase) {
    Board b;
    const float dt = 1.f / 32.f;
    auto* t = b.make<TimerSegment>(28);
    Source* s = b.feed(*t->input, kBlue);
    Probe* p = b.watch(*t->output);
    // Nine steps end at t = 0.28125, inside the first on phase.
    b.run(0.25f + dt, dt); // into the first on phase
    ASSERT_EQ(p->value(), kBlue);
    // Cut at 0.28125; four steps later, at 0.40625, the phase is still on and still shows blue.
    s->set(0);
    b.run(0.125f, dt);
    EXPECT_EQ(p->value(), kBlue) << "not switched off early";
    // At 0.90625 the clock is again in an on phase (fmod 0.40625), one that began at 0.75 with the
    // input already off.
    b.run(0.5f, dt);
    EXPECT_EQ(p->value(), 0u);
    // Green from 0.90625; at 1.15625 (fmod 0.15625) it is off, and at 1.28125 (fmod 0.28125) the
    // new on phase shows green.
    s->set(kGreen);
    b.run(0.25f, dt);
    EXPECT_EQ(p->value(), 0u) << "still in the off phase";
    b.run(0.125f, dt);
    EXPECT_EQ(p->value(), kGreen);
}

// What a timer adds to a board's state tells its phase in updates: the
// same number of updates of any length is the same phase, however the time
// summed is rounded, and one update more is another.
TEST(Timer, ItsStateTellsThePhaseInUpdates) {
    // Each call builds its own board and runs the given number of updates of length dt.
    auto stateAfter = [](int updates, float dt) {
        Board b;
        auto* t = b.make<TimerSegment>(28);
        for (int k = 0; k < updates; ++k) b.run(dt, dt);
        std::string s;
        t->appendState(s);
        return s;
    };
    // Seven updates of 0.01 s and seven of 0.02 s sum to different times but leave the same state;
    // an eighth update changes it.
    EXPECT_EQ(stateAfter(7, 0.01f), stateAfter(7, 0.02f));
    EXPECT_NE(stateAfter(7, 0.01f), stateAfter(8, 0.01f));
    // Whole cycles of fifty updates (ten thousand of them) come back alike.
    EXPECT_EQ(stateAfter(12, 0.01f), stateAfter(12 + 10000, 0.01f));
}

TEST(Breaker, EndsStoredOpenInAHandWrittenLevelResolveAtStart) {
    Board b;
    // One node record: 110 id, 115 direction, 111 index, 112 1 only when a peer is given, and 113
    // the peer's id (-1 for none).
    auto node = [](int id, int dir, int index, int peer) {
        return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(dir) + "\n111 " +
               std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
               "\n114\n";
    };
    // The breaker's nodes 1 and 2 are stored with direction 2: node 1 peers with the first
    // segment's node 0 (direction 1), node 2 with the target's node 3 (direction 0), and node 4
    // has no peer.
    const std::string text = "4 10\n101\n102 6\n105 -600\n106 0\n" + node(0, 1, 0, 1) +
                             "101\n102 34\n105 -300\n106 0\n" + node(1, 2, 0, 0) + node(2, 2, 1, 3) +
                             node(4, 0, 2, -1) + "101\n102 12\n105 0\n106 0\n" + node(3, 0, 0, 2);
    std::ofstream(b.folder / "open.clvl") << text;
    ASSERT_FALSE(b.level->loadFile(b.folder / "open.clvl", "open"));
    b.level->start();
    b.run(0.01f);
    // Segments stay in file order, so the breaker is the second.
    auto* br = dynamic_cast<BreakSegment*>(b.level->segments.at(1));
    ASSERT_NE(br, nullptr);
    EXPECT_EQ(br->endA->direction, kInput);
    EXPECT_EQ(br->endB->direction, kOutput);
    // The level is won, so current reaches the target through the breaker's resolved ends.
    EXPECT_TRUE(b.level->won);
}
