/*
 * Builds a push button by passing its geometry, group and action to Widget with kind Button; it is
 * marked as having a parent exactly when a non-null parent is given.
 */
#include "ButtonWidget.h"

#include <utility>

namespace wirl {

ButtonWidget::ButtonWidget(UiHost* game_, float x_, float y_, std::int32_t width_, std::int32_t height_,
                           bool absolute_, std::int32_t anchor_, std::string group_, std::int32_t action_,
                           Widget* parent_)
    : Widget(game_, x_, y_, width_, height_, Button, absolute_, anchor_, std::move(group_), action_,
             parent_ != nullptr, parent_) {}

} // namespace wirl
