/*
 * Tests the decorative kinds. AnimationSegment's sprite sheet is stepped by hand, driven by time,
 * and run in reverse. LevelText is checked for typing, Ctrl shortcuts, leaving the board when
 * empty, German captions, persistence and a byte limit on huge texts. SoundSegment is checked for
 * its amplitude cycle on clicks, synthesis of a 440 Hz tone, playing while powered and being
 * dropped on reload. The LevelText fixture swaps the static Ctrl hook so each test decides whether
 * Ctrl is held.
 */
#include "GateFixture.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "gates/AnimationSegment.h"
#include "gates/LevelText.h"
#include "gates/SoundSegment.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

// A 4 x 8 sheet of 10 x 20 frames at 0.033 s a frame.
std::unique_ptr<AnimationSegment> sheet(bool hide) {
    auto seg = std::make_unique<AnimationSegment>();
    // The last argument is whether the segment hides itself once the animation finishes, as the
    // tests check through visible.
    seg->setAnimation(nullptr, 1.f, 10.f, 20.f, 4, 8, 0.033f, false, 0.f, hide);
    return seg;
}

sf::Vector2i frameOf(const Animation& a) {
    // Gives (column, row). With 4 columns and 8 rows, frame index k is (k % 4, k / 4), so the 32nd
    // and last frame is (3, 7).
    return {a.column, a.row};
}

bool onBoard(const Level& l, const Segment* s) {
    return std::find(l.segments.begin(), l.segments.end(), s) != l.segments.end();
}

bool contains(const std::vector<Segment*>& v, const Segment* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

TEST(Animation, FourByEightFinishesAfterThirtyTwoStepsOnItsLastFrame) {
    for (bool hide : {false, true}) {
        auto seg = sheet(hide);
        Animation& a = *seg->animation;
        a.start();
        EXPECT_EQ(frameOf(a), sf::Vector2i(0, 0));
        // 31 steps move from index 0 to index 31, which is (3, 7). A 32nd step only marks the
        // animation finished.
        for (int i = 0; i < 31; ++i) a.step();
        EXPECT_EQ(frameOf(a), sf::Vector2i(3, 7));
        EXPECT_FALSE(a.finished);
        EXPECT_TRUE(seg->visible);
        a.step();
        EXPECT_TRUE(a.finished);
        EXPECT_EQ(frameOf(a), sf::Vector2i(3, 7)) << "it stays on the last frame";
        // The rectangle of frame (3, 7) is 3 x 10 = 30 across, 7 x 20 = 140 down, 10 by 20 in
        // size.
        EXPECT_EQ(a.sprite.getTextureRect(), sf::IntRect(30, 140, 10, 20));
        EXPECT_EQ(seg->visible, !hide);
    }
}

TEST(Animation, TimeDrivesTheStepsThroughTheSegment) {
    auto seg = sheet(true);
    Animation& a = *seg->animation;
    a.start();
    // 1.00 / 0.033 is about 30.3, so 30 steps are taken: index 30 is (2, 7).
    for (int i = 0; i < 100; ++i) seg->update(0.01f); // 1.00 s: 30 frames
    EXPECT_FALSE(a.finished);
    EXPECT_EQ(frameOf(a), sf::Vector2i(2, 7));
    // The total is now 1.10 s, past 32 x 0.033 = 1.056 s.
    for (int i = 0; i < 10; ++i) seg->update(0.01f); // past 32 x 0.033 s
    EXPECT_TRUE(a.finished);
    EXPECT_FALSE(seg->visible);
    EXPECT_EQ(a.elapsed, 0.f);
    seg->update(1.f);
    EXPECT_EQ(frameOf(a), sf::Vector2i(3, 7)) << "a finished animation rests";

    // One long frame steps at most to the end, however long it is.
    auto big = sheet(false);
    big->animation->start();
    // A single 100 s update finishes at the last frame rather than wrapping round the sheet.
    big->update(100.f);
    EXPECT_TRUE(big->animation->finished);
    EXPECT_EQ(frameOf(*big->animation), sf::Vector2i(3, 7));
}

TEST(Animation, ReversedStartRunsBackToTheFirstFrame) {
    auto seg = sheet(true);
    Animation& a = *seg->animation;
    // Reversed, the animation starts on the last frame. Three more steps go (1, 7), (0, 7), (3,
    // 6), which is index 27. 27 further steps reach index 0.
    a.start(true);
    EXPECT_EQ(frameOf(a), sf::Vector2i(3, 7));
    a.step();
    EXPECT_EQ(frameOf(a), sf::Vector2i(2, 7));
    for (int i = 0; i < 3; ++i) a.step();
    EXPECT_EQ(frameOf(a), sf::Vector2i(3, 6)) << "back over the row boundary";
    for (int i = 0; i < 27; ++i) a.step();
    EXPECT_EQ(frameOf(a), sf::Vector2i(0, 0));
    EXPECT_FALSE(a.finished);
    a.step();
    EXPECT_TRUE(a.finished);
    EXPECT_EQ(frameOf(a), sf::Vector2i(0, 0));
    EXPECT_FALSE(seg->visible);

    // Started again, it plays forward from the first frame.
    seg->visible = true;
    a.start();
    EXPECT_FALSE(a.finished);
    a.step();
    EXPECT_EQ(frameOf(a), sf::Vector2i(1, 0));
}

TEST(Animation, NeverSavedWithTheLevel) {
    Board b;
    auto* seg = new AnimationSegment();
    // In the file format a segment's type code follows 102, as in "102 33" below.
    seg->typeCode = 4; // even with a code that would be written
    finishFactory(seg, *b.level);
    EXPECT_EQ(b.level->serializeLevel().find("102 4"), std::string::npos);
}

class LevelTextTest : public ::testing::Test {
protected:
    Board b;
    LevelText* t = nullptr;
    bool ctrl = false;
    void SetUp() override {
        // The hook is static, so TearDown clears it, and later tests never call into a destroyed
        // fixture.
        LevelText::controlHeldHook = [this] { return ctrl; };
        t = b.make<LevelText>(33, 100, 100);
        ASSERT_NE(t, nullptr);
    }
    void TearDown() override { LevelText::controlHeldHook = nullptr; }
    void type(const std::string& s) {
        for (char c : s) t->typeCharacter(c);
    }
};

TEST_F(LevelTextTest, TypingReplacesThePlaceholderAndTheSizeFollows) {
    EXPECT_TRUE(t->showPlaceholder);
    EXPECT_EQ(t->placeholder, "type");
    t->onShow();
    // Editing puts the host in mode 7 and makes this the level's textSegment. Ending the edit
    // returns the host to mode 1.
    EXPECT_EQ(b.host.currentMode, 7u);
    EXPECT_EQ(b.level->textSegment, t);
    EXPECT_TRUE(t->editing);

    type("Hi");
    EXPECT_EQ(t->text, "Hi");
    EXPECT_FALSE(t->showPlaceholder);
    // Width is sampled after two letters so the test can show it grows with the text.
    const std::int32_t two = t->width;
    EXPECT_GT(two, 0);
    // The space is kept, while the tab and the \x01 are dropped.
    type(" there\t\x01");
    EXPECT_EQ(t->text, "Hi there") << "control characters are not typed";
    EXPECT_GT(t->width, two);
    EXPECT_GT(t->height, 0);

    // The ü takes two bytes in UTF-8, and deleting removes both. On empty text, deleting leaves
    // the text unchanged.
    t->text = "Grü";
    t->deleteLastCharacter();
    EXPECT_EQ(t->text, "Gr") << "a whole character goes, not one byte of it";
    t->text.clear();
    t->deleteLastCharacter();
    EXPECT_EQ(t->text, "");
}

TEST_F(LevelTextTest, ControlRTurnsTheTextWithoutTypingIt) {
    type("ab");
    ctrl = true;
    // With Ctrl held, each r, R or \x12 turns the text a quarter, modulo 4: 1, then 2, then 3,
    // then back to 0. None of them is typed.
    type("r");
    EXPECT_EQ(t->rotation, 1);
    type("R\x12"); // the letter or the control character Ctrl+R produces
    EXPECT_EQ(t->rotation, 3);
    type("r");
    EXPECT_EQ(t->rotation, 0);
    EXPECT_EQ(t->text, "ab");
    ctrl = false;
    type("r");
    EXPECT_EQ(t->text, "abr");
    EXPECT_EQ(t->rotation, 0);

    // Ctrl+R on a fresh text drops the placeholder too.
    LevelText* fresh = b.make<LevelText>(33);
    ctrl = true;
    fresh->typeCharacter('r');
    EXPECT_FALSE(fresh->showPlaceholder);
    EXPECT_EQ(fresh->rotation, 1);
}

TEST_F(LevelTextTest, EmptyTextLeavesTheBoardWhenEditingEnds) {
    LevelText* kept = b.make<LevelText>(33);
    kept->onShow();
    kept->typeCharacter('x');
    // The 'x' keeps this text on the board after editing ends.
    kept->onHide();
    EXPECT_EQ(b.host.currentMode, 1u);
    EXPECT_TRUE(onBoard(*b.level, kept));

    t->onShow();
    t->onHide();
    EXPECT_EQ(b.host.currentMode, 1u);
    EXPECT_FALSE(t->editing);
    EXPECT_EQ(b.level->textSegment, nullptr);
    EXPECT_FALSE(onBoard(*b.level, t));
    // An empty text also leaves the update list, not only the segment list.
    EXPECT_FALSE(contains(b.level->updateList, t));
    delete t; // removed, not destroyed: the placer owns it now
}

TEST_F(LevelTextTest, AGermanCaptionShowsInGermanAndRoundTrips) {
    // fs is the font size, tstr the English caption and tstrde the German one. bus is read into
    // revealNearMouse: "bus 1" gives true, as the file test shows.
    loadKindLines(*t, "fs 40\ntstr Hi\ntstrde Hallo du\nbus 0\n");
    EXPECT_EQ(t->text, "Hi");
    EXPECT_EQ(t->germanText, "Hallo du");
    EXPECT_EQ(t->shownText(), "Hi");
    const std::int32_t english = t->width;
    // Choosing German relabels the board's segments; the text follows.
    b.host.textLanguage = 1;
    t->updateDescription();
    EXPECT_EQ(t->shownText(), "Hallo du");
    EXPECT_GT(t->width, english) << "the size follows the caption shown";
    // While it is edited the text typed into shows, whatever the language.
    t->onShow();
    EXPECT_EQ(t->shownText(), "Hi");
    t->onHide();

    // Written with its own line, read back the same; a file without one
    // (older levels, typed texts) keeps English in both languages.
    const std::string saved = t->saveExtra();
    EXPECT_NE(saved.find("\ntstr Hi\ntstrde Hallo du\n"), std::string::npos) << saved;
    LevelText* copy = b.make<LevelText>(33);
    loadKindLines(*copy, "fs 40\ntstr Hi\ntstrde Hallo du\nbus 0\n");
    EXPECT_EQ(copy->saveExtra(), saved);
    LevelText* plain = b.make<LevelText>(33);
    loadKindLines(*plain, "fs 40\ntstr Only English\nbus 1\n");
    EXPECT_EQ(plain->shownText(), "Only English");
    EXPECT_EQ(plain->saveExtra().find("tstrde"), std::string::npos);
}

TEST_F(LevelTextTest, ClickInBuildModeEditsItAndCtrlHTogglesReveal) {
    type("hello");
    bool hit = false;
    // The position is (100, 100). A click at (105, 110) hits the body, but outside build mode it
    // starts no edit.
    EXPECT_EQ(b.level->handleClick(105, 110, 1, hit, false), t) << "the body hangs from the position";
    EXPECT_FALSE(t->editing) << "not in play";
    b.host.build = true;
    b.level->handleClick(105, 110, 1, hit, false);
    EXPECT_TRUE(t->editing);
    EXPECT_EQ(b.host.currentMode, 7u);
    EXPECT_EQ(b.level->textSegment, t);
    EXPECT_FALSE(t->revealNearMouse);
    // With Ctrl held, h turns reveal on and \x08, the code Ctrl+H produces, turns it off. The text
    // is neither typed into nor deleted.
    ctrl = true;
    type("h");
    EXPECT_TRUE(t->revealNearMouse);
    type("\x08");
    EXPECT_FALSE(t->revealNearMouse);
    ctrl = false;
    EXPECT_EQ(t->text, "hello");
    t->endEditing();
    EXPECT_EQ(b.host.currentMode, 1u);
    // The click at (95, 110) is left of the position, so it misses the body.
    b.level->handleClick(95, 110, 1, hit, false);
    EXPECT_FALSE(hit);
}

TEST_F(LevelTextTest, LinesRoundTrip) {
    // The double and trailing spaces must survive the save.
    type("two  words ");
    t->fontSize = 72;
    t->revealNearMouse = true;
    auto copy = b.roundTrip();
    ASSERT_TRUE(copy);
    LevelText* loaded = nullptr;
    for (Segment* s : copy->segments)
        if (auto* l = dynamic_cast<LevelText*>(s)) loaded = l;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->text, "two  words ");
    EXPECT_EQ(loaded->fontSize, 72);
    EXPECT_TRUE(loaded->revealNearMouse);
    EXPECT_FALSE(loaded->showPlaceholder);
    EXPECT_GT(loaded->width, 0);
}

TEST(LevelTextFile, ReadsItsLinesAndRefusesABadSize) {
    Board b;
    // The kind lines follow 116 and end at 117. The trailing blank line ends the file.
    const std::string head = "101\n102 33\n105 10\n106 20\n107 0\n116\n";
    std::ofstream(b.folder / "ok.clvl") << head << "fs 30\ntstr\nbus 1\n117\n\n";
    std::ofstream(b.folder / "bad.clvl") << head << "fs big\ntstr x\nbus 0\n117\n\n";
    Level ok;
    ok.attach(&b.host);
    ASSERT_FALSE(ok.loadFile(b.folder / "ok.clvl", "ok"));
    auto* t = dynamic_cast<LevelText*>(ok.segments.at(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fontSize, 30);
    // A key with no following space gives empty text rather than an error.
    EXPECT_EQ(t->text, "") << "a key without a space has no text";
    EXPECT_TRUE(t->revealNearMouse);

    Level bad;
    bad.attach(&b.host);
    const auto err = bad.loadFile(b.folder / "bad.clvl", "bad");
    ASSERT_TRUE(err);
    // A non-numeric fs refuses the whole file, and the reason names the key.
    EXPECT_NE(err->reason.find("fs"), std::string::npos);
}

// A hand-made file with a text of 20 MB: the text piece keeps its first
// kMaxTextBytes (whole characters) and the log says so; typing stops there.
TEST(LevelTextFile, AHugeTextIsCutAndTheLogSaysSo) {
    Board b;
    std::string huge;
    huge.reserve(20u << 20);
    // With the leading 'a', each two-byte character starts at an odd offset. The test expects the
    // cut to fall inside one, so that character is dropped and kMaxTextBytes - 1 bytes remain.
    huge += "a"; // so the cut falls inside a two-byte character
    while (huge.size() < (20u << 20)) huge += "\xC3\xA4";
    std::ofstream(b.folder / "huge.clvl", std::ios::binary)
        << "101\n102 33\n105 10\n106 20\n116\nfs 50\ntstr " << huge << "\nbus 0\n117\n\n";
    std::ostringstream log;
    // The log is captured only around the load, then restored by passing nullptr.
    setLogStream(&log);
    Level level;
    level.attach(&b.host);
    const auto error = level.loadFile(b.folder / "huge.clvl", "huge");
    setLogStream(nullptr);
    ASSERT_FALSE(error);
    auto* t = dynamic_cast<LevelText*>(level.segments.at(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text.size(), LevelText::kMaxTextBytes - 1) << "cut before a whole character";
    EXPECT_TRUE(isValidUtf8(t->text));
    EXPECT_NE(log.str().find("Level text of " + std::to_string(huge.size()) + " bytes cut"),
              std::string::npos)
        << log.str();
    // Two more letters at the limit must not push the text past kMaxTextBytes.
    t->typeCharacter('z');
    t->typeCharacter('z');
    EXPECT_LE(t->text.size(), LevelText::kMaxTextBytes);
}

TEST(SoundSegment, ClicksRaiseTheAmplitudeThenStartQuietAgain) {
    Board b;
    auto* s = b.make<SoundSegment>(36);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->layer, 100);
    EXPECT_EQ(s->nodes.size(), 1u);
    EXPECT_EQ(s->nodes[0]->direction, kInput);
    s->reloadTextures();
    // reloadTextures sets the amplitude to 30000.
    EXPECT_EQ(s->amplitude, 30000);
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 8; ++i) {
        // Each click returns 0 and adds 5000. After 60000 the amplitude starts again at 5000.
        EXPECT_EQ(s->onClick(0, 0), 0);
        seen.push_back(s->amplitude);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{35000, 40000, 45000, 50000, 55000, 60000, 5000, 10000}));
}

TEST(SoundSegment, SynthesisesOneSecondOf440Hz) {
    Board b;
    auto* s = b.make<SoundSegment>(36);
    s->amplitude = 20000;
    s->synthesize();
    // 44100 samples is one second at 44100 per second. Sample i is sin(2π·440·i/44100)·amplitude,
    // truncated to int16, so sample 0 is 0.
    ASSERT_EQ(s->samples.size(), 44100u);
    EXPECT_EQ(s->samples[0], 0);
    for (int i : {1, 25, 1000, 44099}) {
        const double want = std::sin(2 * 3.141592653589793 * 440 * i / 44100.0) * 20000;
        EXPECT_EQ(s->samples[static_cast<std::size_t>(i)], static_cast<std::int16_t>(want)) << i;
    }
    EXPECT_EQ(s->buffer.getSampleCount(), 44100u);

    // Past the 16-bit range the samples wrap.
    s->amplitude = 60000;
    // At i = 25 the angle is about 1.5672 rad, and 0.999994 x 60000 truncates to 59999. That does
    // not fit in int16, so the sample wraps to 59999 - 65536 = -5537.
    s->synthesize();
    const std::int32_t peak =
        static_cast<std::int32_t>(std::sin(2 * 3.141592653589793 * 440 * 25 / 44100.0) * 60000);
    EXPECT_EQ(s->samples[25], static_cast<std::int16_t>(peak - 65536));
}

TEST(SoundSegment, PlaysWhilePoweredAndIsNeverLoaded) {
    Board b;
    auto* s = b.make<SoundSegment>(36);
    // Powering the input with kBlue sets the sound looping on the segment's own buffer. kNone
    // stops it.
    Source* src = b.feed(*s->nodes[0], kBlue);
    EXPECT_TRUE(s->sound.getLoop());
    EXPECT_EQ(s->sound.getBuffer(), &s->buffer);
    src->set(kNone);
    EXPECT_NE(s->sound.getStatus(), sf::Sound::Playing);

    // The code is written by serializeLevel, yet the round trip drops it, so no loaded segment
    // carries 36.
    ASSERT_TRUE(b.level->serializeLevel().find("102 36") != std::string::npos) << "build mode saves it";
    auto copy = b.roundTrip();
    ASSERT_TRUE(copy);
    for (Segment* seg : copy->segments) EXPECT_NE(seg->typeCode, 36u);
}
