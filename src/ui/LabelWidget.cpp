/*
 * Makes a caption widget of kind Label with action 0 and sets its text and character size at once,
 * passing 0 as setLabel's third argument.
 */
#include "LabelWidget.h"

#include <utility>

namespace wirl {

LabelWidget::LabelWidget(UiHost* game_, float x_, float y_, std::int32_t width_, std::int32_t height_,
                         bool absolute_, std::int32_t anchor_, std::string group_, const std::string& text,
                         std::uint32_t size, Widget* parent_)
    : Widget(game_, x_, y_, width_, height_, Label, absolute_, anchor_, std::move(group_), 0,
             parent_ != nullptr, parent_) {
    setLabel(text, size, 0);
}

} // namespace wirl
