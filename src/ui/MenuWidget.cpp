#include "MenuWidget.h"

#include "ui/MenuSliderWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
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
    const float h = static_cast<float>(game->windowSize().y);
    MenuSliderWidget& column = addWidget<MenuSliderWidget>(*game, 0.f, h / 2.f, group);
    column.orientation = MenuSliderWidget::Vertical;
    column.showPage = [this](std::int32_t page) { showPage(page); };
    tileColumn = &column;
}

std::uint32_t MenuWidget::titleTextId(std::int32_t page) {
    switch (page) {
    case 0:
        return 9;
    case 1:
        return 32;
    case 2:
        return 33;
    case 4:
        return 26;
    case 5:
        return 39;
    case 6:
        return 58;
    default:
        return 0;
    }
}

void MenuWidget::showPage(std::int32_t page) {
    if (!game || game->isPopupOpen()) return;
    removeWidgetGroup(game->widgetList(), pageGroup);
    const std::uint32_t id = titleTextId(page);
    titleText = id ? game->text(id) : std::string();
    game->buildMenuPage(page, *this);
    if (font) {
        title.setFont(*font);
        title.setCharacterSize(60);
        title.setString(sf::String::fromUtf8(titleText.begin(), titleText.end()));
        const float w = game->canMeasureText() ? title.getLocalBounds().width : 0.f;
        title.setPosition(static_cast<float>(game->windowSize().x) / 2.f - w / 2.f, 200.f);
    }
}

void MenuWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    if (font && !titleText.empty()) target.draw(title);
}

} // namespace wirl
