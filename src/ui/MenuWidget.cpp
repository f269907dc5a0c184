/*
 * Draws the main menu's backdrop, tile column and page panel, and swaps its pages. The tile column
 * made in onRegistered calls showPage, which removes the old page's widgets by their group, asks
 * the host to build the new page into this menu, then sets and centres the title. pagePanel is the
 * rectangle that both the panel drawing and the levels page's layout measure from.
 */
#include "MenuWidget.h"

#include "base/TextIds.h"
#include "ui/MenuSliderWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <utility>

namespace wirl {

MenuWidget::MenuWidget(UiHost* game_, float x_, float y_, std::int32_t width_, std::int32_t height_,
                       std::string group_)
    : Widget(game_, x_, y_, width_, height_, MenuPanel, true, TopLeft, std::move(group_), 0, false, nullptr) {
    hoverFade = false;
    maxAlpha = 155.f;
    characterSize = 20;
}

void MenuWidget::onRegistered() {
    if (!game) return;
    // Centred in the room above the information bar.
    const float h = static_cast<float>(game->windowSize().y) - 90.f;
    MenuSliderWidget& column = addWidget<MenuSliderWidget>(*game, 0.f, h / 2.f, group);
    column.orientation = MenuSliderWidget::Vertical;
    column.showPage = [this](std::int32_t page) { showPage(page); };
    tileColumn = &column;
}

std::uint32_t MenuWidget::titleTextId(std::int32_t page) {
    switch (page) {
    case menupage::kOptions:
        return textid::kOptions;
    case menupage::kShare:
        return textid::kShare;
    case menupage::kPlaylists:
        return textid::kPlaylists;
    case menupage::kExit:
        return textid::kExit;
    case menupage::kLevels:
        return textid::kLevels;
    case menupage::kColours:
        return textid::kCustomise;
    default:
        return 0;
    }
}

void MenuWidget::showPage(std::int32_t page, bool underPopup) {
    if (!game || (game->isPopupOpen() && !underPopup)) return;
    // The exit tile only asks its question: the page on show stays.
    if (page == menupage::kExit) {
        game->buildMenuPage(page, *this);
        return;
    }
    // The old page's widgets are removed before the new ones are built, so the two pages never
    // share the group.
    removeWidgetGroup(game->widgetList(), pageGroup);
    shownPage = page;
    const std::uint32_t id = titleTextId(page);
    titleText = id ? game->text(id) : std::string();
    game->buildMenuPage(page, *this);
    if (font) {
        title.setFont(*font);
        title.setCharacterSize(60);
        title.setString(sf::String::fromUtf8(titleText.begin(), titleText.end()));
        // Without text measuring the width counts as 0, so the title starts at the panel's centre.
        const float w = game->canMeasureText() ? title.getLocalBounds().width : 0.f;
        const sf::FloatRect panel = pagePanel(game->windowSize());
        title.setFillColor(theme::text);
        title.setPosition(std::round(panel.left + panel.width / 2.f - w / 2.f), panel.top + 10.f);
    }
}

sf::FloatRect MenuWidget::pagePanel(sf::Vector2u window) {
    const auto W = static_cast<float>(window.x), H = static_cast<float>(window.y);
    // Example: a 1280 × 720 window gives {140, 20, 1120, 590}; on tiny windows the size clamps at
    // 0.
    return {kPanelLeft, 20.f, std::max(0.f, W - kPanelLeft - 20.f), std::max(0.f, H - 90.f - 40.f)};
}

void MenuWidget::draw(sf::RenderTarget& target) {
    const sf::Vector2i p = getScreenPosition();
    // The board dims behind the menu; the tile column and the open page
    // stand on solid ground.
    drawBox(target, p, theme::backdrop);
    // The column fills the strip left of the page panel, stopping 20 pixels short of it.
    sf::RectangleShape column({kPanelLeft - 20.f, static_cast<float>(height)});
    column.setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
    column.setFillColor(theme::tileColumn);
    target.draw(column);
    if (shownPage != menupage::kNone && game) {
        const sf::FloatRect r = pagePanel(game->windowSize());
        // Inset by 2 pixels so that the 2 pixel outline, which SFML draws outside the shape, stays
        // inside the panel rectangle.
        sf::RectangleShape panel({r.width - 4.f, r.height - 4.f});
        panel.setPosition(r.left + 2.f, r.top + 2.f);
        panel.setFillColor(theme::panel);
        panel.setOutlineThickness(2.f);
        panel.setOutlineColor(theme::panelEdge);
        target.draw(panel);
    }
    if (font && !titleText.empty()) target.draw(title);
}

} // namespace wirl
