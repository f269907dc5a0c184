#pragma once
// A player at the keyboard and mouse of the real game under the virtual
// display: every input goes through the X server with xdotool, and the game
// is looked at only to learn where things are and to check the outcome.
// Pictures go to the test's build folder (WIRL_SHOT_DIR).
#include "TempHome.h"
#include "XInput.h"
#include "app/GameInstance.h"
#include "app/StartUp.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "ui/ButtonWidget.h"
#include "ui/MenuSliderWidget.h"
#include "ui/MenuWidget.h"
#include "ui/SegmentSelectorWidget.h"
#include "ui/Widget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wirl::displaytest {

struct Player {
    GameSession& session;
    GameInstance& game;
    std::string window;

    explicit Player(GameSession& s) : session(s), game(*s.game) {
        window = std::to_string(static_cast<unsigned long>(s.window->getSystemHandle()));
        xdo("windowfocus --sync " + window);
    }
    void frames(int n) {
        for (int i = 0; i < n && session.window->isOpen(); ++i) {
            runFrame(session, 1.f / 60.f);
            sf::sleep(sf::milliseconds(5));
        }
    }
    // Runs frames until the condition holds; false when it never did.
    bool waitFor(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Sends the input, runs frames until the game has taken it in, then
    // six more (a tenth of a second of game time) for what it set moving.
    void xdo(const std::string& args) {
        ASSERT_TRUE(sendInput(session, window, args, [this] { frames(1); })) << "xdotool " << args;
        frames(6);
    }
    void moveTo(int x, int y) { xdo("mousemove " + std::to_string(x) + " " + std::to_string(y)); }
    void moveTo(sf::Vector2i p) { moveTo(p.x, p.y); }
    void click(int x, int y, int button = 1) {
        moveTo(x, y);
        xdo("click " + std::to_string(button));
    }
    void click(sf::Vector2i p, int button = 1) { click(p.x, p.y, button); }
    void clickCentre(const Widget& w) {
        const sf::IntRect r = w.rect();
        click(r.left + r.width / 2, r.top + r.height / 2);
    }
    void key(const std::string& name) { xdo("key --window " + window + " " + name); }
    // As fast as a quick typist: 50 characters a second.
    void type(const std::string& text) { xdo("type --window " + window + " --delay 20 '" + text + "'"); }
    sf::Vector2i pixelOf(sf::Vector2f world) const {
        return session.window->mapCoordsToPixel(world, game.camera.view);
    }
    void picture(const std::string& name) {
        game.captureRequested = true;
        frames(1);
        ASSERT_TRUE(game.capturedFrame.saveToFile(std::string(WIRL_SHOT_DIR) + "/" + name));
    }
    Widget* withPurpose(std::int32_t purpose) const {
        for (const auto& w : game.widgets)
            if (w->purpose == purpose) return w.get();
        return nullptr;
    }
    Widget* withAction(std::int32_t action) const {
        for (const auto& w : game.widgets)
            if (w->action == action) return w.get();
        return nullptr;
    }
    Widget& tileFor(std::int32_t page) const {
        MenuWidget* menu = game.mainMenu();
        EXPECT_NE(menu, nullptr);
        const auto& pages = MenuSliderWidget::tilePages;
        const auto index = std::find(pages.begin(), pages.end(), page) - pages.begin();
        return *menu->tileColumn->tiles[static_cast<std::size_t>(index)];
    }
    void showPage(std::int32_t page) { clickCentre(tileFor(page)); }
    void showPage(std::int32_t page, const std::string& picture_) {
        clickCentre(tileFor(page));
        ASSERT_EQ(game.mainMenu()->titleText, game.text(MenuWidget::titleTextId(page)));
        picture(picture_);
    }
    Segment* onlyOfType(std::uint32_t code) const {
        Segment* found = nullptr;
        for (Segment* s : game.level->segments)
            if (s->typeCode == code) found = s;
        return found;
    }
    template <typename T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (Segment* s : game.level->segments)
            if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
        return out;
    }
    // Waits for the level at that position to be past its intro.
    bool playing(std::int32_t number) {
        return waitFor([&] { return game.level && game.level->levelNumber == number && game.mode() == 1u; });
    }
    void clickWorld(float x, float y) { click(pixelOf({x, y})); }
    // Right click, the category by moving sideways, the row by the wheel,
    // then the pick: the piece is on the cursor.
    void pick(sf::Vector2i at, int category, int rows) {
        click(at.x, at.y, 3);
        ASSERT_EQ(game.mode(), 5u);
        // The palette opens at the piece picked last: the moves are counted
        // from there.
        const int column = game.selector->selectedCategory, row = game.selector->selectedEntry;
        moveTo(at.x + 70 * (category - column) + 10, at.y);
        const int steps = rows - (category == column ? row : 0);
        for (int i = 0; i < std::abs(steps); ++i) xdo(std::string("click ") + (steps > 0 ? "5" : "4"));
        click(at.x + 70 * category + 10, at.y);
    }
    void place(sf::Vector2i at, int category, int rows) {
        pick(at, category, rows);
        ASSERT_EQ(game.mode(), 0u) << "carrying the pick";
        click(at.x, at.y);
    }
};

} // namespace wirl::displaytest
