#include "CheckboxWidget.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <utility>

namespace wirl {

CheckboxWidget::CheckboxWidget(UiHost* game_, float x_, float y_, std::int32_t anchor_, std::string group_,
                               std::int32_t action_, Widget* parent_)
    : Widget(game_, x_, y_, 20, 20, Checkbox, false, anchor_, std::move(group_), action_, true, parent_) {
    characterSize = 20;
    hoverFade = false;
}

void CheckboxWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    const sf::Vector2i p = getScreenPosition();
    if (ticked) drawBox(target, p, sf::Color(30, 255, 40, 125));
    drawCaption(target, label, static_cast<float>(p.x + 20 + width), static_cast<float>(p.y));
}

void CheckboxWidget::onMouse(std::int32_t event) {
    if (event != 1) return;
    ticked = !ticked;
    if ((action == 16 || action == 18) && game) game->setOption(action, ticked);
}

} // namespace wirl
