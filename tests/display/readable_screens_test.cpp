// Every screen a player reads, drawn by the real game over a busy board, and
// checked from the pixels: each text keeps a contrast of at least 4.5 : 1
// against what is drawn around its glyphs. The pictures are written into
// the build folder (screens/<width>x<height>_<name>.png); run the test under
// a virtual screen of another size to see the screens at that size.
#include "TempHome.h"
#include "app/GameInstance.h"
#include "app/StartUp.h"
#include "board/Level.h"
#include "ui/MenuWidget.h"
#include "ui/PopupWidget.h"
#include "ui/SegmentSelectorWidget.h"
#include "ui/Theme.h"
#include "ui/Widget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

// A place where a text is drawn, and the colour it is drawn in.
struct Probe {
    std::string name;
    sf::IntRect area;
    sf::Color text;
};

struct Reading {
    int glyphPixels = 0;
    sf::Color surround;
    double ratio = 21.0;
};

// Glyph pixels are those close to the text colour; the surroundings are the
// pixels clearly unlike it (the edges of the glyphs, blended, are left out).
// The ratio is taken between the text colour and the median of those.
Reading read(const sf::Image& image, sf::IntRect r, sf::Color text) {
    Reading out;
    const sf::Vector2u size = image.getSize();
    const int left = std::max(0, r.left), top = std::max(0, r.top);
    const int right = std::min(static_cast<int>(size.x), r.left + r.width);
    const int bottom = std::min(static_cast<int>(size.y), r.top + r.height);
    std::vector<std::pair<double, sf::Color>> around;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const int d = std::max({std::abs(c.r - text.r), std::abs(c.g - text.g), std::abs(c.b - text.b)});
            if (d < 40)
                ++out.glyphPixels;
            else if (d > 90)
                around.emplace_back(theme::luminance(c), c);
        }
    if (around.empty()) {
        out.ratio = 1.0;
        return out;
    }
    std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2),
                     around.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.surround = around[around.size() / 2].second;
    out.ratio = theme::contrast(text, out.surround);
    return out;
}

struct Screens {
    GameSession& session;
    GameInstance& game;
    std::string prefix;
    const sf::Font* font = nullptr;

    explicit Screens(GameSession& s) : session(s), game(*s.game) {
        const sf::Vector2u size = s.window->getSize();
        prefix = std::to_string(size.x) + "x" + std::to_string(size.y) + "_";
        font = game.mainFont();
        fs::create_directories(std::string(WIRL_SHOT_DIR) + "/screens");
    }
    void frames(int n) {
        for (int i = 0; i < n && session.window->isOpen(); ++i) runFrame(session, 1.f / 60.f);
    }
    void pointAt(int x, int y) {
        sf::Mouse::setPosition({x, y}, *session.window);
        frames(40); // hover fades settle
    }
    sf::Image picture(const std::string& name) {
        game.captureRequested = true;
        frames(1);
        const std::string path = std::string(WIRL_SHOT_DIR) + "/screens/" + prefix + name + ".png";
        EXPECT_TRUE(game.capturedFrame.saveToFile(path));
        return game.capturedFrame;
    }
    sf::IntRect textBounds(const std::string& s, unsigned size, sf::Vector2f at) const {
        if (!font || s.empty()) return {};
        sf::Text t(sf::String::fromUtf8(s.begin(), s.end()), *font, size);
        t.setPosition(at);
        const sf::FloatRect b = t.getGlobalBounds();
        return {static_cast<int>(b.left) - 3, static_cast<int>(b.top) - 3, static_cast<int>(b.width) + 6,
                static_cast<int>(b.height) + 6};
    }
    // Every text the widgets draw, where they draw it.
    std::vector<Probe> widgetTexts() const {
        std::vector<Probe> out;
        for (const auto& owned : game.widgets) {
            const Widget& w = *owned;
            if (w.hidden || w.group == "staticwidgets") continue;
            const sf::IntRect r = w.rect();
            const std::string name = w.group + " \"" + w.label + "\"";
            if (auto* menu = dynamic_cast<const MenuWidget*>(&w)) {
                if (!menu->titleText.empty()) {
                    const sf::FloatRect b = menu->title.getGlobalBounds();
                    out.push_back({"title \"" + menu->titleText + "\"",
                                   {static_cast<int>(b.left) - 4, static_cast<int>(b.top) - 4,
                                    static_cast<int>(b.width) + 8, static_cast<int>(b.height) + 8},
                                   theme::text});
                }
                continue;
            }
            if (w.kind == Widget::Popup) {
                out.push_back({"pop-up \"" + w.label + "\"", r, theme::text});
                continue;
            }
            if (w.label.empty() && w.kind != Widget::TextField && w.kind != Widget::Button) continue;
            if (w.kind == Widget::TextField || w.kind == Widget::SliderBar) {
                out.push_back({name, r, theme::text});
            } else if (w.kind == Widget::Checkbox) {
                const sf::IntRect t = textBounds(w.label, w.characterSize, {0.f, 0.f});
                out.push_back(
                    {name, {r.left, r.top - 4, r.width + 12 + t.width + 8, r.height + 8}, theme::text});
            } else if (w.kind == Widget::Label && r.height == 0) {
                const sf::IntRect t = textBounds(w.label, w.characterSize, sf::Vector2f(r.left, r.top));
                out.push_back({name, t, theme::text});
            } else if (w.kind == Widget::Button || w.kind == Widget::Label) {
                if (r.width > 0 && r.height > 0 && (!w.label.empty() || w.kind == Widget::Button))
                    out.push_back({name, r, theme::text});
            }
        }
        return out;
    }
    // Checks each probe that shows glyphs; a probe the screen leaves empty
    // (a button without a caption) has nothing to read.
    void check(const sf::Image& image, const std::vector<Probe>& probes, const std::string& screen) {
        int read_ = 0;
        for (const Probe& p : probes) {
            const Reading r = read(image, p.area, p.text);
            if (r.glyphPixels < 6) continue;
            ++read_;
            EXPECT_GE(r.ratio, 4.5) << screen << ": " << p.name << " at " << p.area.left << "," << p.area.top
                                    << " " << p.area.width << "x" << p.area.height << " on ("
                                    << int(r.surround.r) << "," << int(r.surround.g) << ","
                                    << int(r.surround.b) << ")";
        }
        EXPECT_GT(read_, 0) << screen << ": no text found";
    }
    void shoot(const std::string& name, std::vector<Probe> extra = {}) {
        const sf::Image image = picture(name);
        std::vector<Probe> probes = widgetTexts();
        probes.insert(probes.end(), extra.begin(), extra.end());
        check(image, probes, name);
    }
};

TEST(ReadableScreens, EveryScreenKeepsItsTextsReadableOverABusyBoard) {
    TempHome home;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    Screens p(*s);
    GameInstance& game = p.game;
    const sf::Vector2u size = s->window->getSize();
    const int W = static_cast<int>(size.x), H = static_cast<int>(size.y);
    for (int i = 0; i < 400 && game.mode() != 1u; ++i) p.frames(1);

    // The busiest official level, then every page of the menu.
    ASSERT_FALSE(game.catalogue.empty());
    game.loadLevel(static_cast<std::uint32_t>(game.catalogue.size() - 1), true, true, true);
    for (int i = 0; i < 400 && game.mode() != 1u; ++i) p.frames(1);
    ASSERT_EQ(game.mode(), 1u);
    ASSERT_GT(game.level->segments.size(), 20u);
    p.pointAt(W / 2, H / 2);
    for (const auto& [page, name] :
         {std::pair{menupage::kOptions, "options"}, std::pair{menupage::kShare, "share"},
          std::pair{menupage::kPlaylists, "playlists"}, std::pair{menupage::kLevels, "levels"},
          std::pair{menupage::kColours, "customize"}}) {
        game.openMenuPage(page);
        p.frames(2);
        ASSERT_NE(game.mainMenu(), nullptr);
        ASSERT_EQ(game.mainMenu()->shownPage, page);
        p.shoot(std::string("menu_") + name);
    }
    // The options page under the pointer: a hovered row and a tile.
    game.openMenuPage(menupage::kOptions);
    p.pointAt(60, H / 2);
    p.shoot("menu_options_hover_tile");
    game.toggleMainMenu();
    p.frames(2);
    ASSERT_EQ(game.mainMenu(), nullptr);

    // The sharing form the K key opens over the board.
    game.showWorkshopUploadScreen();
    p.frames(2);
    p.shoot("share_form");
    closeScreens(game, false);
    p.frames(1);

    // Every kind of pop-up, alone over the board.
    const std::pair<int, const char*> popups[] = {
        {0, "Create your own playlist to edit levels"},
        {1, "Quit Wirl?"},
        {2, "Save changes?"},
        {3, "Rename"},
        {0, "The level file \"Some very long level name.clvl\" could not be written: the disk is full. "
            "Your changes are kept in the game until you save again."}};
    int n = 0;
    for (const auto& [type, message] : popups) {
        game.openPopup(message, type);
        p.frames(2);
        p.shoot("popup_" + std::to_string(n++) + "_type" + std::to_string(type));
        closeScreens(game, false);
        p.frames(1);
    }

    // Build mode: the bar, the challenge editor, the palette at a corner.
    game.toggleBuildMode(true, true);
    p.frames(120); // the banner fades in
    const std::string banner = "Build Mode. Press 'B' to toggle";
    sf::IntRect bannerArea = p.textBounds(banner, 30, {0.f, 0.f});
    bannerArea.left = (W - bannerArea.width) / 2;
    bannerArea.top = 96;
    p.shoot("build_bar", {{"banner", bannerArea, sf::Color::Black}});
    game.showChallengeEditor();
    p.frames(2);
    p.shoot("challenge_editor");
    closeScreens(game, false);
    game.showBuildModeBar();
    for (const sf::Vector2i at :
         {sf::Vector2i(W - 20, H - 100), sf::Vector2i(20, 20), sf::Vector2i(W / 2, H / 2)}) {
        game.onRightRelease(static_cast<float>(at.x), static_cast<float>(at.y), 1);
        ASSERT_EQ(game.mode(), 5u);
        ASSERT_NE(game.selector, nullptr);
        game.selector->scrollEntries(-3); // the frame at the column's top
        p.frames(2);
        const SegmentSelectorWidget::Layout l = game.selector->layoutFor(size, at);
        const float half = l.cell / 2.f;
        const float top = l.origin.y + static_cast<float>(l.minRow) * l.cell - half;
        const float bottom = l.origin.y + static_cast<float>(l.maxRow) * l.cell + half;
        EXPECT_GE(top, 0.f);
        EXPECT_LE(bottom, static_cast<float>(H) - 90.f) << "above the information bar";
        const sf::FloatRect name = game.selector->nameBox;
        EXPECT_GE(name.left, 0.f);
        EXPECT_LE(name.left + name.width, static_cast<float>(W));
        const std::string picture = "palette_" + std::to_string(at.x) + "_" + std::to_string(at.y);
        p.shoot(picture, {{"palette name",
                           {static_cast<int>(name.left), static_cast<int>(name.top),
                            static_cast<int>(name.width), static_cast<int>(name.height)},
                           theme::text}});
        game.closePalette();
        p.frames(1);
    }
}

} // namespace
