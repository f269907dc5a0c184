#pragma once
#include "board/Segment.h"

namespace wirl {

// Memory: once an update ends with its input powered, the output keeps that
// current for the rest of the level.
class ConstSwitch : public Segment {
public:
    std::uint8_t latched = 0;
    // The latch as it was when the current update began.
    std::uint8_t latchedAtUpdateStart = 0;
    IONode* output = nullptr;
    IONode* input = nullptr;

    ConstSwitch();
    ~ConstSwitch() override = default;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    void draw(sf::RenderTarget& target) override;
};

} // namespace wirl
