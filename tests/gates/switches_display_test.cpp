// The player switches drawn with the style's real textures: the lever sheet
// of the output switch, the turning icon of the on/off switch, the toggle
// plate's two icons and the hover details.
#include "GateFixture.h"
#include "gates/AnimationSegment.h"
#include "gates/OnOffSegment.h"
#include "gates/OutputSwitch.h"
#include "gates/Toggle.h"
#include "res/Resources.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <filesystem>
#include <gtest/gtest.h>

using namespace wirl;

namespace {

// Three parent_path steps climb from this source file past its own folder and the tests folder to
// the folder that holds both, which is the root Resources is built on.
std::filesystem::path sourceRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// A headless host that hands out the style's textures.
class StyledHost : public HeadlessHost {
public:
    // Members are built before the constructor body runs, so res already holds its root when
    // loadGraphics is called below.
    Resources res{sourceRoot()};
    StyledHost() { res.loadGraphics(); }
    // Hands every texture lookup straight to the loaded style, so segments drawn on any
    // StyledBoard get the real sheets and icons.
    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const override {
        return res.findTexture(set, id);
    }
};

// Loading the style takes a while: one host serves every board.
StyledHost& styledHost() {
    // A function-local static is built on the first call only and then shared by every test in
    // this binary, so textures are loaded once.
    static StyledHost host;
    return host;
}

// Each board gets a fresh Level but shares the one host; the constructor points host.current at
// the newest board's level, so whichever board was built last is the host's current one.
struct StyledBoard {
    StyledHost& host = styledHost();
    Level level;
    StyledBoard() {
        level.attach(&host);
        host.current = &level;
    }
    // dynamic_cast yields null both when the factory makes nothing and when it makes another
    // class, so a caller's null check catches either case.
    template <typename T> T* make(std::uint32_t code, float x = 0, float y = 0) {
        Segment* s = SegmentFactory::instance().create(code, level);
        if (s) s->setPosition(x, y);
        return dynamic_cast<T*>(s);
    }
    // The board around world (0, 0), 400 x 400 pixels, one pixel a unit.
    sf::Image render() {
        // The view is centred on world (0, 0) and is 400 units wide, so world -200..200 maps onto
        // pixels 0..399 and a white background shows anything drawn.
        sf::RenderTexture rt;
        EXPECT_TRUE(rt.create(400, 400));
        rt.setView(sf::View(sf::Vector2f(0, 0), sf::Vector2f(400, 400)));
        rt.clear(sf::Color::White);
        for (Segment* s : level.segments) s->draw(rt);
        // display() must come before the texture is read, or the copied image may not hold the
        // finished frame.
        rt.display();
        return rt.getTexture().copyToImage();
    }
    void run(float seconds) {
        // Rounds the step count to the nearest whole number: 0.5 s gives 50 steps, and 0.03 s
        // gives 3 even if 0.03 / 0.01 lands just under 3 in float.
        for (int i = 0; i < static_cast<int>(seconds / 0.01f + 0.5f); ++i) level.simulate(0.01f);
    }
};

sf::Color at(const sf::Image& img, float wx, float wy) {
    // World (-90, 0) reads pixel (110, 200); points outside -200..200 fall off the 400 x 400
    // image.
    return img.getPixel(static_cast<unsigned>(wx + 200.f), static_cast<unsigned>(wy + 200.f));
}

bool dark(sf::Color c) {
    // The three channels add up to 765 at most and white reaches that, so only clearly dark pixels
    // fall under 250.
    return c.r + c.g + c.b < 250;
}

// Pixels that differ between two renders inside a world rectangle.
int changed(const sf::Image& a, const sf::Image& b, float left, float top, float right, float bottom) {
    // Samples one point per unit over a half-open rectangle: -100..100 by -100..-20 compares 200 x
    // 80 = 16000 pixels.
    int n = 0;
    for (float y = top; y < bottom; y += 1.f)
        for (float x = left; x < right; x += 1.f)
            if (at(a, x, y) != at(b, x, y)) ++n;
    return n;
}

} // namespace

TEST(PlayerSwitchesDisplay, LeverShowsTheSelectedSideAndSwingsOnAClick) {
    StyledBoard b;
    auto* sw = b.make<OutputSwitch>(5);
    ASSERT_NE(sw, nullptr);
    // Rendered before reloadTextures gives the lever a sheet, so this image is the baseline that
    // the lever's pixels are counted against.
    const sf::Image bare = b.render();
    sw->reloadTextures();
    AnimationSegment* lever = sw->leverAnimation;
    ASSERT_TRUE(lever->hasAnimation);
    EXPECT_EQ(lever->animation->texture, b.host.findTexture(TextureSet::Frames, 44));

    const sf::Image up = b.render();
    // The two bands sit above and below a 40-unit strip around the centre, one for each lane the
    // lever can point at.
    const int upperAtStart = changed(bare, up, -100, -100, 100, -20);
    const int lowerAtStart = changed(bare, up, -100, 20, 100, 100);
    EXPECT_GT(upperAtStart, 300) << "selection 0: the lever points at the upper lane";
    EXPECT_LT(lowerAtStart, upperAtStart / 5);

    bool hit = false;
    // A release at the switch is enough to operate it; half a second of play lets the lever
    // animation reach its end.
    b.level.handleClick(0, 0, 1, hit, false);
    b.run(0.5f);
    EXPECT_TRUE(lever->animation->finished);
    const sf::Image down = b.render();
    EXPECT_GT(changed(bare, down, -100, 20, 100, 100), 300) << "after the click it points at the lower lane";
    EXPECT_LT(changed(bare, down, -100, -100, 100, -20), upperAtStart / 5);

    // A loaded switch on its second lane starts with the lever down; each
    // type has its own sheet.
    for (std::uint32_t type : {1u, 2u}) {
        // Each type gets its own board, and selection is set before reloadTextures, so the sheet
        // must open on the frame for the second lane (column 4, row 2) rather than the first.
        StyledBoard other;
        auto* s = other.make<OutputSwitch>(5);
        s->setSwitchType(type);
        s->selection = 1;
        s->reloadTextures();
        ASSERT_TRUE(s->leverAnimation->hasAnimation);
        EXPECT_EQ(s->leverAnimation->animation->texture,
                  other.host.findTexture(TextureSet::Frames, type == 1 ? 43u : 48u));
        EXPECT_EQ(s->leverAnimation->animation->column, 4);
        EXPECT_EQ(s->leverAnimation->animation->row, 2);
    }
}

TEST(PlayerSwitchesDisplay, OnOffIconTurnsAcrossThePathWhenOff) {
    StyledBoard b;
    auto* sw = b.make<OnOffSegment>(20);
    ASSERT_NE(sw, nullptr);
    // Two seconds let the icon finish turning; the samples 40 units below and 40 units right of
    // the centre tell a bar across the left-to-right path from one along it.
    b.run(2.f);
    sf::Image img = b.render();
    EXPECT_TRUE(dark(at(img, 0, 40))) << "off: the bar stands across the path";
    EXPECT_FALSE(dark(at(img, 40, 0)));

    bool hit = false;
    b.level.handleClick(0, 0, 1, hit, false);
    b.run(2.f);
    img = b.render();
    EXPECT_TRUE(dark(at(img, 40, 0))) << "on: the bar lies along the path";
    EXPECT_FALSE(dark(at(img, 0, 40)));
    // The point (-90, 0) is the input node's offset, where its dot is drawn in pure black.
    EXPECT_EQ(at(img, -90, 0), sf::Color::Black) << "the open input's dot";
}

TEST(PlayerSwitchesDisplay, HoverDetailShowsOnlyWhileHoveredAndUnderTheDots) {
    struct Case {
        std::uint32_t code;
        int switchType;
        bool shows;
    };
    // A switchType of -1 marks the kinds that are not output switches; the flip switch (type 2) is
    // the one case expected to draw no hover detail.
    for (const Case c :
         {Case{20, -1, true}, Case{35, -1, true}, Case{5, 0, true}, Case{5, 1, true}, Case{5, 2, false}}) {
        SCOPED_TRACE("type code " + std::to_string(c.code) + " switch type " + std::to_string(c.switchType));
        StyledBoard b;
        Segment* s = b.make<Segment>(c.code);
        ASSERT_NE(s, nullptr);
        if (c.switchType >= 0)
            static_cast<OutputSwitch*>(s)->setSwitchType(static_cast<std::uint32_t>(c.switchType));
        const sf::Image plain = b.render();
        // Hover is set straight on the level, with no mouse movement, so the only difference from
        // the plain render is the hover detail.
        b.level.hovered = s;
        b.level.hovering = true;
        const sf::Image hovered = b.render();
        const int n = changed(plain, hovered, -200, -200, 200, 200);
        if (c.shows)
            EXPECT_GT(n, 500);
        else
            EXPECT_EQ(n, 0);
        const IONode* first = s->nodes.front();
        const sf::Vector2f p = first->worldPosition();
        // The first node's dot must still be black in the hovered image, so the detail is drawn
        // beneath the dots.
        EXPECT_EQ(at(hovered, p.x, p.y), sf::Color::Black) << "node dots stay on top";
    }
}

TEST(PlayerSwitchesDisplay, TogglePlateShowsItsPressedIconWhileHeld) {
    StyledBoard b;
    auto* t = b.make<Toggle>(35);
    ASSERT_NE(t, nullptr);
    const sf::Texture* off = b.host.findTexture(TextureSet::Icons, 37);
    const sf::Texture* on = b.host.findTexture(TextureSet::Icons, 36);
    ASSERT_TRUE(off && on);
    // Icon 37 is the released face and 36 the pressed one; the press swaps it at once, with no
    // simulate step in between.
    EXPECT_EQ(t->icon().getTexture(), off);
    const sf::Image released = b.render();
    bool hit = false;
    b.level.handleClick(0, 0, 0, hit, false);
    EXPECT_EQ(t->icon().getTexture(), on);
    EXPECT_GT(changed(released, b.render(), -70, -70, 70, 70), 200);
    b.level.handleClick(0, 0, 1, hit, false);
    EXPECT_EQ(t->icon().getTexture(), off);
    // After the release the whole 400 x 400 render must match the released one pixel for pixel.
    EXPECT_EQ(changed(released, b.render(), -200, -200, 200, 200), 0);
}
