#include "PowerNode.h"

#include "Level.h"
#include "SegmentFactory.h"
#include "TextFile.h"

namespace wirl {

void PowerNode::update(float dt) {
    Segment::update(dt);
    if (hasCap) {
        runTime += dt;
        if (runTime >= capacity) charged = false;
    }
}

void PowerNode::createNodes() {
    addNode(0, static_cast<float>(width) / 2.f - nodeSize / 2.f, 0.f, kOutput);
    onInputChanged(*nodes.front());
}

void PowerNode::onInputChanged(IONode& node) {
    (void)node;
    for (IONode* n : nodes) {
        if (n->current == 1) continue;
        n->current = 1;
        if (n->direction == kOutput && n->linked && n->peer) n->peer->setCurrent(1);
    }
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

std::string PowerNode::saveExtra() {
    return "116\nhascap " + std::string(hasCap ? "1" : "0") + "\npcap " + formatNumber(capacity) + "\n117\n";
}

void PowerNode::loadExtra(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const KeyValue kv = splitLine(line);
        std::int32_t v = 0;
        if (kv.key == "hascap") {
            if (readInt(kv.key, kv.value, v)) hasCap = v != 0;
        } else if (kv.key == "pcap") {
            // The capacity is read as a whole number of seconds.
            if (readInt(kv.key, kv.value, v)) capacity = static_cast<float>(v);
        }
    }
}

namespace {
Segment* makePowerNode(Level& level) {
    auto* p = new PowerNode();
    p->typeCode = 6;
    p->width = 200;
    p->height = 200;
    p->frameId = 94;
    p->iconId = 9;
    p->iconRotates = true;
    p->charged = true;
    return finishFactory(p, level);
}
} // namespace

WIRL_REGISTER_SEGMENT(6, "PowerNode", makePowerNode);

} // namespace wirl
