// What the puzzle gates draw: maze cells, code-gate squares, lock lights and
// step markers (needs a display).
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "gates/LockSegment.h"
#include "gates/MasterMindSegment.h"
#include "gates/MazeSegment.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace wirl;

namespace {

// Icon images are read from the asset folder relative to this source file, so the test finds them
// whatever the working directory.
const std::filesystem::path kIcons =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "Assets" / "styles" / "bright" / "Icons";

// A host that has the lock's icon textures and nothing else.
struct IconHost : HeadlessHost {
    // The textures are what the segment draws with; the images keep a CPU copy so expected colours
    // can be read from the same texels.
    std::map<std::uint32_t, sf::Texture> icons;
    std::map<std::uint32_t, sf::Image> images;
    IconHost() {
        // Ids 50 to 54 are the lock's on, off and blinking lights and its two marker icons, keyed
        // as the lock requests them.
        const std::pair<std::uint32_t, const char*> files[] = {{50, "locknodeon.png"},
                                                               {51, "locknodeoff.png"},
                                                               {52, "locknodeblink.png"},
                                                               {53, "locksolveindicator.png"},
                                                               {54, "locksolveindicator_nofocus.png"}};
        for (const auto& [id, name] : files) {
            // A missing file fails the test but construction goes on with an empty image and
            // texture.
            EXPECT_TRUE(images[id].loadFromFile((kIcons / name).string())) << name;
            icons[id].loadFromImage(images[id]);
        }
    }
    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const override {
        if (set != TextureSet::Icons) return nullptr;
        auto it = icons.find(id);
        // The pointer is into the map, whose elements never move, so it stays good while the host
        // lives.
        return it == icons.end() ? nullptr : &it->second;
    }
    // The colour at the middle of an icon.
    sf::Color centre(std::uint32_t id) {
        const sf::Image& img = images[id];
        // Integer halves pick the middle texel: a 32 by 32 icon samples (16, 16).
        return img.getPixel(img.getSize().x / 2, img.getSize().y / 2);
    }
};

// A 1000 x 1000 canvas showing the world square around the origin.
struct Canvas {
    sf::RenderTexture target;
    sf::Image shot;
    Canvas() {
        EXPECT_TRUE(target.create(1000, 1000));
        // A 1000 by 1000 view on a 1000 by 1000 texture maps one world unit to one pixel, with the
        // origin at pixel (500, 500).
        target.setView(sf::View({0.f, 0.f}, {1000.f, 1000.f}));
    }
    void draw(Segment& s) {
        // The same colour as kBackground, so empty areas compare equal to it.
        target.clear(sf::Color(10, 20, 30));
        s.draw(target);
        target.display();
        // The image copy is taken once per draw so each at call reads the same frame.
        shot = target.getTexture().copyToImage();
    }
    // Colour at a world point.
    sf::Color at(float x, float y) const {
        // World (-150, -190) reads pixel (350, 310).
        return shot.getPixel(static_cast<unsigned>(x + 500.f), static_cast<unsigned>(y + 500.f));
    }
};

::testing::AssertionResult near(sf::Color got, sf::Color want, int tolerance = 4) {
    // The largest per-channel difference, ignoring alpha, decides the match.
    const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    // The failure message shows both colours so a mismatch is readable in the test log.
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << int(want.r)
           << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// Must match the clear colour in Canvas::draw.
const sf::Color kBackground(10, 20, 30);

// A texel tinted by a colour and blended over the background by its alpha.
sf::Color tinted(sf::Color texel, sf::Color tint) {
    // Each channel is texel times tint over 255, scaled by the texel's alpha, plus the background
    // times one minus alpha, then truncated: an opaque white texel tinted (225, 51, 51) gives
    // exactly that colour, and an alpha of 0 gives the background.
    auto mix = [&](int t, int c, int bg) {
        const float a = static_cast<float>(texel.a) / 255.f;
        return static_cast<sf::Uint8>(static_cast<float>(t * c) / 255.f * a +
                                      static_cast<float>(bg) * (1.f - a));
    };
    return sf::Color(mix(texel.r, tint.r, kBackground.r), mix(texel.g, tint.g, kBackground.g),
                     mix(texel.b, tint.b, kBackground.b));
}

} // namespace

TEST(PuzzleDisplay, MazeShowsTheShownLayerAndTheMarkerOnlyWhilePowered) {
    HeadlessHost host;
    Level level;
    level.attach(&host);
    auto* maze = dynamic_cast<MazeSegment*>(SegmentFactory::instance().create(23, level));
    ASSERT_NE(maze, nullptr);
    // Every cell of every layer starts as wall, so only the cells opened below can draw.
    for (auto& layer : maze->layers) std::fill(layer.begin(), layer.end(), true);
    // Arguments are layer, x, y: this opens cell (1, 0) in layer 1, and the next line cell (2, 0)
    // in layer 2.
    maze->setWall(1, 1, 0, false);
    maze->setWall(2, 2, 0, false);
    maze->shownLayer = 1;
    // Cell (x, y) has its centre at -400 + 50 + 35 * (x + 0.5) on each axis.
    auto cell = [](int c) { return -350.f + 35.f * (static_cast<float>(c) + 0.5f); };
    Canvas canvas;
    canvas.draw(*maze);
    EXPECT_TRUE(near(canvas.at(cell(0), cell(0)), kBackground)) << "unpowered: no squares";
    EXPECT_TRUE(near(canvas.at(cell(1), cell(0)), kBackground));

    // Powering node 1, the maze's power input, makes the cells and the marker draw.
    maze->nodeByIndex(1)->setCurrent(1);
    canvas.draw(*maze);
    EXPECT_TRUE(near(canvas.at(cell(0), cell(0)), sf::Color::Green)) << "the marker";
    EXPECT_TRUE(near(canvas.at(cell(1), cell(0)), sf::Color(214, 70, 60))) << "open in the shown layer";
    // Cell (2, 0) is open only in layer 2, so with layer 1 shown it stays background.
    EXPECT_TRUE(near(canvas.at(cell(2), cell(0)), kBackground)) << "open in another layer only";
    EXPECT_TRUE(near(canvas.at(cell(19), cell(19)), kBackground));
}

TEST(PuzzleDisplay, CodeGateShowsTheLastResultAndTheHistory) {
    HeadlessHost host;
    Level level;
    level.attach(&host);
    auto* gate = dynamic_cast<MasterMindSegment*>(SegmentFactory::instance().create(25, level));
    ASSERT_NE(gate, nullptr);
    // The result is set by hand as unsolved with one exact and two colour-only matches, so the
    // result row should show one black square, two white ones and then neither.
    gate->lastResult = {false, 1, 2};
    // Two guesses in history; the first is drawn lowest, at y = 143, and the next one row of 25
    // higher.
    gate->history.push_back({{1, 2, 3, 0}, gate->lastResult});
    gate->history.push_back({{3, 3, 3, 3}, gate->lastResult});
    Canvas canvas;
    canvas.draw(*gate);
    // Squares of 20 every 25 units; centres 10 units in.
    EXPECT_TRUE(near(canvas.at(-150, -190), sf::Color::Black)) << "one exact match";
    EXPECT_TRUE(near(canvas.at(-125, -190), sf::Color::White)) << "two colour-only matches";
    EXPECT_TRUE(near(canvas.at(-100, -190), sf::Color::White));
    // The fourth result square is neither; even a loose tolerance of 40 must not call it white.
    EXPECT_FALSE(near(canvas.at(-75, -190), sf::Color::White, 40));
    // Colours 1, 2, 3 and 0 of the first guess draw as blue, red, green and white.
    const sf::Color row0[4] = {sf::Color(30, 80, 230), sf::Color::Red, sf::Color::Green, sf::Color::White};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(canvas.at(-150.f + 25.f * static_cast<float>(i), 143), row0[i]))
            << "first guess, " << i;
    // The second guess, all colour 3, starts with green at the same x one row up.
    EXPECT_TRUE(near(canvas.at(-150, 118), sf::Color::Green)) << "the second guess one row up";
}

TEST(PuzzleDisplay, LockShowsTheDemonstrationStepAndItsMarkers) {
    IconHost host;
    Level level;
    level.attach(&host);
    auto* lock = dynamic_cast<LockSegment*>(SegmentFactory::instance().create(17, level));
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(host.centre(50), host.centre(51)) << "on and off lights must differ for this test";
    Canvas canvas;
    // Level::simulate starts the demonstration, which shows step 0 at once.
    level.simulate(0.01f); // step 0: (1, 0, 1)
    canvas.draw(*lock);
    // Lights sit at x = -30 for y = -100, 0 and 100; a lit light draws icon 50 and a dark one icon
    // 51, tinted white, which leaves the texel colour.
    EXPECT_TRUE(near(canvas.at(-30, -100), tinted(host.centre(50), sf::Color::White)));
    EXPECT_TRUE(near(canvas.at(-30, 0), tinted(host.centre(51), sf::Color::White)));
    EXPECT_TRUE(near(canvas.at(-30, 100), tinted(host.centre(50), sf::Color::White)));
    // Four markers at x = 70 from y = -100 to +100; none entered yet: red.
    const sf::Color red(225, 51, 51), green(69, 186, 72);
    // The marker of the shown step uses icon 53 and the others icon 54.
    EXPECT_TRUE(near(canvas.at(70, -100), tinted(host.centre(53), red))) << "the shown step";
    EXPECT_TRUE(near(canvas.at(70, 100), tinted(host.centre(54), red)));

    // Enter the first step: its marker turns green.
    lock->nodeByIndex(0)->setCurrent(1);
    lock->nodeByIndex(2)->setCurrent(1);
    ASSERT_EQ(lock->progress(), 1);
    canvas.draw(*lock);
    EXPECT_TRUE(near(canvas.at(70, -100), tinted(host.centre(53), green)));
    // The second marker sits a third of 200 below the first, at about -33.3, and is still red.
    EXPECT_TRUE(near(canvas.at(70, -100.f + 200.f / 3.f), tinted(host.centre(54), red)));
}
