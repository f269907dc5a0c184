#pragma once
#include "ui/Widget.h"

namespace wirl {

// A 20 x 20 checkbox (kind 5) with its caption to the right. A release
// toggles it and, for actions 16 (auto-advance), 18 (animated cables) and
// kColourMarksOption, stores the option; it never runs the generic actions
// nor tells its parent.
class CheckboxWidget : public Widget {
public:
    // The colour marks' option, apart from the menus' actions 1 to 24.
    static constexpr std::int32_t kColourMarksOption = 40;
    bool ticked = false;

    CheckboxWidget(UiHost* game, float x, float y, std::int32_t anchor, std::string group,
                   std::int32_t action, Widget* parent);

    void draw(sf::RenderTarget& target) override;
    void onChildClicked(Widget& child) override { (void)child; }
    void onMouse(std::int32_t event) override;
};

} // namespace wirl
