#pragma once
#include "ui/Widget.h"

namespace wirl {

// A 20 x 20 checkbox (kind 5) with its caption to the right. A release
// toggles it and, for the options' actions (auto-advance, animated cables,
// colour marks), stores the option; it never runs the generic actions nor
// tells its parent.
class CheckboxWidget : public Widget {
public:
    bool ticked = false;

    CheckboxWidget(UiHost* game, float x, float y, std::int32_t anchor, std::string group,
                   std::int32_t action, Widget* parent);

    void draw(sf::RenderTarget& target) override;
    void onChildClicked(Widget& child) override { (void)child; }
    void onMouse(std::int32_t event) override;
};

} // namespace wirl
