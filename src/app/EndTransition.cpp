#include "EndTransition.h"

#include <algorithm>

namespace wirl {

EndTransition::Step EndTransition::step(float dt, bool won, bool failed, bool continueRequested) {
    Step out;
    const float d = endDelay, l = endDuration;
    // The overlay rises from 0 at t = D / L to full one second later.
    auto rising = [&](float t) { return 255.f * std::clamp(t - d / l, 0.f, 1.f); };
    if (won && continueRequested) {
        endTimer += dt;
        out.enterEndMode = true;
        out.opacity = rising(endTimer);
        if (endTimer - d >= l) out.action = failed ? Action::SkipFrame : Action::NextLevel;
    } else if (failed) {
        endTimer += dt;
        out.enterEndMode = continueRequested;
        if (continueRequested) {
            out.opacity = rising(endTimer);
        } else {
            const float x = std::max(endTimer - d / l, 0.f);
            out.opacity = x <= 1.f ? 255.f * x : 255.f * std::clamp(1.f - ((endTimer - d) - l / l), 0.f, 1.f);
        }
        if (endTimer - d >= l && continueRequested) out.action = Action::RestartLevel;
    } else {
        endTimer = 0.f;
    }
    return out;
}

} // namespace wirl
