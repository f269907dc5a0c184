// Display modes, the interface scale and the camera fitted to the window,
// without a display: the settings keys, the plan for each mode (and its
// fallback to a window), the scale at each screen size and the camera's
// fit.
#include "AppFixture.h"
#include "app/Camera.h"
#include "app/Display.h"
#include "app/GameInstance.h"
#include "app/Settings.h"

#include <SFML/Window/WindowStyle.hpp>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;

TEST(DisplaySettings, KeysRoundTripAndBadValuesAreSkipped) {
    Settings written;
    written.displayMode = 2;
    written.interfaceScale = 150;
    Settings read;
    EXPECT_TRUE(applySettingsLines(read, "20 2\n21 150\n").empty());
    EXPECT_EQ(formatSettings(read), formatSettings(written));

    // A file from before the keys: full screen at 100 %.
    Settings old;
    applySettingsLines(old, "0 3\n5 0\n8 1\n");
    EXPECT_EQ(old.displayMode, 0);
    EXPECT_EQ(old.interfaceScale, 100);

    const struct {
        const char* line;
        const char* reason;
    } bad[] = {{"20 3", "no display mode"},    {"20 -1", "no display mode"},    {"20 x", "not a number"},
               {"21 74", "outside 75 to 200"}, {"21 201", "outside 75 to 200"}, {"21 big", "not a number"}};
    for (const auto& b : bad) {
        Settings s;
        s.displayMode = 1;
        s.interfaceScale = 125;
        const auto skipped = applySettingsLines(s, std::string(b.line) + "\n0 7\n");
        ASSERT_EQ(skipped.size(), 1u) << b.line;
        EXPECT_NE(skipped[0].reason.find(b.reason), std::string::npos) << b.line << ": " << skipped[0].reason;
        EXPECT_EQ(s.displayMode, 1) << b.line << " leaves the value as it was";
        EXPECT_EQ(s.interfaceScale, 125) << b.line;
        EXPECT_EQ(s.runCounter, 7) << "the other lines still apply";
    }
}

TEST(DisplaySettings, TheGameKeepsTheModeAndScaleAcrossARestart) {
    Assets assets({{"one", levelWithId(1)}});
    {
        GameInstance game(assets.root, false);
        EXPECT_EQ(game.display.mode, DisplayMode::FullScreen) << "a new player starts full screen";
        EXPECT_FLOAT_EQ(game.display.scaleOption, 1.f);
        game.setDisplayMode(DisplayMode::Borderless);
        game.setInterfaceScale(1.25f);
    }
    const std::string saved = readFile(assets.documents() / "gi" / "gi.gd");
    EXPECT_NE(saved.find("\n20 2\n21 125\n"), std::string::npos) << saved;
    GameInstance again(assets.root, false);
    EXPECT_EQ(again.display.mode, DisplayMode::Borderless);
    EXPECT_FLOAT_EQ(again.display.scaleOption, 1.25f);
}

TEST(DisplayModes, EachModeHasAPlanAndFallsBackToAWindow) {
    const sf::VideoMode desktop(2560, 1440, 24);
    const std::vector<sf::VideoMode> modes{sf::VideoMode(2560, 1440, 24), sf::VideoMode(1920, 1080, 24)};
    const struct {
        DisplayMode wanted;
        std::vector<sf::VideoMode> modes;
        sf::VideoMode desktop;
        DisplayMode got;
        sf::Vector2u size;
        bool problem;
    } cases[] = {
        {DisplayMode::FullScreen, modes, desktop, DisplayMode::FullScreen, {1920, 1080}, false},
        {DisplayMode::FullScreen, {}, desktop, DisplayMode::FullScreen, {2560, 1440}, false},
        // Nothing to open full screen: a window, and the player is told.
        {DisplayMode::FullScreen, {}, sf::VideoMode(0, 0), DisplayMode::Windowed, {1280, 720}, true},
        {DisplayMode::FullScreen,
         {sf::VideoMode(0, 0, 24)},
         desktop,
         DisplayMode::Windowed,
         {2048, 1152},
         true},
        {DisplayMode::Borderless, modes, desktop, DisplayMode::Borderless, {2560, 1440}, false},
        {DisplayMode::Borderless, modes, sf::VideoMode(0, 0), DisplayMode::Windowed, {1280, 720}, true},
        // A window of 80 % of the desktop.
        {DisplayMode::Windowed, modes, desktop, DisplayMode::Windowed, {2048, 1152}, false},
        {DisplayMode::Windowed, modes, sf::VideoMode(1366, 768), DisplayMode::Windowed, {1093, 614}, false},
        {DisplayMode::Windowed, modes, sf::VideoMode(1920, 1200), DisplayMode::Windowed, {1536, 960}, false},
    };
    for (const auto& c : cases) {
        const WindowPlan plan = planWindow(c.wanted, c.modes, c.desktop);
        SCOPED_TRACE(static_cast<int>(c.wanted));
        EXPECT_EQ(plan.mode, c.got);
        EXPECT_EQ(sf::Vector2u(plan.size.width, plan.size.height), c.size);
        EXPECT_EQ(!plan.problem.empty(), c.problem) << plan.problem;
        EXPECT_EQ(plan.style == sf::Style::Default, c.got == DisplayMode::Windowed);
    }
}

// A window opens where it was left, brought back onto the desktop when it no
// longer fits; without one held, at 80 % of the desktop in its middle.
TEST(DisplayModes, AWindowOpensWhereItWasLeftAndOnTheDesktop) {
    const sf::Vector2u desktop(1920, 1080);
    const struct {
        const char* what;
        std::optional<WindowPlace> held;
        sf::Vector2u desktop;
        WindowPlace expected;
    } cases[] = {
        {"none held", std::nullopt, desktop, {{192, 108}, {1536, 864}}},
        {"none held, small screen", std::nullopt, {1366, 768}, {{136, 77}, {1093, 614}}},
        {"held", WindowPlace{{100, 50}, {1000, 700}}, desktop, {{100, 50}, {1000, 700}}},
        {"held off the right", WindowPlace{{1500, 50}, {1000, 700}}, desktop, {{920, 50}, {1000, 700}}},
        {"held above and left", WindowPlace{{-300, -20}, {1000, 700}}, desktop, {{0, 0}, {1000, 700}}},
        {"held larger than the screen",
         WindowPlace{{10, 10}, {2560, 1440}},
         {1366, 768},
         {{0, 0}, {1366, 768}}},
        {"held, desktop unknown", WindowPlace{{10, 10}, {1000, 700}}, {0, 0}, {{0, 0}, {1000, 700}}},
    };
    for (const auto& c : cases) {
        const WindowPlace got = placeWindow(c.held, c.desktop);
        EXPECT_EQ(got.position, c.expected.position) << c.what;
        EXPECT_EQ(got.size, c.expected.size) << c.what;
    }
    const WindowPlan plan = planWindow(DisplayMode::Windowed, {}, sf::VideoMode(1920, 1080),
                                       WindowPlace{{1500, 50}, {1000, 700}});
    EXPECT_EQ(sf::Vector2u(plan.size.width, plan.size.height), sf::Vector2u(1000, 700));
    EXPECT_EQ(plan.position, sf::Vector2i(920, 50));
    EXPECT_FALSE(planWindow(DisplayMode::FullScreen, {}, sf::VideoMode(1920, 1080), WindowPlace{}).position);
}

// The window's place and size are kept in keys 40 to 43, written only once
// a size is held; a file without them keeps its bytes, bad values are
// skipped, and the game brings the held place back.
TEST(DisplaySettings, TheWindowsPlaceIsKeptOnlyOnceHeld) {
    Settings none;
    EXPECT_EQ(formatSettings(none).find("\n40 "), std::string::npos);
    Settings read;
    EXPECT_TRUE(applySettingsLines(read, "40 -12\n41 30\n42 1280\n43 720\n").empty());
    EXPECT_TRUE(read.windowHeld());
    EXPECT_NE(formatSettings(read).find("\n40 -12\n41 30\n42 1280\n43 720\n"), std::string::npos);
    for (const char* bad : {"42 0\n", "43 -5\n", "40 x\n", "42 999999999\n"}) {
        Settings s;
        EXPECT_EQ(applySettingsLines(s, bad).size(), 1u) << bad;
        EXPECT_FALSE(s.windowHeld()) << bad;
    }
    Assets assets({{"one", levelWithId(1)}});
    writeFile(assets.documents() / "gi" / "gi.gd", "20 1\n40 5\n41 6\n42 1000\n43 600\n");
    GameInstance game(assets.root, false);
    ASSERT_TRUE(game.display.held.has_value());
    EXPECT_EQ(*game.display.held, (WindowPlace{{5, 6}, {1000, 600}}));
    game.saveSettings();
    EXPECT_NE(readFile(game.settingsFile()).find("\n40 5\n41 6\n42 1000\n43 600\n"), std::string::npos);
}

TEST(InterfaceScale, TheSameLayoutOnEverySixteenByNineScreen) {
    const struct {
        sf::Vector2u window;
        float option;
        sf::Vector2u units;
    } cases[] = {
        {{1920, 1080}, 1.f, {1920, 1080}},
        {{1280, 720}, 1.f, {1920, 1080}},
        {{1366, 768}, 1.f, {1921, 1080}},
        {{2560, 1440}, 1.f, {1920, 1080}},
        {{3840, 2160}, 1.f, {1920, 1080}},
        {{3840, 2160}, 2.f, {1536, 864}},
        {{1920, 1080}, 0.75f, {2560, 1440}},
        // A large option stops where the screens still fit.
        {{1920, 1080}, 2.f, {1536, 864}},
        {{1280, 720}, 1.5f, {1536, 864}},
        // Another shape: more room sideways or downwards, nothing outside.
        {{1000, 900}, 1.f, {1920, 1728}},
        {{2560, 1080}, 1.f, {2560, 1080}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(interfaceSize(c.window, c.option), c.units)
            << c.window.x << "x" << c.window.y << " at " << c.option;
    }
    EXPECT_FLOAT_EQ(interfaceScale({1920, 1080}, 1.f), 1.f)
        << "1920 x 1080 at 100 % is drawn as it always was";
}

TEST(Camera, AnotherWindowShapeShowsMoreAndNeverStretches) {
    Camera camera;
    camera.view.setCenter(300.f, -40.f);
    camera.zoom(2);
    const sf::Vector2f chosen = camera.view.getSize();
    for (const sf::Vector2u window :
         {sf::Vector2u(1000, 900), sf::Vector2u(3000, 1000), sf::Vector2u(1280, 720)}) {
        camera.fitWindow(window);
        const sf::Vector2f v = camera.view.getSize();
        EXPECT_EQ(camera.view.getCenter(), sf::Vector2f(300.f, -40.f));
        EXPECT_GE(v.x + 0.01f, chosen.x);
        EXPECT_GE(v.y + 0.01f, chosen.y);
        EXPECT_NEAR(v.x / v.y, static_cast<float>(window.x) / static_cast<float>(window.y), 1e-4f);
    }
    // Back to 16:9 the chosen area comes back exactly, and zooming in a
    // narrow window keeps its shape.
    EXPECT_EQ(camera.view.getSize(), chosen);
    camera.fitWindow({900, 1200});
    camera.zoom(-3);
    EXPECT_NEAR(camera.view.getSize().x / camera.view.getSize().y, 0.75f, 1e-4f);
    camera.reset();
    EXPECT_EQ(camera.zoomLevel, 0);
    EXPECT_GE(camera.view.getSize().y, 1080.f);
}

// The interface's - and + act only where a step changes the interface: at
// the option's ends, and where the window caps the scale (a 1000 x 900
// window stops at 125 %, and so does any other), they are disabled.
TEST(InterfaceScale, AStepIsOfferedOnlyWhereItChangesTheInterface) {
    const struct {
        sf::Vector2u window;
        float option;
        int direction;
        std::optional<float> next;
    } cases[] = {
        {{1920, 1080}, 1.f, 1, 1.25f}, {{1920, 1080}, 1.f, -1, 0.75f}, {{1920, 1080}, 0.75f, -1, {}},
        {{1920, 1080}, 1.25f, 1, {}},  {{1920, 1080}, 2.f, 1, {}},     {{1000, 900}, 1.f, 1, 1.25f},
        {{1000, 900}, 1.25f, 1, {}},   {{1000, 900}, 1.25f, -1, 1.f},  {{1366, 768}, 1.f, 1, 1.25f},
    };
    for (const auto& c : cases) {
        const std::optional<float> next = interfaceStep(c.window, c.option, c.direction);
        ASSERT_EQ(next.has_value(), c.next.has_value())
            << c.window.x << "x" << c.window.y << " at " << c.option << " step " << c.direction;
        if (next) {
            EXPECT_FLOAT_EQ(*next, *c.next);
        }
    }
}
