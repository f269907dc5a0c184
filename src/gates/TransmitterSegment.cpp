/*
 * One class serves as fixed radio, fixed receiver, dynamic radio, dynamic receiver and disruptor.
 * setKind stores the io type and receiver flag, fills type code, icon, size and frame from the
 * tables, and builds that kind's nodes from layout(), dropping the nodes of an earlier kind. Input
 * changes on senders ask the level to reevaluate the fixed or dynamic network, and the level hands
 * receivers their value through setOutput. loadExtra reads the kind from a level record and
 * saveExtra writes it back.
 */
#include "TransmitterSegment.h"

#include "base/TextFile.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

namespace wirl {

namespace {
// Type code and icon of each sender/receiver kind by io type.
struct KindLook {
    std::uint32_t code, icon;
};
// Indexed by io type; receivers have no disruptor entry, so kReceivers stops at the dynamic kind.
constexpr KindLook kSenders[3] = {{13, 18}, {15, 21}, {37, 19}};
constexpr KindLook kReceivers[2] = {{14, 20}, {16, 22}};
} // namespace

void TransmitterSegment::setKind(std::uint32_t type, bool receiver) {
    ioType = type;
    isReceiver = receiver;
    // An io type above kDisruptor keeps its previous code, icon, size and frame; a disruptor
    // receiver keeps its previous code and icon but still gets size and frame.
    if (type <= kDisruptor) {
        if (!receiver) {
            typeCode = kSenders[type].code;
            iconId = kSenders[type].icon;
        } else if (type != kDisruptor) {
            typeCode = kReceivers[type].code;
            iconId = kReceivers[type].icon;
        }
        width = 200;
        height = type == kDynamic ? 400 : 200;
        if (type == kDynamic)
            frameId = receiver ? 106 : 109;
        else
            frameId = receiver ? 111 : 95;
    }
    // Until this flag is set createNodes does nothing. Textures load only once a level is set,
    // which makeTransmitter does before calling here.
    nodesBuilt = true;
    createNodes();
    if (level) loadTextures();
}

std::vector<TransmitterSegment::NodeSpec> TransmitterSegment::layout() const {
    const float left = -static_cast<float>(width) / 2.f + nodeSize / 2.f;
    const float right = static_cast<float>(width) / 2.f - nodeSize / 2.f;
    switch (ioType) {
    case kFixed:
        if (isReceiver) return {{0, right, 0.f, kOutput}};
        return {{0, left, 0.f, kInput}};
    case kDynamic: {
        std::vector<NodeSpec> v;
        if (isReceiver) v.push_back({4, right, 0.f, kOutput});
        // The third channel input is index 3: the pattern adds index + 1.
        v.push_back({0, left, -100.f, kInput});
        v.push_back({1, left, 0.f, kInput});
        v.push_back({3, left, 100.f, kInput});
        return v;
    }
    case kDisruptor:
        return {{0, left, 0.f, kInput}};
    default:
        return {}; // an unknown io type has no nodes and never acts
    }
}

bool TransmitterSegment::layoutBuilt() const {
    const std::vector<NodeSpec> want = layout();
    // Only the node count and each node's local index, in order, are compared; positions and
    // directions are not.
    if (want.size() != nodes.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (nodes[i]->localIndex != want[i].index) return false;
    return true;
}

void TransmitterSegment::dropNodes() {
    std::vector<IONode*> old;
    // The list is emptied before any peer is touched, so anything run by a peer's setCurrent finds
    // this segment already without nodes.
    nodes.moveTo(old);
    for (IONode* n : old) {
        IONode* p = n->peer;
        // A peer is unlinked only while it still points back at this node; an input peer left
        // carrying current is reset to zero.
        if (p && p->peer == n) {
            p->peer = nullptr;
            p->linked = false;
            if (p->direction == kInput && p->current != 0) p->setCurrent(0);
        }
        delete n;
    }
}

void TransmitterSegment::createNodes() {
    // Built once the kind is known; a later change of kind replaces the
    // nodes of the old kind instead of adding to them.
    if (!nodesBuilt || layoutBuilt()) return;
    dropNodes();
    for (const NodeSpec& s : layout()) addNode(s.index, s.x, s.y, s.direction);
}

void TransmitterSegment::setOutput(std::uint32_t value) {
    // Disruptors and unknown io types drive no output; an unchanged value is skipped so the
    // outputs are not set again.
    if (ioType == kDisruptor || ioType > kDisruptor || value == ownCurrent) return;
    ownCurrent = value;
    for (IONode* n : nodes)
        if (n->direction == kOutput && n->current != value) n->setCurrent(value);
}

std::uint32_t TransmitterSegment::computeChannel() const {
    std::uint32_t code = 0;
    // Example: top and bottom inputs powered give 1 + 4 = 5; no powered input gives channel 0.
    for (IONode* n : nodes)
        if (n->direction == kInput && n->current != 0) code += n->localIndex + 1;
    return code;
}

void TransmitterSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    if (ioType > kDisruptor) return;
    if (ioType == kFixed && !isReceiver) {
        // The first node is this radio's only input, and its current goes to the level as this
        // radio's part of the shared channel.
        if (!nodes.empty() && level) level->updateFixedRadios(nodes[0], nodes[0]->current);
        return;
    }
    if (ioType == kDisruptor) {
        if (!nodes.empty() && level) level->updateFixedRadios(nullptr, 0);
        return;
    }
    // A fixed receiver has no inputs, so this only reapplies the value the level last set; its
    // channel then computes to 0.
    if (ioType == kFixed) { // receiver: has no inputs of its own
        for (IONode* n : nodes)
            if (n->direction == kOutput && n->current != ownCurrent) n->setCurrent(ownCurrent);
    } else if (!isReceiver) {
        ownCurrent = 1;
    }
    channel = computeChannel();
    if (level) level->updateDynamicRadios();
}

std::vector<Segment*> TransmitterSegment::getFeedingSegments() {
    if (!isReceiver || !level || ioType > kDisruptor) return Segment::getFeedingSegments();
    std::vector<Segment*> out;
    if (ioType == kFixed) {
        // Fixed radios are found by type code, and only those whose input carries current feed
        // this receiver.
        for (Segment* s : level->segments)
            if (s->typeCode == kSenders[kFixed].code && !s->nodes.empty() && s->nodes[0]->current != 0)
                out.push_back(s);
        return out;
    }
    // A dynamic receiver is fed by what sets its pattern and by the dynamic
    // radios sending that pattern.
    out = Segment::getFeedingSegments();
    for (Segment* s : level->segments) {
        if (s->typeCode != kSenders[kDynamic].code) continue;
        if (auto* r = dynamic_cast<RadioRole*>(s); r && r->channelCode() == channelCode()) out.push_back(s);
    }
    return out;
}

std::string TransmitterSegment::saveExtra() {
    return "116\niotype " + std::to_string(ioType) + "\nisreceiver " + (isReceiver ? "1" : "0") + "\nioid " +
           std::to_string(ioId) + "\n117\n";
}

void TransmitterSegment::loadExtra(RecordBlock& block) {
    // Unknown keys are skipped and an unreadable value keeps the default, so a record with only
    // some lines still gets a complete kind from the single setKind call at the end.
    std::uint32_t type = kDynamic; // a record without the line is dynamic
    bool receiver = false;
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "iotype") {
            if (block.readInt(kv, v)) type = static_cast<std::uint32_t>(v);
        } else if (kv.key == "isreceiver") {
            if (block.readInt(kv, v)) receiver = v != 0;
        } else if (kv.key == "ioid") {
            block.readInt(kv, ioId);
        }
    }
    setKind(type, receiver);
}

namespace {
// The factory starts every transmitter as a receiver (code 14) and then
// gives it the kind of the code asked for, so a segment made by build mode
// or a record without kind lines is complete; a record's kind lines decide
// in the end.
Segment* makeTransmitter(Level& level, std::uint32_t type, bool receiver) {
    auto* t = new TransmitterSegment();
    t->typeCode = kReceivers[TransmitterSegment::kFixed].code;
    t->width = 200;
    t->height = 400;
    t->frameId = 108;
    t->setLevel(&level);
    t->setKind(type, receiver);
    level.addSegment(t, false);
    return t;
}
} // namespace

void TransmitterSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, channel);
}

// Each registration builds its kind through makeTransmitter with that kind's io type (0 fixed, 1
// dynamic, 2 disruptor) and receiver flag.
WIRL_REGISTER_KIND(
        .typeCode = kSenders[TransmitterSegment::kFixed]
        .code,
        .name = "Radio", .create = [](Level& l) { return makeTransmitter(l, 0, false); },
        .roles = KindRole::Radio, .descriptionText = 77,
        .palette = {{.entry = 13, .category = kPaletteSignals, .row = 2, .icon = 18, .name = "Radio"}});
WIRL_REGISTER_KIND(
        .typeCode = kReceivers[TransmitterSegment::kFixed]
        .code,
        .name = "Receiver", .create = [](Level& l) { return makeTransmitter(l, 0, true); },
        .roles = KindRole::RadioReceiver, .descriptionText = 78,
        .palette = {{.entry = 14, .category = kPaletteSignals, .row = 3, .icon = 20, .name = "Receiver"}});
WIRL_REGISTER_KIND(
        .typeCode = kSenders[TransmitterSegment::kDynamic]
        .code,
        .name = "Dyn. Radio", .create = [](Level& l) { return makeTransmitter(l, 1, false); },
        .roles = KindRole::ChannelSender, .descriptionText = 79,
        .palette = {{.entry = 16, .category = kPaletteSignals, .row = 0, .icon = 21, .name = "Dyn. Radio"}});
WIRL_REGISTER_KIND(
        .typeCode = kReceivers[TransmitterSegment::kDynamic]
        .code,
        .name = "Dyn. Receiver", .create = [](Level& l) { return makeTransmitter(l, 1, true); },
        .roles = KindRole::ChannelReceiver, .descriptionText = 80,
        .palette = {
            {.entry = 17, .category = kPaletteSignals, .row = 1, .icon = 22, .name = "Dyn. Receiver"}});
WIRL_REGISTER_KIND(
        .typeCode = kSenders[TransmitterSegment::kDisruptor]
        .code,
        .name = "Radio Disruptor", .create = [](Level& l) { return makeTransmitter(l, 2, false); },
        .roles = KindRole::RadioDisruptor, .descriptionText = 91,
        .palette = {
            {.entry = 15, .category = kPaletteSignals, .row = 4, .icon = 19, .name = "Radio Disruptor"}});

} // namespace wirl
