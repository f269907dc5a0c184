// Targets and bombs with the style's animation sheets: the blast and smoke
// sequence of a bomb, the targets' start and finish animations, and the
// defuse bomb's countdown drawn with the game's font.
#include "GateFixture.h"
#include "gates/AnimationSegment.h"
#include "gates/FuseSegment.h"
#include "gates/TargetSegment.h"
#include "res/Resources.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace wirl;

namespace {

// Walks up three folders from this file's own path (tests/gates/), so Resources looks under the
// source tree whatever folder the tests run from.
std::filesystem::path sourceRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// A host with the style's textures, the game's fonts and a window.
class AnimatedHost : public HeadlessHost {
public:
    Resources res{sourceRoot()};
    sf::RenderWindow win;
    // The window is opened before fonts and graphics are loaded into res.
    AnimatedHost() {
        win.create(sf::VideoMode(64, 64), "targets");
        res.loadFonts();
        res.loadGraphics();
    }
    // Texture and font lookups go straight to the loaded Resources, so segments get the style's
    // real sheets and the game's fonts.
    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const override {
        return res.findTexture(set, id);
    }
    const sf::Font* findFont(const std::string& name) const override { return res.findFont(name); }
    sf::RenderWindow* window() override { return &win; }
};

// One host for the whole test program, built on the first call, so the window is opened and the
// sheets are loaded only once; each AnimatedBoard resets the host's per-test state instead.
AnimatedHost& animatedHost() {
    static AnimatedHost host;
    return host;
}

// Binds a fresh level to the shared host for one test: recorded sounds are cleared, mode is set to
// 1 and build mode is left off, so bombs can go off and targets can win.
struct AnimatedBoard {
    AnimatedHost& host = animatedHost();
    Level level;
    AnimatedBoard() {
        host.sounds.clear();
        host.currentMode = 1;
        host.build = false;
        level.attach(&host);
        host.current = &level;
    }
    // The level dies with the board while the static host lives on, so the host must stop pointing
    // at it.
    ~AnimatedBoard() { host.current = nullptr; }
    // Builds a segment from its factory code at (x, y) and reloads its textures; yields null when
    // the factory knows no such code or the segment is not a T.
    template <typename T> T* make(std::uint32_t code, float x = 0, float y = 0) {
        Segment* s = SegmentFactory::instance().create(code, level);
        if (s) s->setPosition(x, y);
        // As a level file or build mode does once the segment is in place.
        if (s) s->reloadTextures();
        return dynamic_cast<T*>(s);
    }
    // A 200 by 200 unsaved source placed far to the left at x -1000, its output joined to the
    // given input; the test sets the current it sends.
    gatetest::Source* feed(IONode& in) {
        auto* s = new gatetest::Source();
        s->width = s->height = 200;
        s->saveable = false;
        finishFactory(s, level);
        s->setPosition(-1000, 0);
        gatetest::connect(s->out(), in);
        return s;
    }
    // Draws the draw list onto a grey 400 by 400 texture whose view is centred on the origin, so a
    // segment at (0, 0) lands in its middle; overlays come in a second pass, on top of every body.
    sf::Image render(bool overlays) {
        sf::RenderTexture rt;
        EXPECT_TRUE(rt.create(400, 400));
        rt.setView(sf::View(sf::Vector2f(0, 0), sf::Vector2f(400, 400)));
        rt.clear(sf::Color(90, 90, 90));
        for (Segment* s : level.drawList()) s->draw(rt);
        if (overlays)
            for (Segment* s : level.drawList()) s->drawOverlay(rt);
        rt.display();
        return rt.getTexture().copyToImage();
    }
};

int heard(const HeadlessHost& h, Sound s) {
    return static_cast<int>(std::count(h.sounds.begin(), h.sounds.end(), s));
}

} // namespace

TEST(BombDisplay, BlastThenSmokeThenTheBoardBlowsAway) {
    AnimatedBoard b;
    auto* bomb = b.make<FuseSegment>(11);
    auto* other = b.make<TargetSegment>(12, 600, 0);
    ASSERT_TRUE(bomb && other);
    ASSERT_TRUE(bomb->blastAnimation.isSetUp()) << "the style has the blast sheet";
    ASSERT_TRUE(bomb->smokeAnimation.isSetUp());
    AnimationSegment* blastChild = bomb->blastAnimation.segment();
    EXPECT_FALSE(blastChild->visible) << "hidden until the bomb goes off";
    EXPECT_EQ(blastChild->position, bomb->position);

    // The bomb's only node is fed blue; one update of 0.01 s loses the level and shows the blast,
    // but the board is not yet blown away.
    b.feed(*bomb->nodes[0])->set(kBlue);
    b.level.simulate(0.01f);
    EXPECT_TRUE(b.level.failed) << "the level is lost at once";
    EXPECT_EQ(heard(b.host, Sound::Spark), 1);
    EXPECT_TRUE(blastChild->visible);
    EXPECT_FALSE(bomb->showIcon);
    EXPECT_FALSE(b.level.blastActive) << "the board stays until the blast's last frames";

    const Animation* blast = bomb->blastAnimation.animation();
    bool smokeBeforeBlow = false;
    // At most 200 updates (2 s) until the board flies; smokeBeforeBlow turns true if the explosion
    // was heard in an update that ended with blastActive still off.
    for (int i = 0; i < 200 && !b.level.blastActive; ++i) {
        b.level.simulate(0.01f);
        if (heard(b.host, Sound::Explosion) == 1 && !b.level.blastActive) smokeBeforeBlow = true;
    }
    ASSERT_TRUE(b.level.blastActive);
    EXPECT_TRUE(smokeBeforeBlow) << "the explosion sounds before the board flies";
    // When the board flies, the blast sheet is on row 2 at column 7 or later.
    EXPECT_EQ(blast->row, 2);
    EXPECT_GE(blast->column, 7);
    EXPECT_TRUE(other->exploded);
    EXPECT_TRUE(bomb->smokeAnimation.animation()->playing);

    // One more second of updates plays the blast to its end without repeating either sound.
    for (int i = 0; i < 100; ++i) b.level.simulate(0.01f);
    EXPECT_TRUE(blast->finished);
    EXPECT_FALSE(blastChild->visible) << "the blast hides when it is over";
    EXPECT_EQ(heard(b.host, Sound::Spark), 1);
    EXPECT_EQ(heard(b.host, Sound::Explosion), 1);
}

TEST(TargetDisplay, StartAndFinishAnimationsJoinTheLevelOnceAndPlayOnce) {
    AnimatedBoard b;
    auto* t = b.make<TargetSegment>(12, 50, -20);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->finishAnimation.isSetUp());
    ASSERT_TRUE(t->startAnimation.isSetUp());
    // make already reloaded the textures once, which set up both animations; a second reload must
    // not add their children to the level again.
    const std::size_t count = b.level.segments.size();
    t->reloadTextures();
    EXPECT_EQ(b.level.segments.size(), count) << "set up once";
    EXPECT_EQ(t->finishAnimation.segment()->position, sf::Vector2f(50.f, -20.f));
    EXPECT_FALSE(t->finishAnimation.segment()->visible);

    // Going to mode 6 and back to mode 1 starts the start animation but not the finish one.
    b.host.setMode(6);
    b.host.setMode(1);
    EXPECT_TRUE(t->startAnimation.animation()->playing) << "play begins after the intro";
    EXPECT_FALSE(t->finishAnimation.animation()->playing);

    // Red on the only target's input wins this one-target level in a single update.
    b.feed(*t->nodes[0])->set(kRed);
    b.level.simulate(0.01f);
    ASSERT_TRUE(b.level.won);
    EXPECT_TRUE(t->finishAnimation.animation()->playing);
    EXPECT_TRUE(t->finishAnimation.segment()->visible);
    for (int i = 0; i < 200; ++i) b.level.simulate(0.01f);
    EXPECT_TRUE(t->finishAnimation.animation()->finished);
    EXPECT_TRUE(t->finishAnimation.segment()->visible) << "the last frame stays";
    EXPECT_TRUE(t->finishAnimation.animation()->finished) << "not restarted by the frames after the win";
}

TEST(BombDisplay, DefuseBombShowsItsCountdownBelowItsCentre) {
    AnimatedBoard b;
    auto* timed = b.make<FuseSegment>(19);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(timed->font, nullptr);
    // A 10 s countdown gives the overlay text to draw.
    timed->countdownLength = 10.f;
    // The same scene drawn without and with overlays; every pixel that differs comes from the
    // overlay.
    const sf::Image plain = b.render(false);
    const sf::Image withText = b.render(true);
    // The text sits in the lower half of the bomb, centred on it.
    int whiteBelow = 0, changedAbove = 0;
    // With the view centred on the bomb at the origin, rows under 200 lie above its centre: any
    // change there fails, and changed pixels below that turn white count as countdown text.
    for (unsigned y = 0; y < 400; ++y)
        for (unsigned x = 0; x < 400; ++x) {
            if (plain.getPixel(x, y) == withText.getPixel(x, y)) continue;
            if (y < 200)
                ++changedAbove;
            else if (withText.getPixel(x, y) == sf::Color::White)
                ++whiteBelow;
        }
    EXPECT_GT(whiteBelow, 50);
    EXPECT_EQ(changedAbove, 0);

    // An explosive shows no countdown.
    timed->setExplosionTrigger(0);
    const sf::Image a = b.render(true), c = b.render(false);
    EXPECT_TRUE(std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 400 * 400 * 4, c.getPixelsPtr()));
}
