#pragma once
#include "ui/Widget.h"

namespace wirl {

// A push button (kind 1): tracks `pressed`, may swap its face texture while
// pressed, runs its action on release and tells its parent.
class ButtonWidget : public Widget {
public:
    // A null parent makes a button without parent.
    ButtonWidget(UiHost* game, float x, float y, std::int32_t width, std::int32_t height, bool absolute,
                 std::int32_t anchor, std::string group, std::int32_t action, Widget* parent = nullptr);
};

} // namespace wirl
