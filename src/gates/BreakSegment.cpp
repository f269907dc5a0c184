#include "BreakSegment.h"

#include "board/Level.h"
#include "board/SegmentFactory.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 34;
} // namespace

void BreakSegment::createNodes() {
    const float half = static_cast<float>(width) / 2.f - nodeSize / 2.f;
    const float top = -static_cast<float>(height) / 2.f + nodeSize / 2.f;
    endA = addNode(0, -half, 0.f, kOpen);
    endB = addNode(1, half, 0.f, kOpen);
    trigger = addNode(2, 0.f, top, kInput);
}

void BreakSegment::onNodeConnected(IONode& node) {
    resolveEnds(node);
    onInputChanged(node);
}

bool BreakSegment::resolveEnds(IONode& node) {
    if (!endA || !endB || endA->direction != kOpen || endB->direction != kOpen) return false;
    IONode* p = node.peer;
    if ((&node != endA && &node != endB) || !node.linked || !p ||
        (p->direction != kInput && p->direction != kOutput))
        return false;
    // Joined to an input, this end feeds it; joined to an output, it is fed.
    // The other end goes the other way.
    node.direction = p->direction == kInput ? kOutput : kInput;
    for (IONode* n : nodes) {
        if (n == &node || n == trigger) continue;
        n->direction = p->direction;
        if (n->linked && n->peer && n->peer->direction == kOpen && n->peer->owner)
            n->peer->owner->onNodeConnected(*n->peer);
    }
    return true;
}

void BreakSegment::onInputChanged(IONode& node) {
    (void)node;
    IONode* in = nullptr;
    IONode* out = nullptr;
    for (IONode* n : nodes) {
        if (n == trigger) continue;
        if (!in && n->direction == kInput) in = n;
        if (!out && n->direction == kOutput) out = n;
    }
    if (!in || !out) {
        // Ends stored open (a hand-written level) take their direction from
        // what they are joined to once the links are in place.
        if (!endA || !endB || (!resolveEnds(*endA) && !resolveEnds(*endB))) return;
        return onInputChanged(node);
    }
    // Evaluations later in the same update start from the state the update
    // began with, so a trigger pulse that ends within the update does not
    // break the gate.
    const bool firstThisUpdate = !level || evalStamp != static_cast<std::int32_t>(level->updateCounter);
    if (firstThisUpdate)
        brokenAtUpdateStart = broken;
    else
        broken = brokenAtUpdateStart;
    if (trigger && trigger->current != 0) broken = true;
    const std::uint32_t v = broken ? 0u : in->current;
    ownCurrent = v;
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
    if (out->current != v) out->setCurrent(v);
}

void BreakSegment::update(float dt) {
    Segment::update(dt);
    if (broken && iconId != 35) {
        iconId = 35;
        loadTextures();
    }
}

void BreakSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, broken);
}

namespace {
Segment* makeBreaker(Level& level) {
    auto* b = new BreakSegment();
    b->typeCode = kTypeCode;
    b->width = 200;
    b->height = 200;
    b->frameId = 118;
    b->iconId = 34;
    b->iconRotates = true;
    return finishFactory(b, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "Breaker", .create = makeBreaker, .descriptionText = 90,
                   .palette = {
                       {.entry = 34, .category = kPaletteSignals, .row = 5, .icon = 34, .name = "Breaker"}});

} // namespace wirl
