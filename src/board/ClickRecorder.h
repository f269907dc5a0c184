#pragma once
#include "SimClock.h"

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <vector>

namespace sf {
class RenderTarget;
}

namespace wirl {

class Level;

// Records the clicks of a level and replays them. State 0 idle, 1
// replaying, 2 waiting to replay.
class ClickRecorder {
public:
    struct Click {
        float x = 0, y = 0;
        std::int32_t action = 0;
        // Replay waits for "Continue" after this click.
        bool pauseMark = false;
    };

    std::int32_t state = 0;
    std::vector<Click> clicks;
    std::size_t replayIndex = 0;
    SimClock sinceLastReplay;

    bool replaying() const { return state == 1; }
    bool busy() const { return state != 0; }
    // A release is recorded with a pause mark.
    void record(float x, float y, std::int32_t action) { clicks.push_back({x, y, action, action == 1}); }
    // Marks the last recorded click (the G key).
    void markLast() {
        if (!clicks.empty()) clicks.back().pauseMark = true;
    }
    void startReplay() {
        state = 1;
        replayIndex = 0;
        sinceLastReplay.restart();
    }
    void advance(float dt) { sinceLastReplay.advance(dt); }
    // Replays the next click through the level once half a second has passed.
    void replayNext(Level& level);
    void drawLabel(sf::RenderTarget& target) { (void)target; }
};

} // namespace wirl
