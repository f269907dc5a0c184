#pragma once
#include "board/Segment.h"

namespace wirl {

// The tall splitter: one input on the left, three outputs on the right that
// all carry the input's colour.
class DistributorSegment : public Segment {
public:
    DistributorSegment();
    ~DistributorSegment() override = default;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
};

} // namespace wirl
