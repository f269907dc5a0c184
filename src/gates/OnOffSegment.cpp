/*
 * An on/off switch that passes its input's current to its output while active and outputs 0
 * otherwise. A click flips it, re-evaluates at once and counts the click on the level. The icon's
 * angle is kept here: it settles at once on the first update or draw, then eases each update
 * toward a resting angle that depends on the state and the segment's turn. Drawing runs the base
 * picture inside a switchdraw::BasePass, then adds glow, hover detail, icon and node dots on top.
 * The switchdraw helpers are shared with other player switches.
 */
#include "OnOffSegment.h"

#include "base/TextFile.h"
#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 20;
} // namespace

namespace {

// This frame-set texture id is bound as this switch's hover detail.
constexpr std::uint32_t kHoverDetailTexture = 85;

// Angle folded into [0, 180).
float halfTurn(float degrees) {
    // fmod keeps the sign of its input, so negatives are shifted up: -30 becomes 150 and 200
    // becomes 20.
    float a = std::fmod(degrees, 180.f);
    if (a < 0.f) a += 180.f;
    return a;
}

} // namespace

// The input is node 0 at the left edge and the output is node 1 at the right edge.
void OnOffSegment::createNodes() {
    const float w = static_cast<float>(width);
    addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
    addNode(1, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
}

// When active, the outputs take the current of the last nonzero input in node order; otherwise
// they take 0. They are written only on a change.
void OnOffSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    std::uint32_t v = 0;
    for (IONode* n : nodes)
        if (n->direction == kInput && n->current != 0 && active) v = n->current;
    for (IONode* n : nodes)
        if (n->direction == kOutput && n->current != v) n->setCurrent(v);
}

// The switch flips whatever the base click returns, re-evaluates through the first node and always
// reports the click as taken.
std::int32_t OnOffSegment::onClick(float x, float y) {
    Segment::onClick(x, y);
    active = !active;
    if (!nodes.empty()) onInputChanged(*nodes.front());
    if (level) level->countClick();
    return ClickResult::Taken;
}

void OnOffSegment::playClickSound() {
    if (BoardHost* h = host()) h->playSound(Sound::OnOffSwitch);
}

// For example, a segment angle of 270 folds to 90. Active gives 90, and inactive gives
// halfTurn(180), which is 0.
float OnOffSegment::restingIconAngle() const {
    // The icon lies along the path when on and across it when off. Angles are
    // taken over half a turn (the icon looks the same turned by 180 degrees).
    const float g = halfTurn(getAngle());
    return active ? g : halfTurn(g + 90.f);
}

// For example, -90 is stored as 270. The sprite is turned only when its look already exists.
void OnOffSegment::setIconAngle(float degrees) {
    // Kept in [0, 360), as a sprite keeps its rotation.
    iconAngle_ = std::fmod(degrees, 360.f);
    if (iconAngle_ < 0.f) iconAngle_ += 360.f;
    if (SegmentLook* l = lookIfMade()) l->icon.setRotation(iconAngle_);
}

void OnOffSegment::settleIcon() {
    setIconAngle(restingIconAngle());
    iconSettled_ = true;
}

// The first update snaps to the resting angle. After that, each step covers dt * iconTurnRate of
// the remaining gap: from 0 toward 90 with dt 0.02 the step reaches 27. A gap within 0.4 degrees
// stops the turn, and the clamp stops overshoot: dt 0.1 would give 135, clamped to 90.
void OnOffSegment::update(float dt) {
    Segment::update(dt);
    if (!iconSettled_) {
        settleIcon();
        return;
    }
    // Turning, the icon settles instead of chasing an angle it can only
    // reach by wrapping round.
    const float a = halfTurn(iconAngle_);
    const float target = restingIconAngle();
    if (std::abs(target - a) <= 0.4f) return;
    float next = a + dt * iconTurnRate * (target - a);
    next = std::clamp(next, std::min(a, target), std::max(a, target));
    setIconAngle(next);
}

void OnOffSegment::loadTextures() {
    // Binding a texture leaves the sprite's rotation alone, so the icon keeps
    // its turn across style reloads.
    Segment::loadTextures();
    // The hover detail's origin is at (100, 100), the centre of this 200 by 200 switch.
    switchdraw::bindHoverDetail(*this, kHoverDetailTexture, 100.f, 100.f);
}

// The rotation is set on every draw from the stored angle. The BasePass scope ends before the
// glow, so the flags and dots it hid are back by then.
void OnOffSegment::draw(sf::RenderTarget& target) {
    if (!visible) return;
    // The first picture of a board (its intro) already shows the true state.
    if (!iconSettled_) settleIcon();
    icon().setRotation(iconAngle_);
    {
        switchdraw::BasePass pass(*this, true);
        Segment::draw(target);
    }
    const sf::Vector2f p = drawPosition();
    if (glowNearMouse) drawMouseGlow(target, p, getAngle());
    if (glowNearMouse && switchdraw::hovered(*this)) switchdraw::drawHoverDetail(*this, target);
    drawIcon(target, p);
    drawNodeDots(target);
}

// Writes activationstate as 1 or 0 in the record form that loadExtra reads.
std::string OnOffSegment::saveExtra() {
    return std::string("116\nactivationstate ") + (active ? "1" : "0") + "\n117\n";
}

// Unknown keys are skipped, any nonzero value means active, and a failed read leaves active as it
// was.
void OnOffSegment::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "activationstate" && block.readInt(kv, v)) active = v != 0;
    }
}

namespace switchdraw {

// Remembers the glow flag, the icon flag and each node's visibility, then hides them all for the
// base draw.
BasePass::BasePass(Segment& s, bool hideIcon) : s_(s), glow_(s.glowNearMouse), icon_(s.showIcon) {
    s.glowNearMouse = false;
    if (hideIcon) s.showIcon = false;
    dots_.reserve(s.nodes.size());
    for (IONode* n : s.nodes) {
        dots_.push_back(n->visible);
        n->visible = false;
    }
}

// Restoring stops at the shorter of the node list and the saved list, in case the nodes changed
// while the pass was open.
BasePass::~BasePass() {
    s_.glowNearMouse = glow_;
    s_.showIcon = icon_;
    for (std::size_t i = 0; i < s_.nodes.size() && i < dots_.size(); ++i) s_.nodes[i]->visible = dots_[i];
}

// Needs a level, its hovering flag set, and this segment as the hovered one.
bool hovered(const Segment& s) {
    return s.level && s.level->hovering && s.level->hovered == &s;
}

// Draws nothing when there is no look, no extra sprites, or no texture bound to the hover detail.
void drawHoverDetail(Segment& s, sf::RenderTarget& target) {
    SegmentLook* look = s.lookIfMade();
    if (!look || !look->extraSprites || !look->extraSprites->hoverDetail.getTexture()) return;
    sf::Sprite& detail = look->extraSprites->hoverDetail;
    detail.setPosition(s.drawPosition());
    detail.setRotation(s.getAngle());
    target.draw(detail);
}

// Passing true to setTexture resets the texture rect to the new texture's full size; the scale is
// then reset to 1 and the origin applied.
bool bindHoverDetail(Segment& s, std::uint32_t id, float originX, float originY) {
    BoardHost* h = s.host();
    const sf::Texture* t = h ? h->findTexture(TextureSet::Frames, id) : nullptr;
    if (!t) return false;
    sf::Sprite& sprite = s.look().extras().hoverDetail;
    sprite.setTexture(*t, true);
    sprite.setScale(1.f, 1.f);
    sprite.setOrigin(originX, originY);
    return true;
}

} // namespace switchdraw

// The state records whether the switch is active.
void OnOffSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, active);
}

namespace {
// The glowNearMouse flag turns on the mouse glow and hover detail in draw.
Segment* makeOnOffSegment(Level& level) {
    auto* s = new OnOffSegment();
    s->typeCode = kTypeCode;
    s->width = 200;
    s->height = 200;
    s->frameId = 97;
    s->iconId = 25;
    s->interactive = true;
    s->glowNearMouse = true;
    s->hasFlowArrow = true;
    return finishFactory(s, level);
}
} // namespace

// Registers type code 20 with a palette entry in the switches category.
WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "OnOffSegment", .create = makeOnOffSegment, .descriptionText = 84,
        .palette = {
            {.entry = 20, .category = kPaletteSwitches, .row = 2, .icon = 25, .name = "On / Off Switch"}});

} // namespace wirl
