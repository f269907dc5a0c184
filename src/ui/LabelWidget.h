#pragma once
#include "ui/Widget.h"

namespace wirl {

// A plain caption (kind 8) drawn at the top-left corner of its rectangle.
class LabelWidget : public Widget {
public:
    LabelWidget(UiHost* game, float x, float y, std::int32_t width, std::int32_t height, bool absolute,
                std::int32_t anchor, std::string group, const std::string& text, std::uint32_t characterSize,
                Widget* parent = nullptr);
};

} // namespace wirl
