#pragma once
#include "Segment.h"

#include <SFML/Graphics/RectangleShape.hpp>

namespace wirl {

// The board background: a repeated tile over the part of the world in view,
// and an overlay over the whole target. The level keeps one apart as its
// backdrop and adds one as its fade overlay, whose alpha is the level's fade.
class Background : public Segment {
public:
    float alpha = 255.f;
    sf::Sprite tileSprite, overlaySprite;
    // Drawn when the tile texture is missing.
    sf::Color plainColour{236, 240, 244};

    Background();
    void loadTextures() override;
    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void drawOverlay(sf::RenderTarget& target) override;
    void setOpacity(float a) { alpha = a; }
};

} // namespace wirl
