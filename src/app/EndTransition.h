#pragma once
#include <optional>

namespace wirl {

// The level-end transition: after a win the board fades out and the next
// level loads; after a loss the same level restarts. Timings are in seconds
// since the level ended (endTimer).
class EndTransition {
public:
    float endTimer = 0.f;
    float endDelay = 2.f;
    float endDuration = 1.5f;

    enum class Action {
        None,
        NextLevel,    // load the next level of the playlist
        RestartLevel, // reload the level, then end the frame
        SkipFrame,    // end the frame without drawing
    };
    struct Step {
        Action action = Action::None;
        // The fade overlay's new opacity, when the transition sets one.
        std::optional<float> opacity;
        // The game enters mode 4 (level-end transition) this frame.
        bool enterEndMode = false;
    };

    Step step(float dt, bool won, bool failed, bool continueRequested);
};

} // namespace wirl
