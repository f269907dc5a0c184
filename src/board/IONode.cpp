#include "IONode.h"

#include "Level.h"
#include "Segment.h"
#include "SlotPool.h"
#include "base/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace wirl {
namespace {

std::uint64_t g_liveNodes = 0;

[[gnu::noinline, gnu::cold]] void cutOffAt(Propagation& prop, IONode& node) {
    prop.cutOff = true;
    ++prop.cutOffs;
    Segment* s = node.owner;
    logLine(
        "WARNING: Current does not settle; stopped at segment " +
        (s ? std::to_string(s->serial) + " (type " + std::to_string(s->typeCode) + ")" : std::string("?")) +
        ", node " + std::to_string(node.id));
}

void call(Propagation& prop, IONode& node) {
    ++prop.depth;
    node.owner->onInputChanged(node);
    --prop.depth;
}

// Runs the deliveries queued past the depth limit, then ends the propagation.
[[gnu::noinline]] void drainDeferred(Propagation& prop) {
    prop.draining = true;
    while (!prop.deferred.empty()) {
        IONode* next = prop.deferred.front();
        prop.deferred.pop_front();
        if (!prop.cutOff) call(prop, *next);
    }
    prop.draining = false;
    prop.steps = 0;
    prop.cutOff = false;
}

constinit SlotPool g_nodePool{64};

} // namespace

void* IONode::operator new(std::size_t size) {
    static_assert(sizeof(IONode) <= 64);
    if (size > g_nodePool.blockBytes()) throw std::bad_alloc();
    return g_nodePool.take();
}

void IONode::operator delete(void* p) noexcept {
    g_nodePool.give(p);
}

IONode::IONode() {
    ++g_liveNodes;
}

IONode::IONode(std::uint32_t id_, std::uint32_t localIndex_, float ox, float oy, std::uint32_t direction_,
               Segment* owner_)
    : owner(owner_), direction(direction_), id(id_), localIndex(localIndex_) {
    ++g_liveNodes;
    setOffset(ox, oy);
}

IONode::~IONode() {
    --g_liveNodes;
}

std::uint64_t IONode::liveCount() {
    return g_liveNodes;
}

void IONode::setOffset(float ox, float oy) {
    offset = {ox, oy};
    rightSide = ox >= 0.f;
    bottomSide = oy >= 0.f;
    const float w = owner ? static_cast<float>(owner->width) : 0.f;
    const float h = owner ? static_cast<float>(owner->height) : 0.f;
    edgeDistance = {w / 2.f - std::fabs(ox), h / 2.f - std::fabs(oy)};
}

void deliverInput(IONode& node) {
    Segment* owner = node.owner;
    if (!owner) return;
    if (!owner->level) [[unlikely]] {
        // A segment on no board has no neighbours to pass the change to.
        owner->onInputChanged(node);
        return;
    }
    Propagation& prop = owner->level->propagation;
    if (prop.cutOff) return;
    if (++prop.steps > prop.budget()) [[unlikely]] {
        cutOffAt(prop, node);
        return;
    }
    if (prop.depth >= prop.limits.maxDepth) [[unlikely]] {
        prop.deferred.push_back(&node);
        return;
    }
    call(prop, node);
    if (prop.depth == 0 && !prop.draining) drainDeferred(prop);
}

void IONode::setCurrent(std::uint32_t value) {
    current = value;
    if (direction == kInput) {
        deliverInput(*this);
        return;
    }
    if (direction != kOutput) return;
    IONode* n = this;
    // Links come in pairs, so the walk passes at most one other output;
    // the hop count ends it even where a link is held from one side only.
    for (int hops = 0;; ++hops) {
        if (!n->linked || hops > 2) return;
        IONode* next = n->peer;
        if (!next) return;
        next->current = n->current;
        n = next;
        // Two outputs linked to each other would pass the value back and
        // forth for ever; stop once the walk comes back to where it began.
        if (n->direction != kOutput || n == this) break;
    }
    if (n->direction == kInput) deliverInput(*n);
}

void IONode::link(IONode& other) {
    if (linked && peer && direction == kOutput) {
        IONode* old = peer;
        old->current = 0;
        if (old->direction == kInput)
            deliverInput(*old);
        else if (old->direction == kOutput && old->linked && old->peer)
            old->peer->setCurrent(0);
    }
    peer = &other;
    peerId = other.id;
    linked = true;
    if (owner) owner->onNodeConnected(*this);
    if (direction == kInput)
        deliverInput(*this);
    else if (direction == kOutput && peer)
        peer->setCurrent(current);
}

sf::Vector2f IONode::worldPosition() const {
    if (!owner) return offset;
    return owner->drawPosition() + rotateOffset(offset, owner->getAngle());
}

sf::Vector2f IONode::restingWorldPosition() const {
    if (!owner) return offset;
    return owner->position + rotateOffset(offset, static_cast<float>(owner->rotation) * 90.f);
}

} // namespace wirl
