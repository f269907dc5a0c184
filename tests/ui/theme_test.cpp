/*
 * Checks theme colours for readability using theme::contrast, the WCAG contrast ratio (21 for
 * white on black, 1 for equal colours), and theme::over, which composites a colour with its alpha
 * onto an opaque ground. Also checks how SelectionBarWidget::valueText prints its value for each
 * channel.
 */
#include "FakeUiHost.h"
#include "ui/SelectionBarWidget.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace wirl::test {
namespace {

TEST(Theme, ContrastFollowsTheUsualFormula) {
    EXPECT_NEAR(theme::contrast(sf::Color::White, sf::Color::Black), 21.0, 1e-9);
    EXPECT_NEAR(theme::contrast(sf::Color::Red, sf::Color::Red), 1.0, 1e-9);
    // White on pure cyan: the old pop-up, far below 4.5.
    EXPECT_LT(theme::contrast(sf::Color::White, sf::Color::Cyan), 1.3);
    // Alpha 0 leaves the ground unchanged and alpha 255 gives the top colour exactly.
    EXPECT_EQ(theme::over(sf::Color(255, 255, 255, 0), sf::Color(10, 20, 30)), sf::Color(10, 20, 30));
    EXPECT_EQ(theme::over(sf::Color(255, 255, 255, 255), sf::Color(10, 20, 30)), sf::Color::White);
}

TEST(Theme, EveryGroundKeepsTheTextReadableAtAnyHoverStrength) {
    const sf::Color fills[] = {theme::panel,   theme::tileColumn, theme::field,  theme::button,
                               theme::red,     theme::green,      theme::blue,   theme::teal,
                               theme::magenta, theme::orange,     theme::current};
    // The checks cover both grounds, every fill, and hover alphas from none to fully opaque, since
    // the composited colour is what ends up behind the text.
    for (const sf::Color ground : {theme::panel, theme::tileColumn})
        for (const sf::Color fill : fills)
            for (const sf::Uint8 alpha : {sf::Uint8(0), sf::Uint8(90), sf::Uint8(175), sf::Uint8(255)}) {
                const sf::Color behind = theme::over(sf::Color(fill.r, fill.g, fill.b, alpha), ground);
                EXPECT_GE(theme::contrast(theme::text, behind), 4.5)
                    << int(fill.r) << "," << int(fill.g) << "," << int(fill.b) << " at " << int(alpha);
            }
    EXPECT_GE(theme::contrast(theme::mutedText, theme::field), 4.5) << "placeholders";
    // The board behind the menu, even where it is white, darkens enough.
    EXPECT_GE(theme::contrast(theme::text, theme::over(theme::backdrop, sf::Color::White)), 4.5);
}

TEST(Slider, ShowsItsValueAsAShareOrAColourChannel) {
    FakeUiHost host;
    auto& bar = addWidget<SelectionBarWidget>(host, 0.f, 0.f, Widget::TopLeft, "page", 0, nullptr);
    const struct {
        std::int32_t channel;
        float value;
        const char* shown;
    } cases[] = {{0, 0.8f, "80 %"}, {2, 0.f, "0 %"}, {1, 1.f, "100 %"}, {3, 1.f, "255"}, {5, 0.5f, "127"}};
    for (const auto& c : cases) {
        bar.channel = c.channel;
        bar.value = c.value;
        EXPECT_EQ(bar.valueText(), c.shown) << c.channel << " " << c.value;
    }
}

} // namespace
} // namespace wirl::test
