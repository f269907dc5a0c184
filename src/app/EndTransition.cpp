/*
 * Drives the level-end timeline from one step call per frame. reset starts it afresh for a level,
 * dismissLoss and skipWinHold move it on after a click, and step advances endTimer and reports the
 * overlay's opacity and what the game must do next.
 */
#include "EndTransition.h"

#include <algorithm>

namespace wirl {

void EndTransition::reset() {
    endTimer = 0.f;
    lossDismissed_ = false;
    fadeFrom_ = -1.f;
}

EndTransition::Step EndTransition::step(float dt, bool won, bool failed, bool continueRequested) {
    Step out;
    const float d = endDelay, l = endDuration;
    // The overlay rises from 0 at t = D to full one second later.
    auto rising = [&](float t) { return 255.f * std::clamp(t - d, 0.f, 1.f); };
    if (won && continueRequested) {
        endTimer += dt;
        out.enterEndMode = true;
        out.opacity = rising(endTimer);
        // With the defaults (delay 2, duration 1.5) this fires once endTimer reaches 3.5.
        if (endTimer - d >= l) out.action = failed ? Action::SkipFrame : Action::NextLevel;
    } else if (failed) {
        endTimer += dt;
        out.enterEndMode = true;
        if (fadeFrom_ < 0.f && (lossDismissed_ || endTimer >= lossHold)) fadeFrom_ = endTimer;
        if (fadeFrom_ < 0.f) {
            out.opacity = 0.f;
            return out;
        }
        const float f = endTimer - fadeFrom_;
        out.opacity = 255.f * std::clamp(lossFade > 0.f ? f / lossFade : 1.f, 0.f, 1.f);
        if (f >= lossFade) out.action = Action::RestartLevel;
    } else {
        // Neither won nor failed: the timer waits at zero.
        endTimer = 0.f;
    }
    return out;
}

} // namespace wirl
