#pragma once
#include "board/Segment.h"

#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>

namespace wirl {

// The toggle plate: passes the current of its input only while the player
// holds the mouse button down on it. The level hands it the button press;
// every release lets it go. It is never saved pressed.
class Toggle : public Segment {
public:
    bool pressed = false;

    void draw(sf::RenderTarget& target) override;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void loadTextures() override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    void onRelease() override;
    PlayerInput playerInput() const override { return PlayerInput::Hold; }

    static constexpr std::uint32_t kReleasedIcon = 37;
    static constexpr std::uint32_t kPressedIcon = 36;
};

} // namespace wirl
