/*
 * Implements the goal segment and the helper that carries its two sprite-sheet animations.
 * AnimationChild holds its AnimationSegment in a unique_ptr until setUp finds the sheet's texture.
 * It then passes the segment to the level and keeps a non-owning pointer for placing and starting
 * it. TargetSegment records whether its single input carries any current, eases a 0–1 glow toward
 * that in update, and in draw paints halo rings and tints the icon before the usual frame.
 * reloadTextures sets up both children, and every move of the target moves them too.
 */
#include "TargetSegment.h"

#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 12;
} // namespace

// ------------------------------------------------------------ animation child

AnimationChild::AnimationChild(const Sheet& sheet)
    : sheet_(sheet), pending_(std::make_unique<AnimationSegment>()), child_(pending_.get()) {
    // The child stays where its owner is when the board blows up.
    child_->driftEnabled = false;
}

// Each missing piece (host, level, pending segment or texture) returns false and leaves the child
// pending, so a later reload can try again.
bool AnimationChild::setUp(Segment& owner) {
    if (isSetUp()) return true;
    BoardHost* h = owner.host();
    if (!h || !owner.level || !pending_) return false;
    const sf::Texture* t = h->findTexture(TextureSet::Frames, sheet_.textureId);
    if (!t) return false;
    // Smoothing is set on the shared texture object itself, so it affects every user of that
    // texture.
    const_cast<sf::Texture*>(t)->setSmooth(true);
    child_->setAnimation(t, sheet_.scale, sheet_.frameWidth, sheet_.frameHeight, sheet_.columns, sheet_.rows,
                         sheet_.frameTime, false, 0.f, sheet_.hideWhenFinished);
    // Its first frame is not a resting picture: shown only once started.
    child_->setVisible(false);
    // Placed before joining the level, so it starts on the owner.
    place(owner.position);
    // release passes ownership to the level and empties pending_, while child_ still points at the
    // segment.
    owner.level->addSegment(pending_.release(), true);
    return true;
}

void AnimationChild::place(sf::Vector2f position) {
    if (child_) child_->setPosition(position.x, position.y);
}

bool AnimationChild::isIdle() const {
    const Animation* a = animation();
    // A finished animation is not idle, so the target's start calls leave it alone.
    return a && !a->playing && !a->finished;
}

void AnimationChild::start() {
    Animation* a = animation();
    if (!a) return;
    a->start();
    // Shown only from here, when the first frame starts playing.
    child_->setVisible(true);
}

// ------------------------------------------------------------ target

namespace {
// Fields follow Sheet's order: texture id, scale, frame width and height, columns, rows, frame
// time and hide-when-finished. A 4×8 sheet has 32 frames, which at 0.033 s play for about 1.06 s.
const AnimationChild::Sheet kFinishSheet{46, 2.f, 600.f, 338.f, 4, 8, 0.033f, false};
const AnimationChild::Sheet kStartSheet{47, 1.f, 960.f, 540.f, 4, 8, 0.033f, false};
} // namespace

TargetSegment::TargetSegment() : finishAnimation(kFinishSheet), startAnimation(kStartSheet) {}

void TargetSegment::createNodes() {
    addNode(0, -static_cast<float>(width) / 2.f + nodeSize / 2.f, 0.f, kInput);
}

void TargetSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    // Any colour counts.
    powered = node.current != 0;
    // litCurrent keeps the last nonzero current, so the glow keeps its colour while it fades after
    // power drops.
    if (powered) litCurrent = node.current;
}

void TargetSegment::update(float dt) {
    Segment::update(dt);
    const float wanted = powered ? 1.f : 0.f;
    // A negative dt counts as zero. At dt 0.05 the glow moves at most 0.3, so a full change takes
    // about 1/6 s.
    const float step = std::max(dt, 0.f) * kLightRate;
    // The clamp moves lit toward wanted by at most step. With lit 0.2 and step 0.3, wanted 1 gives
    // 0.5, and wanted 0 gives 0.
    lit = std::clamp(wanted, lit - step, lit + step);
}

namespace {

// A square of side `side` with rounded corners, centred on the origin.
void roundedSquare(sf::ConvexShape& shape, float side, float radius) {
    constexpr int kCornerPoints = 6;
    // Six points per corner give 24 points in all.
    shape.setPointCount(4 * kCornerPoints);
    // The distance from the centre to each corner's arc centre along both axes, so the arcs meet
    // the square's sides.
    const float h = side / 2.f - radius;
    const sf::Vector2f centres[4] = {{h, h}, {-h, h}, {-h, -h}, {h, -h}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < kCornerPoints; ++i) {
            // Corner c sweeps from 90c to 90c+90 degrees in five steps of 18°. With y pointing
            // down, corner 0 at (h,h) is the lower-right one.
            const float a = (90.f * static_cast<float>(c) +
                             90.f * static_cast<float>(i) / static_cast<float>(kCornerPoints - 1)) *
                            3.14159265f / 180.f;
            shape.setPoint(static_cast<std::size_t>(c * kCornerPoints + i),
                           centres[c] + sf::Vector2f(std::cos(a), std::sin(a)) * radius);
        }
}

} // namespace

void TargetSegment::draw(sf::RenderTarget& target) {
    if (!visible) return;
    if (lit > 0.f) {
        // A halo behind the frame in the current's colour, brighter near the
        // frame; the icon takes the same colour.
        sf::Color c = currentColour(litCurrent, false);
        // A transparent colour falls back to the colour of current 1.
        if (c.a == 0) c = currentColour(1, false);
        const float side = static_cast<float>(std::min(width, height));
        sf::ConvexShape halo;
        halo.setPosition(drawPosition());
        halo.setRotation(getAngle());
        const struct {
            float grow, alpha;
        } rings[] = {{56.f, 50.f}, {38.f, 90.f}, {22.f, 150.f}, {10.f, 230.f}};
        for (const auto& r : rings) {
            // The outer ring is side+56 across, with a corner radius of 50.
            roundedSquare(halo, side + r.grow, 22.f + r.grow / 2.f);
            halo.setFillColor(sf::Color(c.r, c.g, c.b, static_cast<sf::Uint8>(r.alpha * lit)));
            target.draw(halo);
        }
        // Blends from white toward the colour by lit. At lit 0.5, a channel going from 255 to 0
        // gives 128.
        const auto mix = [&](sf::Uint8 from, sf::Uint8 to) {
            return static_cast<sf::Uint8>(
                std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * lit));
        };
        icon().setColor(sf::Color(mix(255, c.r), mix(255, c.g), mix(255, c.b)));
    } else {
        // The icon goes back to white once the glow is fully dark.
        icon().setColor(sf::Color::White);
    }
    // Drawn last, so the frame sits over the halo.
    Segment::draw(target);
}

void TargetSegment::reloadTextures() {
    loadTextures();
    finishAnimation.setUp(*this);
    startAnimation.setUp(*this);
    // Placed again so that children already set up follow the target's position after a reload.
    finishAnimation.place(position);
    startAnimation.place(position);
}

void TargetSegment::setPosition(float x, float y) {
    Segment::setPosition(x, y);
    finishAnimation.place(position);
    startAnimation.place(position);
}

void TargetSegment::startWinAnimation() {
    // Plays at most once, since a finished animation never counts as idle.
    if (finishAnimation.isIdle()) finishAnimation.start();
}

void TargetSegment::startStartAnimation() {
    if (startAnimation.isIdle()) startAnimation.start();
}

void TargetSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    // The powered flag follows the base segment's state.
    putState(out, powered);
}

namespace {
Segment* makeTarget(Level& level) {
    auto* t = new TargetSegment();
    t->typeCode = kTypeCode;
    // Size and pictures are set in the factory, not the constructor, so a target made directly
    // keeps the base defaults.
    t->width = 200;
    t->height = 200;
    t->frameId = 112;
    t->iconId = 17;
    return finishFactory(t, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "Target", .create = makeTarget, .roles = KindRole::Target,
                   .descriptionText = 76,
                   .palette = {
                       {.entry = 12, .category = kPaletteBasics, .row = 2, .icon = 17, .name = "Target"}});

} // namespace wirl
