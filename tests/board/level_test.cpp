/*
 * Tests Level on a headless board: the draw-list order, click routing, the win and loss checks and
 * the bar text they set, play time and intro timing, the blast, node lookup, removal of unlinked
 * segments, and the info bar's tips, level line, hover text and colour. Each test builds a fresh
 * Board, adds segments through the test makers or by factory code, then calls the Level method
 * under test, often with simulate() to advance time. Results are read back from Level fields and
 * from the counters the HeadlessHost keeps.
 */
#include "TestKinds.h"
#include "base/TextIds.h"
#include "board/Background.h"
#include "board/SegmentFactory.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::test;

// The low layer is tried both just below 0 and far below it, so layer order must hold for small
// and large gaps alike.
TEST(Level, DrawListOrdersByLayerAndKeepsFileOrder) {
    // Layers close together and far apart.
    for (const std::int32_t low : {-1, -100000}) {
        Board b;
        Inverter* a = makeInverter(*b.level);
        Inverter* c = makeInverter(*b.level);
        Inverter* bottom = makeInverter(*b.level);
        Segment* cable = make(*b.level, 1);
        Inverter* hidden = makeInverter(*b.level);
        bottom->layer = low;
        hidden->visible = false;
        const auto list = b.level->drawList();
        // Of the five segments, the cable and the hidden inverter are left out, leaving three.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], bottom);
        EXPECT_EQ(list[1], a);
        EXPECT_EQ(list[2], c);
        EXPECT_EQ(b.level->cables, std::vector<Segment*>{cable});
        // c and bottom now share the low layer, and c was made before bottom, so c comes first.
        c->layer = low;
        const auto again = b.level->drawList();
        EXPECT_EQ(again, (std::vector<Segment*>{c, bottom, a})) << "the list is rebuilt on every call";
    }
}

TEST(Level, ReleaseOnEmptySpacePlaysClickAndHitsNothing) {
    Board b;
    makeInverter(*b.level, 0, 0);
    bool hit = true;
    // The click at (5000, 5000) is far from the inverter at the origin, so nothing is returned,
    // hit is reset to false, and one click sound plays.
    EXPECT_EQ(b.level->handleClick(5000, 5000, 1, hit, false), nullptr);
    EXPECT_FALSE(hit);
    EXPECT_EQ(b.host.clickSounds, 1);
}

TEST(Level, PressReachesOnlyTogglePlates) {
    struct Counting : Segment {
        int clicks = 0;
        // The comma expression counts the click and returns 1.
        std::int32_t onClick(float, float) override { return ++clicks, 1; }
    };
    Board b;
    auto* plain = new Counting();
    auto* toggle = new Counting();
    for (auto* s : {plain, toggle}) {
        s->width = s->height = 200;
        // Both 200-square segments sit at the origin, one with code 35 and one with 20; with 0 as
        // the fourth argument of handleClick only the code-35 one gets onClick, with 1 both do.
        s->typeCode = s == toggle ? 35 : 20;
        finishFactory(s, *b.level);
    }
    bool hit = false;
    b.level->handleClick(0, 0, 0, hit, false);
    EXPECT_EQ(plain->clicks, 0);
    EXPECT_EQ(toggle->clicks, 1);
    b.level->handleClick(0, 0, 1, hit, false);
    EXPECT_EQ(plain->clicks, 1);
    EXPECT_EQ(toggle->clicks, 2);
    EXPECT_TRUE(hit);
}

TEST(Level, WinNeedsEveryTargetPowered) {
    Board b;
    Segment* battery = make(*b.level, 6);
    // Two targets but only one powered, so there is no win.
    Target* t1 = makeTarget(*b.level);
    makeTarget(*b.level);
    connect(*battery->nodes[0], *t1->nodes[0]);
    b.level->checkResult();
    EXPECT_FALSE(b.level->won);
    EXPECT_EQ(b.host.wins, 0);
}

TEST(Level, NoTargetsNeverWins) {
    Board b;
    // A battery alone with no target must neither win nor show a result.
    make(*b.level, 6);
    b.level->checkResult();
    EXPECT_FALSE(b.level->won);
    EXPECT_FALSE(b.level->resultShown);
}

TEST(Level, WinIsRecordedOnceAndShowsTheMessage) {
    Board b;
    Segment* battery = make(*b.level, 6);
    Target* t = makeTarget(*b.level);
    connect(*battery->nodes[0], *t->nodes[0]);
    b.level->checkResult();
    // Called twice: the win is recorded once, but the win animation starts on each call, hence 2;
    // all three challenges 0, 1 and 2 are reported met.
    b.level->checkResult();
    EXPECT_TRUE(b.level->won);
    EXPECT_EQ(b.host.wins, 1);
    EXPECT_EQ(t->winAnimations, 2);
    EXPECT_EQ(b.level->barTargetText,
              "Level complete. Challenges met: clicks, time, attempts. Click here to continue.");
    EXPECT_EQ(b.host.challenges, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(battery->onResultPath);
}

TEST(Level, BombInTheSameFrameAsTheWinLoses) {
    Board b;
    Segment* battery = make(*b.level, 6);
    Target* t = makeTarget(*b.level);
    Bomb* bomb = makeBomb(*b.level);
    connect(*battery->nodes[0], *t->nodes[0]);
    // The bomb is triggered in the same check that finds every target powered, and the loss takes
    // precedence.
    bomb->nodes[0]->setCurrent(1);
    b.level->checkResult();
    EXPECT_TRUE(b.level->failed);
    EXPECT_FALSE(b.level->won);
    EXPECT_EQ(b.host.attemptsLost, 1);
    EXPECT_EQ(b.level->barTargetText, "Failure. Click here to restart.");
}

TEST(Level, ALossSaysWhatHappenedUntilTheRestart) {
    struct Case {
        std::uint32_t bombCode;
        std::uint32_t textId;
    };
    // Bomb codes 11 and 19 must give different loss texts; the code is changed after the bomb is
    // built.
    for (const Case c : {Case{11, textid::kLossBomb}, Case{19, textid::kLossTimedBomb}}) {
        SCOPED_TRACE(c.bombCode);
        Board b;
        b.host.texts = [](std::uint32_t id) { return "text " + std::to_string(id); };
        b.host.continueWanted = true; // auto-advance asks to go on at once
        Bomb* bomb = makeBomb(*b.level);
        bomb->typeCode = c.bombCode;
        bomb->nodes[0]->setCurrent(1);
        b.level->checkResult();
        // The second check must leave the loss line in place.
        b.level->checkResult();
        EXPECT_TRUE(b.level->failed);
        EXPECT_EQ(b.level->barTargetText, "text " + std::to_string(c.textId))
            << "the line stays while the restart comes";
    }
}

TEST(Level, BuildModeShowsTheResultButRecordsNothing) {
    Board b;
    // In build mode the result is shown but no failure is recorded, and explode does not start a
    // blast.
    b.host.build = true;
    Bomb* bomb = makeBomb(*b.level);
    bomb->nodes[0]->setCurrent(1);
    b.level->checkResult();
    EXPECT_FALSE(b.level->failed);
    EXPECT_TRUE(b.level->resultShown);
    b.level->explode(bomb);
    EXPECT_FALSE(b.level->blastActive);
}

TEST(Level, PlayTimeStartsWithTheFirstClick) {
    Board b;
    b.level->start();
    // The second before the first click does not count; after it, 0.5 + 0.25 = 0.75 s. Each of the
    // two clicks reports the achievement, while only one attempt is started.
    b.level->simulate(1.0f);
    EXPECT_EQ(b.level->playTime(), 0.f);
    b.level->countClick();
    b.level->simulate(0.5f);
    b.level->countClick();
    b.level->simulate(0.25f);
    EXPECT_FLOAT_EQ(b.level->playTime(), 0.75f);
    EXPECT_EQ(b.level->clicks, 2);
    EXPECT_EQ(b.host.attemptsStarted.size(), 1u);
    EXPECT_EQ(b.host.achievements, (std::vector<std::string>{"FirstLevel", "FirstLevel"}));
}

TEST(Level, IntroFadesAndEndsInPlayMode) {
    Board b;
    Target* t = makeTarget(*b.level);
    b.level->start();
    // With the host in mode 6, one second in, the overlay is at 127.5 (half of 255) and no board
    // update has run; after the second second the mode is 1 and the target's start animation has
    // run once.
    b.host.currentMode = 6;
    b.level->simulate(1.0f);
    EXPECT_NEAR(b.level->fadeOverlay->alpha, 127.5f, 0.01f);
    EXPECT_EQ(b.level->updateCounter, 0u) << "the board does not run during the intro";
    b.level->simulate(1.0f);
    EXPECT_EQ(b.host.currentMode, 1u);
    EXPECT_EQ(t->startAnimations, 1);
}

TEST(Level, BlastEndsAfterItsDuration) {
    Board b;
    Bomb* bomb = makeBomb(*b.level, 0, 0);
    Inverter* other = makeInverter(*b.level, 100, 0);
    b.level->start();
    // explode marks the other segment but not the bomb itself; it is still marked at 1.0 s and
    // cleared by 1.6 s.
    b.level->explode(bomb);
    EXPECT_TRUE(other->exploded);
    EXPECT_FALSE(bomb->exploded);
    b.level->simulate(1.0f);
    EXPECT_TRUE(other->exploded);
    b.level->simulate(0.6f);
    EXPECT_FALSE(other->exploded);
    EXPECT_FALSE(b.level->blastActive);
}

TEST(Level, FindNodeAndFreeNodeSearch) {
    Board b;
    Inverter* a = makeInverter(*b.level, 0, 0);
    Inverter* c = makeInverter(*b.level, 200, 0);
    // Nodes are found by id; an unknown id gives null.
    EXPECT_EQ(b.level->findNode(c->nodes[1]->id), c->nodes[1]);
    EXPECT_EQ(b.level->findNode(999), nullptr);
    // a's output (90,0) and c's input (110,0) are 20 apart.
    bool found = false;
    // The 25 radius covers the 20 gap and skips a's own node; once c's input is linked, no free
    // node is near and found is reset to false.
    EXPECT_EQ(b.level->findFreeNodeNear(25, found, a, a->nodes[0]), c->nodes[1]);
    EXPECT_TRUE(found);
    c->nodes[1]->linked = true;
    EXPECT_EQ(b.level->findFreeNodeNear(25, found, a, a->nodes[0]), nullptr);
    EXPECT_FALSE(found);
}

TEST(Level, RemoveUnlinkedKeepsLinkedAndNodelessSegments) {
    Board b;
    Segment* battery = make(*b.level, 6);
    Inverter* linked = makeInverter(*b.level);
    makeInverter(*b.level);
    // Code 0 makes a segment with no nodes, which stays; only the unlinked inverter is removed,
    // and the remaining order is kept.
    Segment* plain = make(*b.level, 0);
    connect(*battery->nodes[0], *linked->nodes[1]);
    b.level->removeUnlinked();
    EXPECT_EQ(b.level->segments, (std::vector<Segment*>{battery, linked, plain}));
}

TEST(InfoBar, PickTipByWeights) {
    Level level;
    // Weights 1 and 7; the fixed seed makes the 50 picks repeatable, and each pick must show one
    // of the two tips.
    level.tips = {{"first", 1}, {"second", 7}};
    level.random.seed(1);
    for (int i = 0; i < 50; ++i) {
        level.pickTip();
        EXPECT_TRUE(level.tipText == "first" || level.tipText == "second");
        EXPECT_TRUE(level.tipShown);
    }
    // r lies in [0, 7); r == 0 picks the first tip, any other the second.
    level.tips = {{"only", 1}};
    // With a single tip that tip is always picked.
    level.pickTip();
    EXPECT_EQ(level.tipText, "only");
}

TEST(InfoBar, LevelLineHoverAndFade) {
    Board b;
    b.level->levelNumber = 0;
    // levelNumber 0 is shown as "1"; build mode appends the toggle hint.
    EXPECT_EQ(b.level->levelLine(), "Level: 1");
    b.host.build = true;
    EXPECT_EQ(b.level->levelLine(), "Level: 1 | Build mode. Press 'B' to toggle.");
    b.host.build = false;
    // A level of a playlist is named by its entry.
    b.level->title = "Branches";
    b.level->levelNumber = 2;
    // A title shows as "Level N: title" with N = levelNumber + 1, and a chapter is put before it.
    EXPECT_EQ(b.level->levelLine(), "Level 3: Branches");
    // A playlist with chapters names the level's before it.
    b.level->chapter = "Current";
    EXPECT_EQ(b.level->levelLine(), "Current | Level 3: Branches");
    b.level->chapter.clear();
    b.level->title.clear();
    b.level->levelNumber = 0;

    b.host.texts = [](std::uint32_t id) { return "d" + std::to_string(id); };
    Inverter* gate = makeInverter(*b.level, 0, 0);
    Segment* cable = make(*b.level, 1, 1000, 0);
    b.level->start();
    b.host.mouse = {0, 0};
    // At 0.3 s the bar still shows the level line; by 0.8 s the hovered gate's description has
    // taken over.
    b.level->simulate(0.3f);
    EXPECT_EQ(b.level->barTargetText, "Level: 1");
    b.level->simulate(0.5f);
    EXPECT_EQ(b.level->barTargetText, gate->description);
    b.level->simulate(0.1f);
    const float clockBefore = b.level->barTextClock.seconds();
    // Setting the text already shown must leave barTextClock running as it was.
    b.level->setBarText(gate->description);
    EXPECT_EQ(b.level->barTextClock.seconds(), clockBefore) << "the same text does not restart the fade";
    b.host.mouse = {1000, 0};
    // Over a cable, the hovered segment is the cable, but the bar goes back to the level line.
    b.level->simulate(0.6f);
    EXPECT_EQ(b.level->hovered, cable);
    EXPECT_EQ(b.level->barTargetText, "Level: 1") << "a cable shows the level line";
}

TEST(InfoBar, NothingUnderAMenuIsHoveredAndTheNameBeatsATipAtFirst) {
    Board b;
    b.host.texts = [](std::uint32_t id) { return "d" + std::to_string(id); };
    Inverter* gate = makeInverter(*b.level, 0, 0);
    b.level->title = "First Light";
    b.level->start();
    // The level name holds the bar for nameSeconds before the tip replaces it.
    b.level->showTip("Music: Copper Morning");
    b.level->simulate(0.1f);
    EXPECT_EQ(b.level->barTargetText, b.level->levelLine()) << "the level's name shows first";
    b.level->simulate(b.level->nameSeconds);
    EXPECT_EQ(b.level->barTargetText, "Music: Copper Morning");
    // The pointer rests on the gate, but a menu lies over the board.
    b.host.covered = true;
    b.host.mouse = {0, 0};
    b.level->simulate(1.f);
    EXPECT_FALSE(b.level->hovering);
    EXPECT_NE(b.level->barTargetText, gate->description);
    b.host.covered = false;
    for (int i = 0; i < 3; ++i) b.level->simulate(0.3f);
    EXPECT_EQ(b.level->hovered, gate);
    EXPECT_EQ(b.level->barTargetText, gate->description);
}

TEST(InfoBar, ColourEasesTowardTheHoverColour) {
    Board b;
    Inverter* gate = makeInverter(*b.level, 0, 0);
    gate->interactive = true;
    b.level->start();
    b.host.mouse = {0, 0};
    // Four seconds in 0.01 s steps over an interactive gate bring the bar colour exactly to (178,
    // 34, 34); 0.1 s after the pointer leaves, red has risen by 8.
    for (int i = 0; i < 400; ++i) b.level->simulate(0.01f);
    EXPECT_EQ(b.level->barColour, sf::Color(178, 34, 34));
    b.host.mouse = {5000, 5000};
    b.level->simulate(0.1f);
    EXPECT_EQ(b.level->barColour.r, 178 + 8);
}
