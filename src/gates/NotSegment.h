#pragma once
#include "board/Segment.h"

namespace wirl {

// NOT: outputs blue while its input is unpowered, nothing while it is powered.
class NotSegment : public Segment {
public:
    IONode* input = nullptr;
    IONode* output = nullptr;

    NotSegment();
    ~NotSegment() override = default;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
    void draw(sf::RenderTarget& target) override;
};

} // namespace wirl
