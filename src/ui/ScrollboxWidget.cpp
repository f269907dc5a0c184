#include "ScrollboxWidget.h"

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
    float running = scrollOffset;
    float total = 0.f;
    std::int32_t largest = 0;
    for (Widget* c : children) {
        if (!c) continue;
        if (orientation == Horizontal) {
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
    }
    if (orientation == Vertical) {
        height = static_cast<std::int32_t>(total);
        width = largest;
    } else {
        width = static_cast<std::int32_t>(total);
        height = largest;
    }
}

void ScrollboxWidget::scroll(std::int32_t delta) {
    scrollOffset += static_cast<float>(delta) * scrollStep;
    const auto extent = static_cast<float>(orientation == Vertical ? height : width);
    scrollOffset = scrollOffset > 0.f ? std::min(scrollOffset, extent) : std::max(scrollOffset, -extent);
    relayout();
}

} // namespace wirl
