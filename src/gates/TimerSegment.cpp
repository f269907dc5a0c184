#include "TimerSegment.h"

#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <cmath>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 28;
} // namespace

void TimerSegment::createNodes() {
    const float half = static_cast<float>(width) / 2.f - nodeSize / 2.f;
    output = addNode(0, half, 0.f, kOutput);
    input = addNode(1, -half, 0.f, kInput);
    // Align to the level clock over the whole off-and-on cycle, so a timer
    // placed later runs in step with the others (same phase, not only the
    // same flip moments).
    const float cycle = offTime + onTime;
    const float t = level && cycle > 0.f ? std::fmod(level->levelTime, cycle) : 0.f;
    if (t < offTime) {
        onPhase = false;
        phaseTime = t;
    } else {
        onPhase = true;
        phaseTime = t - offTime;
    }
}

void TimerSegment::update(float dt) {
    Segment::update(dt);
    if (dt > 0.f) updateLength = dt;
    phaseTime += dt;
    if (onPhase) {
        if (phaseTime >= onTime) {
            phaseTime -= onTime;
            onPhase = false;
            setOutput(0);
        }
    } else if (phaseTime >= offTime) {
        phaseTime -= offTime;
        onPhase = true;
        setOutput(input ? input->current : 0u);
    }
}

void TimerSegment::setOutput(std::uint32_t value) {
    ownCurrent = value;
    if (output && output->current != value) output->setCurrent(value);
}

void TimerSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    // The phase in whole updates (to the millisecond before the first one):
    // every way of reaching a board in updates of one length reaches the
    // same phase, whatever the rounding of the time summed.
    putState(out, onPhase);
    const float unit = updateLength > 0.f ? updateLength : 0.001f;
    putState(out, static_cast<std::int32_t>(std::lround(phaseTime / unit)));
}

namespace {
Segment* makeTimer(Level& level) {
    auto* t = new TimerSegment();
    t->typeCode = kTypeCode;
    t->width = 200;
    t->height = 200;
    t->frameId = 113;
    t->iconId = 33;
    t->hasFlowArrow = true;
    return finishFactory(t, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "Timer", .create = makeTimer, .descriptionText = 88,
                   .palette = {
                       {.entry = 28, .category = kPaletteSignals, .row = 6, .icon = 33, .name = "Timer"}});

} // namespace wirl
