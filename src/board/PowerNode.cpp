/*
 * Implements the battery kind. createNodes adds one output node and drives current 1 through it at
 * once, and onInputChanged holds every node at 1 and passes it to a linked peer. When hasCap is
 * set, update counts run time against the capacity. saveExtra and loadExtra write and read the
 * kind block's hascap and pcap lines. makePowerNode sets the defaults and is registered under type
 * code 6.
 */
#include "PowerNode.h"

#include "Level.h"
#include "SegmentFactory.h"
#include "base/TextFile.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 6;
} // namespace

void PowerNode::update(float dt) {
    Segment::update(dt);
    if (hasCap) {
        runTime += dt;
        // Once runTime reaches capacity, charged is cleared; nothing in this file resets runTime
        // or sets charged again after the factory.
        if (runTime >= capacity) charged = false;
    }
}

void PowerNode::createNodes() {
    // The offset is the node's corner, so centring it takes off half a node: with the factory
    // width of 200, x is 100 - 10 = 90.
    addNode(0, static_cast<float>(width) / 2.f - nodeSize / 2.f, 0.f, kOutput);
    onInputChanged(*nodes.front());
}

void PowerNode::onInputChanged(IONode& node) {
    (void)node;
    for (IONode* n : nodes) {
        // Skipping nodes already at 1 keeps a repeated call from pushing the same current to the
        // peer again.
        if (n->current == 1) continue;
        n->current = 1;
        if (n->direction == kOutput && n->linked && n->peer) n->peer->setCurrent(1);
    }
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

std::string PowerNode::saveExtra() {
    return "116\nhascap " + std::string(hasCap ? "1" : "0") + "\npcap " + formatNumber(capacity) + "\n117\n";
}

void PowerNode::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "hascap") {
            if (block.readInt(kv, v)) hasCap = v != 0;
        } else if (kv.key == "pcap") {
            // The capacity is read as a whole number of seconds.
            if (block.readInt(kv, v)) capacity = static_cast<float>(v);
        }
    }
}

namespace {
Segment* makePowerNode(Level& level) {
    auto* p = new PowerNode();
    p->typeCode = kTypeCode;
    p->width = 200;
    p->height = 200;
    p->frameId = 94;
    p->iconId = 9;
    p->iconRotates = true;
    p->charged = true;
    return finishFactory(p, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "PowerNode", .create = makePowerNode, .descriptionText = 71,
                   .palette = {
                       {.entry = 6, .category = kPaletteSwitches, .row = 5, .icon = 9, .name = "Battery"}});

} // namespace wirl
