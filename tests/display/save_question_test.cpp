// "Save changes?" as a player meets it, on virtual screens of two sizes (in
// English, and in German whose answers are longer): a NOT gate placed in a
// level of the player's own, another playlist chosen from the menu; the
// question shows its three answers inside its card, Cancel keeps the edit on
// the board, Save writes it and opens the playlist chosen. Pictures go to
// save_question_<size>.png in this build folder.
#include "TempHome.h"
#include "VirtualScreen.h"
#include "XInput.h"
#include "app/GameInstance.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/UserFolders.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "ui/ButtonWidget.h"
#include "ui/MenuSliderWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"
#include "ui/PopupWidgetYesNo.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

struct Screen {
    unsigned width, height;
    std::uint32_t language;
};

class SaveQuestion : public ::testing::TestWithParam<Screen> {};

// A player at the virtual screen: clicks go through the X server, at the
// pixels where the interface draws a widget.
struct Hands {
    GameSession& s;
    std::string window;
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n && s.window->isOpen(); ++i) {
            runFrame(s, dt);
            sf::sleep(sf::milliseconds(2));
        }
    }
    bool xdo(const std::string& args) {
        const bool ok = sendInput(s, window, args, [this] { frames(1); });
        frames(3);
        return ok;
    }
    bool clickPixel(sf::Vector2i p, int button = 1) {
        return xdo("mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
                   " click " + std::to_string(button));
    }
    bool click(const Widget& w) {
        const sf::IntRect r = w.rect();
        return clickPixel(s.game->toPixel({r.left + r.width / 2, r.top + r.height / 2}));
    }
    bool playing() {
        for (int i = 0; i < 100 && s.game->mode() != 1u; ++i) frames(1, 0.25f);
        return s.game->mode() == 1u;
    }
    Widget* menuButton() const {
        for (const auto& w : s.game->widgets)
            if (w->action == menuaction::kToggleMenu) return w.get();
        return nullptr;
    }
    // The playlists page, then the row of a playlist.
    bool choosePlaylist(const std::string& name) {
        if (!s.game->mainMenu() && !click(*menuButton())) return false;
        MenuWidget* menu = s.game->mainMenu();
        if (!menu) return false;
        const auto& pages = MenuSliderWidget::tilePages;
        const auto tile = std::find(pages.begin(), pages.end(), menupage::kPlaylists) - pages.begin();
        if (!click(*menu->tileColumn->tiles[static_cast<std::size_t>(tile)])) return false;
        for (const auto& w : s.game->widgets)
            if (auto* row = dynamic_cast<PlaylistSelectionWidget*>(w.get());
                row && row->playlist.name == name)
                return click(*row);
        return false;
    }
    PopupWidgetYesNo* question() const {
        for (const auto& w : s.game->widgets)
            if (auto* q = dynamic_cast<PopupWidgetYesNo*>(w.get()); q && q->popupType == 2) return q;
        return nullptr;
    }
};

bool inside(const sf::IntRect& inner, const sf::IntRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

TEST_P(SaveQuestion, AskedBeforeAnotherPlaylistOpensAndAnsweredByClicks) {
    const Screen screen = GetParam();
    if (!VirtualScreen::firstInProcess()) GTEST_SKIP() << "one screen size a process (ctest runs each alone)";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    VirtualScreen display(screen.width, screen.height);
    ASSERT_TRUE(display.up()) << "Xvfb could not be started";
    TempHome home;
    // A playlist of the player's own with one level, and the language.
    const fs::path mine = userdata::documentsFolder() / "playlists" / "Mine";
    fs::create_directories(mine);
    ASSERT_TRUE(writeFileAtomic(mine / "Mine.playlist", "Wired\n"));
    const fs::path level = mine / "Wired.clvl";
    ASSERT_TRUE(writeFileAtomic(level, "8 77\n101\n102 6\n105 -300\n106 0\n"));
    Settings settings;
    settings.language = screen.language;
    ASSERT_TRUE(writeFileAtomic(userdata::settingsFolder() / "gi.gd", formatSettings(settings)));

    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    GameInstance& game = *s->game;
    Hands p{*s, std::to_string(static_cast<unsigned long>(s->window->getSystemHandle()))};
    p.xdo("windowfocus --sync " + p.window);
    ASSERT_TRUE(p.playing());

    ASSERT_TRUE(p.choosePlaylist("Mine"));
    if (game.mainMenu()) p.click(*p.menuButton());
    ASSERT_TRUE(p.playing());
    ASSERT_EQ(game.level->levelId, 77);

    // Build mode, and a NOT gate from the palette (category 0, five rows down).
    ASSERT_TRUE(p.xdo("key --window " + p.window + " b"));
    ASSERT_TRUE(game.buildMode());
    const sf::Vector2i at(static_cast<int>(screen.width) / 2, static_cast<int>(screen.height) / 3);
    p.clickPixel(at, 3);
    ASSERT_EQ(game.mode(), 5u) << "the palette is open";
    p.xdo("mousemove --window " + p.window + " " + std::to_string(at.x + 10) + " " + std::to_string(at.y));
    p.xdo("click --repeat 5 --delay 20 5");
    p.clickPixel({at.x + 10, at.y});
    ASSERT_NE(game.heldSegment, nullptr);
    ASSERT_EQ(game.heldSegment->typeCode, 8u);
    p.clickPixel(at);
    ASSERT_TRUE(game.level->unsavedChanges);
    Level* edited = game.level.get();

    // Another playlist: the question, with its three answers in the card.
    ASSERT_TRUE(p.choosePlaylist(game.officialPlaylistName));
    PopupWidgetYesNo* q = p.question();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->yesButton && q->noButton && q->cancelButton);
    const sf::IntRect card = q->rect();
    const sf::Vector2u units = game.windowSize();
    EXPECT_TRUE(inside(card, {0, 0, static_cast<int>(units.x), static_cast<int>(units.y)}));
    for (Widget* b : {q->noButton, q->cancelButton, q->yesButton}) EXPECT_TRUE(inside(b->rect(), card));
    EXPECT_LT(q->noButton->rect().left + q->noButton->rect().width, q->cancelButton->rect().left);
    EXPECT_LT(q->cancelButton->rect().left + q->cancelButton->rect().width, q->yesButton->rect().left);
    EXPECT_EQ(q->yesButton->label, game.text(textid::kSaveAnswer));
    game.captureRequested = true;
    p.frames(1);
    const std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    ASSERT_TRUE(
        game.capturedFrame.saveToFile(std::string(WIRL_SHOT_DIR) + "/save_question_" + name + ".png"));

    // Cancel: the level and its edit stay.
    p.click(*q->cancelButton);
    EXPECT_EQ(p.question(), nullptr);
    EXPECT_EQ(game.level.get(), edited);
    EXPECT_TRUE(game.level->unsavedChanges);
    EXPECT_EQ(game.currentPlaylistName, "Mine");

    // Again, and Save: the file holds the gate, the playlist chosen opens.
    ASSERT_TRUE(p.choosePlaylist(game.officialPlaylistName));
    q = p.question();
    ASSERT_NE(q, nullptr);
    p.click(*q->yesButton);
    p.frames(3);
    EXPECT_EQ(game.currentPlaylistName, game.officialPlaylistName);
    EXPECT_NE(readFile(level).find("\n102 8\n"), std::string::npos) << "the NOT gate was saved";
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveQuestion,
                         ::testing::Values(Screen{1920, 1080, 0}, Screen{1366, 768, 1}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
