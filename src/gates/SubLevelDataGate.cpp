/*
 * Builds the data gates that stand inside a sub-level. The role decides the edge and direction of
 * the nodes: the entry gate has outputs on its right edge and the exit gate has inputs on its left
 * edge. The node count comes from a saved record or, on the first hand-over, from the number of
 * box values on this gate's side. Changing the role or the count frees the old nodes, after
 * unlinking their partners, and builds new ones. reloadTextures puts the gate into its level's
 * entry or exit slot.
 */
#include "SubLevelDataGate.h"

#include "base/TextFile.h"
#include "board/SegmentFactory.h"

#include <algorithm>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 30;
} // namespace

namespace {
// Node k sits k spacings below the top node, so node 2 is 40 units lower than node 0.
constexpr float kNodeSpacing = 20.f;
} // namespace

SubLevelDataGate::SubLevelDataGate() {
    width = 200;
    height = 400;
    frameId = 108;
    iconId = 38;
}

void SubLevelDataGate::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Entry: outputs on the right edge. Exit: inputs on the left edge.
    const float x = role == 0 ? w / 2.f - nodeSize / 2.f : -w / 2.f + nodeSize / 2.f;
    // Indices run from 0 to nodeCount-1, and a count of 0 leaves the gate with no nodes.
    for (std::int32_t k = 0; k < nodeCount; ++k)
        addNode(static_cast<std::uint32_t>(k), x,
                -h / 2.f + nodeSize / 2.f + kNodeSpacing * static_cast<float>(k),
                role == 0 ? kOutput : kInput);
}

void SubLevelDataGate::rebuildNodes() {
    for (IONode* n : nodes) {
        // Only a peer that still points back at this node is unlinked, so a peer already relinked
        // elsewhere keeps its link. The node is then freed.
        if (n->linked && n->peer && n->peer->peer == n) {
            n->peer->peer = nullptr;
            n->peer->linked = false;
        }
        delete n;
    }
    nodes.clear();
    // createNodes reads the current role and nodeCount, so both must be set before this call.
    createNodes();
}

void SubLevelDataGate::reloadTextures() {
    loadTextures();
    // Without a level the gate only loads its pictures. Otherwise the matching slot is pointed at
    // this gate, replacing any gate held there.
    if (!level) return;
    if (role == 0)
        level->entryGate = this;
    else if (role == 1)
        level->exitGate = this;
}

std::string SubLevelDataGate::saveExtra() {
    // For example, an exit gate with 4 nodes writes "116\n0 1\n1 4\n117\n".
    return "116\n0 " + std::to_string(role) + "\n1 " + std::to_string(nodeCount) + "\n117\n";
}

void SubLevelDataGate::loadExtra(RecordBlock& block) {
    // Starting from the present values means a key that is missing or unreadable keeps what the
    // gate has.
    std::int32_t newRole = static_cast<std::int32_t>(role), count = nodeCount;
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "0") {
            // Any stored role other than 1 reads as the entry role 0.
            if (block.readInt(kv, v)) newRole = v == 1 ? 1 : 0;
        } else if (kv.key == "1") {
            // A stored 100 becomes 64, and -3 becomes 0.
            if (block.readInt(kv, v)) count = std::clamp(v, 0, kMaxNodes);
        }
    }
    // Nodes are rebuilt only on a change, so links to the existing nodes survive a load that
    // repeats the same values.
    if (newRole != static_cast<std::int32_t>(role) || count != nodeCount) {
        role = static_cast<std::uint32_t>(newRole);
        nodeCount = count;
        rebuildNodes();
    }
}

void SubLevelDataGate::applyParentValues(const Level::SubLevelData& values, bool initial) {
    parentInputs = values.inputs;
    parentOutputs = values.outputs;
    parentSerial = values.serial;
    const std::vector<std::uint32_t>& mine = role == 0 ? parentInputs : parentOutputs;
    if (initial) {
        // Five values give five nodes, and 80 values give 64.
        nodeCount = static_cast<std::int32_t>(std::min<std::size_t>(mine.size(), kMaxNodes));
        rebuildNodes();
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        IONode* n = nodes[i];
        if (n->direction == kInput && n->linked) continue; // the inner board drives it
        // Nodes past the end of the list get 0: with three nodes and two values, node 2 is set to
        // 0.
        n->setCurrent(i < mine.size() ? mine[i] : 0u);
    }
}

void SubLevelDataGate::applyParentValues(const std::vector<std::uint32_t>& inputs,
                                         const std::vector<std::uint32_t>& outputs, std::int32_t serial) {
    // Not an initial hand-over, so the nodes are never rebuilt here.
    applyParentValues(Level::SubLevelData{inputs, outputs, serial}, false);
}

std::vector<std::uint32_t> SubLevelDataGate::nodeCurrents() const {
    std::vector<std::uint32_t> out;
    out.reserve(nodes.size());
    for (const IONode* n : nodes) out.push_back(n->current);
    return out;
}

namespace {
Segment* makeSubLevelDataGate(Level& level) {
    auto* g = new SubLevelDataGate();
    g->typeCode = kTypeCode;
    // The first data gate of a level is its entry; one placed beside an
    // entry becomes the exit. A level file sets the stored role afterwards.
    if (level.entryGate && !level.exitGate) g->role = 1;
    return finishFactory(g, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "SubLevelDataGate", .create = makeSubLevelDataGate,
                   .palette = {{.entry = 31}});

} // namespace wirl
