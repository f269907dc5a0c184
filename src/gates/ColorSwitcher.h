#pragma once
#include "board/Segment.h"

namespace wirl {

// Passes a powered input on in the colour chosen by clicking (0 none,
// 1 blue, 2 red, 3 green; each click takes the next one).
class ColorSwitcher : public Segment {
public:
    std::uint32_t colour = 0;
    IONode* input = nullptr;
    IONode* output = nullptr;

    ColorSwitcher();
    ~ColorSwitcher() override = default;
    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    // Each click takes the next colour.
    PlayerInput playerInput() const override { return PlayerInput::Click; }
};

} // namespace wirl
