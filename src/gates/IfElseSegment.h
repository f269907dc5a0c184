#pragma once
#include "board/Segment.h"

namespace wirl {

// If Else: a powered input goes out on the green lane in its own colour;
// an unpowered one lights the red lane in blue.
class IfElseSegment : public Segment {
public:
    IONode* input = nullptr;
    IONode* greenOutput = nullptr;
    IONode* redOutput = nullptr;

    IfElseSegment();
    ~IfElseSegment() override = default;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
};

} // namespace wirl
