#pragma once
#include "board/Segment.h"
#include "board/Tickable.h"

#include <memory>

namespace sf {
class Texture;
}

namespace wirl {

class AnimationSegment;

// A sprite-sheet animation shown by an AnimationSegment.
class Animation : public Tickable {
public:
    sf::Sprite sprite;
    AnimationSegment* owner = nullptr;
    const sf::Texture* texture = nullptr;
    float frameWidth = 0, frameHeight = 0;
    std::int32_t columns = 1, rows = 1;
    float frameTime = 0.033f;
    float scale = 1.f;
    bool repeat = false;
    float repeatDelay = 0.f;
    bool reverse = false;
    std::int32_t column = 0, row = 0;
    bool finished = false;
    bool playing = false;
    float frameClock = 0.f;
    float idleTime = 0.f;
    float elapsed = 0.f;

    void start(bool backwards = false);
    void showFrame();
    void step();
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
};

// A segment that shows one animation (a child of targets, bombs, switches).
class AnimationSegment : public Segment {
public:
    std::unique_ptr<Animation> animation;
    bool hideWhenFinished = false;
    bool hasAnimation = false;

    AnimationSegment();
    void setAnimation(const sf::Texture* texture, float scale, float frameWidth, float frameHeight,
                      std::int32_t columns, std::int32_t rows, float frameTime, bool repeat,
                      float repeatDelay, bool hideWhenFinished);
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
};

} // namespace wirl
