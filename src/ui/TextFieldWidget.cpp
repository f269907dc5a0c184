/*
 * Builds a text field: placement goes to Widget as kind TextField with action 0, it is marked a
 * child exactly when a parent is given, and its filter and purpose are stored.
 */
#include "TextFieldWidget.h"

#include <utility>

namespace wirl {

TextFieldWidget::TextFieldWidget(UiHost* game_, float x_, float y_, std::int32_t width_, std::int32_t height_,
                                 bool absolute_, std::int32_t anchor_, std::string group_,
                                 std::int32_t filter, std::int32_t purpose_, Widget* parent_)
    : Widget(game_, x_, y_, width_, height_, TextField, absolute_, anchor_, std::move(group_), 0,
             parent_ != nullptr, parent_) {
    inputFilter = filter;
    purpose = purpose_;
}

} // namespace wirl
