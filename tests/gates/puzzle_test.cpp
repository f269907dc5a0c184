// The puzzle gates: combination lock, code gate, maze, and the board buttons
// they own.
#include "GateFixture.h"
#include "gates/LockSegment.h"
#include "gates/MasterMindSegment.h"
#include "gates/MazeSegment.h"
#include "gates/NetButton.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <queue>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

using Pattern = LockPattern;

// Counts how often one sound was played on the headless host.
int countSounds(const HeadlessHost& h, Sound s) {
    return static_cast<int>(std::count(h.sounds.begin(), h.sounds.end(), s));
}

// A release (and the press before it) at a world point, as the game sends it.
void click(Board& b, float x, float y) {
    // The third argument selects press (0) or release (1); sending both matches a real click, and
    // some gates answer only the release.
    bool hit = false;
    b.level->handleClick(x, y, 0, hit, false);
    b.level->handleClick(x, y, 1, hit, false);
}

// Collects the segments of type T in list order, so tests can find gates made by a loader or by
// other segments.
template <typename T> std::vector<T*> segmentsOf(Level& level) {
    std::vector<T*> out;
    for (Segment* s : level.segments)
        if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
    return out;
}

// A lock with a source on each input and a probe on its output.
struct LockBoard {
    Board b;
    LockSegment* lock = nullptr;
    Source* in[3] = {};
    Probe* out = nullptr;

    // Inputs are local indices 0 to 2 and the output is 3.
    LockBoard() {
        lock = b.make<LockSegment>(17);
        for (std::uint32_t k = 0; k < 3; ++k) in[k] = b.feed(*lock->nodeByIndex(k));
        out = b.watch(*lock->nodeByIndex(3));
    }
    // Sets all three inputs within one update, then lets the update end.
    void apply(Pattern p) {
        // All three inputs change before the update ends, so the lock enters one pattern for this
        // update.
        for (int k = 0; k < 3; ++k) in[k]->set(p[k]);
        b.run(0.01f);
    }
    // The lock is open when its output carries 1.
    bool open() const { return out->value() == 1; }
};

} // namespace

// ---------------------------------------------------------------- lock

TEST(Lock, FactoryDefaultsAndNodes) {
    Board b;
    auto* lock = b.make<LockSegment>(17);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->width, 260);
    EXPECT_EQ(lock->height, 400);
    EXPECT_EQ(lock->frameId, 107u);
    EXPECT_EQ(lock->iconId, 23u);
    EXPECT_TRUE(lock->iconRotates);
    EXPECT_TRUE(lock->usesMarks());
    // The default combination is four steps, the last with all inputs off.
    const std::vector<Pattern> def{{1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    EXPECT_EQ(lock->solution, def);
    // entered has one slot per solution step.
    EXPECT_EQ(lock->entered.size(), 4u);
    // Output first in the list, inputs down the left edge.
    ASSERT_EQ(lock->nodes.size(), 4u);
    const std::uint32_t order[4] = {3, 0, 1, 2};
    // Inputs at x = -120 spaced 100 apart; the output at x = 120 on the centre line.
    const sf::Vector2f at[4] = {{120, 0}, {-120, -100}, {-120, 0}, {-120, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lock->nodes[i]->localIndex, order[i]);
        EXPECT_EQ(lock->nodes[i]->offset, at[i]);
        EXPECT_EQ(lock->nodes[i]->direction, i == 0 ? kOutput : kInput);
    }
}

// The lock opens only when the most recent entered patterns equal the solution in order; a missing
// last step, a wrong step or a wrong order keeps it shut, while holding a pattern for several
// updates enters it once.
TEST(Lock, OpensOnlyWhenTheLastPatternsMatchTheSolution) {
    struct Case {
        const char* name;
        std::vector<Pattern> applied;
        bool open;
    };
    const Case cases[] = {
        {"right order, then all off", {{1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, true},
        {"right order without the last step", {{1, 0, 1}, {1, 1, 0}, {0, 1, 0}}, false},
        {"a wrong step in between", {{1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}}, false},
        {"wrong order", {{1, 1, 0}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}}, false},
        {"start over after a wrong step",
         {{1, 0, 1}, {1, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         true},
        {"a pattern held for several updates counts once",
         {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         true},
    };
    // Each case gets a fresh board so no entries carry over.
    for (const Case& c : cases) {
        LockBoard t;
        for (const Pattern& p : c.applied) t.apply(p);
        EXPECT_EQ(t.open(), c.open) << c.name;
        // solved mirrors the output.
        EXPECT_EQ(t.lock->solved, c.open) << c.name;
    }
}

// Progress is how many leading solution steps the current entries match.
TEST(Lock, ProgressCountsTheMatchedBeginning) {
    LockBoard t;
    EXPECT_EQ(t.lock->progress(), 0);
    t.apply({1, 0, 1});
    EXPECT_EQ(t.lock->progress(), 1);
    t.apply({1, 1, 0});
    EXPECT_EQ(t.lock->progress(), 2);
    t.apply({1, 1, 1});
    EXPECT_EQ(t.lock->progress(), 0) << "a wrong step resets the progress";
}

TEST(Lock, ChangesWithinOneUpdateEnterOnlyTheFinalPattern) {
    // From (1,0,1) to (1,1,0) through (1,1,1): within one update only the
    // final pattern is entered, across updates the step between counts too.
    for (bool sameUpdate : {true, false}) {
        LockBoard t;
        t.apply({1, 0, 1});
        // Input 1 on gives (1, 1, 1) for a moment.
        t.in[1]->set(1);
        // Ending the update here enters (1, 1, 1), a wrong step, which breaks the sequence before
        // (1, 1, 0) arrives.
        if (!sameUpdate) t.b.run(0.01f);
        t.in[2]->set(0);
        t.b.run(0.01f);
        t.apply({0, 1, 0});
        t.apply({0, 0, 0});
        // Only the same-update path reaches the full sequence and opens.
        EXPECT_EQ(t.open(), sameUpdate) << (sameUpdate ? "same update" : "separate updates");
    }
}

TEST(Lock, OneStepSolutionFollowsTheInputs) {
    LockBoard t;
    // setCombination resizes entered to the new length, one slot here.
    t.lock->setCombination({{0, 1, 1}});
    EXPECT_EQ(t.lock->entered.size(), 1u);
    t.apply({0, 1, 1});
    EXPECT_TRUE(t.open());
    // With a one-step solution the last entered pattern alone decides, so the lock shuts and
    // reopens as the inputs follow.
    t.apply({0, 1, 0});
    EXPECT_FALSE(t.open());
    t.apply({0, 1, 1});
    EXPECT_TRUE(t.open());
}

TEST(Lock, SetCombinationKeepsTheFirstEnteredPatterns) {
    LockBoard t;
    t.apply({1, 0, 1});
    t.apply({1, 1, 0});
    // Growing from four to six steps keeps the four existing entries, which hold the two applied
    // patterns at positions 2 and 3, and appends two empty patterns.
    t.lock->setCombination({{1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}, {0, 1, 0}});
    const std::vector<Pattern> grown{{0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(t.lock->entered, grown);
    // Shrinking to two keeps only the first two entries, both still empty, so the applied patterns
    // are lost; length follows the new size.
    t.lock->setCombination({{1, 1, 1}, {0, 0, 1}});
    EXPECT_EQ(t.lock->entered, (std::vector<Pattern>{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(t.lock->length, 2u);
}

TEST(Lock, DemonstrationShowsEachStepThenBlinksThenStartsAgain) {
    using L = LockSegment::Light;
    Board b;
    auto* lock = b.make<LockSegment>(17);
    EXPECT_TRUE(lock->demoRunning) << "the demonstration starts with the nodes";
    // At 1.4 s the first step, (1, 0, 1), is still shown.
    b.run(1.4f);
    EXPECT_EQ(lock->step, 0u);
    EXPECT_EQ(lock->lights, (std::array<L, 3>{L::On, L::Off, L::On}));
    // Each step lasts 1.5 s, so 1.6 s falls in the second step and 4.6 s in the fourth.
    b.run(0.2f); // 1.6 s
    EXPECT_EQ(lock->step, 1u);
    EXPECT_EQ(lock->lights, (std::array<L, 3>{L::On, L::On, L::Off}));
    b.run(3.0f); // 4.6 s
    EXPECT_EQ(lock->step, 3u);
    EXPECT_EQ(lock->lights, (std::array<L, 3>{L::Off, L::Off, L::Off}));
    b.run(1.6f); // 6.2 s: four steps of 1.5 s are over
    EXPECT_TRUE(lock->pausing);
    EXPECT_FALSE(lock->demoRunning);
    bool blink = false, dark = false;
    // Over 0.2 s the lights show both blink and dark states, and the outer two always agree.
    for (int i = 0; i < 20; ++i) {
        b.run(0.01f);
        EXPECT_EQ(lock->lights[0], lock->lights[2]);
        (lock->lights[0] == L::Blink ? blink : dark) = true;
    }
    EXPECT_TRUE(blink && dark) << "all lights blink while pausing";
    // Four steps of 1.5 s plus two seconds of blinking make the demonstration restart at 8 s.
    b.run(1.5f); // 7.9 s
    EXPECT_TRUE(lock->pausing);
    b.run(0.4f); // 8.3 s: the two seconds of blinking are over
    EXPECT_TRUE(lock->demoRunning);
    EXPECT_EQ(lock->step, 0u);
    EXPECT_EQ(lock->lights, (std::array<L, 3>{L::On, L::Off, L::On}));
}

TEST(Lock, DemonstrationHoldsInBuildModeAndAClickSkipsAStep) {
    Board b;
    auto* lock = b.make<LockSegment>(17, 0, 0);
    // In build mode the demonstration holds: after 5 s it is still on step 0 and still running.
    b.host.build = true;
    b.run(5.f);
    EXPECT_EQ(lock->step, 0u);
    EXPECT_TRUE(lock->demoRunning);
    b.host.build = false;
    b.run(1.f);
    click(b, 60, 150); // on the body, away from the lights
    // A play-mode click skips to the next step and restarts its timer at zero.
    EXPECT_EQ(lock->step, 1u);
    EXPECT_FLOAT_EQ(lock->stepTime, 0.f);
    EXPECT_EQ(lock->solution.size(), 4u) << "a play-mode click edits nothing";
    // Forcing the last step shows the wrap back to the first.
    lock->step = 3;
    click(b, 60, 150);
    EXPECT_EQ(lock->step, 0u) << "after the last step the demonstration goes back to the first";
}

TEST(Lock, EmptySolutionDemonstrationOnlyBlinks) {
    Board b;
    auto* lock = b.make<LockSegment>(17, 0, 0);
    // An empty combination leaves no step for the lights to show.
    lock->setCombination({});
    bool blinked = false;
    // Ten seconds of updates: no light ever shows On, and blinking does appear.
    for (int i = 0; i < 1000; ++i) {
        b.run(0.01f);
        EXPECT_NE(lock->lights[0], LockSegment::Light::On);
        blinked = blinked || lock->lights[0] == LockSegment::Light::Blink;
    }
    EXPECT_TRUE(blinked);
    click(b, 60, 150); // a play-mode click with no step to skip to
    // With no steps the click leaves the step at 0.
    EXPECT_EQ(lock->step, 0u);
}

TEST(Lock, BuildModeEditsTheSolutionWithLightsAndButtons) {
    Board b;
    auto* lock = b.make<LockSegment>(17, 0, 0);
    lock->reloadTextures(); // as after loading: the edit buttons exist, hidden
    ASSERT_NE(lock->addButton, nullptr);
    ASSERT_NE(lock->removeButton, nullptr);
    EXPECT_FALSE(lock->addButton->visible);
    EXPECT_TRUE(lock->addButton->clickAnywhere);
    // Button id 0 adds a step and id 1 removes one, as the clicks below show.
    EXPECT_EQ(lock->addButton->buttonId, 0);
    EXPECT_EQ(lock->removeButton->buttonId, 1);
    EXPECT_EQ(lock->addButton->getBodyBounds().width, 0.f) << "hidden, it covers nothing";

    click(b, 0, -215); // "+" while hidden
    EXPECT_EQ(lock->solution.size(), 4u);

    b.host.build = true;
    // Setting build mode alone does not show the buttons; onModeChanged must follow.
    lock->onModeChanged();
    EXPECT_TRUE(lock->addButton->visible);
    EXPECT_TRUE(lock->removeButton->visible);
    // Each button is 50 by 50, centred at (0, -200) and (0, 200), straddling the top and bottom
    // edges of the lock's 400-high body.
    EXPECT_EQ(lock->addButton->getBodyBounds(), sf::FloatRect(-25, -225, 50, 50));
    EXPECT_EQ(lock->removeButton->getBodyBounds(), sf::FloatRect(-25, 175, 50, 50));

    lock->step = 0;
    // Clicking a light toggles that input in the shown step's pattern: light 0 turns (1, 0, 1)
    // into (0, 0, 1), and a point 20 units off centre still hits its box.
    click(b, -30 + 20, -100 + 20); // light 0, near the corner of its box
    EXPECT_EQ(lock->solution[0], (Pattern{0, 0, 1}));
    EXPECT_EQ(lock->step, 0u) << "a light click stays on the step";
    EXPECT_TRUE(lock->editing);
    // Light 2 turns (0, 0, 1) into (0, 0, 0).
    click(b, -30, 100); // light 2
    EXPECT_EQ(lock->solution[0], (Pattern{0, 0, 0}));

    click(b, 0, -195); // "+": the part over the lock's body
    // Adding appends an empty step and a matching entered slot.
    ASSERT_EQ(lock->solution.size(), 5u);
    EXPECT_EQ(lock->solution.back(), (Pattern{0, 0, 0}));
    EXPECT_EQ(lock->entered.size(), 5u);
    // Only the button click played this sound; the light clicks did not.
    EXPECT_EQ(countSounds(b.host, Sound::ResponsiveClick), 1) << "the button answers with its click";

    // Six removals from five steps stop at one.
    for (int i = 0; i < 6; ++i) click(b, 0, 215); // "-", below the body
    EXPECT_EQ(lock->solution.size(), 1u) << "the last step stays";

    // The buttons follow the lock when it moves.
    lock->setPosition(1000, 0);
    click(b, 1000, -215);
    EXPECT_EQ(lock->solution.size(), 2u);

    // Back in play: buttons hidden, editing over.
    b.host.build = false;
    lock->onModeChanged();
    EXPECT_FALSE(lock->editing);
    EXPECT_FALSE(lock->addButton->visible);
    // A click on the hidden button no longer adds a step.
    click(b, 1000, -215);
    EXPECT_EQ(lock->solution.size(), 2u);
}

TEST(Lock, LightClickWithoutAShownStepChangesNothing) {
    Board b;
    auto* lock = b.make<LockSegment>(17, 0, 0);
    b.host.build = true;
    // Empty solution.
    lock->setCombination({});
    lock->step = 0;
    click(b, -30, -100);
    EXPECT_TRUE(lock->solution.empty());
    EXPECT_EQ(lock->step, 0u);
    // A step removed under the one shown.
    const std::vector<Pattern> two{{1, 0, 0}, {0, 1, 0}};
    lock->setCombination(two);
    // Step 3 is past the end of the two-step solution, so the light click has no pattern to edit.
    lock->step = 3;
    click(b, -30, 0);
    EXPECT_EQ(lock->solution, two);
    EXPECT_EQ(lock->step, 3u);
}

TEST(Lock, ButtonsWaitForTheNextUpdateWhenBuildModeStartsFirst) {
    Board b;
    auto* lock = b.make<LockSegment>(17, 0, 0);
    b.host.build = true;
    const std::size_t before = b.level->segments.size();
    lock->onModeChanged(); // the game walks the segment list here
    // The buttons are not added to the segment list while the game walks it; they are made and
    // shown in the next update.
    EXPECT_EQ(b.level->segments.size(), before);
    b.run(0.01f);
    ASSERT_NE(lock->addButton, nullptr);
    EXPECT_TRUE(lock->addButton->visible);
    EXPECT_TRUE(lock->removeButton->visible);
}

TEST(Lock, ButtonsAndLockOutliveEachOther) {
    {
        Board b;
        auto* lock = b.make<LockSegment>(17, 0, 0);
        lock->reloadTextures();
        NetButton* add = lock->addButton;
        // Deleting the add button clears the lock's pointer to it, and the lock keeps working with
        // the remove button.
        b.level->removeSegment(add);
        delete add;
        EXPECT_EQ(lock->addButton, nullptr);
        b.host.build = true;
        lock->onModeChanged();
        EXPECT_TRUE(lock->removeButton->visible);
    }
    {
        Board b;
        auto* lock = b.make<LockSegment>(17, 0, 0);
        lock->reloadTextures();
        NetButton* add = lock->addButton;
        // Deleting the lock detaches its button: no owner, hidden and with an empty body.
        b.level->removeSegment(lock);
        delete lock;
        EXPECT_EQ(add->ownerSegment, nullptr);
        EXPECT_FALSE(add->visible);
        EXPECT_EQ(add->getBodyBounds().width, 0.f);
        click(b, 0, -215); // nothing left to answer
        // The click and the update must run with the ownerless button still in the level.
        b.run(0.05f);
    }
}

TEST(Lock, KindLinesRoundTrip) {
    Board b;
    auto* lock = b.make<LockSegment>(17, 300, 400);
    const std::vector<Pattern> combo{{1, 0, 0}, {0, 1, 1}};
    lock->setCombination(combo);
    // The kind block holds locksolution with the step count, then i0, i1 and i2 for each step in
    // order, between 116 and 117.
    EXPECT_EQ(lock->saveExtra(), "116\nlocksolution 2\ni0 1\ni1 0\ni2 0\ni0 0\ni1 1\ni2 1\n117\n");
    // Making the buttons before the save checks that the written text still carries no button
    // records.
    lock->reloadTextures();
    auto fresh = b.roundTrip();
    ASSERT_TRUE(fresh);
    auto locks = segmentsOf<LockSegment>(*fresh);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]->solution, combo);
    EXPECT_EQ(locks[0]->entered.size(), 2u);
    // The loaded lock gets its buttons only through the loader's texture pass, two per lock.
    EXPECT_EQ(segmentsOf<NetButton>(*fresh).size(), 2u) << "the loader's texture pass makes the buttons";
    const std::string text = fresh->serializeLevel();
    EXPECT_EQ(text.find("102 0"), std::string::npos) << "buttons are never written";
}

TEST(Lock, FileWithoutStepsGivesAnOpenLock) {
    Board b;
    const auto path = b.folder / "nosteps.clvl";
    // A kind block with zero steps.
    std::ofstream(path) << "4 10\n101\n102 17\n105 0\n106 0\n107 0\n116\nlocksolution 0\n117\n";
    Level level;
    level.attach(&b.host);
    // loadFile returns an empty error on success.
    ASSERT_FALSE(level.loadFile(path, "nosteps"));
    // start evaluates the level; a lock with no steps shows 1 on its output, open.
    level.start();
    auto locks = segmentsOf<LockSegment>(level);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_TRUE(locks[0]->solution.empty());
    EXPECT_EQ(locks[0]->nodeByIndex(3)->current, 1u);
}

TEST(Lock, MalformedValuesRefuseTheFile) {
    struct Case {
        const char* line;
        const char* key;
    };
    // Each bad line follows a complete one-step block; the error must name the key and carry the
    // file's path.
    const Case cases[] = {
        {"i0 x", "i0"}, {"i1 ", "i1"}, {"i2 99999999999", "i2"}, {"locksolution two", "locksolution"}};
    for (const Case& c : cases) {
        Board b;
        const auto path = b.folder / "bad.clvl";
        std::ofstream(path) << "4 10\n101\n102 17\n105 0\n116\nlocksolution 1\ni0 1\ni1 0\ni2 1\n"
                            << c.line << "\n117\n";
        Level level;
        level.attach(&b.host);
        const auto error = level.loadFile(path, "bad");
        ASSERT_TRUE(error) << c.line;
        EXPECT_NE(error->reason.find(c.key), std::string::npos) << error->message();
        EXPECT_EQ(error->file, path.string());
    }
}

// ---------------------------------------------------------------- code gate

TEST(CodeGate, ScoresExactAndColourOnlyMatches) {
    struct Case {
        MasterMindSegment::Code code, guess;
        std::uint32_t exact, colourOnly;
    };
    // Worked case: code (1, 1, 2, 0) against guess (1, 2, 1, 1) has one exact match at position 0;
    // the rest, code 1, 2, 0 and guess 2, 1, 1, share one 1 and one 2, giving two colour-only
    // matches. Each colour counts only as often as it appears on both sides, so (3, 0, 0, 0)
    // against (0, 3, 3, 3) gives two.
    const Case cases[] = {
        {{1, 1, 2, 0}, {1, 2, 1, 1}, 1, 2}, {{1, 1, 2, 0}, {1, 1, 2, 0}, 4, 0},
        {{1, 2, 3, 0}, {0, 1, 2, 3}, 0, 4}, {{1, 1, 2, 2}, {1, 2, 1, 2}, 2, 2},
        {{2, 0, 0, 0}, {2, 2, 2, 2}, 1, 0}, {{1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0},
        {{3, 0, 0, 0}, {0, 3, 3, 3}, 0, 2},
    };
    Board b;
    auto* gate = b.make<MasterMindSegment>(25);
    ASSERT_NE(gate, nullptr);
    for (const Case& c : cases) {
        gate->code = c.code;
        const auto r = gate->score(c.guess);
        EXPECT_EQ(r.exact, c.exact) << c.guess[0] << c.guess[1] << c.guess[2] << c.guess[3];
        EXPECT_EQ(r.colourOnly, c.colourOnly) << c.guess[0] << c.guess[1] << c.guess[2] << c.guess[3];
        // A guess is solved only with all four matches exact.
        EXPECT_EQ(r.solved, c.exact == 4);
    }
}

namespace {
struct CodeBoard {
    Board b;
    MasterMindSegment* gate = nullptr;
    Source* colour[4] = {};
    Source* submit = nullptr;
    Probe* success = nullptr;
    Probe* failure = nullptr;
    CodeBoard() {
        gate = b.make<MasterMindSegment>(25);
        // A fixed code replaces the generated one so the guesses below are predictable.
        gate->code = {1, 1, 2, 0};
        // Colour inputs are nodes 1 to 4 and submit is node 5; success is output 0 and failure
        // output 6.
        for (std::uint32_t i = 0; i < 4; ++i) colour[i] = b.feed(*gate->nodeByIndex(1 + i));
        submit = b.feed(*gate->nodeByIndex(5));
        success = b.watch(*gate->nodeByIndex(0));
        failure = b.watch(*gate->nodeByIndex(6));
    }
    // Sets the colours, raises submit and ends the update, then drops submit and ends another, so
    // each guess is one rising edge.
    void guess(MasterMindSegment::Code g) {
        for (int i = 0; i < 4; ++i) colour[i]->set(g[i]);
        submit->set(1);
        b.run(0.01f);
        submit->set(0);
        b.run(0.01f);
    }
};
} // namespace

TEST(CodeGate, NodesAndDefaults) {
    Board b;
    auto* gate = b.make<MasterMindSegment>(25);
    EXPECT_EQ(gate->width, 320);
    EXPECT_EQ(gate->height, 400);
    EXPECT_EQ(gate->iconId, 30u);
    EXPECT_EQ(gate->maxGuesses, 7);
    const sf::Vector2f at[7] = {{0, -190},  {-120, 190}, {-40, 190}, {40, 190},
                                {120, 190}, {-150, 90},  {150, 90}};
    ASSERT_EQ(gate->nodes.size(), 7u);
    for (std::uint32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(gate->nodes[i]->localIndex, i);
        EXPECT_EQ(gate->nodes[i]->offset, at[i]) << i;
        EXPECT_EQ(gate->nodes[i]->direction, (i == 0 || i == 6) ? kOutput : kInput) << i;
    }
    // A click on the gate is not taken: onClick returns 0.
    EXPECT_EQ(gate->onClick(0, 0), 0);
}

TEST(CodeGate, SevenWrongGuessesSwitchOnTheFailureOutputForGood) {
    CodeBoard t;
    // Six wrong guesses stay under the limit of seven, so failure stays off.
    for (int i = 0; i < 6; ++i) t.guess({1, 2, 1, 1});
    EXPECT_EQ(t.failure->value(), 0u);
    EXPECT_EQ(t.gate->history.size(), 6u);
    EXPECT_EQ(t.gate->lastResult.exact, 1u);
    EXPECT_EQ(t.gate->lastResult.colourOnly, 2u);
    // The seventh wrong guess switches failure on.
    t.guess({0, 0, 0, 0});
    EXPECT_EQ(t.failure->value(), 1u);
    EXPECT_EQ(t.success->value(), 0u);
    t.guess({1, 1, 2, 0});
    EXPECT_EQ(t.success->value(), 1u) << "a late right guess still opens";
    EXPECT_EQ(t.failure->value(), 1u);
    // A wrong guess after that switches success off again, while failure stays on.
    t.guess({1, 1, 2, 3});
    EXPECT_EQ(t.success->value(), 0u);
    EXPECT_EQ(t.failure->value(), 1u);
    // Every submitted guess is kept in history, even past the limit.
    EXPECT_EQ(t.gate->history.size(), 9u);
    EXPECT_EQ(t.gate->history[7].guess, (MasterMindSegment::Code{1, 1, 2, 0}));
    EXPECT_TRUE(t.gate->history[7].result.solved);
}

TEST(CodeGate, OnlyARisingSubmitScoresAndUnpoweredInputsAreColourZero) {
    CodeBoard t;
    t.gate->code = {0, 0, 3, 0};
    // Only input 2 is powered; unpowered inputs read as colour 0, so the guess is (0, 0, 3, 0) and
    // matches.
    t.colour[2]->set(3);
    t.submit->set(1);
    t.b.run(0.01f);
    EXPECT_EQ(t.success->value(), 1u);
    // Changing the colours while submit stays powered scores nothing.
    t.colour[2]->set(1);
    t.submit->set(2);
    t.b.run(0.01f);
    EXPECT_EQ(t.gate->history.size(), 1u);
    EXPECT_EQ(t.success->value(), 1u);
    // Off and back on within one update is still a rising edge, and the guess, now (0, 0, 1, 0),
    // is scored at once, before any update ends.
    t.submit->set(0);
    t.submit->set(1);
    EXPECT_EQ(t.gate->history.size(), 2u);
    EXPECT_EQ(t.success->value(), 0u);
}

TEST(CodeGate, CodeComesFromTheLevelsSeededGenerator) {
    Board b;
    // Re-seeding before each gate gives the same code, so codes come from the level's generator.
    b.level->random.seed(1234);
    auto* first = b.make<MasterMindSegment>(25);
    b.level->random.seed(1234);
    auto* second = b.make<MasterMindSegment>(25);
    EXPECT_EQ(first->code, second->code);
    bool varied = false;
    for (unsigned seed = 1; seed < 40; ++seed) {
        b.level->random.seed(seed);
        auto* g = b.make<MasterMindSegment>(25);
        // Each colour is below 4.
        for (std::uint32_t c : g->code) EXPECT_LT(c, 4u);
        varied = varied || g->code != first->code;
    }
    // At least one of the seeds gives a code different from the first.
    EXPECT_TRUE(varied);
}

TEST(CodeGate, WritesNoKindLines) {
    Board b;
    auto* gate = b.make<MasterMindSegment>(25);
    EXPECT_EQ(gate->saveExtra(), "");
    // Placed at x = 2000, away from the code gate.
    auto* maze = b.make<MazeSegment>(23, 2000, 0);
    EXPECT_EQ(maze->saveExtra(), "");
    auto fresh = b.roundTrip();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(segmentsOf<MasterMindSegment>(*fresh).size(), 1u);
    EXPECT_EQ(segmentsOf<MazeSegment>(*fresh).size(), 1u);
}

// ---------------------------------------------------------------- maze

namespace {
// A maze at the origin whose only open cells are those given (in layer 1),
// with its power input fed and its outputs watched.
struct MazeBoard {
    Board b;
    MazeSegment* maze = nullptr;
    Source* power = nullptr;
    Probe* goal = nullptr;
    Probe* strike[3] = {};

    // Only the listed cells of layer 1 are open; every other cell of every layer is wall.
    explicit MazeBoard(std::initializer_list<sf::Vector2i> open) {
        maze = b.make<MazeSegment>(23, 0, 0);
        maze->reloadTextures(); // makes the four buttons, as after loading
        for (auto& layer : maze->layers) std::fill(layer.begin(), layer.end(), true);
        for (const sf::Vector2i& c : open) maze->setWall(1, c.x, c.y, false);
        // Node 1 is the power input, node 0 the goal output and nodes 2 to 4 the strike outputs.
        power = b.feed(*maze->nodeByIndex(1));
        goal = b.watch(*maze->nodeByIndex(0));
        for (std::uint32_t k = 0; k < 3; ++k) strike[k] = b.watch(*maze->nodeByIndex(2 + k));
    }
    // Clicks the button: 0 up, 1 down, 2 right, 3 left.
    void press(int id) {
        // Each button sits 420 units from the centre, past the edge of the 800-wide body.
        const sf::Vector2f at[4] = {{0, -420}, {0, 420}, {420, 0}, {-420, 0}};
        click(b, at[id].x, at[id].y);
    }
    int strikesShown() const {
        int n = 0;
        // A strike output shows a strike when it carries 1.
        for (Probe* p : strike) n += p->value() == 1;
        return n;
    }
};
enum { Up, Down, Right, Left };
} // namespace

TEST(Maze, DefaultsNodesAndButtons) {
    MazeBoard t({});
    MazeSegment& m = *t.maze;
    EXPECT_EQ(m.width, 800);
    EXPECT_EQ(m.frameId, 119u);
    EXPECT_EQ(m.iconId, 119u);
    EXPECT_TRUE(m.interactive);
    EXPECT_EQ(m.gridSize, 20);
    // With a 20 by 20 grid the goal is the far corner, (19, 19).
    EXPECT_EQ(m.goalCell(), sf::Vector2i(19, 19));
    const sf::Vector2f at[5] = {{390, 320}, {-390, -320}, {-290, 390}, {-200, 390}, {-110, 390}};
    ASSERT_EQ(m.nodes.size(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m.nodes[i]->localIndex, i);
        EXPECT_EQ(m.nodes[i]->offset, at[i]) << i;
        EXPECT_EQ(m.nodes[i]->direction, i == 1 ? kInput : kOutput) << i;
    }
    m.setPosition(100, 50);
    // The bounds are the 800 by 800 body centred on the position: 100 - 400 = -300 and 50 - 400 =
    // -350.
    EXPECT_EQ(m.getBodyBounds(), sf::FloatRect(-300, -350, 800, 800));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(m.buttons[i], nullptr);
        EXPECT_EQ(m.buttons[i]->buttonId, i);
        EXPECT_TRUE(m.buttons[i]->visible);
    }
    // A second reloadTextures must not make the buttons again.
    m.reloadTextures();
    EXPECT_EQ(segmentsOf<NetButton>(*t.b.level).size(), 4u) << "the buttons are made once";
}

TEST(Maze, UnpoweredRefusesMovesWithoutStrikes) {
    MazeBoard t({{0, 0}, {1, 0}});
    t.press(Right);
    t.press(Up);
    EXPECT_EQ(t.maze->marker, sf::Vector2i(0, 0));
    EXPECT_EQ(t.maze->strikes, 0u);
    EXPECT_EQ(t.strikesShown(), 0);
    // Each refused move plays the denied sound and no movement sound.
    EXPECT_EQ(countSounds(t.b.host, Sound::MazeMovementDenied), 2);
    EXPECT_EQ(countSounds(t.b.host, Sound::MazeMovement), 0);
    EXPECT_EQ(countSounds(t.b.host, Sound::ResponsiveClick), 2) << "each button answers with its click";
}

TEST(Maze, MovesThroughOpenCellsAndCountsBumps) {
    MazeBoard t({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    t.power->set(1);
    t.press(Right);
    t.press(Right);
    EXPECT_EQ(t.maze->marker, sf::Vector2i(2, 0));
    EXPECT_EQ(countSounds(t.b.host, Sound::MazeMovement), 2);
    t.press(Right); // a wall
    EXPECT_EQ(t.maze->marker, sf::Vector2i(2, 0));
    EXPECT_EQ(t.maze->strikes, 1u);
    EXPECT_EQ(t.strikesShown(), 1);
    // The first strike lights output 2 first.
    EXPECT_EQ(t.strike[0]->value(), 1u);
    t.press(Up); // off the grid counts as a bump
    EXPECT_EQ(t.strikesShown(), 2);
    t.press(Down); // open
    EXPECT_EQ(t.maze->marker, sf::Vector2i(2, 1));
    t.press(Left); // a wall
    EXPECT_EQ(t.strikesShown(), 3);
    EXPECT_EQ(countSounds(t.b.host, Sound::MazeMovementDenied), 3);
    // A fourth bump still counts in strikes, but with three outputs the shown count stays 3.
    t.press(Down);
    EXPECT_EQ(t.maze->strikes, 4u);
    // Letting the power drop sends the marker home; strikes stay.
    t.power->set(0);
    EXPECT_EQ(t.maze->marker, sf::Vector2i(0, 0));
    EXPECT_EQ(t.strikesShown(), 3);
}

TEST(Maze, ReachingTheGoalPowersTheGoalOutputWhilePowered) {
    MazeBoard t({{18, 19}, {19, 19}});
    t.power->set(1);
    // The marker starts next to the goal so the test skips the walk.
    t.maze->marker = {18, 19};
    t.press(Right);
    EXPECT_EQ(t.goal->value(), 1u);
    // Dropping the power switches the goal off and sends the marker home.
    t.power->set(0);
    EXPECT_EQ(t.goal->value(), 0u);
    EXPECT_EQ(t.maze->marker, sf::Vector2i(0, 0));
}

TEST(Maze, ClickOnTheBoardShowsTheNextLayer) {
    MazeBoard t({});
    const int before = t.b.host.clickSounds;
    // Clicking the board's centre cycles shownLayer through 1, 2 and 0, one click sound each.
    for (int expected : {1, 2, 0}) {
        click(t.b, 0, 0);
        EXPECT_EQ(t.maze->shownLayer, expected);
    }
    EXPECT_EQ(t.b.host.clickSounds - before, 3);
}

TEST(Maze, GeneratedMazeHasAPathFromStartToGoal) {
    Board b;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        b.level->random.seed(seed);
        auto* m = b.make<MazeSegment>(23);
        // Breadth-first over the free cells.
        std::vector<bool> seen(400, false);
        std::queue<sf::Vector2i> todo;
        todo.push(m->startCell);
        // Cells are indexed y * 20 + x; index 0 is the start cell, (0, 0).
        seen[0] = true;
        while (!todo.empty()) {
            const sf::Vector2i c = todo.front();
            todo.pop();
            for (sf::Vector2i d :
                 {sf::Vector2i(1, 0), sf::Vector2i(-1, 0), sf::Vector2i(0, 1), sf::Vector2i(0, -1)}) {
                const sf::Vector2i n = c + d;
                // isFree is checked first, so off-grid neighbours are refused before they index
                // seen.
                if (!m->isFree(n.x, n.y) || seen[static_cast<std::size_t>(n.y * 20 + n.x)]) continue;
                seen[static_cast<std::size_t>(n.y * 20 + n.x)] = true;
                todo.push(n);
            }
        }
        // Index 19 * 20 + 19 = 399 is the goal.
        EXPECT_TRUE(seen[19 * 20 + 19]) << "seed " << seed;
        // The path is spread over all three layers, and walls remain.
        int open = 0, perLayer[3] = {0, 0, 0};
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // A layer counts cells not walled in it, while open counts the cells isFree
                // reports.
                for (int l = 0; l < 3; ++l) perLayer[l] += !m->isWall(l, x, y);
                open += m->isFree(x, y);
            }
        for (int l = 0; l < 3; ++l) EXPECT_GT(perLayer[l], 0) << "seed " << seed;
        // Fewer than 400 free cells means some walls remain.
        EXPECT_LT(open, 400);
    }
    b.level->random.seed(99);
    auto* a = b.make<MazeSegment>(23);
    b.level->random.seed(99);
    auto* c = b.make<MazeSegment>(23);
    // Comparing every layer shows the same seed builds the same maze.
    EXPECT_EQ(a->layers, c->layers) << "the same seed builds the same maze";
}
