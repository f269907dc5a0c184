/*
 * Turns a horizontal drag into a value from 0 to 1 and hands it to the host as the volume of
 * `channel`. A press only marks the bar as held; while it is held, each update applies the value
 * under the pointer without saving, and the release applies it once more with saving. Drawing puts
 * the value at the right of the top line, the caption at its left, and the track and knob below.
 */
#include "SelectionBarWidget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace wirl {

SelectionBarWidget::SelectionBarWidget(UiHost* game_, float x_, float y_, std::int32_t anchor_,
                                       std::string group_, std::int32_t action_, Widget* parent_)
    : Widget(game_, x_, y_, 200, 40, SliderBar, false, anchor_, std::move(group_), action_, true, parent_) {
    hoverFade = false;
}

// The pointer's offset over the width, with the outer 5 % snapping to the ends: on a 200 px bar, 6
// px in gives 0, 100 px gives 0.5 and 194 px gives 1.
float SelectionBarWidget::valueAtMouse() const {
    if (!game || width <= 0) return value;
    const float v = static_cast<float>(game->pointer().x - getScreenPosition().x) / static_cast<float>(width);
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
    // The base update ended the hold this frame without an onMouse release, so the final, saving
    // write is made here.
    if (wasPressed && !pressed) {
        onMouse(1);
        return;
    }
    if (pressed) {
        value = valueAtMouse();
        if (game) game->setVolume(channel, value, false);
    }
}

std::string SelectionBarWidget::valueText() const {
    const float v = std::clamp(value, 0.f, 1.f);
    // Volumes read as a share, colour channels as their 0 to 255 value.
    if (channel >= 3) return std::to_string(static_cast<int>(std::trunc(v * 255.f)));
    return std::to_string(static_cast<int>(std::lround(v * 100.f))) + " %";
}

void SelectionBarWidget::draw(sf::RenderTarget& target) {
    const sf::Vector2i p = getScreenPosition();
    const auto px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float v = std::clamp(value, 0.f, 1.f);
    // The caption and the value share the top line; the knob runs on the
    // track below them and never covers either.
    const std::uint32_t size = characterSize;
    // The size is capped at 18 for this frame and may shrink further for the caption; it is
    // restored afterwards, so the stored size stays unchanged.
    characterSize = std::min<std::uint32_t>(size, 18);
    if (font && game && game->canMeasureText()) {
        const std::string shown = valueText();
        sf::Text value(shown, *font, characterSize);
        value.setFillColor(theme::text);
        const float valueWidth = value.getLocalBounds().width;
        value.setPosition(std::round(px + w - valueWidth), py - 2.f);
        target.draw(value);
        // A caption too long for the line takes a smaller size, never the
        // value's place.
        sf::Text caption(sf::String::fromUtf8(label.begin(), label.end()), *font, characterSize);
        while (characterSize > 11 && caption.getLocalBounds().width > w - valueWidth - 10.f)
            caption.setCharacterSize(--characterSize);
        // The caption moves down by what it lost: shrunk from 18 to 14, it is drawn 4 px lower.
        drawCaption(target, label, px,
                    py - 2.f + static_cast<float>(std::min<std::uint32_t>(size, 18) - characterSize));
    }
    characterSize = size;
    const float trackY = py + h - 9.f;
    sf::RectangleShape track({w, 6.f});
    track.setPosition(px, trackY - 3.f);
    track.setFillColor(theme::track);
    target.draw(track);
    sf::RectangleShape filled({w * v, 6.f});
    filled.setPosition(px, trackY - 3.f);
    filled.setFillColor(fillColor);
    target.draw(filled);
    const float r = 8.f;
    knob.setRadius(r);
    knob.setOrigin(r, r);
    knob.setFillColor(theme::knob);
    knob.setOutlineThickness(pressed || mouseOver() ? 2.f : 0.f);
    knob.setOutlineColor(theme::focusEdge);
    // The knob centre is held between r and w - r, so at value 0 on a 200 px bar it sits 8 px in
    // and the circle stays on the track.
    knob.setPosition(std::round(px + std::clamp(w * v, r, w - r)), trackY);
    target.draw(knob);
}

} // namespace wirl
