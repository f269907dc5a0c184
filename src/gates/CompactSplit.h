#pragma once
#include "board/Segment.h"

namespace wirl {

// The square splitter: the input on the left goes out right, top and bottom.
class CompactSplit : public Segment {
public:
    IONode* input = nullptr;
    IONode* outputRight = nullptr;
    IONode* outputTop = nullptr;
    IONode* outputBottom = nullptr;

    CompactSplit();
    ~CompactSplit() override = default;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
};

} // namespace wirl
