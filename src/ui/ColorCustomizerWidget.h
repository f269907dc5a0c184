#pragma once
#include "ui/Widget.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <cstdint>
#include <string>

namespace wirl {

class SelectionBarWidget;

// Edits one interface colour with three sliders (kind 7); the colour is
// written to the settings every frame and shown in a preview bar.
class ColorCustomizerWidget : public Widget {
public:
    SelectionBarWidget* redBar = nullptr;
    SelectionBarWidget* greenBar = nullptr;
    SelectionBarWidget* blueBar = nullptr;
    // 0 the main colour, 1 the button colour, 2 the gate colour.
    std::int32_t colourSlot = 0;
    sf::RectangleShape preview;

    ColorCustomizerWidget(UiHost* game, float x, std::string group, Widget* parent);
    // Makes the three sliders (they must follow it in the list).
    void onRegistered() override;
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    // The sliders take the slot's colour from the settings.
    void loadFromSettings();
    // The colour the sliders describe.
    sf::Color colour() const;
};

} // namespace wirl
