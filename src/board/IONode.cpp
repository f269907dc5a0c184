#include "IONode.h"

#include "Level.h"
#include "Log.h"
#include "Segment.h"

#include <cmath>
#include <deque>

namespace wirl {
namespace {

std::uint64_t g_liveNodes = 0;

struct Propagation {
    PropagationLimits limits;
    int depth = 0;
    bool draining = false;
    bool cutOff = false;
    std::uint64_t steps = 0;
    std::uint64_t cutOffs = 0;
    std::deque<IONode*> deferred;
};
Propagation g_prop;

std::uint64_t budget() {
    return g_prop.limits.baseBudget + g_prop.limits.budgetPerNode * g_liveNodes;
}

bool countStep(IONode& node) {
    if (g_prop.cutOff) return false;
    if (++g_prop.steps > budget()) {
        g_prop.cutOff = true;
        ++g_prop.cutOffs;
        Segment* s = node.owner;
        logLine("WARNING: Current does not settle; stopped at segment " +
                (s ? std::to_string(s->serial) + " (type " + std::to_string(s->typeCode) + ")"
                   : std::string("?")) +
                ", node " + std::to_string(node.id));
        return false;
    }
    return true;
}

void call(IONode& node) {
    ++g_prop.depth;
    node.owner->onInputChanged(node);
    --g_prop.depth;
}

} // namespace

IONode::IONode() {
    ++g_liveNodes;
}

IONode::IONode(std::uint32_t id_, std::uint32_t localIndex_, float ox, float oy, std::uint32_t direction_,
               Segment* owner_)
    : id(id_), localIndex(localIndex_), owner(owner_), direction(direction_) {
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
    if (!node.owner) return;
    if (!countStep(node)) return;
    if (g_prop.depth >= g_prop.limits.maxDepth) {
        g_prop.deferred.push_back(&node);
        return;
    }
    call(node);
    if (g_prop.depth == 0 && !g_prop.draining) {
        g_prop.draining = true;
        while (!g_prop.deferred.empty()) {
            IONode* next = g_prop.deferred.front();
            g_prop.deferred.pop_front();
            if (!g_prop.cutOff) call(*next);
        }
        g_prop.draining = false;
        g_prop.steps = 0;
        g_prop.cutOff = false;
    }
}

void setPropagationLimits(const PropagationLimits& limits) {
    g_prop.limits = limits;
}
PropagationLimits propagationLimits() {
    return g_prop.limits;
}
std::uint64_t propagationCutOffs() {
    return g_prop.cutOffs;
}

void IONode::setCurrent(std::uint32_t value) {
    current = value;
    if (direction == kInput) {
        deliverInput(*this);
        return;
    }
    if (direction != kOutput) return;
    IONode* n = this;
    for (;;) {
        if (!n->linked) return;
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
