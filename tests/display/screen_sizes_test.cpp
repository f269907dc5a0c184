// The real game on screens of the sizes players have, each on a virtual X
// screen of that size started by the test: every menu page, the build-mode
// bar, the palette and a pop-up are opened, and the widget registry is
// checked — nothing the player can click overlaps another clickable thing or
// leaves the window. Pictures go to sizes/<width>x<height>[_<scale>]_<screen>.png
// in this build folder. Then a window is resized while the game runs, and a
// switch and a menu tile are clicked at their new places.
#include "TempHome.h"
#include "VirtualScreen.h"
#include "XInput.h"
#include "app/GameInstance.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/UserFolders.h"
#include "base/TextFile.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/ColorCustomizerWidget.h"
#include "ui/LevelEntryWidget.h"
#include "ui/MenuSliderWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"
#include "ui/PopupWidget.h"
#include "ui/SegmentSelectorWidget.h"
#include "ui/SelectionBarWidget.h"
#include "ui/StatsWidget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

const std::string kShots = std::string(WIRL_SHOT_DIR) + "/sizes";

void frames(GameSession& s, int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n && s.window->isOpen(); ++i) runFrame(s, dt);
}

// Past the level's intro (long frames: the intro's time passes quickly).
bool playing(GameSession& s) {
    for (int i = 0; i < 100 && s.game->mode() != 1u; ++i) frames(s, 1, 0.25f);
    return s.game->mode() == 1u;
}

bool xdo(const std::string& args) {
    return xdotool(args);
}

// A click or a move through the X server, waited for until the game has it.
bool input(GameSession& s, const std::string& window, const std::string& args) {
    return sendInput(s, window, args, [&s] { frames(s, 1); });
}

// Whether the player can click it: what reacts to a click, not what only
// shows a caption.
bool clickable(const Widget& w) {
    if (w.hidden || w.width <= 0 || w.height <= 0) return false;
    // The trophy and rank display in the bar's corner only answers hovering
    // (its button rectangle lies beyond the window's right edge).
    if (dynamic_cast<const StatsWidget*>(&w)) return false;
    if (dynamic_cast<const CheckboxWidget*>(&w) || dynamic_cast<const SelectionBarWidget*>(&w) ||
        dynamic_cast<const ColorCustomizerWidget*>(&w) || dynamic_cast<const PlaylistSelectionWidget*>(&w) ||
        dynamic_cast<const LevelEntryWidget*>(&w) || w.kind == Widget::TextField)
        return true;
    if (w.kind != Widget::Button) return false;
    if (w.action != 0 || w.purpose != Widget::NoPurpose) return true;
    // Menu tiles and pop-up buttons tell their parent.
    return w.parent && (dynamic_cast<const MenuSliderWidget*>(w.parent) || w.parent->kind == Widget::Popup);
}

bool within(const Widget& inner, const Widget& outer) {
    for (const Widget* p = inner.parent; p; p = p->parent)
        if (p == &outer) return true;
    return false;
}

const Widget* popupOf(const Widget& w) {
    for (const Widget* p = &w; p; p = p->parent)
        if (p->kind == Widget::Popup) return p;
    return nullptr;
}

std::string describe(const Widget& w) {
    const sf::IntRect r = w.rect();
    std::ostringstream out;
    out << "[" << w.group << " kind " << w.kind << " action " << w.action << " \"" << w.label << "\" at "
        << r.left << "," << r.top << " " << r.width << "x" << r.height << "]";
    return out.str();
}

// Every clickable widget lies inside the window and overlaps no other; while
// a pop-up is open only its own widgets can be reached, and they are checked.
void checkLayout(const GameInstance& game, const std::string& screen) {
    SCOPED_TRACE(screen);
    const sf::Vector2u size = game.windowSize();
    std::vector<const Widget*> live;
    bool popup = false;
    for (const auto& w : game.widgets) {
        if (!clickable(*w)) continue;
        live.push_back(w.get());
        popup = popup || popupOf(*w);
    }
    if (popup)
        live.erase(std::remove_if(live.begin(), live.end(), [](const Widget* w) { return !popupOf(*w); }),
                   live.end());
    ASSERT_FALSE(live.empty());
    for (const Widget* w : live) {
        const sf::IntRect r = w->rect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= static_cast<int>(size.x) &&
                    r.top + r.height <= static_cast<int>(size.y))
            << describe(*w) << " leaves the " << size.x << "x" << size.y << " interface";
    }
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Widget& a = *live[i];
            const Widget& b = *live[j];
            if (within(a, b) || within(b, a)) continue;
            sf::IntRect both;
            if (a.rect().intersects(b.rect(), both) && both.width > 0 && both.height > 0)
                ADD_FAILURE() << describe(a) << " overlaps " << describe(b);
        }
}

void picture(GameSession& s, const std::string& file) {
    s.game->captureRequested = true;
    frames(s, 1);
    fs::create_directories(kShots);
    ASSERT_TRUE(s.game->capturedFrame.saveToFile(kShots + "/" + file));
}

// Writes a settings file holding only the display keys.
void writeDisplaySettings(int mode, int scalePercent) {
    Settings settings;
    settings.displayMode = mode;
    settings.interfaceScale = scalePercent;
    const fs::path folder = userdata::settingsFolder();
    fs::create_directories(folder);
    ASSERT_TRUE(writeFileAtomic(folder / "gi.gd", formatSettings(settings)));
}

struct Size {
    unsigned width, height;
    int scalePercent;
};

class ScreenSizes : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenSizes, EveryScreenFitsAndNothingClickableOverlaps) {
    const Size size = GetParam();
    if (!VirtualScreen::firstInProcess()) GTEST_SKIP() << "one screen size a process (ctest runs each alone)";
    VirtualScreen screen(size.width, size.height);
    ASSERT_TRUE(screen.up()) << "Xvfb could not be started";
    TempHome home;
    if (size.scalePercent != 100) writeDisplaySettings(0, size.scalePercent);
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    ASSERT_EQ(s->window->getSize(), sf::Vector2u(size.width, size.height)) << "full screen fills the screen";
    std::string prefix = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.scalePercent != 100) prefix += "_" + std::to_string(size.scalePercent);
    const std::string window = std::to_string(static_cast<unsigned long>(s->window->getSystemHandle()));
    xdo("windowfocus --sync " + window);
    ASSERT_TRUE(playing(*s));
    xdo("mousemove --window " + window + " 5 5");
    checkLayout(game, "board");
    picture(*s, prefix + "_board.png");

    // The menu opens with a click on its button, wherever it is now.
    const auto clickUnit = [&](const Widget& w) {
        const sf::IntRect r = w.rect();
        const sf::Vector2i p = game.toPixel({r.left + r.width / 2, r.top + r.height / 2});
        ASSERT_TRUE(input(*s, window,
                          "mousemove --window " + window + " " + std::to_string(p.x) + " " +
                              std::to_string(p.y) + " click 1"));
        frames(*s, 3);
    };
    const Widget* menuButton = nullptr;
    for (const auto& w : game.widgets)
        if (w->action == 1 && !dynamic_cast<const StatsWidget*>(w.get())) menuButton = w.get();
    ASSERT_NE(menuButton, nullptr);
    clickUnit(*menuButton);
    ASSERT_NE(game.mainMenu(), nullptr);
    // The options tile, clicked where it is drawn.
    clickUnit(*game.mainMenu()->tileColumn->tiles[0]);
    ASSERT_EQ(game.mainMenu()->shownPage, menupage::kOptions);
    for (const std::int32_t page : {0, 1, 2, 5, 6}) {
        game.openMenuPage(page);
        frames(*s, 1);
        ASSERT_EQ(game.mainMenu()->shownPage, page);
        checkLayout(game, "menu page " + std::to_string(page));
        picture(*s, prefix + "_menu_page" + std::to_string(page) + ".png");
    }
    // The exit tile's question.
    game.openMenuPage(menupage::kExit);
    frames(*s, 3);
    ASSERT_TRUE(game.isPopupOpen());
    checkLayout(game, "quit question");
    picture(*s, prefix + "_quit_question.png");
    game.toggleMainMenu(); // closes every screen
    frames(*s, 3);

    // A message pop-up over the board.
    game.openPopup("The display mode could not be opened. The game opened in a window.", 0);
    frames(*s, 3);
    checkLayout(game, "message");
    picture(*s, prefix + "_message.png");
    game.toggleMainMenu();
    game.toggleMainMenu();
    frames(*s, 3);

    // Build mode's bar, then the palette opened by a right click.
    game.toggleBuildMode(true, true);
    frames(*s, 3);
    checkLayout(game, "build-mode bar");
    picture(*s, prefix + "_build_bar.png");
    const sf::Vector2i middle(static_cast<int>(size.width) / 2, static_cast<int>(size.height) / 3);
    ASSERT_TRUE(input(*s, window,
                      "mousemove --window " + window + " " + std::to_string(middle.x) + " " +
                          std::to_string(middle.y) + " click 3"));
    frames(*s, 3);
    ASSERT_EQ(game.mode(), 5u) << "the palette is open";
    picture(*s, prefix + "_palette.png");
    // The palette's name label lies inside the interface, above the bar.
    ASSERT_NE(game.selector, nullptr);
    const sf::FloatRect name = game.selector->nameBox;
    const sf::Vector2u units = game.windowSize();
    EXPECT_GE(name.left, 0.f);
    EXPECT_GE(name.top, 0.f);
    EXPECT_LE(name.left + name.width, static_cast<float>(units.x));
    EXPECT_LE(name.top + name.height, static_cast<float>(units.y) - 90.f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizes,
                         ::testing::Values(Size{1280, 720, 100}, Size{1366, 768, 100}, Size{1920, 1080, 100},
                                           Size{2560, 1440, 100}, Size{3840, 2160, 100},
                                           Size{1920, 1080, 125}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" +
                                    std::to_string(info.param.scalePercent);
                         });

// A window that the player resizes: the board keeps its centre and is not
// stretched, the interface is laid out again, and clicks land on the switch
// and on a menu tile where they are drawn now.
TEST(WindowResize, ClicksLandWhereThingsAreAfterAResize) {
    if (!VirtualScreen::firstInProcess()) GTEST_SKIP() << "one screen size a process (ctest runs each alone)";
    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.up());
    TempHome home;
    writeDisplaySettings(1, 100);
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    EXPECT_EQ(game.display.mode, DisplayMode::Windowed);
    EXPECT_EQ(s->window->getSize(), sf::Vector2u(1536, 864)) << "80 % of the desktop";
    const std::string window = std::to_string(static_cast<unsigned long>(s->window->getSystemHandle()));
    ASSERT_TRUE(playing(*s));
    const sf::Vector2f centre = game.camera.view.getCenter();

    ASSERT_TRUE(input(*s, window, "windowsize --sync " + window + " 1000 900"));
    for (int i = 0; i < 100 && s->window->getSize() != sf::Vector2u(1000, 900); ++i) frames(*s, 1);
    ASSERT_EQ(s->window->getSize(), sf::Vector2u(1000, 900));
    frames(*s, 3);
    const sf::Vector2f view = game.camera.view.getSize();
    EXPECT_EQ(game.camera.view.getCenter(), centre);
    EXPECT_GE(view.x, 1920.f - 0.5f);
    EXPECT_GE(view.y, 1080.f - 0.5f);
    EXPECT_NEAR(view.x / view.y, 1000.f / 900.f, 1e-3) << "the board is not stretched";
    const sf::Vector2u units = game.windowSize();
    EXPECT_NEAR(static_cast<float>(units.x) / static_cast<float>(units.y), 1000.f / 900.f, 1e-2);
    checkLayout(game, "resized board");

    // The switch where it is drawn now.
    Segment* lever = nullptr;
    for (Segment* seg : game.level->segments)
        if (seg->typeCode == 20) lever = seg;
    ASSERT_NE(lever, nullptr);
    const sf::Vector2i at = s->window->mapCoordsToPixel(lever->position, game.camera.view);
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < 1000 && at.y < 900);
    ASSERT_TRUE(input(*s, window,
                      "mousemove --window " + window + " " + std::to_string(at.x) + " " +
                          std::to_string(at.y) + " click 1"));
    frames(*s, 30);
    EXPECT_EQ(game.level->clicks, 1);
    EXPECT_TRUE(game.level->won) << "the switch sends the current to the target";
    picture(*s, "resized_1000x900_board.png");

    // The menu button and the levels tile where they are drawn now.
    const auto clickUnit = [&](const Widget& w) {
        const sf::IntRect r = w.rect();
        const sf::Vector2i p = game.toPixel({r.left + r.width / 2, r.top + r.height / 2});
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < 1000 && p.y < 900);
        ASSERT_TRUE(input(*s, window,
                          "mousemove --window " + window + " " + std::to_string(p.x) + " " +
                              std::to_string(p.y) + " click 1"));
        frames(*s, 3);
    };
    const Widget* menuButton = nullptr;
    for (const auto& w : game.widgets)
        if (w->action == 1 && !dynamic_cast<const StatsWidget*>(w.get())) menuButton = w.get();
    ASSERT_NE(menuButton, nullptr);
    clickUnit(*menuButton);
    ASSERT_NE(game.mainMenu(), nullptr);
    clickUnit(*game.mainMenu()->tileColumn->tiles[3]);
    EXPECT_EQ(game.mainMenu()->shownPage, menupage::kLevels) << "the levels page";

    // A resize with the menu open lays it out again at the page it showed.
    ASSERT_TRUE(input(*s, window, "windowsize --sync " + window + " 1600 700"));
    for (int i = 0; i < 100 && s->window->getSize() != sf::Vector2u(1600, 700); ++i) frames(*s, 1);
    frames(*s, 3);
    ASSERT_NE(game.mainMenu(), nullptr);
    EXPECT_EQ(game.mainMenu()->shownPage, menupage::kLevels);
    EXPECT_EQ(game.mainMenu()->width, static_cast<std::int32_t>(game.windowSize().x));
    checkLayout(game, "levels page after a resize");
    picture(*s, "resized_1600x700_levels.png");
    clickUnit(*game.mainMenu()->tileColumn->tiles[0]);
    EXPECT_EQ(game.mainMenu()->shownPage, menupage::kOptions) << "the options page";
}

} // namespace
