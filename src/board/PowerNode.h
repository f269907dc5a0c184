#pragma once
#include "Segment.h"

namespace wirl {

// The battery: drives current 1 (blue) into whatever its output is linked to.
class PowerNode : public Segment {
public:
    bool hasCap = false;
    float capacity = 0.f;
    float runTime = 0.f;
    bool charged = true;

    void update(float dt) override;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;
};

} // namespace wirl
