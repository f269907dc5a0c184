#pragma once

namespace wirl {

// A clock that runs on simulated time: its owner advances it with each
// frame's dt. Timings therefore behave the same in the game, in the level
// tool and in tests.
struct SimClock {
    float elapsed = 0.f;
    bool paused = false;

    void restart() { elapsed = 0.f; }
    void advance(float dt) {
        if (!paused) elapsed += dt;
    }
    float seconds() const { return elapsed; }
};

} // namespace wirl
