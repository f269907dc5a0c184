/*
 * Tests how pop-ups are built, stacked and closed through makePopup, makeSaveQuestion and
 * PopupQueue, plus how wrapPopupText breaks lines. FakeUiHost records each action as a string in
 * host.calls and each queued group removal in host.pending. host.frame() then applies those
 * removals, so a closed pop-up lingers until the next frame start. Each PopupTest first builds a
 * three-widget screen. Tests can then check that a pop-up sits deeper than it, that clicks never
 * fall through to it, and that closing leaves exactly those three widgets behind.
 */
#include "FakeUiHost.h"
#include "ui/ButtonWidget.h"
#include "ui/PopupWidgetRenameLevel.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/Popups.h"
#include "ui/WidgetRegistry.h"

#include "ui/Theme.h"
#include <algorithm>

#include <gtest/gtest.h>

namespace wirl::test {
namespace {

// The fixture is rebuilt for every TEST_F, but the loops below reuse one fixture across cases, so
// they clear host.calls and host.pending by hand.
struct PopupTest : ::testing::Test {
    FakeUiHost host;
    Widget* screenButton = nullptr;
    void SetUp() override {
        // A screen underneath, with a deep widget right where the pop-up's buttons go.
        auto& menu = addWidget<Widget>(host, 0.f, 0.f, 1920, 1080, Widget::MenuPanel, true, Widget::TopLeft,
                                       std::string("mainmenueUI"), 0, false, nullptr);
        // As a child of the menu this panel has depth 1, which puts the button below at depth 2;
        // that is why a pop-up lands at depth 3.
        auto& inner = addWidget<Widget>(host, 0.f, 0.f, 1920, 1080, Widget::MenuPanel, false, Widget::TopLeft,
                                        std::string("mainmenueUI"), 0, true, &menu);
        // The button spans 700..1300 by 400..700, which covers the pop-up's OK button at 910,590.
        // A click that leaked through would record action 9 in host.calls.
        screenButton = &addWidget<ButtonWidget>(host, 700.f, 400.f, 600, 300, false, Widget::TopLeft,
                                                "mainmenueUI", 9, &inner);
    }
    // Closes on the next frame start, leaving the screen underneath.
    void expectClosedNextFrame(const std::string& group) {
        // The group must be queued exactly once; a second queue entry for the same group would
        // make the vectors differ.
        EXPECT_EQ(host.pending, std::vector<std::string>{group});
        EXPECT_EQ(host.list.size() > 3, true) << "still there while the list is walked";
        host.frame();
        // Three is the fixture's menu, inner panel and button, so every pop-up widget, children
        // included, has gone.
        EXPECT_EQ(host.list.size(), 3u);
        EXPECT_FALSE(anyPopup(host.list));
    }
};

TEST_F(PopupTest, PlainPopupSitsAboveEverythingAndOkClosesOnlyIt) {
    PopupWidget& p = makePopup(host, "Level saved", 0);
    EXPECT_EQ(p.group, "Level saved");
    // A 400 x 200 card centred in 1920 x 1080 gives (1920 - 400) / 2 = 760 and (1080 - 200) / 2 =
    // 440.
    EXPECT_EQ(p.rect(), sf::IntRect(760, 440, 400, 200));
    EXPECT_EQ(p.depth, 3);
    EXPECT_EQ(p.fillColor, theme::panel);
    ASSERT_NE(p.okButton, nullptr);
    // OK is a child of the card, one level deeper than it.
    EXPECT_EQ(p.okButton->depth, 4);
    // Horizontally centred, 760 + (400 - 100) / 2 = 910, and 10 pixels above the card's bottom,
    // 440 + 200 - 40 - 10 = 590.
    EXPECT_EQ(p.okButton->rect(), sf::IntRect(910, 590, 100, 40));
    EXPECT_EQ(p.okButton->label, "text31");

    host.clickCentre(*p.okButton);
    EXPECT_TRUE(host.calls.empty()) << "the screen's button underneath got nothing";
    expectClosedNextFrame("Level saved");

    // A click on the pop-up's body alone does not close it.
    PopupWidget& again = makePopup(host, "Again", 7);
    host.clickCentre(again);
    EXPECT_TRUE(host.pending.empty());
}

TEST_F(PopupTest, YesNoAnswersPerType) {
    struct Case {
        std::int32_t type;
        bool yes;
        std::vector<std::string> calls;
    };
    // Types 1 and 4 are yes/no questions: yes records one call per type, no records none, and both
    // answers close the pop-up.
    for (const Case& c :
         {Case{1, true, {"quit"}}, Case{1, false, {}}, Case{4, true, {"quitUnsaved"}}, Case{4, false, {}}}) {
        host.calls.clear();
        host.pending.clear();
        // The cast holds only because makePopup builds a PopupWidgetYesNo for these types.
        auto& p = static_cast<PopupWidgetYesNo&>(makePopup(host, "Question", c.type));
        EXPECT_EQ(p.popupType, c.type);
        EXPECT_EQ(p.fillColor, theme::panel);
        ASSERT_TRUE(p.yesButton && p.noButton);
        EXPECT_EQ(p.cancelButton, nullptr);
        EXPECT_EQ(p.yesButton->label, "text97");
        // Yes lies 250 pixels into the card and No 50, so No is on the left.
        EXPECT_EQ(p.yesButton->rect().left, 760 + 250);
        EXPECT_EQ(p.noButton->rect().left, 760 + 50);
        host.clickCentre(c.yes ? *p.yesButton : *p.noButton);
        EXPECT_EQ(host.calls, c.calls) << "type " << c.type << " yes " << c.yes;
        expectClosedNextFrame("Question");
    }
}

// "Save changes?": Don't save, Cancel and Save in a row inside the card;
// where the player cannot stay there is no Cancel. Each answer closes it.
TEST_F(PopupTest, SaveQuestionOffersSaveDontSaveAndCancelWhereThePlayerCanStay) {
    for (const bool canStay : {true, false}) {
        for (const char* answer : {"save", "dontSave", "cancel"}) {
            // Without Cancel only two answers exist, giving five runs in all.
            if (!canStay && std::string(answer) == "cancel") continue;
            host.calls.clear();
            host.pending.clear();
            PopupWidgetYesNo& p = makeSaveQuestion(host, "Save?", canStay);
            EXPECT_EQ(p.popupType, 2);
            ASSERT_TRUE(p.yesButton && p.noButton);
            ASSERT_EQ(p.cancelButton != nullptr, canStay);
            EXPECT_EQ(p.noButton->label, "text114");
            EXPECT_EQ(p.yesButton->label, "text113");
            // The expected left-to-right order is Don't save, then Cancel when present, then Save.
            std::vector<Widget*> row = {p.noButton, p.yesButton};
            if (canStay) {
                EXPECT_EQ(p.cancelButton->label, "text115");
                row.insert(row.begin() + 1, p.cancelButton);
            }
            // Each button must keep a 10-pixel margin from both card edges and start strictly
            // right of the previous button's right edge, so no two buttons touch.
            for (std::size_t i = 0; i < row.size(); ++i) {
                const sf::IntRect r = row[i]->rect();
                EXPECT_GE(r.left, p.rect().left + 10);
                EXPECT_LE(r.left + r.width, p.rect().left + p.rect().width - 10) << "inside the card";
                if (i > 0) {
                    EXPECT_GT(r.left, row[i - 1]->rect().left + row[i - 1]->rect().width);
                }
            }
            Widget* button = std::string(answer) == "save"       ? p.yesButton
                             : std::string(answer) == "dontSave" ? p.noButton
                                                                 : p.cancelButton;
            host.clickCentre(*button);
            EXPECT_EQ(host.calls, std::vector<std::string>{answer});
            expectClosedNextFrame("Save?");
        }
    }
    // Type 2 asked by number is the question with Cancel.
    EXPECT_NE(static_cast<PopupWidgetYesNo&>(makePopup(host, "Again", 2)).cancelButton, nullptr);
}

TEST_F(PopupTest, RenameTakesTheTypedNameOrCancels) {
    auto& p = static_cast<PopupWidgetRenameLevel&>(makePopup(host, "Rename", 3));
    // The position is read only when OK is pressed, so setting it after creation still shows up in
    // the call.
    p.position = 42;
    ASSERT_TRUE(p.nameField && p.okButton && p.cancelButton);
    // Taller than a plain pop-up, so the field and the buttons never meet.
    EXPECT_EQ(p.rect(), sf::IntRect(740, 410, 440, 260));
    EXPECT_EQ(p.nameField->rect(), sf::IntRect(740 + 70, 410 + 60, 300, 130));
    // The field's bottom is 410 + 60 + 130 = 600, and OK must start at or below that.
    EXPECT_LE(p.nameField->rect().top + p.nameField->rect().height, p.okButton->rect().top);
    EXPECT_EQ(p.nameField->placeholder, "text56");
    EXPECT_EQ(p.nameField->depth, p.depth + 1);
    host.clickCentre(*p.nameField);
    EXPECT_TRUE(host.pending.empty()) << "focusing the field keeps the pop-up";
    // The text goes to the field because the click above gave it focus.
    host.type("Gate Maze");
    host.clickCentre(*p.okButton);
    EXPECT_EQ(host.calls, std::vector<std::string>{"rename 42 Gate Maze"});
    expectClosedNextFrame("Rename");

    auto& q = static_cast<PopupWidgetRenameLevel&>(makePopup(host, "Rename", 3));
    host.calls.clear();
    // Cancel records no call, even though this pop-up's position was never set.
    host.clickCentre(*q.cancelButton);
    EXPECT_TRUE(host.calls.empty());
    expectClosedNextFrame("Rename");
}

TEST_F(PopupTest, SecondPopupStacksAboveTheFirst) {
    PopupWidget& first = makePopup(host, "First", 0);
    PopupWidget& second = makePopup(host, "Second", 2);
    // The first card has depth 3 and its OK button 4, so the second card must be at 5 or it could
    // sit under the first card's button.
    EXPECT_EQ(second.depth, first.okButton->depth + 1);
    // Both cards are centred on 960,540, and the deeper one wins the hit test.
    EXPECT_EQ(widgetAt(host.list, 960, 540), &second);
}

// Ten messages at once, or the same error twice, never stack pop-ups on top
// of each other: one message is on screen, the others follow one by one.
TEST_F(PopupTest, MessagesWaitTheirTurnAndRepeatsAreDropped) {
    PopupQueue queue;
    // The first message goes on screen, the repeat is dropped, the third message waits, and its
    // repeat is dropped too, leaving one waiting.
    queue.show(host, "Name refused");
    queue.show(host, "Name refused");
    queue.show(host, "Other problem");
    queue.show(host, "Other problem");
    auto popups = [&] {
        return std::count_if(host.list.begin(), host.list.end(),
                             [](const auto& w) { return w->kind == Widget::Popup; });
    };
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(queue.shown(host), "Name refused");
    EXPECT_EQ(queue.waiting(), 1u) << "the repeat was dropped";
    // OK on the one on screen: the next comes at the next frame start.
    auto* first = dynamic_cast<PopupWidget*>(widgetAt(host.list, 960, 540));
    ASSERT_TRUE(first && first->okButton);
    host.clickCentre(*first->okButton);
    // The frame applies the queued removal, and only then does pump find the screen free and show
    // the next message.
    host.frame();
    queue.pump(host);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(queue.shown(host), "Other problem");
    EXPECT_EQ(queue.waiting(), 0u);
    // A question on screen holds messages back too.
    removeWidgetGroup(host.list, "Other problem");
    makePopup(host, "Quit?", 1);
    queue.show(host, "Later");
    queue.pump(host);
    // An empty string means no queued message is on screen; the question held "Later" back.
    EXPECT_EQ(queue.shown(host), "");
    removeWidgetGroup(host.list, "Quit?");
    queue.pump(host);
    EXPECT_EQ(queue.shown(host), "Later");
}

TEST_F(PopupTest, LinesUnderOneHeadingShareOnePopupThatGrows) {
    PopupQueue queue;
    queue.addLine(host, "New playlists:", "Item 1");
    const PopupWidget* p = dynamic_cast<PopupWidget*>(widgetAt(host.list, 960, 540));
    ASSERT_TRUE(p);
    // The height is taken after a single line, so it can be compared once the card has grown.
    const int height = p->height;
    // Item 1 is sent again and must not be listed twice; twelve distinct items leave ten listed
    // and 12 - 10 = 2 counted as "(+2)".
    for (int i = 1; i <= 12; ++i) queue.addLine(host, "New playlists:", "Item " + std::to_string(i));
    EXPECT_EQ(std::count_if(host.list.begin(), host.list.end(),
                            [](const auto& w) { return w->kind == Widget::Popup; }),
              1);
    EXPECT_EQ(queue.waiting(), 0u);
    const std::string text = queue.shown(host);
    EXPECT_EQ(text.rfind("New playlists:\nItem 1\nItem 2\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Item 1\nItem 1"), std::string::npos) << "a line is listed once";
    EXPECT_NE(text.find("(+2)"), std::string::npos) << "ten are listed, the rest counted: " << text;
    EXPECT_GT(p->height, height);
    ASSERT_TRUE(p->okButton);
    // OK's bottom edge must sit 10 pixels above the card's grown bottom, the same margin a plain
    // pop-up uses.
    EXPECT_EQ(p->okButton->rect().top + p->okButton->height, p->rect().top + p->height - 10)
        << "OK stays at the bottom of the grown box";
}

TEST(PopupText, WrapsAtBlanksAndInsidePaths) {
    EXPECT_EQ(wrapPopupText("short", 10), "short");
    // The width counts characters. "one two" is 7 and fits in 9; "one two three" would not, and
    // neither would "three four" at 10.
    EXPECT_EQ(wrapPopupText("one two three four", 9), "one two\nthree\nfour");
    // A path with no blanks breaks after a slash, keeping the slash on the earlier line.
    EXPECT_EQ(wrapPopupText("/home/a/Wirl/playlists/x.clvl", 14), "/home/a/Wirl/\nplaylists/\nx.clvl");
    // A word longer than the width is cut hard every 4 characters.
    EXPECT_EQ(wrapPopupText("abcdefghij", 4), "abcd\nefgh\nij");
    // Each ä is two bytes in UTF-8 but counts as one character, so "ääää" fills a width of 4
    // exactly.
    EXPECT_EQ(wrapPopupText("ääää ää", 4), "ääää\nää") << "characters, not bytes";
    // A line break already in the text is kept as it is, and no extra break is added.
    EXPECT_EQ(wrapPopupText("a\nb", 4), "a\nb");
}

} // namespace
} // namespace wirl::test
