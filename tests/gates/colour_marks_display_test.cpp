// The colour marks drawn with the style's real textures and shaders: shapes
// on the node dots, along powered cables and on the colour switcher's lamp,
// only while the option is on.
#include "GateFixture.h"
#include "board/Cable.h"
#include "gates/ColorSwitcher.h"
#include "res/Resources.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <utility>

using namespace wirl;
using namespace wirl::gatetest;

namespace {

std::filesystem::path sourceRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

class StyledHost : public HeadlessHost {
public:
    Resources res{sourceRoot()};
    StyledHost() { res.loadGraphics(); }
    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const override {
        return res.findTexture(set, id);
    }
    sf::Shader* findShader(const std::string& fileName) override { return res.findShader(fileName); }
};

// 800 x 600 pixels around world (0, 0), one pixel a unit; the information
// bar takes the bottom 90 rows, the board stays above it.
sf::Image render(Level& level) {
    sf::RenderTexture rt;
    EXPECT_TRUE(rt.create(800, 600));
    rt.setView(sf::View(sf::Vector2f(0, 0), sf::Vector2f(800, 600)));
    rt.clear(sf::Color::White);
    level.drawBoard(rt);
    rt.display();
    return rt.getTexture().copyToImage();
}

sf::Color at(const sf::Image& img, sf::Vector2f world) {
    return img.getPixel(static_cast<unsigned>(world.x + 400.f), static_cast<unsigned>(world.y + 300.f));
}

// The pixels within `radius` of `centre` whose colour is not `ground`, as
// offsets from the centre: the mark's shape on a dot of that colour.
std::set<std::pair<int, int>> markOn(const sf::Image& img, sf::Vector2f centre, sf::Color ground,
                                     int radius) {
    std::set<std::pair<int, int>> shape;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius &&
                at(img, centre + sf::Vector2f(static_cast<float>(dx), static_cast<float>(dy))) != ground)
                shape.insert({dx, dy});
    return shape;
}

// Runs of pixels along the line from `a` to `b` that differ between two
// renders: one run per mark the second adds.
int runsChanged(const sf::Image& before, const sf::Image& after, sf::Vector2f a, sf::Vector2f b) {
    int runs = 0;
    bool inRun = false;
    const sf::Vector2f d = b - a;
    const int steps = static_cast<int>(std::max(std::abs(d.x), std::abs(d.y)));
    for (int i = 0; i <= steps; ++i) {
        const sf::Vector2f p = a + d * (static_cast<float>(i) / static_cast<float>(steps));
        const bool changed = at(before, p) != at(after, p);
        if (changed && !inRun) ++runs;
        inRun = changed;
    }
    return runs;
}

} // namespace

TEST(ColourMarks, DrawnOnDotsCablesAndTheSwitcherOnlyWhenOn) {
    Board b;
    StyledHost host;
    b.level->attach(&host);
    host.current = b.level.get();
    // A red and a green line: source, a cable of 320 units, probe.
    struct Line {
        Source* source;
        Cable* cable;
        std::uint32_t current;
    };
    std::vector<Line> lines;
    for (const auto& [y, current] : {std::pair{-200.f, 2u}, std::pair{-80.f, 3u}}) {
        Source* source = b.source(-300.f, y);
        auto* cable = dynamic_cast<Cable*>(b.make(1));
        ASSERT_NE(cable, nullptr);
        cable->stretch(-160.f, y, 160.f, y);
        Probe* probe = b.probe(300.f, y);
        connect(source->out(), *cable->endA);
        connect(*cable->endB, probe->in());
        source->set(current);
        ASSERT_EQ(probe->value(), current);
        lines.push_back({source, cable, current});
    }
    auto* switcher = b.make<ColorSwitcher>(24, 0.f, 110.f);
    ASSERT_NE(switcher, nullptr);
    switcher->onClick(0.f, 110.f); // colour 1, then 2
    switcher->onClick(0.f, 110.f);

    const sf::Image off = render(*b.level);
    host.marks = true;
    const sf::Image on = render(*b.level);
    host.marks = false;
    const sf::Image offAgain = render(*b.level);
    EXPECT_TRUE(std::equal(off.getPixelsPtr(), off.getPixelsPtr() + 800 * 600 * 4, offAgain.getPixelsPtr()))
        << "switching the marks off again gives the plain look back";

    std::set<std::pair<int, int>> shapes[2];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const sf::Vector2f dot = l.source->out().worldPosition();
        const sf::Color colour = Segment::currentColour(l.current, true);
        EXPECT_TRUE(markOn(off, dot, colour, 5).empty()) << "a plain dot, current " << l.current;
        shapes[i] = markOn(on, dot, colour, 5);
        EXPECT_GT(shapes[i].size(), 12u) << "a mark on the dot, current " << l.current;
        // Along the cable, clear of its ends: several marks, none without the option.
        const sf::Vector2f a = l.cable->endA->worldPosition() + sf::Vector2f(12.f, 0.f);
        const sf::Vector2f z = l.cable->endB->worldPosition() - sf::Vector2f(12.f, 0.f);
        EXPECT_EQ(runsChanged(off, offAgain, a, z), 0);
        EXPECT_GE(runsChanged(off, on, a, z), 3) << "marks repeat along the cable, current " << l.current;
    }
    EXPECT_NE(shapes[0], shapes[1]) << "red and green carry different shapes";

    // The switcher's lamp shows its colour's mark.
    const sf::Color lamp = Segment::currentColour(2, true);
    EXPECT_EQ(at(off, {0.f, 110.f}), lamp);
    EXPECT_TRUE(markOn(off, {0.f, 110.f}, lamp, 20).empty());
    EXPECT_GT(markOn(on, {0.f, 110.f}, lamp, 20).size(), 100u);
}
