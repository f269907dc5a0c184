#include "PopupWidget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <utility>

namespace wirl {

PopupWidget::PopupWidget(UiHost* game_, float x_, float y_, std::string group_)
    : Widget(game_, x_, y_, 400, 200, Popup, true, Centre, std::move(group_), 0, false, nullptr) {
    characterSize = 20;
    hoverFade = false;
}

void PopupWidget::setMessage(const std::string& text) {
    setLabel(text, 20, 0);
    message.setString(sf::String::fromUtf8(text.begin(), text.end()));
    message.setCharacterSize(20);
}

void PopupWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    if (!font) return;
    message.setFont(*font);
    const sf::Vector2i p = getScreenPosition();
    const sf::FloatRect b = message.getLocalBounds();
    message.setPosition(static_cast<float>(p.x) + static_cast<float>(width) / 2.f - b.width / 2.f,
                        static_cast<float>(p.y) + b.height / 2.f);
    target.draw(message);
}

void PopupWidget::close() {
    if (game) game->queueWidgetGroupRemoval(group);
}

void PopupWidget::onChildClicked(Widget& child) {
    (void)child;
    if (okButton) close();
}

} // namespace wirl
