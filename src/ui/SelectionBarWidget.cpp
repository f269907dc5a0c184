#include "SelectionBarWidget.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <utility>

namespace wirl {

SelectionBarWidget::SelectionBarWidget(UiHost* game_, float x_, float y_, std::int32_t anchor_,
                                       std::string group_, std::int32_t action_, Widget* parent_)
    : Widget(game_, x_, y_, 200, 40, SliderBar, false, anchor_, std::move(group_), action_, true, parent_) {
    hoverFade = false;
}

float SelectionBarWidget::valueAtMouse() const {
    if (!game || width <= 0) return value;
    const float v =
        static_cast<float>(game->mousePixel().x - getScreenPosition().x) / static_cast<float>(width);
    if (v < 0.05f) return 0.f;
    if (v > 0.95f) return 1.f;
    return std::clamp(v, 0.f, 1.f);
}

void SelectionBarWidget::onMouse(std::int32_t event) {
    if (event == 0) {
        pressed = true;
        return;
    }
    if (event != 1) return;
    // Released: the next update must not save a second time.
    pressed = false;
    value = valueAtMouse();
    if (game) game->setVolume(channel, value, true);
}

void SelectionBarWidget::update(float dt) {
    const bool wasPressed = pressed;
    Widget::update(dt);
    if (wasPressed && !pressed) {
        onMouse(1);
        return;
    }
    if (pressed) {
        value = valueAtMouse();
        if (game) game->setVolume(channel, value, false);
    }
}

void SelectionBarWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    const sf::Vector2i p = getScreenPosition();
    const float r = static_cast<float>(height) / 2.f;
    knob.setRadius(r);
    knob.setOrigin(r, r);
    knob.setFillColor(sf::Color(0, 0, 0, 125));
    knob.setPosition(static_cast<float>(p.x + static_cast<int>(static_cast<float>(width) * value)),
                     static_cast<float>(p.y + static_cast<int>(static_cast<float>(height) / 2.f)));
    target.draw(knob);
}

} // namespace wirl
