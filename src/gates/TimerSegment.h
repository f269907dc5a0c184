#pragma once
#include "board/Segment.h"

namespace wirl {

// A pulse source gated by its input: a quarter second of the input's current,
// a quarter second of nothing, in step with every other timer of the level.
// A change of the input shows at the next start of an on phase.
class TimerSegment : public Segment {
public:
    float offTime = 0.25f;
    float onTime = 0.25f;
    bool onPhase = false;
    float phaseTime = 0.f;
    // The length of the last update: the phase is told in updates of it.
    float updateLength = 0.f;
    IONode* output = nullptr;
    IONode* input = nullptr;

    void createNodes() override;
    void appendState(std::string& out) const override;
    void update(float dt) override;

private:
    void setOutput(std::uint32_t value);
};

} // namespace wirl
