#pragma once
#include "board/Segment.h"

namespace wirl {

// Flip-flop: every rising edge of the input toggles the output. Switching on
// passes the input's colour; an output that stays on after the input falls is
// blue.
class FlipFlop : public Segment {
public:
    std::uint8_t inputWasOn = 0;
    std::uint8_t outputOn = 0;
    // Both flags as they were when the current update began.
    std::uint8_t inputWasOnAtUpdateStart = 0;
    std::uint8_t outputOnAtUpdateStart = 0;
    IONode* input = nullptr;
    IONode* output = nullptr;

    FlipFlop();
    ~FlipFlop() override = default;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    void draw(sf::RenderTarget& target) override;
    // The input flag is written for the record only; a loaded flip-flop
    // always starts with both flags clear.
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;
};

} // namespace wirl
