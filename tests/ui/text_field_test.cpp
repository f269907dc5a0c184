/*
 * Tests TextFieldWidget input against a FakeUiHost: which characters each filter keeps, the length
 * limits, focus moved by clicks, routeBackspace, the placeholder, and challenge fields that report
 * their value. host.type delivers text only to the widget that has focus. Some tests edit a
 * field's input directly, and rewrap() then refreshes the derived text and reports the value, as
 * the challenge test shows.
 */
#include "FakeUiHost.h"
#include "ui/TextFieldWidget.h"
#include "ui/WidgetRegistry.h"

#include <gtest/gtest.h>

namespace wirl::test {
namespace {

// Builds a 100 x 50 field at (x, 0), anchored top-left, in group "form"; tests place fields 200
// apart so their rectangles never overlap.
TextFieldWidget& field(FakeUiHost& host, float x, std::int32_t filter = Widget::Printable,
                       std::int32_t purpose = Widget::NoPurpose) {
    return addWidget<TextFieldWidget>(host, x, 0.f, 100, 50, true, Widget::TopLeft, "form", filter, purpose);
}

TEST(TextField, FiltersKeepWhatTheyAccept) {
    struct Case {
        std::int32_t filter;
        std::int32_t maxLength;
        std::string typed;
        std::string kept;
    };
    const std::string fifteenDigits = "123456789012345";
    for (const Case& c : {
             // Printable drops the tab, the DEL byte and the newline; a maxLength of 3 cuts after
             // three characters and 0 keeps nothing; Digits drops letters, blanks, minus signs and
             // dots.
             Case{Widget::Printable, 1000, "Ab 1~\t\x7f\n", "Ab 1~"},
             Case{Widget::Printable, 3, "abcdef", "abc"},
             Case{Widget::Printable, 0, "a", ""},
             Case{Widget::Digits, 1000, "1a2 -3.", "123"},
             Case{Widget::Digits, 5, fifteenDigits, "123456789012"}, // digits ignore maxLength: twelve
             Case{1, 1000, "a1", ""},
             Case{7, 1000, "a1", ""},
         }) {
        FakeUiHost host;
        TextFieldWidget& f = field(host, 0, c.filter);
        // maxLength is set before the click and the typing, so it already applies to the first
        // character.
        f.maxLength = c.maxLength;
        host.clickCentre(f);
        host.type(c.typed);
        EXPECT_EQ(f.input, c.kept) << "filter " << c.filter << " typed " << c.typed;
        EXPECT_EQ(f.wrappedInput, c.kept) << "no display: no line breaks";
    }
}

TEST(TextField, OnlyTheClickedFieldHasFocusAndBackspaceGoesToIt) {
    FakeUiHost host;
    TextFieldWidget& a = field(host, 0);
    TextFieldWidget& b = field(host, 200);
    host.clickCentre(a);
    host.type("one");
    host.clickCentre(b);
    host.type("two");
    EXPECT_EQ(a.input, "one");
    EXPECT_EQ(b.input, "two");
    EXPECT_FALSE(a.focused);
    EXPECT_TRUE(b.focused);

    // routeBackspace returns true when a focused field took the key.
    EXPECT_TRUE(routeBackspace(host.list));
    EXPECT_EQ(b.input, "tw");
    // A click elsewhere takes the focus away; typing and backspace then do nothing.
    host.click(1000, 1000);
    EXPECT_FALSE(b.focused);
    host.type("x");
    EXPECT_FALSE(routeBackspace(host.list));
    EXPECT_EQ(b.input, "tw");
    // An empty field shows its placeholder until it has the focus.
    a.placeholder = "Name";
    a.input.clear();
    // The input was changed directly, so rewrap() must run before fieldText reflects it.
    a.rewrap();
    EXPECT_EQ(a.fieldText(), "Name");
    host.clickCentre(a);
    EXPECT_EQ(a.fieldText(), "");
    host.type("x");
    host.click(1000, 1000);
    EXPECT_EQ(a.fieldText(), "x");
    // Erasing an empty field is harmless.
    a.input.clear();
    a.eraseLastCharacter();
    EXPECT_EQ(a.input, "");

    // A focused widget of another kind takes no text.
    auto& label = addWidget<Widget>(host, 0.f, 0.f, 10, 10, Widget::Label, true, Widget::TopLeft,
                                    std::string("form"), 0, false, nullptr);
    // Focus is forced by hand here, since a click might not give a label focus at all.
    label.focused = true;
    host.type("z");
    EXPECT_EQ(label.input, "");
}

TEST(TextField, ChallengeFieldsStoreTheirValue) {
    FakeUiHost host;
    TextFieldWidget& time = field(host, 0, Widget::Digits, Widget::TimeChallenge);
    TextFieldWidget& clicks = field(host, 200, Widget::Digits, Widget::ClickChallenge);
    TextFieldWidget& plain = field(host, 400, Widget::Digits, Widget::NoPurpose);
    host.clickCentre(time);
    host.type("90");
    // Each keystroke reports the whole value so far, first 9 and then 90.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"challenge 4 9", "challenge 4 90"}));
    routeBackspace(host.list);
    routeBackspace(host.list);
    // Two backspaces take 90 to 9 and then to empty, and empty is stored as 0.
    EXPECT_EQ(host.calls.back(), "challenge 4 0") << "emptying stores 0";

    host.calls.clear();
    host.clickCentre(clicks);
    host.type("9999999999999"); // the thirteenth digit is refused
    EXPECT_EQ(clicks.input, "999999999999");
    // 999999999999 is above 2147483647, the largest 32-bit signed value, so it is clamped to that.
    EXPECT_EQ(host.calls.back(), "challenge 6 2147483647") << "beyond 32 bits: the largest value";
    host.calls.clear();
    clicks.input = "12x"; // not all digits: stays, stores nothing
    clicks.rewrap();
    // Only an all-digit input is reported; "12x" is kept in the field without a call.
    EXPECT_TRUE(host.calls.empty());

    host.clickCentre(plain);
    host.type("5");
    // A digits field with no purpose reports nothing.
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
} // namespace wirl::test
