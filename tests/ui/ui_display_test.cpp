// Needs an X display (run under Xvfb).
#include "FakeUiHost.h"
#include "ui/CheckboxWidget.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/Popups.h"
#include "ui/SelectionBarWidget.h"
#include "ui/TextFieldWidget.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace wirl::test {
namespace {

// Counts the pixels in r whose three channels are all above 200, ignoring alpha; r must lie inside
// the image.
int brightPixels(const sf::Image& img, sf::IntRect r) {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            const sf::Color c = img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
        }
    return n;
}

// Unlike the other tests, this fixture loads a real font and turns on measure, so text wraps by
// its drawn width. The window is 640 x 480, so layout centres in that instead of 1920 x 1080.
struct DisplayTest : ::testing::Test {
    sf::Font font;
    FakeUiHost host;
    void SetUp() override {
        ASSERT_TRUE(font.loadFromFile(std::string(WIRL_ASSETS_ROOT) + "/Assets/fonts/anke.otf"));
        host.font = &font;
        host.measure = true;
        host.window = {640, 480};
    }
    // Draws every widget in list order onto a 640 x 480 texture cleared to ground, then reads it
    // back as an image.
    sf::Image drawAll(sf::Color ground = sf::Color::White) {
        sf::RenderTexture rt;
        EXPECT_TRUE(rt.create(640, 480));
        rt.clear(ground);
        for (auto& w : host.list) w->draw(rt);
        rt.display();
        return rt.getTexture().copyToImage();
    }
};

// Counts the pixels in r that are within tolerance of c on each of r, g and b, ignoring alpha.
int pixelsNear(const sf::Image& img, sf::IntRect r, sf::Color c, int tolerance = 30) {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            const sf::Color p = img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++n;
        }
    return n;
}

TEST_F(DisplayTest, PopupIsASolidCardWithItsMessageWrappedInside) {
    auto& p = static_cast<PopupWidgetYesNo&>(
        makePopup(host, "Save changes? This message is long enough to need a second line in the card.", 2));
    const sf::Image img = drawAll();
    const sf::IntRect r = p.rect();
    // The card must keep 20 pixels of window on each side: 20 <= left and right <= 640 - 20.
    ASSERT_GE(r.left, 20) << "the card stays inside the window";
    ASSERT_LE(r.left + r.width, 620);
    // Opaque: the white ground does not show through.
    EXPECT_EQ(img.getPixel(static_cast<unsigned>(r.left + 5), static_cast<unsigned>(r.top + r.height / 2)),
              theme::panel);
    EXPECT_EQ(img.getPixel(static_cast<unsigned>(r.left - 5), static_cast<unsigned>(r.top + 5)),
              sf::Color::White)
        << "nothing outside the pop-up";
    // Light text in the top band, on two lines, never beyond the card.
    EXPECT_GT(brightPixels(img, {r.left + 20, r.top + 10, r.width - 40, 25}), 20);
    EXPECT_GT(brightPixels(img, {r.left + 20, r.top + 35, r.width - 40, 25}), 20)
        << "wrapped to a second line";
    // A column from 3 to 17 pixels inside the left edge must hold no light pixels, so the text
    // keeps a margin.
    EXPECT_EQ(brightPixels(img, {r.left + 3, r.top + 3, 14, r.height - 6}), 0) << "a margin inside the card";
    // Buttons with a face and a light caption.
    EXPECT_GT(pixelsNear(img, p.yesButton->rect(), theme::button, 4), 1000);
    EXPECT_GT(brightPixels(img, p.yesButton->rect()), 10);
    EXPECT_GT(brightPixels(img, p.noButton->rect()), 10);
}

TEST_F(DisplayTest, CheckboxShowsWhenOffTicksWhenOnAndTheSliderKnobLeavesItsCaption) {
    auto& off = addWidget<CheckboxWidget>(host, 20.f, 20.f, Widget::TopLeft, "settings", 16, nullptr);
    off.setLabel("Off", 20, 0);
    auto& on = addWidget<CheckboxWidget>(host, 20.f, 80.f, Widget::TopLeft, "settings", 16, nullptr);
    on.setLabel("On", 20, 0);
    on.ticked = true;
    auto& bar = addWidget<SelectionBarWidget>(host, 100.f, 300.f, Widget::TopLeft, "settings", 0, nullptr);
    // With value 0 the knob sits at the bar's left end, the same place the caption starts.
    bar.value = 0.f; // the knob where the caption starts
    auto& named = addWidget<SelectionBarWidget>(host, 100.f, 380.f, Widget::TopLeft, "settings", 0, nullptr);
    named.setLabel("Master Volume", 20, 0);
    named.value = 0.f;
    const sf::Image img = drawAll(theme::panel);
    // Both boxes have an edge; only the ticked one has a tick.
    EXPECT_GT(pixelsNear(img, off.rect(), theme::fieldEdge), 20);
    EXPECT_GT(pixelsNear(img, on.rect(), theme::fieldEdge), 20);
    EXPECT_EQ(pixelsNear(img, off.rect(), theme::tick), 0);
    EXPECT_GT(pixelsNear(img, on.rect(), theme::tick), 15);
    // The knob runs below the caption line; the value shows at the right.
    const sf::IntRect r = bar.rect();
    // The knob must appear in the bottom 17 rows of the bar's left 18 columns.
    EXPECT_GT(pixelsNear(img, {r.left, r.top + r.height - 17, 18, 17}, theme::knob, 10), 40);
    // The top 20 rows at the left are the caption's line and must be free of the knob.
    EXPECT_EQ(pixelsNear(img, {r.left, r.top, 30, 20}, theme::knob, 10), 0)
        << "the caption's line is left free";
    const sf::IntRect n = named.rect();
    EXPECT_GT(brightPixels(img, {n.left, n.top, 120, 20}), 20) << "the caption";
    // The rightmost 40 columns of the top row must hold light pixels, where the value is printed.
    EXPECT_GT(brightPixels(img, {n.left + n.width - 40, n.top, 40, 20}), 10) << "the value, \"0 %\"";
}

TEST_F(DisplayTest, LongInputWrapsAtTheFieldWidth) {
    // At 60 pixels wide and character size 20, the 26 letters need at least two breaks.
    auto& field = addWidget<TextFieldWidget>(host, 0.f, 0.f, 60, 50, true, Widget::TopLeft, "form");
    field.characterSize = 20;
    host.clickCentre(field);
    host.type("abcdefghijklmnopqrstuvwxyz");
    const auto breaks = std::count(field.wrappedInput.begin(), field.wrappedInput.end(), '\n');
    EXPECT_GE(breaks, 2);
    // Wrapping only inserts newlines, so its length is the input's plus the number of breaks, and
    // no character is lost or replaced.
    EXPECT_EQ(field.wrappedInput.size(), field.input.size() + static_cast<std::size_t>(breaks));
}

} // namespace
} // namespace wirl::test
