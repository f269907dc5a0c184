#pragma once
#include <optional>

namespace wirl {

// The level-end transition: after a win the board fades out and the next
// level loads; after a loss the same level restarts. Timings are in seconds
// since the level ended (endTimer).
//
// A win holds the lit board unfaded for endDelay seconds (a click skips
// the rest of the hold, skipWinHold), then fades over a second; the next
// level loads at endDelay + endDuration.
//
// A loss first holds: the board stays unfaded with the loss's line for
// lossHold seconds or until the player clicks (dismissLoss), then it fades
// over lossFade seconds and the level restarts.
class EndTransition {
public:
    float endTimer = 0.f;
    float endDelay = 2.f;
    float endDuration = 1.5f;
    float lossHold = 3.f;
    float lossFade = 1.f;

    // A new level (or the same one again): the next end starts afresh.
    void reset();
    // The player clicked after a loss: the fade starts now.
    void dismissLoss() { lossDismissed_ = true; }
    // The player clicked on a won board that is already moving on: the fade
    // starts now.
    void skipWinHold() { endTimer = endTimer < endDelay ? endDelay : endTimer; }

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

private:
    bool lossDismissed_ = false;
    // When the loss's fade began (endTimer), or below zero while it holds.
    float fadeFrom_ = -1.f;
};

} // namespace wirl
