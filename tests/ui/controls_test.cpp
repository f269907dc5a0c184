/*
 * Tests for the menu controls on a FakeUiHost: checkboxes, selection bars, scroll boxes and the
 * main menu's tile column. Widgets are added with addWidget, mostly under a panel parent so that
 * their coordinates are offsets from it. They are then driven through the host's click, frame and
 * routing helpers, or by calling onMouse and onWheel directly. Results are read from widget fields
 * and from the host's calls and volumes logs.
 */
#include "FakeUiHost.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/MenuSliderWidget.h"
#include "ui/ScrollboxWidget.h"
#include "ui/SelectionBarWidget.h"
#include "ui/WidgetRegistry.h"

#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace wirl::test {
namespace {

// A 600x400 MenuPanel at 100,100 in the settings group, used as the parent that child offsets are
// measured from.
Widget& panel(FakeUiHost& host) {
    return addWidget<Widget>(host, 100.f, 100.f, 600, 400, Widget::MenuPanel, true, Widget::TopLeft,
                             std::string("settings"), 0, false, nullptr);
}

TEST(Checkbox, ToggleStoresItsOptionAndNeverTheGenericAction) {
    struct Case {
        std::int32_t action;
        std::vector<std::string> calls;
    };
    // Actions 16, 18 and 40 each log a setOption pair, first ticked and then cleared; action 5
    // logs nothing at all.
    for (const Case& c : {Case{16, {"option 16 1", "option 16 0"}}, Case{18, {"option 18 1", "option 18 0"}},
                          Case{40, {"option 40 1", "option 40 0"}}, Case{5, {}}}) {
        FakeUiHost host;
        // Counts onChildClicked, so the test can show that a checkbox click never reaches the
        // parent's generic child handling.
        struct Panel : Widget {
            using Widget::Widget;
            int childClicks = 0;
            void onChildClicked(Widget&) override { ++childClicks; }
        };
        auto& p = addWidget<Panel>(host, 100.f, 100.f, 600, 400, Widget::MenuPanel, true, Widget::TopLeft,
                                   std::string("settings"), 0, false, nullptr);
        auto& box = addWidget<CheckboxWidget>(host, 10.f, 10.f, Widget::TopLeft, "settings", c.action, &p);
        // An offset of 10,10 from the panel at 100,100 gives a 20x20 box at 110,110.
        EXPECT_EQ(box.rect(), sf::IntRect(110, 110, 20, 20));
        host.clickCentre(box);
        EXPECT_TRUE(box.ticked);
        host.clickCentre(box);
        EXPECT_FALSE(box.ticked);
        EXPECT_EQ(host.calls, c.calls) << "action " << c.action;
        EXPECT_EQ(p.childClicks, 0);
    }
}

TEST(SelectionBar, ReleasePositionGivesTheValueWithSnappedEnds) {
    struct Case {
        int mouseX; // from the bar's left edge, bar 200 wide
        float value;
    };
    // For a bar 200 wide at x 100, 100 px in gives 0.5; 6 px snaps to 0 and 192 snaps to 1, while
    // 10 and 190 stay at 0.05 and 0.95, and points outside the bar clamp to the ends.
    for (const Case& c : {Case{6, 0.f}, Case{10, 0.05f}, Case{100, 0.5f}, Case{192, 1.f}, Case{190, 0.95f},
                          Case{-30, 0.f}, Case{260, 1.f}}) {
        FakeUiHost host;
        Widget& p = panel(host);
        auto& bar = addWidget<SelectionBarWidget>(host, 0.f, 0.f, Widget::TopLeft, "settings", 0, &p);
        bar.channel = 2;
        host.mouse = {100 + c.mouseX, 120};
        // onMouse(1) is the release, so each case writes exactly one volume, with save set.
        bar.onMouse(1);
        EXPECT_NEAR(bar.value, c.value, 1e-6) << "at " << c.mouseX;
        ASSERT_EQ(host.volumes.size(), 1u);
        EXPECT_EQ(host.volumes[0].channel, 2);
        EXPECT_TRUE(host.volumes[0].save);
    }
}

TEST(SelectionBar, DraggingWritesWithoutSavingAndLettingGoSaves) {
    FakeUiHost host;
    Widget& p = panel(host);
    auto& bar = addWidget<SelectionBarWidget>(host, 0.f, 0.f, Widget::TopLeft, "settings", 0, &p);
    bar.channel = 1;
    // x 150 is 50 px into the bar; the press only marks it.
    host.mouse = {150, 120};
    host.buttonHeld = true;
    routePointer(host.list, 150, 120, 0);
    EXPECT_TRUE(bar.pressed);
    EXPECT_TRUE(host.volumes.empty()) << "a press only marks the bar";
    host.mouse = {200, 120};
    // While the button is held, each update writes the pointer's value unsaved: x 200 gives (200 -
    // 100) / 200 = 0.5.
    host.frame(0.01f);
    ASSERT_EQ(host.volumes.size(), 1u);
    EXPECT_FLOAT_EQ(host.volumes[0].value, 0.5f);
    EXPECT_FALSE(host.volumes[0].save);
    host.buttonHeld = false;
    host.mouse = {240, 120};
    // The first update after release writes the final value, x 240 giving 0.7, with save set;
    // after that, updates write nothing.
    host.frame(0.01f);
    ASSERT_EQ(host.volumes.size(), 2u);
    EXPECT_FLOAT_EQ(bar.value, 0.7f);
    EXPECT_TRUE(host.volumes[1].save);
    host.frame(0.01f);
    EXPECT_EQ(host.volumes.size(), 2u) << "nothing more once released";

    // A plain click on the bar saves once, not again at the next update.
    host.click(160, 120);
    // The click's release at x 160 stores 0.3 once; the update that follows adds no fourth entry.
    host.frame(0.01f);
    ASSERT_EQ(host.volumes.size(), 3u);
    EXPECT_FLOAT_EQ(host.volumes[2].value, 0.3f);
    EXPECT_TRUE(host.volumes[2].save);
}

struct ScrollboxTest : ::testing::Test {
    FakeUiHost host;
    // Each call adds another 300x300 ScrollBox at 50,60 in the list group; its size comes from its
    // children, so it reads 0x0 until one is added.
    ScrollboxWidget& box(std::int32_t orientation) {
        auto& b = addWidget<ScrollboxWidget>(host, 50.f, 60.f, 300, 300, Widget::ScrollBox, true, "list", 0,
                                             false, nullptr);
        b.orientation = orientation;
        return b;
    }
    Widget& child(ScrollboxWidget& b, int w, int h) {
        // Each child is parented to the box and then registered with addChild, which places it
        // along the box's axis.
        auto& c = addWidget<ButtonWidget>(host, 0.f, 0.f, w, h, false, Widget::TopLeft, "list", 0, &b);
        b.addChild(&c);
        return c;
    }
};

TEST_F(ScrollboxTest, SizeFollowsTheChildrenAlongAndAcrossItsAxis) {
    ScrollboxWidget& v = box(ScrollboxWidget::Vertical);
    EXPECT_EQ(v.width, 0);
    EXPECT_EQ(v.height, 0);
    Widget& a = child(v, 100, 30);
    Widget& b = child(v, 140, 50);
    EXPECT_EQ(v.width, 140);
    EXPECT_EQ(v.height, 80);
    // A vertical box stacks children downward, so b sits 30 below the box top at 60; width is the
    // widest child (140) and height the sum (80).
    EXPECT_EQ(b.getScreenPosition(), sf::Vector2i(50, 90));
    EXPECT_TRUE(v.wheelEnabled);

    ScrollboxWidget& h = box(ScrollboxWidget::Horizontal);
    child(h, 100, 30);
    Widget& d = child(h, 40, 70);
    // A horizontal box swaps the roles: width is the sum 100 + 40, height the tallest child (70),
    // and d starts at x 100.
    EXPECT_EQ(h.width, 140);
    EXPECT_EQ(h.height, 70);
    EXPECT_EQ(d.x, 100.f);
    (void)a;
}

TEST_F(ScrollboxTest, WheelScrollsByStepsAndStopsAtItsOwnExtent) {
    ScrollboxWidget& v = box(ScrollboxWidget::Vertical);
    Widget& a = child(v, 100, 60);
    Widget& b = child(v, 100, 60);
    // A notch at a point inside the box reaches it through routeWheel and scrolls one 40 px step,
    // moving a to -40 and b to 20.
    EXPECT_TRUE(routeWheel(host.list, 60, 70, -1));
    EXPECT_FLOAT_EQ(v.scrollOffset, -40.f);
    EXPECT_EQ(a.y, -40.f);
    EXPECT_EQ(b.y, 20.f);
    for (int i = 0; i < 10; ++i) v.onWheel(-1);
    // The children total 120 px, so further notches stop at -120, and one huge notch the other way
    // stops at +120.
    EXPECT_FLOAT_EQ(v.scrollOffset, -120.f);
    v.onWheel(100);
    EXPECT_FLOAT_EQ(v.scrollOffset, 120.f);
    EXPECT_EQ(a.y, 120.f);

    ScrollboxWidget& empty = box(ScrollboxWidget::Horizontal);
    // With no children the extent is zero, so any scroll leaves the offset at 0.
    empty.scroll(3);
    EXPECT_FLOAT_EQ(empty.scrollOffset, 0.f);
}

TEST(MenuSlider, TilesStackInTheirOrderAndAskForTheirPage) {
    FakeUiHost host;
    auto& slider = addWidget<MenuSliderWidget>(host, 100.f, 540.f, "mainmenueUI");
    std::vector<std::int32_t> pages;
    slider.showPage = [&](std::int32_t page) { pages.push_back(page); };
    // The slider plus its six tiles.
    ASSERT_EQ(host.list.size(), 7u);
    EXPECT_EQ(host.list[0].get(), &slider) << "tiles follow the slider";
    EXPECT_EQ(slider.width, 120);
    // Tiles 120 apart make a column 720 high, centred on y 540, so its top sits at 540 - 360 =
    // 180.
    EXPECT_EQ(slider.height, 720);
    EXPECT_FLOAT_EQ(slider.y, 180.f) << "centred on the given y";
    EXPECT_EQ(slider.tiles[0]->label, "text9");
    EXPECT_EQ(slider.tiles[0]->fillColor, theme::red);
    // Tile 5 comes before tile 4 in the column.
    EXPECT_EQ(slider.tiles[5]->y, 480.f);
    EXPECT_EQ(slider.tiles[4]->y, 600.f);
    EXPECT_EQ(slider.tiles[3]->getScreenPosition(), sf::Vector2i(100, 540));

    // Each tile click calls showPage with that tile's page, in the order of tiles.
    for (ButtonWidget* t : slider.tiles) host.clickCentre(*t);
    EXPECT_EQ(pages, (std::vector<std::int32_t>{menupage::kOptions, menupage::kShare, menupage::kPlaylists,
                                                menupage::kLevels, menupage::kExit, menupage::kColours}));

    pages.clear();
    // A Popup widget makes isPopupOpen true, and after that only the options tile still asks for
    // its page.
    addWidget<Widget>(host, 1500.f, 0.f, 10, 10, Widget::Popup, true, Widget::TopLeft, std::string("pop"), 0,
                      false, nullptr);
    for (ButtonWidget* t : slider.tiles) host.clickCentre(*t);
    EXPECT_EQ(pages, std::vector<std::int32_t>{menupage::kOptions}) << "only the options under a pop-up";
}

TEST(MenuSlider, ScrollsSmoothlyAndAWheelAgainstTheMotionStopsIt) {
    FakeUiHost host;
    auto& slider = addWidget<MenuSliderWidget>(host, 100.f, 540.f, "mainmenueUI");
    // Each notch adds 120 to pendingScroll; updates then move part of it into scrollOffset.
    slider.onWheel(1);
    slider.onWheel(1);
    EXPECT_FLOAT_EQ(slider.pendingScroll, 240.f);
    // A quarter-second frame moves 60 of the 240 pending, leaving 180, and the tiles follow the
    // offset.
    host.frame(0.25f);
    EXPECT_FLOAT_EQ(slider.scrollOffset, 60.f);
    EXPECT_FLOAT_EQ(slider.pendingScroll, 180.f);
    EXPECT_FLOAT_EQ(slider.tiles[0]->y, 60.f);
    // A notch against the pending direction clears it instead of reversing it, so the next frame
    // leaves the offset at 60.
    slider.onWheel(-1);
    EXPECT_FLOAT_EQ(slider.pendingScroll, 0.f) << "a notch against the motion only stops it";
    host.frame(0.25f);
    EXPECT_FLOAT_EQ(slider.scrollOffset, 60.f);
    // No limit, but a long frame never carries the column past its target.
    for (int i = 0; i < 20; ++i) slider.onWheel(-1);
    // Twenty notches leave -2400 pending; a 3 s frame would move further, but the offset stops
    // exactly at 60 - 2400.
    host.frame(3.f);
    EXPECT_FLOAT_EQ(slider.scrollOffset, 60.f - 2400.f);
    EXPECT_FLOAT_EQ(slider.pendingScroll, 0.f);
}

} // namespace
} // namespace wirl::test
