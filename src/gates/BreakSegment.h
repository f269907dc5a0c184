#pragma once
#include "board/Segment.h"

namespace wirl {

// A pass-through between two ends that is cut for good once its trigger has
// been powered at the end of an update. The ends take their direction from
// what they are joined to, as cable ends do.
class BreakSegment : public Segment {
public:
    bool broken = false;
    bool brokenAtUpdateStart = false;
    IONode* trigger = nullptr;
    IONode* endA = nullptr;
    IONode* endB = nullptr;

    void createNodes() override;
    void appendState(std::string& out) const override;
    void onNodeConnected(IONode& node) override;
    void onInputChanged(IONode& node) override;
    void update(float dt) override;

private:
    // Gives both ends their direction from the peer of the given end while
    // both are still open; false when that end cannot decide it.
    bool resolveEnds(IONode& node);
};

} // namespace wirl
