// Building by hand as a designer does, through the X server: a cable
// dragged from node to node, a placed piece dragged and turned, undo and
// redo with the keys and the bar's buttons, a rectangle drawn round the
// pieces, and the selection copied into a second level. Pictures of the
// selection and of a cable being dragged go to this build folder
// (build_edit_*.png).
#include "Player.h"
#include "TempHome.h"
#include "app/GameInstance.h"
#include "app/StartUp.h"
#include "board/Cable.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "gates/TargetSegment.h"
#include "ui/MenuIds.h"
#include "ui/Widget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace wirl;
using namespace wirl::displaytest;
namespace fs = std::filesystem;

namespace {

IONode* nodeOf(Segment* s, std::uint32_t direction) {
    for (IONode* n : s->nodes)
        if (n->direction == direction && !n->linked) return n;
    return nullptr;
}

// Press, move there in a few steps, release: a drag as a hand makes it.
void drag(Player& p, sf::Vector2i from, sf::Vector2i to) {
    p.moveTo(from);
    p.xdo("mousedown 1");
    for (int step = 1; step <= 4; ++step)
        p.moveTo(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    p.xdo("mouseup 1");
}

TEST(BuildEditEndToEnd, DragsCablesMovesTurnsSelectsAndPastesIntoAnotherLevel) {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool missing";
    TempHome home;
    std::optional<GameSession> s = startGame();
    ASSERT_TRUE(s.has_value());
    Player p(*s);
    GameInstance& game = p.game;
    ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u; }));
    // Places on the screen as parts of its size: the test runs at any size.
    const sf::Vector2u size = s->window->getSize();
    auto at = [&](float x, float y) {
        return sf::Vector2i(static_cast<int>(x * static_cast<float>(size.x)),
                            static_cast<int>(y * static_cast<float>(size.y)));
    };
    const sf::Vector2i menuButton(40, static_cast<int>(size.y) - 40);
    const std::string sizeName = std::to_string(size.x) + "x" + std::to_string(size.y) + "_";

    // A playlist with a new level: it opens in build mode.
    p.click(menuButton);
    ASSERT_NE(game.mainMenu(), nullptr);
    p.showPage(menupage::kPlaylists);
    p.clickCentre(*p.withPurpose(Widget::PlaylistName));
    p.type("Mine");
    p.clickCentre(*p.withAction(menuaction::kCreatePlaylist));
    ASSERT_EQ(game.currentPlaylistName, "Mine");
    auto newLevel = [&](const std::string& name) {
        if (!game.mainMenu()) p.click(menuButton);
        ASSERT_NE(game.mainMenu(), nullptr);
        p.showPage(menupage::kLevels);
        p.clickCentre(*p.withPurpose(Widget::LevelName));
        p.type(name);
        p.clickCentre(*p.withPurpose(Widget::CreateLevel));
        ASSERT_TRUE(game.buildMode());
        p.click(menuButton);
        ASSERT_EQ(game.mainMenu(), nullptr);
        ASSERT_TRUE(p.waitFor([&] { return game.mode() == 1u; }));
    };
    newLevel("First");
    ASSERT_FALSE(HasFatalFailure());

    // A target and a battery, and a cable dragged from one's node to the
    // other's, down and across: it is laid with a bend.
    p.place(at(0.68f, 0.65f), 0, -1);
    ASSERT_FALSE(HasFatalFailure());
    p.place(at(0.31f, 0.32f), 1, 3);
    ASSERT_FALSE(HasFatalFailure());
    Segment* battery = p.onlyOfType(6);
    auto target = [&] { return p.all<TargetSegment>().at(0); };
    ASSERT_TRUE(battery);
    IONode* out = nodeOf(battery, kOutput);
    IONode* in = nodeOf(target(), kInput);
    ASSERT_TRUE(out && in);
    const sf::Vector2i from = p.pixelOf(out->worldPosition());
    const sf::Vector2i to = p.pixelOf(in->worldPosition());
    p.moveTo(from);
    p.xdo("mousedown 1");
    p.moveTo((from.x + to.x) / 2, (from.y + to.y) / 2);
    p.moveTo(to.x - 30, to.y - 40);
    p.picture(sizeName + "build_edit_cable_drag.png");
    p.moveTo(to);
    p.xdo("mouseup 1");
    ASSERT_TRUE(p.waitFor([&] { return out->linked && in->linked; }, 120));
    EXPECT_EQ(p.all<Cable>().size(), 3u) << "across, a bend, down";
    ASSERT_TRUE(p.waitFor([&] { return target()->powered; }, 120));
    p.picture(sizeName + "build_edit_cable_laid.png");

    // The target dragged up and to the right: its cable follows.
    const sf::Vector2f was = target()->position;
    drag(p, p.pixelOf(target()->position), p.pixelOf(target()->position) + sf::Vector2i(200, -150));
    EXPECT_NE(target()->position, was);
    ASSERT_TRUE(p.waitFor([&] { return target()->powered; }, 120)) << "the cable followed";
    // R turns the piece under the pointer.
    p.moveTo(p.pixelOf(target()->position));
    p.key("r");
    EXPECT_EQ(target()->rotation, 1);

    // Back and forth with the keys and the bar's buttons.
    ASSERT_TRUE(game.buildMode());
    ASSERT_NE(p.withAction(menuaction::kRedo), nullptr);
    ASSERT_NE(p.withAction(menuaction::kUndo), nullptr);
    p.key("ctrl+z");
    EXPECT_EQ(target()->rotation, 0);
    p.clickCentre(*p.withAction(menuaction::kRedo));
    EXPECT_EQ(target()->rotation, 1);
    p.clickCentre(*p.withAction(menuaction::kUndo));
    EXPECT_EQ(target()->rotation, 0);
    p.key("ctrl+y");
    EXPECT_EQ(target()->rotation, 1);

    // A rectangle round everything with Shift held.
    std::size_t pieces = 0;
    for (Segment* seg : game.level->segments)
        if (seg->saveable && seg->typeCode != 0) ++pieces;
    p.moveTo(at(0.08f, 0.07f));
    p.xdo("keydown shift");
    p.xdo("mousedown 1");
    p.moveTo(at(0.5f, 0.5f));
    p.moveTo(at(0.93f, 0.83f));
    p.picture(sizeName + "build_edit_rectangle.png");
    p.xdo("mouseup 1");
    p.xdo("keyup shift");
    EXPECT_EQ(game.selection.size(), pieces);
    p.picture(sizeName + "build_edit_selection.png");
    p.key("ctrl+c");
    p.key("z");
    ASSERT_FALSE(game.level->unsavedChanges);

    // Into a second level of the playlist: the pasted pieces follow the
    // pointer until the click.
    newLevel("Second");
    ASSERT_FALSE(HasFatalFailure());
    const std::uint32_t counter = game.level->nextNodeId;
    std::set<std::uint32_t> before;
    for (Segment* seg : game.level->segments)
        for (IONode* n : seg->nodes) before.insert(n->id);
    p.moveTo(at(0.45f, 0.45f));
    p.key("ctrl+v");
    ASSERT_TRUE(game.placingPaste());
    p.moveTo(at(0.5f, 0.5f));
    p.picture(sizeName + "build_edit_pasting.png");
    p.click(at(0.5f, 0.5f));
    EXPECT_FALSE(game.placingPaste());
    ASSERT_EQ(p.all<TargetSegment>().size(), 1u);
    ASSERT_TRUE(p.waitFor([&] { return p.all<TargetSegment>().at(0)->powered; }, 120))
        << "the links within the copy hold";
    std::set<std::uint32_t> ids;
    std::size_t nodes = 0;
    for (Segment* seg : game.level->segments)
        for (IONode* n : seg->nodes) {
            ids.insert(n->id);
            ++nodes;
            if (!before.count(n->id)) {
                EXPECT_GE(n->id, counter) << "new ids from the level's counter";
            }
        }
    EXPECT_EQ(ids.size(), nodes) << "no node id twice";
    p.picture(sizeName + "build_edit_pasted.png");
    p.key("ctrl+z");
    EXPECT_TRUE(p.all<TargetSegment>().empty()) << "the paste was one step";
}

} // namespace
