/*
 * Tests the core Widget behaviour reached through the WidgetRegistry free functions. It covers
 * screen position from the anchor and the parent chain, hit testing with widgetAt, routing of
 * clicks, presses, releases and the wheel, hover fading, and group removal. Widgets join host.list
 * through addWidget, and each gets depth one greater than its parent. host.frame(dt) runs every
 * widget's update and applies removals queued earlier.
 */
#include "FakeUiHost.h"
#include "ui/ButtonWidget.h"
#include "ui/LabelWidget.h"
#include "ui/WidgetRegistry.h"

#include <gtest/gtest.h>

namespace wirl::test {
namespace {

Widget& plain(FakeUiHost& host, float x, float y, int w, int h, const std::string& group = "screen",
              Widget* parent = nullptr) {
    return addWidget<Widget>(host, x, y, w, h, Widget::Button, parent == nullptr, Widget::TopLeft, group, 0,
                             parent != nullptr, parent);
}

TEST(WidgetPosition, AnchorsNameTheirCornerAndChildrenFollowTheirParent) {
    FakeUiHost host;
    struct Case {
        std::int32_t anchor;
        sf::Vector2i corner;
    };
    // 101 x 51 at (500.7, 300.9): the halves are 50 and 25, rounded toward zero.
    for (const Case& c : {Case{Widget::Centre, {450, 275}}, Case{Widget::TopLeft, {500, 300}},
                          Case{Widget::TopRight, {399, 300}}, Case{Widget::BottomRight, {399, 249}},
                          Case{Widget::BottomLeft, {500, 249}}}) {
        // Built directly instead of through addWidget, so it never joins host.list and only its
        // position is checked.
        Widget w(&host, 500.7f, 300.9f, 101, 51, Widget::Label, true, c.anchor, "g", 0, false, nullptr);
        // Besides the halves, TopRight subtracts the full width, 500 - 101 = 399, and BottomRight
        // also subtracts the full height, 300 - 51 = 249.
        EXPECT_EQ(w.getScreenPosition(), c.corner) << "anchor " << c.anchor;
    }
    Widget& parent = plain(host, 100, 50, 400, 300);
    Widget& child = plain(host, 10, 20, 50, 50, "screen", &parent);
    Widget& grandchild = plain(host, 1, 2, 5, 5, "screen", &child);
    // The parent's 100,50 plus the child's 10,20 gives 110,70, and the grandchild adds 1,2 more
    // for 111,72.
    EXPECT_EQ(child.getScreenPosition(), sf::Vector2i(110, 70));
    EXPECT_EQ(grandchild.getScreenPosition(), sf::Vector2i(111, 72));
    EXPECT_EQ(grandchild.depth, 2);
    child.absolute = true;
    // With absolute set, the parent's offset is ignored and the widget's own 10,20 is used.
    EXPECT_EQ(child.getScreenPosition(), sf::Vector2i(10, 20));
}

// back spans 0..100, tie spans 50..150, and both sit at depth 0; child spans 40..60 at depth 1.
TEST(WidgetRouting, DeepestWinsFirstRegisteredOnTiesEdgesInclusive) {
    FakeUiHost host;
    Widget& back = plain(host, 0, 0, 100, 100);
    Widget& tie = plain(host, 50, 50, 100, 100);
    Widget& child = plain(host, 40, 40, 20, 20, "screen", &back); // depth 1, at 40..60

    EXPECT_EQ(widgetAt(host.list, 60, 60), &child) << "deeper wins over both";
    EXPECT_EQ(widgetAt(host.list, 70, 70), &back) << "equal depth: registered first";
    EXPECT_EQ(widgetAt(host.list, 100, 100), &back) << "right and bottom edges count";
    EXPECT_EQ(widgetAt(host.list, 150, 150), &tie);
    // 151 lies one pixel past tie's right edge at 150.
    EXPECT_EQ(widgetAt(host.list, 151, 150), nullptr);
    EXPECT_EQ(widgetAt(host.list, -1, 0), nullptr);

    // The wheel only goes to wheel-enabled widgets.
    EXPECT_FALSE(routeWheel(host.list, 60, 60, 1));
    tie.wheelEnabled = true;
    // tie wins even though child is deeper and back came first, because only wheel-enabled widgets
    // are considered.
    EXPECT_EQ(wheelTargetAt(host.list, 60, 60), &tie);
}

TEST(WidgetRouting, ClickRunsActionThenTellsParentAndMissesGoToTheBoard) {
    FakeUiHost host;
    // Keeps every widget whose click onChildClicked reports to it.
    struct Recorder : Widget {
        using Widget::Widget;
        std::vector<Widget*> clicked;
        void onChildClicked(Widget& c) override { clicked.push_back(&c); }
    };
    auto& panel = addWidget<Recorder>(host, 0.f, 0.f, 500, 500, Widget::MenuPanel, true, Widget::TopLeft,
                                      std::string("screen"), 0, false, nullptr);
    auto& button =
        addWidget<ButtonWidget>(host, 10.f, 10.f, 100, 40, false, Widget::TopLeft, "screen", 7, &panel);
    auto& inner =
        addWidget<ButtonWidget>(host, 0.f, 0.f, 10, 10, false, Widget::TopLeft, "screen", 25, &button);
    auto& maker = addWidget<ButtonWidget>(host, 600.f, 600.f, 10, 10, true, Widget::TopLeft, "screen", 0);
    maker.purpose = Widget::CreateLevel;

    // 60,30 is inside the button (10..110 by 10..50) but outside inner (10..20 by 10..20); click
    // returns true because a widget was hit.
    EXPECT_TRUE(host.click(60, 30));
    EXPECT_EQ(host.calls, std::vector<std::string>{"action 7"});
    // A grandchild's click climbs to the panel; action 25 is out of range.
    host.click(15, 15);
    // The first entry comes from the earlier click on the button and the second from this click on
    // inner, so a grandchild's click still reaches the panel.
    EXPECT_EQ(panel.clicked, (std::vector<Widget*>{&button, &inner}));
    EXPECT_EQ(host.calls.size(), 1u);
    host.click(605, 605);
    // The button has action 0 but purpose CreateLevel, and that purpose alone records a call.
    EXPECT_EQ(host.calls.back(), "createLevel");
    // A miss returns false, which leaves the click for the board.
    EXPECT_FALSE(host.click(700, 700));
}

TEST(WidgetButton, PressTracksThePointerAndReleaseGoesToWhatIsUnderIt) {
    FakeUiHost host;
    auto& button = addWidget<ButtonWidget>(host, 0.f, 0.f, 100, 40, true, Widget::TopLeft, "screen", 3);
    auto& other = addWidget<ButtonWidget>(host, 300.f, 0.f, 100, 40, true, Widget::TopLeft, "screen", 4);
    host.mouse = {50, 20};
    host.buttonHeld = true;
    // A last argument of 0 presses and 1 releases, as the calls in this test show.
    routePointer(host.list, 50, 20, 0);
    EXPECT_TRUE(button.pressed);
    host.frame(0.1f);
    EXPECT_TRUE(button.pressed) << "still held over it";
    host.mouse = {350, 20};
    host.frame(0.1f);
    // Moving the pointer off the button clears its pressed state at the next frame, even while the
    // mouse button is still held.
    EXPECT_FALSE(button.pressed);
    routePointer(host.list, 350, 20, 1);
    // The release goes to whatever is under the pointer, here the other button, and never to the
    // one first pressed.
    EXPECT_EQ(host.calls, std::vector<std::string>{"action 4"});
    EXPECT_FALSE(other.pressed);

    // Letting go anywhere clears it too.
    host.mouse = {50, 20};
    routePointer(host.list, 50, 20, 0);
    host.buttonHeld = false;
    // Once buttonHeld is false, the next frame clears pressed even though the pointer is back over
    // the button.
    host.frame(0.1f);
    EXPECT_FALSE(button.pressed);
}

TEST(WidgetHover, FadesInAndOutAndOnlyPopupsHoverWhileOneIsOpen) {
    FakeUiHost host;
    auto& button = addWidget<ButtonWidget>(host, 0.f, 0.f, 100, 40, true, Widget::TopLeft, "screen", 0);
    host.mouse = {10, 10};
    host.frame(0.5f);
    // Hover rises at 1.6 per second: 0.5 s gives 0.8, and the next 0.5 s is capped at 1.
    EXPECT_FLOAT_EQ(button.hover, 0.8f);
    host.frame(0.5f);
    EXPECT_FLOAT_EQ(button.hover, 1.f);
    host.mouse = {500, 500};
    host.frame(0.25f);
    // It falls at the same rate, 1 - 0.25 * 1.6 = 0.6.
    EXPECT_FLOAT_EQ(button.hover, 0.6f);
    button.hover = -0.5f; // below 0 rises back to 0, never past it
    host.frame(1.f);
    EXPECT_FLOAT_EQ(button.hover, 0.f);

    auto& popup = addWidget<Widget>(host, 1000.f, 0.f, 100, 100, Widget::Popup, true, Widget::TopLeft,
                                    std::string("pop"), 0, false, nullptr);
    auto& popupChild =
        addWidget<ButtonWidget>(host, 0.f, 0.f, 50, 50, false, Widget::TopLeft, "pop", 0, &popup);
    host.mouse = {10, 10};
    host.frame(0.5f);
    // The button stays at 0 even with the pointer over it, because a widget of kind Popup is in
    // the list.
    EXPECT_FLOAT_EQ(button.hover, 0.f) << "no hover under an open pop-up";
    host.mouse = {1010, 10};
    host.frame(0.5f);
    EXPECT_FLOAT_EQ(popup.hover, 0.8f);
    // A child of the pop-up fades in at the same rate as the pop-up itself.
    EXPECT_FLOAT_EQ(popupChild.hover, 0.8f);
}

TEST(WidgetGroups, QueuedRemovalWaitsForTheFrameAndSurvivorsLoseTheirLinks) {
    FakeUiHost host;
    // A widget that closes its own group from its update, as screens do.
    struct SelfClosing : Widget {
        using Widget::Widget;
        void update(float dt) override {
            Widget::update(dt);
            // Queues its own group on every update; removal still waits for the next frame start.
            game->queueWidgetGroupRemoval(group);
        }
    };
    auto& stat =
        addWidget<LabelWidget>(host, 0.f, 0.f, 10, 10, true, Widget::TopLeft, "staticwidgets", "s", 20u);
    auto& closer = addWidget<SelfClosing>(host, 0.f, 0.f, 10, 10, Widget::MenuPanel, true, Widget::TopLeft,
                                          std::string("menu"), 0, false, nullptr);
    auto& after = addWidget<ButtonWidget>(host, 0.f, 0.f, 10, 10, false, Widget::TopLeft, "menu", 0, &closer);
    // A widget of another group hanging on the menu must not keep a dangling link.
    auto& foreign =
        addWidget<ButtonWidget>(host, 5.f, 5.f, 10, 10, false, Widget::TopLeft, "other", 0, &closer);
    // Links a survivor to a widget that is about to be removed, so the removal must clear that
    // link.
    stat.addChild(&after);

    host.frame(0.1f); // closer queues; the walk goes on over live widgets
    ASSERT_EQ(host.list.size(), 4u);
    // The removal queued during the first frame is applied here, taking closer and after; stat and
    // foreign remain.
    host.frame(0.1f);
    ASSERT_EQ(host.list.size(), 2u);
    EXPECT_TRUE(stat.children.empty());
    EXPECT_EQ(foreign.parent, nullptr);
    // With no parent left, foreign falls back to its own 5,5.
    EXPECT_EQ(foreign.getScreenPosition(), sf::Vector2i(5, 5));

    addWidget<LabelWidget>(host, 0.f, 0.f, 10, 10, true, Widget::TopLeft, "a", "", 20u);
    addWidget<LabelWidget>(host, 0.f, 0.f, 10, 10, true, Widget::TopLeft, "b", "", 20u);
    closeScreens(host, true);
    EXPECT_EQ(host.pending, (std::vector<std::string>{"other", "a", "b"}));
    EXPECT_EQ(host.list.size(), 4u);
    closeScreens(host, false);
    ASSERT_EQ(host.list.size(), 1u);
    EXPECT_EQ(host.list[0]->group, "staticwidgets");
}

// A solid button answers at once: darker under the pointer, darker still
// while held down, faint and deaf while disabled; a caption on a plate (no action)
// stays as it is.
TEST(WidgetButton, ASolidButtonShowsHoverPressAndDisabled) {
    FakeUiHost host;
    auto& button = addWidget<ButtonWidget>(host, 0.f, 0.f, 100, 40, true, Widget::TopLeft, "screen", 3);
    auto& plate = addWidget<ButtonWidget>(host, 200.f, 0.f, 100, 40, true, Widget::TopLeft, "screen", 0);
    for (Widget* w : {static_cast<Widget*>(&button), static_cast<Widget*>(&plate)}) {
        w->fillColor = sf::Color(40, 80, 120);
        w->maxAlpha = 255.f;
        // Full alpha and no fade, so the face colour can be compared exactly and changes on the
        // same frame.
        w->hoverFade = false;
    }
    const sf::Color idle = button.faceColour();
    EXPECT_EQ(idle, sf::Color(40, 80, 120, 255));
    host.mouse = {50, 20};
    // A zero-length frame still updates underPointer, so the hover look does not wait for any fade
    // time.
    host.frame(0.f);
    const sf::Color hovered = button.faceColour();
    EXPECT_LT(hovered.r, idle.r) << "at once, in the same frame";
    host.buttonHeld = true;
    routePointer(host.list, 50, 20, 0);
    const sf::Color held = button.faceColour();
    EXPECT_LT(held.r, hovered.r) << "darker while pressed";
    host.buttonHeld = false;
    routePointer(host.list, 50, 20, 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"action 3"});
    button.disabled = true;
    // Disabling lowers the face's alpha below the idle 255.
    EXPECT_LT(button.faceColour().a, idle.a);
    host.click(50, 20);
    EXPECT_EQ(host.calls.size(), 1u) << "a disabled button does nothing";
    host.mouse = {250, 20};
    host.frame(0.f);
    EXPECT_TRUE(plate.underPointer);
    // The plate has action 0, so it reports underPointer but keeps its idle face.
    EXPECT_EQ(plate.faceColour(), idle) << "the plate is no button: no hover look";
}

} // namespace
} // namespace wirl::test
