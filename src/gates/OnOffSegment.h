#pragma once
#include "board/Segment.h"

#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

// The on/off switch: passes the current of its input while active, blocks it
// otherwise; the player flips it with a click. Its icon lies along the
// current path when on and turns across it when off.
class OnOffSegment : public Segment {
public:
    bool active = false;
    float iconTurnRate = 15.f;

    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void loadTextures() override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    void playClickSound() override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    // The icon's angle in degrees as drawn.
    float iconAngle() const { return iconAngle_; }
    // The angle the icon settles at for the switch's state and turn.
    float restingIconAngle() const;
    // Puts the icon at its resting angle at once: a board that loads or
    // restarts shows every switch as it is, without a turn from "on".
    void settleIcon();

private:
    // Turns the icon (kept here, so the turn goes on without a display).
    void setIconAngle(float degrees);
    bool iconSettled_ = false;
    float iconAngle_ = 0.f;
};

// Drawing shared by the player switches: the base picture without the
// mouse glow, the icon and the node dots, then the glow, then the switch's
// own layers (hover detail, icon) and the dots on top, so the state stays
// readable while the pointer rests on the switch.
namespace switchdraw {

// Clears the glow flag (and, when asked, the icon flag) and hides the node
// dots while the base picture is drawn; puts them back when it ends.
class BasePass {
public:
    BasePass(Segment& s, bool hideIcon);
    ~BasePass();
    BasePass(const BasePass&) = delete;
    BasePass& operator=(const BasePass&) = delete;

private:
    Segment& s_;
    bool glow_, icon_;
    std::vector<bool> dots_;
};

// True while the mouse rests on the segment (the level's hovered segment).
bool hovered(const Segment& s);
// The hover detail sprite over the body, turned with the segment.
void drawHoverDetail(Segment& s, sf::RenderTarget& target);
// Binds a frame-set texture to the segment's hover detail sprite (in its
// look) at scale 1 with the given origin; false when the style has no such
// texture.
bool bindHoverDetail(Segment& s, std::uint32_t id, float originX, float originY);

} // namespace switchdraw

} // namespace wirl
