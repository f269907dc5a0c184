#pragma once
#include "board/LevelRoles.h"
#include "board/Segment.h"
#include "gates/AnimationSegment.h"

#include <memory>

namespace wirl {

// One sprite-sheet animation shown beside a segment (targets and bombs).
// The child joins the level as a segment the first time its sheet is found;
// from then on the level owns it. Without the sheet (no display, or a style
// that lacks it) the child never joins and its owner works without it.
class AnimationChild {
public:
    struct Sheet {
        std::uint32_t textureId = 0;
        float scale = 1.f;
        float frameWidth = 0.f, frameHeight = 0.f;
        std::int32_t columns = 1, rows = 1;
        float frameTime = 0.033f;
        bool hideWhenFinished = false;
    };

    explicit AnimationChild(const Sheet& sheet);

    // Looks the sheet up among the owner's textures and, the first time it is
    // found, gives the child its animation and adds it to the owner's level
    // (hidden until it starts). Returns whether the child is set up.
    bool setUp(Segment& owner);
    // Puts the child on the owner's position.
    void place(sf::Vector2f position);
    bool isSetUp() const { return child_ && child_->hasAnimation && child_->animation; }
    // Set up, and neither playing nor finished.
    bool isIdle() const;
    // Plays from the first frame and shows the child.
    void start();
    AnimationSegment* segment() const { return child_; }
    Animation* animation() const { return isSetUp() ? child_->animation.get() : nullptr; }

private:
    Sheet sheet_;
    std::unique_ptr<AnimationSegment> pending_; // until the level takes it
    AnimationSegment* child_ = nullptr;
};

// The goal: the level is won while every target is powered. A powered
// target glows in the colour of its current before the level is won, so a
// board with several targets shows how many are done.
class TargetSegment : public Segment, public LevelTarget {
public:
    bool powered = false;
    // How far the glow has come on: 0 dark, 1 fully lit. It follows
    // `powered` within a fraction of a second.
    float lit = 0.f;
    // The colour of the current that lights it (kept while the glow fades).
    std::uint32_t litCurrent = 0;
    static constexpr float kLightRate = 6.f; // per second
    AnimationChild finishAnimation;
    AnimationChild startAnimation;

    TargetSegment();

    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    void reloadTextures() override;
    void setPosition(float x, float y) override;
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;

    bool isPowered() const override { return powered; }
    void startWinAnimation() override;
    void startStartAnimation() override;
};

} // namespace wirl
