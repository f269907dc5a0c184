#pragma once
#include "ui/Widget.h"

namespace wirl {

// A text field (kind 2): a release gives it the keyboard focus; typed
// characters pass its filter (printable up to maxLength, or digits up to
// twelve); purposes 4 to 6 store the typed challenge value.
class TextFieldWidget : public Widget {
public:
    TextFieldWidget(UiHost* game, float x, float y, std::int32_t width, std::int32_t height, bool absolute,
                    std::int32_t anchor, std::string group, std::int32_t filter = Printable,
                    std::int32_t purpose = NoPurpose, Widget* parent = nullptr);
};

} // namespace wirl
