/*
 * A checkbox that flips on release. draw paints the box, adds a two-stroke tick when ticked and
 * puts the caption to the right. onMouse toggles the state and, for three option actions, passes
 * the new state to the host.
 */
#include "CheckboxWidget.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <cmath>
#include <utility>

namespace wirl {

// Box and caption size are fixed at 20. Hover fading is off because the edge colour shows hover
// instead.
CheckboxWidget::CheckboxWidget(UiHost* game_, float x_, float y_, std::int32_t anchor_, std::string group_,
                               std::int32_t action_, Widget* parent_)
    : Widget(game_, x_, y_, 20, 20, Checkbox, false, anchor_, std::move(group_), action_, true, parent_) {
    characterSize = 20;
    hoverFade = false;
}

void CheckboxWidget::draw(sf::RenderTarget& target) {
    const sf::Vector2i p = getScreenPosition();
    const auto px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // The box shows when off as well: a dark square with a light edge.
    sf::RectangleShape frame({w - 2.f, h - 2.f});
    frame.setPosition(px + 1.f, py + 1.f);
    frame.setFillColor(theme::field);
    frame.setOutlineThickness(2.f);
    frame.setOutlineColor(mouseOver() ? theme::focusEdge : theme::fieldEdge);
    target.draw(frame);
    if (ticked) {
        // A tick: two strokes, short down-right, long up-right.
        const sf::Vector2f a(px + 0.2f * w, py + 0.52f * h), b(px + 0.42f * w, py + 0.75f * h),
            c(px + 0.82f * w, py + 0.25f * h);
        // Each stroke is a 3-pixel bar, lengthened by 1.5 and shifted back by 0.75, so both ends
        // overhang and the two strokes meet without a gap. In a 20 x 20 box the tick's corners lie
        // at (4, 10.4), (8.4, 15) and (16.4, 5) from the top-left.
        auto stroke = [&](sf::Vector2f from, sf::Vector2f to) {
            const sf::Vector2f d = to - from;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            sf::RectangleShape line({length + 1.5f, 3.f});
            line.setOrigin(0.75f, 1.5f);
            line.setPosition(from);
            line.setRotation(std::atan2(d.y, d.x) * 180.f / 3.14159265f);
            line.setFillColor(theme::tick);
            target.draw(line);
        };
        stroke(a, b);
        stroke(b, c);
    }
    // The caption centred on the box's line.
    drawCaption(target, label, px + w + 12.f, py + (h - static_cast<float>(characterSize)) / 2.f - 3.f);
}

void CheckboxWidget::onMouse(std::int32_t event) {
    // Only event 1 toggles; every other mouse event is ignored.
    if (event != 1) return;
    ticked = !ticked;
    // The toggle happens whatever the action or host. Only these three actions are stored, and
    // only when a host exists.
    if ((action == menuaction::kAutoAdvance || action == menuaction::kAnimateCables ||
         action == menuaction::kColourMarks) &&
        game)
        game->setOption(action, ticked);
}

} // namespace wirl
