/*
 * Lays its children end to end along one axis, starting at scrollOffset, and sizes itself to them,
 * or to viewLength when that is set. Construction, addChild and scroll each end in relayout.
 * relayout writes the children's x and y, hides those outside the view and records contentLength.
 * draw then adds a scroll bar built from contentLength, viewLength and scrollOffset.
 */
#include "ScrollboxWidget.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <utility>

namespace wirl {

ScrollboxWidget::ScrollboxWidget(UiHost* game_, float x_, float y_, std::int32_t width_, std::int32_t height_,
                                 std::int32_t kind_, bool absolute_, std::string group_, std::int32_t action_,
                                 bool hasParent_, Widget* parent_)
    : Widget(game_, x_, y_, width_, height_, kind_, absolute_, TopLeft, std::move(group_), action_,
             hasParent_, parent_) {
    wheelEnabled = true;
    // Always exactly as large as the content: empty, it is 0 x 0.
    relayout();
}

void ScrollboxWidget::addChild(Widget* child) {
    Widget::addChild(child);
    relayout();
}

void ScrollboxWidget::relayout() {
    // Layout starts at the offset, so a negative offset places the first children before the box's
    // start.
    float running = scrollOffset;
    float total = 0.f;
    std::int32_t largest = 0;
    for (Widget* c : children) {
        if (!c) continue;
        const float from = running; // where the child starts in the box
        if (orientation == Horizontal) {
            // Positions are truncated to whole units.
            c->x = static_cast<float>(static_cast<int>(running));
            c->y = 0.f;
            running += static_cast<float>(c->width);
            total += static_cast<float>(c->width);
            largest = std::max(largest, c->height);
        } else if (orientation == Vertical) {
            c->y = static_cast<float>(static_cast<int>(running));
            c->x = 0.f;
            running += static_cast<float>(c->height);
            total += static_cast<float>(c->height);
            largest = std::max(largest, c->width);
        } else {
            c->x = 0.f;
            c->y = 0.f;
        }
        if (viewLength > 0.f) {
            // Only whole children inside the view show.
            const float length = static_cast<float>(orientation == Vertical ? c->height : c->width);
            // With viewLength 120, children 40 long and offset -40: the first child starts at -40
            // and is hidden, the next three (at 0, 40 and 80) show, and the fifth (120 to 160) is
            // hidden.
            c->hidden = from < 0.f || from + length > viewLength + 0.5f;
        }
    }
    contentLength = total;
    const float shown = viewLength > 0.f ? std::min(total, viewLength) : total;
    if (orientation == Vertical) {
        height = static_cast<std::int32_t>(shown);
        // The size across the axis is the largest child's; along the axis the box is never larger
        // than the view.
        width = largest;
    } else {
        width = static_cast<std::int32_t>(shown);
        height = largest;
    }
}

void ScrollboxWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    if (viewLength <= 0.f || contentLength <= viewLength) return;
    const sf::Vector2i p = getScreenPosition();
    const sf::FloatRect track =
        orientation == Vertical
            ? sf::FloatRect(static_cast<float>(p.x + width) + 4.f, static_cast<float>(p.y), kScrollBarWidth,
                            static_cast<float>(height))
            : sf::FloatRect(static_cast<float>(p.x), static_cast<float>(p.y + height) + 4.f,
                            static_cast<float>(width), kScrollBarWidth);
    // scrollOffset runs from 0 downwards, so its negation is the distance scrolled.
    drawScrollBar(target, track, contentLength, viewLength, -scrollOffset);
}

void ScrollboxWidget::drawScrollBar(sf::RenderTarget& target, sf::FloatRect track, float total, float visible,
                                    float offset) {
    if (total <= visible || total <= 0.f) return;
    sf::RectangleShape groove({track.width, track.height});
    groove.setPosition(track.left, track.top);
    groove.setFillColor(theme::track);
    target.draw(groove);
    // The axis comes from the track's shape: a track at least as tall as it is wide counts as
    // vertical.
    const bool vertical = track.height >= track.width;
    const float length = vertical ? track.height : track.width;
    const float thumbLength = std::max(24.f, length * visible / total);
    const float travel = length - thumbLength;
    // For a length of 120 showing 120 of 240, the thumb is 60 long with 60 of travel, and an
    // offset of 60 (half of 120) puts it 30 along.
    const float at = travel * std::clamp(offset / (total - visible), 0.f, 1.f);
    sf::RectangleShape thumb(vertical ? sf::Vector2f(track.width, thumbLength)
                                      : sf::Vector2f(thumbLength, track.height));
    thumb.setPosition(vertical ? sf::Vector2f(track.left, track.top + at)
                               : sf::Vector2f(track.left + at, track.top));
    thumb.setFillColor(theme::knob);
    target.draw(thumb);
}

void ScrollboxWidget::scroll(std::int32_t delta) {
    // Each wheel notch moves the offset by delta * scrollStep, 40 units by default.
    scrollOffset += static_cast<float>(delta) * scrollStep;
    if (viewLength > 0.f) {
        // With content 240 in a 120 view, the offset stays within -120 to 0; content that fits
        // keeps it at 0.
        scrollOffset = std::clamp(scrollOffset, std::min(0.f, viewLength - contentLength), 0.f);
        relayout();
        return;
    }
    const auto extent = static_cast<float>(orientation == Vertical ? height : width);
    scrollOffset = scrollOffset > 0.f ? std::min(scrollOffset, extent) : std::max(scrollOffset, -extent);
    relayout();
}

} // namespace wirl
