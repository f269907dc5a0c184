/*
 * Builds the main menu's tile column and scrolls it with easing. Wheel notches collect in
 * pendingScroll, and each update moves scrollOffset by a share of what is left, then lays the
 * tiles out again. Clicking a tile looks up its page in tilePages and hands that page to the
 * showPage callback.
 */
#include "MenuSliderWidget.h"

#include "base/TextIds.h"
#include "ui/ButtonWidget.h"
#include "ui/WidgetRegistry.h"

#include <algorithm>
#include <utility>

namespace wirl {

MenuSliderWidget::MenuSliderWidget(UiHost* game_, float x_, float y_, std::string group_)
    : ScrollboxWidget(game_, x_, y_, 100, 100, ScrollBox, true, std::move(group_), 0, false, nullptr) {
    orientation = Vertical;
    scrollStep = 120.f;
}

void MenuSliderWidget::onRegistered() {
    if (!game) return;
    static constexpr std::array<std::uint32_t, 6> textIds{textid::kOptions,   textid::kShare,
                                                          textid::kPlaylists, textid::kLevels,
                                                          textid::kExit,      textid::kCustomise};
    static const std::array<sf::Color, 6> colours{theme::red,     theme::green, theme::blue,
                                                  theme::magenta, theme::teal,  theme::orange};
    // Six tiles fit above the information bar on a small screen too.
    const auto windowHeight = static_cast<std::int32_t>(game->windowSize().y);
    // Example: a 720-high window gives (720 - 106) / 6 = 102 pixels per tile; any window under 466
    // pixels high keeps tiles at 60.
    const std::int32_t tileHeight = std::clamp((windowHeight - 106) / 6, 60, 120);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        ButtonWidget& tile =
            addWidget<ButtonWidget>(*game, 0.f, 0.f, 120, tileHeight, false, TopLeft, group, 0, this);
        tile.setLabel(game->text(textIds[i]), 20, 0);
        tile.fillColor = colours[i];
        tiles[i] = &tile;
    }
    // Children go in tile order, except that tile 5 comes before tile 4, so the exit tile is the
    // last child.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 4u}) addChild(tiles[i]);
    y -= static_cast<float>(height / 2);
}

void MenuSliderWidget::scroll(std::int32_t delta) {
    if ((delta > 0 && pendingScroll < 0.f) || (delta < 0 && pendingScroll > 0.f)) {
        pendingScroll = 0.f;
        return;
    }
    pendingScroll += static_cast<float>(delta) * 120.f;
}

void MenuSliderWidget::update(float dt) {
    ScrollboxWidget::update(dt);
    // A long frame moves at most the whole pending distance, never past it.
    const float share = std::clamp(dt * scrollDamping, 0.f, 1.f);
    const float step = share * pendingScroll;
    scrollOffset += step;
    pendingScroll -= step;
    relayout();
}

void MenuSliderWidget::onChildClicked(Widget& child) {
    const auto it = std::find(tiles.begin(), tiles.end(), &child);
    if (it == tiles.end()) return;
    const std::int32_t page = tilePages[static_cast<std::size_t>(it - tiles.begin())];
    if (page != menupage::kOptions && game && game->isPopupOpen()) return;
    if (showPage) showPage(page);
}

} // namespace wirl
