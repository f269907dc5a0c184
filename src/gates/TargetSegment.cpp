#include "TargetSegment.h"

#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/Texture.hpp>

namespace wirl {

// ------------------------------------------------------------ animation child

AnimationChild::AnimationChild(const Sheet& sheet)
    : sheet_(sheet), pending_(std::make_unique<AnimationSegment>()), child_(pending_.get()) {
    // The child stays where its owner is when the board blows up.
    child_->driftEnabled = false;
}

bool AnimationChild::setUp(Segment& owner) {
    if (isSetUp()) return true;
    BoardHost* h = owner.host();
    if (!h || !owner.level || !pending_) return false;
    const sf::Texture* t = h->findTexture(TextureSet::Frames, sheet_.textureId);
    if (!t) return false;
    const_cast<sf::Texture*>(t)->setSmooth(true);
    child_->setAnimation(t, sheet_.scale, sheet_.frameWidth, sheet_.frameHeight, sheet_.columns, sheet_.rows,
                         sheet_.frameTime, false, 0.f, sheet_.hideWhenFinished);
    // Its first frame is not a resting picture: shown only once started.
    child_->setVisible(false);
    place(owner.position);
    owner.level->addSegment(pending_.release(), true);
    return true;
}

void AnimationChild::place(sf::Vector2f position) {
    if (child_) child_->setPosition(position.x, position.y);
}

bool AnimationChild::isIdle() const {
    const Animation* a = animation();
    return a && !a->playing && !a->finished;
}

void AnimationChild::start() {
    Animation* a = animation();
    if (!a) return;
    a->start();
    child_->setVisible(true);
}

// ------------------------------------------------------------ target

namespace {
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
}

void TargetSegment::reloadTextures() {
    loadTextures();
    finishAnimation.setUp(*this);
    startAnimation.setUp(*this);
    finishAnimation.place(position);
    startAnimation.place(position);
}

void TargetSegment::setPosition(float x, float y) {
    Segment::setPosition(x, y);
    finishAnimation.place(position);
    startAnimation.place(position);
}

void TargetSegment::startWinAnimation() {
    if (finishAnimation.isIdle()) finishAnimation.start();
}

void TargetSegment::startStartAnimation() {
    if (startAnimation.isIdle()) startAnimation.start();
}

void TargetSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, powered);
}

namespace {
Segment* makeTarget(Level& level) {
    auto* t = new TargetSegment();
    t->typeCode = 12;
    t->width = 200;
    t->height = 200;
    t->frameId = 112;
    t->iconId = 17;
    return finishFactory(t, level);
}
} // namespace

WIRL_REGISTER_SEGMENT(12, "Target", makeTarget);

} // namespace wirl
