// Build mode through the game instance's input handlers, headless: window
// pixels are world units.
#include "AppFixture.h"
#include "app/EditHistory.h"
#include "app/GameInstance.h"
#include "app/Recovery.h"
#include "base/TextIds.h"
#include "board/Cable.h"
#include "board/HeadlessHost.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "gates/LevelText.h"
#include "gates/MazeSegment.h"
#include "gates/NetButton.h"
#include "gates/OnOffSegment.h"
#include "gates/OutputSwitch.h"
#include "gates/TargetSegment.h"
#include "ui/MenuIds.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/SegmentSelectorWidget.h"
#include "ui/Widget.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;
using K = sf::Keyboard;

namespace {

// A battery at the origin (output node at x 90) and a target at x 500
// (input node at x 410), not joined.
std::string batteryAndTarget(int id) {
    return "8 " + std::to_string(id) +
           "\n101\n102 6\n103 200\n104 200\n105 0\n106 0\n"
           "101\n102 12\n103 200\n104 200\n105 500\n106 0\n";
}

template <typename T> std::vector<T*> all(Level& level) {
    std::vector<T*> out;
    for (Segment* s : level.segments)
        if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
    return out;
}

bool onBoard(Level& level, const Segment* s) {
    return std::find(level.segments.begin(), level.segments.end(), s) != level.segments.end();
}

// A game in build mode on the one level of the custom playlist "Mine".
struct BuildGame {
    Assets assets{{{"one", levelWithId(1)}}};
    fs::path playlist = assets.customPlaylist("Mine");
    std::unique_ptr<GameInstance> game;
    BuildGame() {
        writeFile(playlist / "Mine.playlist", "board\nnext\n");
        writeFile(playlist / "board.clvl", batteryAndTarget(50));
        writeFile(playlist / "next.clvl", levelWithId(51));
        game = std::make_unique<GameInstance>(assets.root, false);
        game->openPlaylist("Mine");
        game->loadLevel(50, true, true, false);
        game->setMode(1); // past the intro
        game->toggleBuildMode(true, true);
    }
    Level& level() { return *game->level; }
    void key(int k) {
        game->onKey(k, false);
        game->onKey(k, true);
    }
    void release(float x, float y) { game->onPointer(x, y, 1); }
    // Opens the palette at (x, y), scrolls `notches` rows down and picks.
    Segment* pick(float x, float y, int category, int rows) {
        game->onRightRelease(x, y, 1);
        EXPECT_EQ(game->mode(), 5u);
        // From the column's default row, wherever the palette opened.
        game->selector->openAt(category, 0);
        game->selector->scrollEntries(rows);
        release(x, y);
        return game->heldSegment;
    }
};

// A widget that counts what reaches it.
struct Probe : Widget {
    int clicks = 0, wheels = 0;
    Probe(int depthValue, bool wheel) {
        x = 100.f, y = 100.f, width = 50, height = 50;
        anchor = TopLeft;
        depth = depthValue;
        wheelEnabled = wheel;
    }
    void onMouse(std::int32_t) override { ++clicks; }
    void onWheel(std::int32_t) override { ++wheels; }
};

} // namespace

TEST(BuildMode, PointerAndWheelGoToTheDeepestWidgetFirstRegisteredOnTies) {
    BuildGame g;
    auto add = [&](int depth, bool wheel) {
        g.game->widgets.push_back(std::make_unique<Probe>(depth, wheel));
        return static_cast<Probe*>(g.game->widgets.back().get());
    };
    Probe* shallow = add(0, true);
    Probe* deep = add(1, false);
    Probe* tie = add(1, false);
    g.game->onRightRelease(150.f, 150.f, 1); // palette opened under the widgets
    g.release(150.f, 150.f);                 // the bottom-right corner still hits
    EXPECT_EQ(deep->clicks, 1);
    EXPECT_EQ(shallow->clicks + tie->clicks, 0);
    EXPECT_EQ(g.game->mode(), 5u) << "the board saw nothing";
    g.game->onWheel(1); // only the shallow one takes the wheel
    EXPECT_EQ(shallow->wheels, 1);
    EXPECT_EQ(g.game->selector->selectedEntry, 0);
    g.release(151.f, 150.f); // just outside: the palette picks
    EXPECT_EQ(deep->clicks, 1);
    EXPECT_EQ(g.game->mode(), 0u);
}

TEST(BuildMode, MovementKeysActOnTheirEdgesAndTheLastReleaseStopsTheAxis) {
    BuildGame g;
    g.game->onKey(K::W, false);
    EXPECT_EQ(g.game->camera.moveY, -1);
    g.game->onKey(K::S, false);
    EXPECT_EQ(g.game->camera.moveY, 1);
    g.game->onKey(K::W, true); // S still held
    EXPECT_EQ(g.game->camera.moveY, 0);
    g.game->onKey(K::A, false);
    EXPECT_EQ(g.game->camera.moveX, -1);
    g.game->onKey(K::A, true);
    EXPECT_EQ(g.game->camera.moveX, 0);
    // Release-only keys ignore the press; unknown codes are ignored.
    g.game->onKey(K::Q, false);
    EXPECT_EQ(g.game->mode(), 1u);
    g.game->onKey(K::Q, true);
    EXPECT_EQ(g.game->mode(), 3u);
    g.game->onKey(K::Q, true);
    EXPECT_EQ(g.game->mode(), 1u);
    g.game->onKey(K::B, false);
    EXPECT_TRUE(g.game->buildMode());
    g.game->onKey(-1, true);
    g.game->onKey(90, true);
    EXPECT_EQ(g.game->mode(), 1u);
    // Q does not enter delete mode in play.
    g.key(K::B);
    EXPECT_FALSE(g.game->buildMode());
    g.key(K::Q);
    EXPECT_EQ(g.game->mode(), 1u);
}

TEST(BuildMode, BIsRefusedInTheOfficialPlaylist) {
    Assets assets({{"one", levelWithId(1)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    game.setMode(1);
    LogCapture log;
    game.onKey(K::B, true);
    EXPECT_FALSE(game.buildMode());
    EXPECT_TRUE(log.has(game.text(textid::kEditOfficial)));
}

TEST(BuildMode, PaletteIndexesCreateTheirKinds) {
    HeadlessHost host;
    Level level;
    level.attach(&host);
    // index -> type code; switch types of the three output switch entries.
    const std::vector<std::uint32_t> codes = {1,  32, 2,  3,  5,  4,  6,  8,  9,  10, 11, 19, 12,
                                              13, 14, 37, 15, 16, 18, 17, 20, 21, 22, 23, 24, 25,
                                              26, 27, 28, 5,  31, 30, 33, 36, 34, 5,  35};
    for (std::int32_t i = 0; i < 37; ++i) {
        Segment* s = GameInstance::createPaletteKind(i, level);
        ASSERT_NE(s, nullptr) << "index " << i;
        EXPECT_EQ(s->typeCode, codes[static_cast<std::size_t>(i)]) << "index " << i;
        EXPECT_TRUE(onBoard(level, s));
    }
    EXPECT_EQ(GameInstance::createPaletteKind(37, level), nullptr);
    EXPECT_EQ(GameInstance::createPaletteKind(-1, level), nullptr);
    Segment* corner = GameInstance::createPaletteKind(1, level);
    EXPECT_EQ(corner->width, 100);
    EXPECT_EQ(corner->height, 100);
    EXPECT_EQ(dynamic_cast<OutputSwitch*>(GameInstance::createPaletteKind(4, level))->switchType, 0u);
    EXPECT_EQ(dynamic_cast<OutputSwitch*>(GameInstance::createPaletteKind(29, level))->switchType, 1u);
    EXPECT_EQ(dynamic_cast<OutputSwitch*>(GameInstance::createPaletteKind(35, level))->switchType, 2u);
}

// The columns are put together from the kinds' registrations: entry ids,
// icons and names in the rows they have always had.
TEST(BuildMode, PaletteColumnsComeFromTheKinds) {
    const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> columns = {
        {{11, 16},
         {10, 15},
         {12, 17},
         {0, 91},
         {1, 92},
         {26, 31},
         {2, 2},
         {3, 3},
         {7, 14},
         {8, 4},
         {9, 5},
         {22, 27},
         {21, 26},
         {5, 8}},
        {{36, 37}, {35, 40}, {20, 25}, {4, 6}, {29, 7}, {6, 9}, {27, 32}, {18, 24}},
        {{16, 21}, {17, 22}, {13, 18}, {14, 20}, {15, 19}, {34, 34}, {28, 33}},
        {{23, 28}, {19, 23}, {32, 55}},
        {},
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (const PaletteEntry& e : SegmentSelectorWidget::buildEntries(static_cast<std::int32_t>(c)))
            got.emplace_back(e.entryId, e.iconId);
        EXPECT_EQ(got, columns[c]) << "column " << c;
    }
    EXPECT_EQ(SegmentSelectorWidget::buildEntries(1)[0].name, "Toggle Plate. Keep pressed to fire.");
    EXPECT_EQ(SegmentSelectorWidget::buildEntries(3)[1].name, "Combination Lock");
}

TEST(BuildMode, PaletteScrollsAndSwitchesCategoriesWithinTheirBounds) {
    HeadlessHost host;
    Level level;
    level.attach(&host);
    auto* p = new SegmentSelectorWidget();
    p->setLevel(&level);
    level.addSegment(p, false);
    EXPECT_EQ(p->getSelectedEntryId(), 0); // the cable row
    EXPECT_EQ(level.paletteText, "Cable");
    p->scrollEntries(-5);
    EXPECT_EQ(p->selectedEntry, -3);
    EXPECT_EQ(p->getSelectedEntry().name, "Defuse Bomb");
    p->scrollEntries(100);
    EXPECT_EQ(p->getSelectedEntryId(), 5); // the last row of category 0
    p->selectCategory(9);                  // the empty category 4 is never chosen
    EXPECT_EQ(p->selectedCategory, 3);
    EXPECT_EQ(p->selectedEntry, 0);
    EXPECT_EQ(p->getSelectedEntryId(), 19);
    p->scrollEntries(1);
    p->selectCategory(3); // the same category keeps the row
    EXPECT_EQ(p->getSelectedEntryId(), 32);

    // Pointer: far left drags the origin; each 70 px to the right is a column.
    p->anchorPixel = p->dragOrigin = {500, 500};
    p->selectCategory(0);
    p->trackPointer(100.f, 500.f);
    EXPECT_EQ(p->selectedCategory, 0);
    EXPECT_EQ(p->dragOrigin.x, 100);
    p->trackPointer(171.f, 500.f);
    EXPECT_EQ(p->selectedCategory, 1);
    p->trackPointer(310.f, 500.f);
    EXPECT_EQ(p->selectedCategory, 3);
}

TEST(BuildMode, PaletteFitsEveryColumnAboveTheBarWhereverItOpens) {
    SegmentSelectorWidget palette;
    for (const sf::Vector2u window :
         {sf::Vector2u(1920, 1080), sf::Vector2u(1366, 768), sf::Vector2u(1024, 600)})
        for (const sf::Vector2i at :
             {sf::Vector2i(0, 0), sf::Vector2i(static_cast<int>(window.x), 0),
              sf::Vector2i(0, static_cast<int>(window.y)),
              sf::Vector2i(static_cast<int>(window.x), static_cast<int>(window.y)),
              sf::Vector2i(static_cast<int>(window.x) / 2, static_cast<int>(window.y) / 2)})
            for (std::int32_t category = 0; category < 4; ++category) {
                palette.selectedCategory = category;
                const auto l = palette.layoutFor(window, at);
                const float half = l.cell / 2.f;
                EXPECT_EQ(l.columns, 4);
                EXPECT_LE(l.cell, 70.f);
                EXPECT_GE(l.origin.y + static_cast<float>(l.minRow) * l.cell - half, 0.f);
                EXPECT_LE(l.origin.y + static_cast<float>(l.maxRow) * l.cell + half,
                          static_cast<float>(window.y) - 90.f);
                EXPECT_GE(l.origin.x - static_cast<float>(category) * l.cell - half, 0.f);
                EXPECT_LE(l.origin.x + static_cast<float>(3 - category) * l.cell + half,
                          static_cast<float>(window.x));
            }
    // Room enough: it opens right at the pointer, at full size.
    palette.selectedCategory = 0;
    const auto l = palette.layoutFor({2560, 1440}, {800, 500});
    EXPECT_EQ(l.origin, sf::Vector2f(800.f, 500.f));
    EXPECT_EQ(l.cell, 70.f);
    EXPECT_EQ(palette.layoutFor({1920, 1080}, {800, 500}).cell, 70.f) << "full size at 1080 lines too";
}

TEST(BuildMode, PlacesAGateFromThePaletteAndEscapeClosesItWithoutAPick) {
    BuildGame g;
    const std::size_t before = g.level().segments.size();
    // Escape in the palette: back to idle, nothing placed.
    g.game->onRightRelease(300.f, 300.f, 1);
    ASSERT_NE(g.game->selector, nullptr);
    g.game->onKey(K::Escape, true);
    EXPECT_EQ(g.game->selector, nullptr);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_EQ(g.level().segments.size(), before);

    // A and D switch the palette's category on the press only.
    g.game->onRightRelease(300.f, 300.f, 1);
    g.game->onKey(K::D, false);
    EXPECT_EQ(g.game->selector->selectedCategory, 1);
    g.game->onKey(K::D, true);
    g.game->onKey(K::A, false);
    g.game->onKey(K::A, false);
    EXPECT_EQ(g.game->selector->selectedCategory, 0);
    EXPECT_EQ(g.game->camera.moveX, 0);
    // Leaving build mode closes the palette.
    g.key(K::B);
    EXPECT_EQ(g.game->selector, nullptr);
    EXPECT_EQ(g.game->mode(), 1u);
    g.key(K::B);

    // Category 0, three rows below the cable: "And".
    Segment* gate = g.pick(300.f, 300.f, 0, 3);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->typeCode, 2u);
    EXPECT_EQ(g.game->mode(), 0u);
    EXPECT_EQ(g.game->selector, nullptr);
    g.game->tick(0.01f); // the carried gate follows the pointer, on the grid
    g.game->onPointer(305.f, 307.f, 1);
    EXPECT_FALSE(g.game->holding);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_EQ(gate->position, sf::Vector2f(300.f, 300.f));
    EXPECT_TRUE(onBoard(g.level(), gate));
    EXPECT_EQ(g.level().segments.size(), before + 1);
    EXPECT_TRUE(g.level().unsavedChanges);
    EXPECT_TRUE(all<SegmentSelectorWidget>(g.level()).empty());

    // X makes another of the same kind at once.
    g.game->onKey(K::X, true);
    ASSERT_TRUE(g.game->holding);
    EXPECT_EQ(g.game->heldSegment->typeCode, 2u);
}

TEST(BuildMode, StraightCableIsStretchedAndLinkedToTheNodesItTouches) {
    BuildGame g;
    auto* target = all<TargetSegment>(g.level()).at(0);
    ASSERT_FALSE(target->powered);
    g.game->selectedIndex = 0;
    g.game->onKey(K::X, true);
    auto* cable = dynamic_cast<Cable*>(g.game->heldSegment);
    ASSERT_NE(cable, nullptr);
    // The release anchors the start at the battery's output...
    g.release(90.f, 0.f);
    EXPECT_EQ(g.game->mode(), 2u);
    // ...the end follows the pointer...
    g.game->movePointer(410, 0);
    g.game->tick(0.01f);
    EXPECT_EQ(g.game->mode(), 2u);
    EXPECT_EQ(cable->width, 320);
    EXPECT_EQ(cable->position.x, 250.f);
    // ...and the next press places it, joined at both ends.
    g.game->onPointer(410.f, 0.f, 0);
    EXPECT_EQ(g.game->mode(), 1u);
    ASSERT_TRUE(cable->endA->linked);
    ASSERT_TRUE(cable->endB->linked);
    EXPECT_EQ(cable->endA->peer->owner->typeCode, 6u);
    EXPECT_EQ(cable->endA->peer->peer, cable->endA);
    EXPECT_EQ(cable->endB->peer->owner, target);
    EXPECT_TRUE(target->powered);
    EXPECT_NE(target->nodes[0]->current, 0u);

    // Deleting the cable takes the current away again.
    g.key(K::Q);
    g.release(250.f, 0.f);
    EXPECT_FALSE(onBoard(g.level(), cable));
    EXPECT_FALSE(target->powered);
    EXPECT_FALSE(target->nodes[0]->linked);
}

TEST(BuildMode, DeleteModeRemovesAGateWithTheButtonsItAdded) {
    BuildGame g;
    g.game->selectedIndex = 23; // maze
    g.game->onKey(K::X, true);
    Segment* maze = g.game->heldSegment;
    ASSERT_NE(maze, nullptr);
    g.game->movePointer(1000, 1000);
    g.game->tick(0.01f);
    g.release(1000.f, 1000.f);
    g.game->tick(0.01f);
    auto buttonsOf = [&](Segment* owner) {
        int n = 0;
        for (NetButton* b : all<NetButton>(g.level())) n += b->ownerSegment == owner;
        return n;
    };
    ASSERT_GT(buttonsOf(maze), 0);
    const std::size_t before = g.level().segments.size();
    g.key(K::Q);
    ASSERT_EQ(g.game->mode(), 3u);
    g.game->onPointer(1000.f, 1000.f, 0); // a press does nothing
    EXPECT_TRUE(onBoard(g.level(), maze));
    g.game->onPointer(1000.f, 1000.f, 1);
    EXPECT_FALSE(onBoard(g.level(), maze));
    EXPECT_TRUE(all<NetButton>(g.level()).empty());
    EXPECT_EQ(g.level().segments.size(), before - 5);
    g.game->tick(0.01f); // nothing left pointing at the deleted maze
}

TEST(BuildMode, PRemovesUnlinkedGatesWithTheButtonsTheyAdded) {
    // The buttons of a maze and a lock go with their gate, before the walk
    // over the board reaches them (the sanitizer build reads no freed one).
    BuildGame g;
    for (int index : {23, 19}) {
        g.game->selectedIndex = index;
        g.game->onKey(K::X, true);
        ASSERT_NE(g.game->heldSegment, nullptr);
        g.game->movePointer(1000.f + static_cast<float>(index) * 50.f, 1000);
        g.game->tick(0.01f);
        g.release(1000.f + static_cast<float>(index) * 50.f, 1000.f);
        g.game->tick(0.01f);
    }
    ASSERT_FALSE(all<NetButton>(g.level()).empty());
    g.key(K::P);
    EXPECT_TRUE(all<MazeSegment>(g.level()).empty());
    EXPECT_TRUE(all<NetButton>(g.level()).empty());
    EXPECT_TRUE(all<TargetSegment>(g.level()).empty()) << "the target is not joined to the battery either";
    g.game->tick(0.01f);
}

TEST(BuildMode, RRotatesTheCarriedSegmentOnRelease) {
    BuildGame g;
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    Segment* gate = g.game->heldSegment;
    ASSERT_NE(gate, nullptr);
    g.game->onKey(K::R, false);
    EXPECT_EQ(gate->rotation, 0);
    for (int turns = 1; turns <= 4; ++turns) {
        g.game->onKey(K::R, true);
        EXPECT_EQ(gate->rotation, turns % 4);
    }
}

TEST(BuildMode, WheelZoomStopsAtItsLimits) {
    BuildGame g;
    const float width = g.game->camera.view.getSize().x;
    g.game->onWheel(2);
    EXPECT_EQ(g.game->zoomLevel(), 2);
    EXPECT_FLOAT_EQ(g.game->camera.view.getSize().x, width + 600.f);
    g.game->zoom(20);
    g.game->onWheel(3);
    EXPECT_EQ(g.game->zoomLevel(), 23);
    g.game->zoom(-28);
    EXPECT_EQ(g.game->zoomLevel(), -5);
    g.game->onWheel(-3);
    EXPECT_EQ(g.game->zoomLevel(), -6);
    EXPECT_FLOAT_EQ(g.game->camera.view.getSize().x, width - 6 * 300.f);
    // In the palette the wheel scrolls entries instead.
    g.game->onRightRelease(10.f, 10.f, 1);
    g.game->onWheel(-2);
    EXPECT_EQ(g.game->zoomLevel(), -6);
    EXPECT_EQ(g.game->selector->selectedEntry, 2);
}

TEST(BuildMode, TextIsTypedIntoTheCarriedLevelText) {
    BuildGame g;
    // Category 3, one row down: "Text".
    auto* text = dynamic_cast<LevelText*>(g.pick(200.f, 200.f, 3, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(g.game->mode(), 7u);
    EXPECT_TRUE(text->showPlaceholder) << "an empty text shows where it is";
    EXPECT_GT(text->width, 0);
    for (char c : std::string("Hello")) g.game->onText(c);
    g.game->onKey(K::BackSpace, false);
    EXPECT_EQ(text->text, "Hell");
    g.game->onKey(K::Q, true); // keys do nothing while typing
    EXPECT_EQ(g.game->mode(), 7u);
    const int size = text->fontSize;
    g.game->onWheel(1);
    EXPECT_EQ(text->fontSize, size + 1);
    // The click sets it down; typing goes on into it.
    g.release(200.f, 200.f);
    EXPECT_EQ(g.game->mode(), 7u);
    EXPECT_FALSE(g.game->holding);
    EXPECT_TRUE(onBoard(g.level(), text));
    EXPECT_FALSE(text->revealNearMouse) << "the placing click is not a click on the text";
    g.key(K::Return);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_FALSE(text->editing);
    EXPECT_EQ(text->text, "Hell");

    // A text left empty leaves the board when the typing ends (and is freed).
    ASSERT_NE(g.pick(600.f, 600.f, 3, 1), nullptr);
    g.release(600.f, 600.f);
    g.release(900.f, 900.f);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_EQ(all<LevelText>(g.level()).size(), 1u);
}

TEST(BuildMode, KeysTypeIntoTheEditedTextAndNeverReachTheKeyTable) {
    BuildGame g;
    auto* text = dynamic_cast<LevelText*>(g.pick(200.f, 200.f, 3, 1));
    ASSERT_NE(text, nullptr);
    g.release(200.f, 200.f); // placed, still typed into
    const std::size_t levels = g.game->catalogue.size();
    // Each key as the window delivers it: the press, the character, the release.
    for (char c : std::string("bike pzqrx")) {
        const int k = c == ' ' ? K::Space : K::A + (c - 'a');
        g.game->onKey(k, false);
        g.game->onText(c);
        g.game->onKey(k, true);
    }
    EXPECT_EQ(text->text, "bike pzqrx");
    EXPECT_EQ(g.game->catalogue.size(), levels) << "I made no level";
    EXPECT_TRUE(g.game->buildMode()) << "B left build mode alone";
    EXPECT_TRUE(onBoard(g.level(), text)) << "P and Q deleted nothing";
    EXPECT_EQ(g.game->mode(), 7u);
    g.key(K::Escape);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_FALSE(g.game->isPopupOpen()) << "Escape ended the typing; no question";

    // A click on the placed text in build mode edits it again; keys go there.
    const sf::FloatRect body = text->getBodyBounds();
    g.release(body.left + body.width / 2.f, body.top + body.height / 2.f);
    EXPECT_EQ(g.game->mode(), 7u);
    EXPECT_TRUE(text->editing);
    g.game->onKey(K::I, false);
    g.game->onText('!');
    g.game->onKey(K::I, true);
    EXPECT_EQ(text->text, "bike pzqrx!");
    EXPECT_EQ(g.game->catalogue.size(), levels);
    // Leaving build mode ends the typing.
    g.game->toggleBuildMode(true, false);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_FALSE(text->editing);
}

TEST(BuildMode, StartingACableOnASwitchLeavesTheSwitchAlone) {
    BuildGame g;
    g.game->selectedIndex = 20; // the on/off switch
    g.game->onKey(K::X, true);
    g.game->movePointer(0, 400);
    g.game->tick(0.01f);
    g.release(0.f, 400.f);
    const auto switches = all<OnOffSegment>(g.level());
    ASSERT_EQ(switches.size(), 1u);
    OnOffSegment* sw = switches.front();
    const bool before = sw->active;
    // A cable started on the switch's output node: press, then release.
    g.game->selectedIndex = 0;
    g.game->onKey(K::X, true);
    g.game->onPointer(90.f, 400.f, 0);
    g.release(90.f, 400.f);
    EXPECT_EQ(g.game->mode(), 2u);
    EXPECT_EQ(sw->active, before);
    g.game->movePointer(400, 400);
    g.game->tick(0.01f);
    g.game->onPointer(400.f, 400.f, 0);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_EQ(sw->active, before) << "the cable's start did not flip the switch";
    EXPECT_EQ(g.level().clicks, 0);
    EXPECT_TRUE(sw->nodes[1]->linked) << "the cable is joined to it";
}

TEST(BuildMode, SavedBoardReloadsIdentically) {
    BuildGame g;
    g.game->selectedIndex = 0;
    g.game->onKey(K::X, true);
    g.release(90.f, 0.f);
    g.game->movePointer(410, 0);
    g.game->tick(0.01f);
    g.game->onPointer(410.f, 0.f, 0);
    g.game->selectedIndex = 20; // an on/off switch, turned
    g.game->onKey(K::X, true);
    g.game->onKey(K::R, true);
    g.game->movePointer(800, 400);
    g.game->tick(0.01f);
    g.release(800.f, 400.f);
    EXPECT_EQ(g.level().clicks, 0) << "placing the switch does not flip it";
    ASSERT_TRUE(g.level().unsavedChanges);
    // The records (the header's counters are handed out afresh at load).
    auto records = [](const std::string& text) { return text.substr(text.find("\n101\n")); };
    const std::string edited = records(g.level().serializeLevel());
    g.key(K::Z);
    EXPECT_FALSE(g.level().unsavedChanges);

    HeadlessHost host;
    Level reloaded;
    reloaded.attach(&host);
    ASSERT_FALSE(reloaded.loadFile(g.playlist / "board.clvl", "board"));
    reloaded.start();
    EXPECT_EQ(records(reloaded.serializeLevel()), edited);
    const auto targets = all<TargetSegment>(reloaded);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets[0]->powered);
}

TEST(BuildMode, LeavingWithUnsavedChangesAsksToSaveFirst) {
    BuildGame g;
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    g.release(300.f, 300.f);
    Level* edited = g.game->level.get();
    LogCapture log;
    g.game->onKey(K::Numpad6, true);
    EXPECT_EQ(g.game->level.get(), edited);
    g.game->onKey(K::Escape, true);
    EXPECT_EQ(g.game->level.get(), edited);
    EXPECT_TRUE(log.has("Popup (2): " + g.game->text(textid::kSaveChanges)));
    // Once saved, the way on is free.
    g.key(K::Z);
    g.game->onKey(K::Numpad6, true);
    EXPECT_NE(g.game->level.get(), edited);
}

TEST(EditHistory, KeepsHundredsOfStepsOfALargeTextInLittleMemory) {
    // A large board's text, edited one line at a time.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "105 " + std::to_string(i) + "\n";
    EditHistory history;
    history.reset(text);
    std::vector<std::string> states{text};
    for (int step = 0; step < 300; ++step) {
        const std::size_t at = text.find("\n105 " + std::to_string(step * 50) + "\n");
        text.insert(at + 1, "999 " + std::to_string(step) + "\n");
        EXPECT_TRUE(history.record(text));
        states.push_back(text);
    }
    EXPECT_FALSE(history.record(text)) << "no change, no step";
    EXPECT_EQ(history.undoSteps(), EditHistory::kSteps);
    EXPECT_LT(history.stepBytes(), 64u * 1024u) << "steps keep what they change, not whole texts";
    // Back through every kept step, and forward again.
    for (std::size_t back = 1; back <= EditHistory::kSteps; ++back)
        ASSERT_EQ(history.undo(), states[states.size() - 1 - back]) << back;
    EXPECT_FALSE(history.undo());
    for (std::size_t forward = EditHistory::kSteps; forward-- > 0;)
        ASSERT_EQ(history.redo(), states[states.size() - 1 - forward]);
    EXPECT_FALSE(history.redo());
    // Saved here: a step away is unsaved, back again saved; a new edit
    // after stepping back loses the steps forward.
    history.markSaved();
    history.undo();
    EXPECT_FALSE(history.atSaved());
    history.redo();
    EXPECT_TRUE(history.atSaved());
    history.undo();
    EXPECT_TRUE(history.record("another"));
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.atSaved());
    EXPECT_EQ(history.undo(), states[states.size() - 2]);
}

TEST(BuildMode, UndoAndRedoWalkEveryEditBackAndForth) {
    BuildGame g;
    auto records = [&] {
        const std::string text = g.level().serializeLevel();
        return text.substr(text.find("\n101\n"));
    };
    auto control = [&](int key, bool shift = false) {
        g.game->onKey(key, false, true, shift);
        g.game->onKey(key, true, true, shift);
        g.game->tick(0.01f);
    };
    auto target = [&] { return all<TargetSegment>(g.level()).at(0); };
    auto undoButton = [&]() -> Widget* {
        for (const auto& w : g.game->widgets)
            if (w->action == menuaction::kUndo) return w.get();
        return nullptr;
    };
    g.game->tick(0.01f);
    ASSERT_NE(undoButton(), nullptr);
    EXPECT_TRUE(undoButton()->disabled) << "nothing to undo yet";
    const std::string start = records();

    // A gate placed, a cable drawn from the battery to the target, the gate deleted.
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    Segment* gate = g.game->heldSegment;
    ASSERT_NE(gate, nullptr);
    g.game->movePointer(300, 300);
    g.game->tick(0.01f);
    g.release(300.f, 300.f);
    g.game->tick(0.01f);
    EXPECT_FALSE(undoButton()->disabled);
    const std::string placed = records();
    g.game->selectedIndex = 0;
    g.game->onKey(K::X, true);
    g.release(90.f, 0.f);
    g.game->movePointer(410, 0);
    g.game->tick(0.01f);
    g.game->onPointer(410.f, 0.f, 0);
    g.game->tick(0.01f);
    const std::string wired = records();
    ASSERT_TRUE(target()->powered);
    g.key(K::Q);
    g.release(gate->position.x, gate->position.y);
    g.key(K::Q);
    g.game->tick(0.01f);
    const std::string deleted = records();
    ASSERT_NE(deleted, wired);

    control(K::Z);
    EXPECT_EQ(records(), wired) << "the gate is back";
    control(K::Z);
    EXPECT_EQ(records(), placed) << "the cable is gone";
    EXPECT_FALSE(target()->powered);
    control(K::Z);
    EXPECT_EQ(records(), start);
    EXPECT_FALSE(g.level().unsavedChanges) << "back at the board on disk";
    EXPECT_FALSE(g.game->canUndo());
    EXPECT_TRUE(undoButton()->disabled);
    control(K::Y);
    EXPECT_EQ(records(), placed);
    control(K::Z, true); // Ctrl+Shift+Z
    EXPECT_EQ(records(), wired);
    EXPECT_TRUE(target()->powered) << "the restored board carries its current";
    EXPECT_TRUE(g.level().unsavedChanges);

    // Z alone still saves; an undo after it makes the level unsaved again,
    // and Control let go before Z saves nothing.
    g.key(K::Z);
    EXPECT_FALSE(g.level().unsavedChanges);
    const std::string onDisk = readFile(g.playlist / "board.clvl");
    g.game->onKey(K::Z, false, true, false);
    g.game->onKey(K::Z, true, false, false);
    EXPECT_EQ(records(), placed);
    EXPECT_TRUE(g.level().unsavedChanges);
    EXPECT_EQ(readFile(g.playlist / "board.clvl"), onDisk) << "the release of Ctrl+Z is no save";
    control(K::Y);
    EXPECT_FALSE(g.level().unsavedChanges) << "forward to the saved board";

    // A new edit after an undo drops the steps forward.
    control(K::Z);
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    g.release(600.f, 600.f);
    g.game->tick(0.01f);
    EXPECT_FALSE(g.game->canRedo());
}

TEST(BuildMode, EscapeAndBPutAwayThePieceInHandAndTheCableBeingDrawn) {
    BuildGame g;
    const std::string before = g.level().serializeLevel();
    const std::size_t segments = g.level().segments.size();
    // A gate in hand: Escape puts it away.
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    ASSERT_TRUE(g.game->holding);
    g.key(K::Escape);
    EXPECT_FALSE(g.game->holding);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_EQ(g.level().segments.size(), segments);
    EXPECT_FALSE(g.game->isPopupOpen()) << "no quit question";
    // A cable being drawn from the battery: Escape takes it away and frees
    // the battery's output.
    g.game->selectedIndex = 0;
    g.game->onKey(K::X, true);
    g.release(90.f, 0.f);
    ASSERT_EQ(g.game->mode(), 2u);
    g.key(K::Escape);
    EXPECT_EQ(g.game->mode(), 1u);
    EXPECT_EQ(g.level().segments.size(), segments);
    // B with a gate in hand leaves build mode without leaving it on the board.
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    g.key(K::B);
    EXPECT_FALSE(g.game->buildMode());
    EXPECT_EQ(g.level().segments.size(), segments);
    auto records = [](const std::string& text) { return text.substr(text.find("\n101\n")); };
    EXPECT_EQ(records(g.level().serializeLevel()), records(before)) << "the battery's output is free again";
}

TEST(BuildMode, AnUnsavedBoardIsKeptAndOfferedBackWhenTheGameEndedWhileBuilding) {
    BuildGame g;
    const fs::path file = g.playlist / "board.clvl";
    const std::string onDisk = readFile(file);
    const std::string start = g.level().serializeLevel();
    g.game->selectedIndex = 2;
    g.game->onKey(K::X, true);
    g.game->movePointer(300, 300);
    g.game->tick(0.01f);
    g.release(300.f, 300.f);
    g.game->tick(0.01f);
    const std::string edited = g.level().serializeLevel();
    EXPECT_FALSE(fs::exists(recovery::fileFor(file))) << "kept a little after the edit, not at once";
    for (int i = 0; i < 4; ++i) g.game->tick(1.f);
    ASSERT_TRUE(fs::exists(recovery::fileFor(file)));
    EXPECT_EQ(readFile(file), onDisk) << "the level file itself is only written by a save";

    // The game ends without a save; the next one opens the level and asks.
    const auto reopen = [&] {
        g.game = std::make_unique<GameInstance>(g.assets.root, false);
        g.game->openPlaylist("Mine");
        g.game->loadLevel(50, true, true, false);
        g.game->tick(0.01f);
    };
    // The question's buttons, as the player clicks them.
    const auto answer = [&](bool yes) {
        PopupWidgetYesNo* question = nullptr;
        for (const auto& w : g.game->widgets)
            if (auto* q = dynamic_cast<PopupWidgetYesNo*>(w.get()); q && q->popupType == 5) question = q;
        ASSERT_NE(question, nullptr) << "a yes/no question";
        ASSERT_NE(yes ? question->yesButton : question->noButton, nullptr);
        const sf::IntRect r = (yes ? question->yesButton : question->noButton)->rect();
        g.game->onPointer(static_cast<float>(r.left + r.width / 2), static_cast<float>(r.top + r.height / 2),
                          0);
        g.game->onPointer(static_cast<float>(r.left + r.width / 2), static_cast<float>(r.top + r.height / 2),
                          1);
    };
    g.game.reset();
    reopen();
    answer(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(fs::exists(recovery::fileFor(file))) << "let go: not offered again";

    // Kept again and brought back: unsaved, in build mode, one undo away from
    // the board on disk; a save lets the kept copy go.
    ASSERT_TRUE(recovery::write(file, edited));
    reopen();
    answer(true);
    ASSERT_FALSE(HasFatalFailure());
    auto records = [](const std::string& text) { return text.substr(text.find("\n101\n")); };
    EXPECT_EQ(records(g.level().serializeLevel()), records(edited));
    EXPECT_TRUE(g.game->buildMode());
    EXPECT_TRUE(g.level().unsavedChanges);
    EXPECT_TRUE(g.game->undoEdit());
    EXPECT_EQ(records(g.level().serializeLevel()), records(start));
    EXPECT_TRUE(g.game->redoEdit());
    g.key(K::Z);
    EXPECT_FALSE(fs::exists(recovery::fileFor(file)));
    EXPECT_NE(readFile(file).find(records(edited)), std::string::npos) << "the recovered board was saved";
}

namespace {

// Direct editing by pointer and keys, headless: the board of BuildGame with
// a cable dragged from the battery's node to the target's.
struct EditGame : BuildGame {
    EditGame() {
        game->tick(0.01f);
        drag({90.f, 0.f}, {410.f, 0.f});
    }
    void tick() { game->tick(0.01f); }
    // Press, a few frames on the way, release.
    void drag(sf::Vector2f from, sf::Vector2f to) {
        game->movePointer(static_cast<int>(from.x), static_cast<int>(from.y));
        game->onPointer(from.x, from.y, 0);
        tick();
        for (int step = 1; step <= 4; ++step) {
            const sf::Vector2f at = from + (to - from) * (static_cast<float>(step) / 4.f);
            game->movePointer(static_cast<int>(at.x), static_cast<int>(at.y));
            tick();
        }
        game->onPointer(to.x, to.y, 1);
        tick();
    }
    void control(int k) {
        game->onKey(k, false, true, false);
        game->onKey(k, true, true, false);
        tick();
    }
    void pressKey(int k) {
        key(k);
        tick();
    }
    void point(float x, float y) {
        game->movePointer(static_cast<int>(x), static_cast<int>(y));
        tick();
    }
    TargetSegment* target() { return all<TargetSegment>(level()).at(0); }
};

// Every node id on the board, and whether each link holds both ways.
std::vector<std::uint32_t> nodeIds(Level& level) {
    std::vector<std::uint32_t> ids;
    for (Segment* s : level.segments)
        for (IONode* n : s->nodes) {
            ids.push_back(n->id);
            if (n->linked) {
                EXPECT_TRUE(n->peer && n->peer->peer == n) << "node " << n->id;
            }
        }
    return ids;
}

} // namespace

TEST(BuildMode, ACableDraggedFromNodeToNodeIsLaidWithABendWhereTheEndsAreNotInLine) {
    EditGame g;
    EXPECT_TRUE(g.target()->powered) << "a straight cable from the battery to the target";
    EXPECT_EQ(all<Cable>(g.level()).size(), 1u);
    // Moved down by 300, the target is reached across, round a bend and down.
    g.drag({500.f, 0.f}, {500.f, 300.f});
    EXPECT_EQ(g.target()->position, sf::Vector2f(500.f, 300.f));
    EXPECT_TRUE(g.target()->powered) << "the cable followed the target";
    const std::vector<Cable*> cables = all<Cable>(g.level());
    ASSERT_EQ(cables.size(), 3u);
    EXPECT_EQ(std::count_if(cables.begin(), cables.end(), [](Cable* c) { return c->cableType == 1; }), 1);
    // The ends of the run sit on the nodes they join.
    for (Cable* c : cables)
        for (IONode* end : {c->endA, c->endB}) {
            ASSERT_TRUE(end->linked);
            const sf::Vector2f a = end->restingWorldPosition(), b = end->peer->restingWorldPosition();
            EXPECT_NEAR(a.x, b.x, 1.f);
            EXPECT_NEAR(a.y, b.y, 1.f);
        }
    // A press on a node never clicks the piece beneath; a release off any
    // node lays nothing.
    const std::string before = g.level().serializeLevel();
    IONode* free = nullptr;
    for (IONode* n : g.target()->nodes)
        if (!n->linked) free = n;
    if (free) {
        const sf::Vector2f at = free->restingWorldPosition();
        g.drag(at, at + sf::Vector2f(3000.f, 3000.f));
        EXPECT_EQ(g.level().serializeLevel(), before);
    }
}

TEST(BuildMode, EachDirectEditIsOneStepThatUndoesToTheSameTextAndRedoesToTheEdit) {
    struct Case {
        const char* name;
        std::function<void(EditGame&)> edit;
        std::function<void(EditGame&)> check;
    };
    const std::vector<Case> cases = {
        {"move",
         [](EditGame& g) {
             g.drag({520.f, 20.f}, {520.f, -380.f});
         },
         [](EditGame& g) {
             EXPECT_EQ(g.target()->position, sf::Vector2f(500.f, -400.f));
             EXPECT_TRUE(g.target()->powered);
         }},
        {"turn",
         [](EditGame& g) {
             g.point(520.f, 20.f);
             g.pressKey(K::R);
         },
         [](EditGame& g) { EXPECT_EQ(g.target()->rotation, 1); }},
        {"selection move",
         [](EditGame& g) {
             g.control(K::A);
             g.drag({520.f, 20.f}, {720.f, 420.f});
         },
         [](EditGame& g) {
             EXPECT_EQ(g.target()->position, sf::Vector2f(700.f, 400.f));
             EXPECT_EQ(all<Cable>(g.level()).size(), 1u) << "the cable between two moved pieces goes along";
             EXPECT_TRUE(g.target()->powered);
         }},
        {"selection turn",
         [](EditGame& g) {
             g.control(K::A);
             g.pressKey(K::R);
         },
         [](EditGame& g) {
             EXPECT_EQ(g.target()->rotation, 1);
             EXPECT_EQ(g.target()->position, sf::Vector2f(250.f, 250.f)) << "about the centre";
             EXPECT_TRUE(g.target()->powered);
         }},
        {"selection delete",
         [](EditGame& g) {
             g.control(K::A);
             g.pressKey(K::Delete);
         },
         [](EditGame& g) { EXPECT_TRUE(all<TargetSegment>(g.level()).empty()); }},
        {"duplicate",
         [](EditGame& g) {
             g.control(K::A);
             g.control(K::D);
         },
         [](EditGame& g) {
             EXPECT_EQ(all<TargetSegment>(g.level()).size(), 2u);
             EXPECT_EQ(all<Cable>(g.level()).size(), 2u);
             EXPECT_EQ(g.game->selection.size(), 3u) << "the copy is the selection";
         }},
        {"paste",
         [](EditGame& g) {
             g.control(K::A);
             g.control(K::C);
             g.pressKey(K::Escape);
             g.point(250.f, 1000.f);
             g.control(K::V);
             EXPECT_TRUE(g.game->placingPaste());
             g.point(250.f, 1500.f);
             g.release(250.f, 1500.f);
             g.tick();
         },
         [](EditGame& g) {
             EXPECT_FALSE(g.game->placingPaste());
             ASSERT_EQ(all<TargetSegment>(g.level()).size(), 2u);
             EXPECT_EQ(all<TargetSegment>(g.level())[1]->position, sf::Vector2f(500.f, 1500.f));
             EXPECT_TRUE(all<TargetSegment>(g.level())[1]->powered) << "the pasted cable carries current";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditGame g;
        const std::string start = g.level().serializeLevel();
        const std::size_t steps = g.game->editHistory.undoSteps();
        c.edit(g);
        c.check(g);
        const std::string edited = g.level().serializeLevel();
        ASSERT_NE(edited, start);
        EXPECT_EQ(g.game->editHistory.undoSteps(), steps + 1) << "one step";
        g.control(K::Z);
        EXPECT_EQ(g.level().serializeLevel(), start);
        EXPECT_TRUE(g.target()->powered);
        g.control(K::Y);
        EXPECT_EQ(g.level().serializeLevel(), edited);
    }
}

TEST(BuildMode, APasteKeepsLinksWithinTheCopyDropsTheRestAndTakesNewNodeIds) {
    EditGame g;
    // The battery and the cable, not the target: the cable's far end is cut.
    g.game->selection.clear();
    g.game->onKey(K::LShift, false);
    g.game->onPointer(0.f, 0.f, 0);
    g.release(0.f, 0.f);
    g.game->onPointer(250.f, 0.f, 0);
    g.release(250.f, 0.f);
    g.game->onKey(K::LShift, true);
    ASSERT_EQ(g.game->selection.size(), 2u);
    g.control(K::C);
    // Into the other level of the playlist: the clipboard is the game's.
    g.game->loadLevel(51, true, true, false);
    g.game->setMode(1);
    g.game->toggleBuildMode(true, true);
    g.tick();
    const std::uint32_t counter = g.level().nextNodeId;
    const std::vector<std::uint32_t> before = nodeIds(g.level());
    g.point(0.f, 600.f);
    g.control(K::V);
    g.release(0.f, 600.f);
    g.tick();
    std::vector<std::uint32_t> ids = nodeIds(g.level());
    std::vector<std::uint32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no id twice";
    for (std::size_t k = before.size(); k < ids.size(); ++k) EXPECT_GE(ids[k], counter);
    EXPECT_GT(g.level().nextNodeId, *std::max_element(ids.begin(), ids.end()));
    const std::vector<Cable*> cables = all<Cable>(g.level());
    ASSERT_EQ(cables.size(), 1u);
    EXPECT_NE(cables[0]->endA->linked, cables[0]->endB->linked)
        << "joined to the battery, cut at the far end";
    EXPECT_EQ(g.level().serializeLevel().find("\n112 1\n113 -1\n"), std::string::npos);
    // Undone, the board is the one before the paste.
    g.control(K::Z);
    EXPECT_EQ(nodeIds(g.level()), before);
}

