/*
 * Builds the box that stands for a sub-level, with inputs down its left edge and outputs down its
 * right, numbered inputs first. A click asks the board host to switch to the inner level.
 * currentValues gathers the box's currents to hand inward, and applyResults writes the inner
 * level's results onto the outputs, adding outputs when asked. The saved record carries both
 * counts and the inner level's id. Loading different counts frees every node and builds the set
 * anew.
 */
#include "SubLevelGate.h"

#include "base/TextFile.h"
#include "board/BoardHost.h"
#include "board/SegmentFactory.h"

#include <algorithm>
#include <cstdint>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 31;
} // namespace

namespace {
// Nodes lie 20 units apart down an edge, from its top.
constexpr float kNodeSpacing = 20.f;

// Frees every node of s. A peer that still points back is unlinked first, so it is not left
// pointing at a freed node.
void dropNodes(Segment& s) {
    for (IONode* n : s.nodes) {
        if (n->linked && n->peer && n->peer->peer == n) {
            n->peer->peer = nullptr;
            n->peer->linked = false;
        }
        delete n;
    }
    s.nodes.clear();
}
} // namespace

SubLevelGate::SubLevelGate() {
    width = 200;
    height = 400;
    frameId = 108;
    iconId = 39;
}

void SubLevelGate::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One running index spans both loops: with 3 inputs and 2 outputs, the inputs get 0–2 and the
    // outputs get 3–4.
    std::uint32_t index = 0;
    for (std::int32_t k = 0; k < inputCount; ++k)
        addNode(index++, -w / 2.f + nodeSize / 2.f,
                -h / 2.f + nodeSize / 2.f + kNodeSpacing * static_cast<float>(k), kInput);
    for (std::int32_t k = 0; k < outputCount; ++k)
        addNode(index++, w / 2.f - nodeSize / 2.f,
                -h / 2.f + nodeSize / 2.f + kNodeSpacing * static_cast<float>(k), kOutput);
    // The second node in list order starts with the red current. With one node or none, nothing is
    // set.
    if (nodes.size() > 1) nodes[1]->setCurrent(kRed);
}

void SubLevelGate::rebuildNodes() {
    dropNodes(*this);
    createNodes();
}

std::int32_t SubLevelGate::onClick(float, float) {
    // With no level the click counts as missed.
    if (!level) return ClickResult::Missed;
    // Once the game has switched levels the click ends here.
    return openSubLevel() ? ClickResult::LevelChanged : ClickResult::Taken;
}

bool SubLevelGate::openSubLevel() {
    BoardHost* h = host();
    // Without a host nothing switches, and onClick reports the click as taken.
    return h && h->openSubLevel(*this);
}

Level::SubLevelData SubLevelGate::currentValues() const {
    Level::SubLevelData data;
    for (const IONode* n : nodes)
        (n->direction == kOutput ? data.outputs : data.inputs).push_back(n->current);
    data.serial = static_cast<std::int32_t>(serial);
    return data;
}

bool SubLevelGate::applyResults(const std::vector<std::uint32_t>& values, bool grow) {
    bool grown = false;
    if (grow) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // Growth stops at 64 outputs. For example, 5 values against 2 outputs add three outputs,
        // with indices inputCount+2 to inputCount+4.
        const auto wanted = std::min<std::size_t>(values.size(), kMaxNodes);
        while (static_cast<std::size_t>(outputCount) < wanted) {
            // The new node's index follows every existing node, and its height continues the
            // right-hand column.
            addNode(static_cast<std::uint32_t>(inputCount + outputCount), w / 2.f - nodeSize / 2.f,
                    -h / 2.f + nodeSize / 2.f + kNodeSpacing * static_cast<float>(outputCount), kOutput);
            ++outputCount;
            grown = true;
        }
    }
    std::size_t k = 0;
    for (IONode* n : nodes) {
        if (n->direction != kOutput) continue;
        // Output k takes value k, and outputs beyond the last value get 0.
        const std::uint32_t v = k < values.size() ? values[k] : 0u;
        ++k;
        // Unchanged outputs are left alone, except after growth, when every output is set again.
        if (n->current != v || grown) n->setCurrent(v);
    }
    return grown;
}

std::string SubLevelGate::saveExtra() {
    // For example, 3 inputs, 2 outputs and level 7 write "116\n0 3\n1 2\n2 7\n117\n".
    return "116\n0 " + std::to_string(inputCount) + "\n1 " + std::to_string(outputCount) + "\n2 " +
           std::to_string(subLevelId) + "\n117\n";
}

void SubLevelGate::loadExtra(RecordBlock& block) {
    // A key that is missing or unreadable keeps the present count.
    std::int32_t inputs = inputCount, outputs = outputCount;
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "0") {
            if (block.readInt(kv, v)) inputs = std::clamp(v, 0, kMaxNodes);
        } else if (kv.key == "1") {
            if (block.readInt(kv, v)) outputs = std::clamp(v, 0, kMaxNodes);
        } else if (kv.key == "2") {
            // Level ids are written unsigned; a signed form reads the same.
            long long id = 0;
            // Accepts -2147483648 to 4294967295. The cast keeps the 32-bit pattern, so -1 becomes
            // 4294967295.
            if (block.readInteger(kv, INT32_MIN, static_cast<long long>(UINT32_MAX), id))
                subLevelId = static_cast<std::uint32_t>(id);
        }
    }
    // A new level id alone leaves the nodes and their links in place.
    if (inputs != inputCount || outputs != outputCount) {
        inputCount = inputs;
        outputCount = outputs;
        rebuildNodes();
    }
}

namespace {
Segment* makeSubLevelGate(Level& level) {
    auto* g = new SubLevelGate();
    g->typeCode = kTypeCode;
    return finishFactory(g, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "SubLevelGate", .create = makeSubLevelGate,
                   .palette = {{.entry = 30}});

} // namespace wirl
