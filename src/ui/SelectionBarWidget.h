#pragma once
#include "ui/Widget.h"

#include <SFML/Graphics/CircleShape.hpp>

namespace wirl {

// A horizontal value slider (kind 4), 200 x 40: dragging writes the value to
// the volume chosen by `channel` (0 master, 1 music, 2 effects); letting go
// writes it once more and saves the settings.
class SelectionBarWidget : public Widget {
public:
    std::int32_t channel = 0;
    float value = 0.f;
    sf::CircleShape knob{0.f, 30};

    SelectionBarWidget(UiHost* game, float x, float y, std::int32_t anchor, std::string group,
                       std::int32_t action, Widget* parent);

    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    void onMouse(std::int32_t event) override;

    // The value at the mouse: 0 below 5 % of the width, 1 above 95 %.
    float valueAtMouse() const;
    // The value as the slider shows it: "80 %" for a volume, 0 to 255 for
    // a colour channel.
    std::string valueText() const;
};

} // namespace wirl
