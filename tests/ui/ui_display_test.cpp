// Needs an X display (run under Xvfb).
#include "FakeUiHost.h"
#include "ui/CheckboxWidget.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/Popups.h"
#include "ui/SelectionBarWidget.h"
#include "ui/TextFieldWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace wirl::test {
namespace {

int brightPixels(const sf::Image& img, sf::IntRect r) {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            const sf::Color c = img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
        }
    return n;
}

struct DisplayTest : ::testing::Test {
    sf::Font font;
    FakeUiHost host;
    void SetUp() override {
        ASSERT_TRUE(font.loadFromFile(std::string(WIRL_ASSETS_ROOT) + "/Assets/fonts/anke.otf"));
        host.font = &font;
        host.measure = true;
        host.window = {640, 480};
    }
    sf::Image drawAll() {
        sf::RenderTexture rt;
        EXPECT_TRUE(rt.create(640, 480));
        rt.clear(sf::Color::White);
        for (auto& w : host.list) w->draw(rt);
        rt.display();
        return rt.getTexture().copyToImage();
    }
};

TEST_F(DisplayTest, PopupFaceMessageAndButtonCaptions) {
    auto& p = static_cast<PopupWidgetYesNo&>(makePopup(host, "Save changes?", 2));
    const sf::Image img = drawAll();
    // Black at alpha 175 over white.
    const sf::Color face = img.getPixel(125, 145);
    EXPECT_NEAR(face.r, 80, 3);
    EXPECT_EQ(face.r, face.b);
    EXPECT_EQ(img.getPixel(115, 145), sf::Color::White) << "nothing outside the pop-up";
    // White message in the top band, white captions on the buttons.
    EXPECT_GT(brightPixels(img, {120, 140, 400, 60}), 20);
    EXPECT_GT(brightPixels(img, p.yesButton->rect()), 10);
    EXPECT_GT(brightPixels(img, p.noButton->rect()), 10);
}

TEST_F(DisplayTest, CheckboxTickAndSliderKnob) {
    // A dark plate behind the caption, so its white text shows.
    auto& plate = addWidget<Widget>(host, 45.f, 10.f, 100, 40, Widget::Label, true, Widget::TopLeft,
                                    std::string("settings"), 0, false, nullptr);
    plate.hoverFade = false;
    auto& box = addWidget<CheckboxWidget>(host, 20.f, 20.f, Widget::TopLeft, "settings", 16, nullptr);
    box.setLabel("Auto", 20, 0);
    box.ticked = true;
    auto& bar = addWidget<SelectionBarWidget>(host, 100.f, 300.f, Widget::TopLeft, "settings", 0, nullptr);
    bar.value = 0.5f;
    const sf::Image img = drawAll();
    const sf::Color tick = img.getPixel(30, 30);
    EXPECT_GT(tick.g, tick.r + 60) << "green over the face";
    // Box face: black at 175, the label to its right.
    const sf::Color barFace = img.getPixel(105, 320);
    const sf::Color knob = img.getPixel(200, 320);
    EXPECT_NEAR(barFace.r, 80, 3);
    EXPECT_LT(knob.r, barFace.r - 25);
    EXPECT_EQ(brightPixels(img, {45, 10, 15, 40}), 0) << "the plate is dark";
    EXPECT_GT(brightPixels(img, {60, 15, 80, 30}), 10) << "caption beside the box";
}

TEST_F(DisplayTest, LongInputWrapsAtTheFieldWidth) {
    auto& field = addWidget<TextFieldWidget>(host, 0.f, 0.f, 60, 50, true, Widget::TopLeft, "form");
    field.characterSize = 20;
    host.clickCentre(field);
    host.type("abcdefghijklmnopqrstuvwxyz");
    const auto breaks = std::count(field.wrappedInput.begin(), field.wrappedInput.end(), '\n');
    EXPECT_GE(breaks, 2);
    EXPECT_EQ(field.wrappedInput.size(), field.input.size() + static_cast<std::size_t>(breaks));
}

} // namespace
} // namespace wirl::test
