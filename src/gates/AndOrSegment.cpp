#include "AndOrSegment.h"

#include "base/TextFile.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "gates/FaceLabel.h"

namespace wirl {

namespace {
struct GateLook {
    std::uint32_t typeCode;
    std::uint32_t iconId;
};
// Type code and icon of each switch type, in switch-type order.
constexpr GateLook kLooks[] = {{2, 2}, {3, 3}, {9, 4}, {10, 5}, {22, 27}};
constexpr std::int32_t kTypeCount = static_cast<std::int32_t>(sizeof(kLooks) / sizeof(kLooks[0]));

void applyLook(AndOrSegment& g, std::int32_t type) {
    g.switchType = type;
    if (type < 0 || type >= kTypeCount) return;
    g.typeCode = kLooks[type].typeCode;
    g.iconId = kLooks[type].iconId;
    // Its symbol points from the inputs to the output: it turns with the gate.
    g.iconRotates = true;
}
} // namespace

AndOrSegment::AndOrSegment() {
    width = 200;
    height = 400;
    frameId = 103;
}

std::int32_t AndOrSegment::switchTypeForCode(std::uint32_t code) {
    for (std::int32_t t = 0; t < kTypeCount; ++t)
        if (kLooks[t].typeCode == code) return t;
    return -1;
}

void AndOrSegment::setSwitchType(std::int32_t type) {
    applyLook(*this, type);
    loadTextures();
}

void AndOrSegment::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    output = addNode(0, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
    inputA = addNode(1, -w / 2.f + nodeSize / 2.f, h / 4.f, kInput);
    inputB = addNode(2, -w / 2.f + nodeSize / 2.f, -h / 4.f, kInput);
}

void AndOrSegment::setOutput(std::uint32_t v) {
    IONode* out = nodes[0];
    if (out->current != v) out->setCurrent(v);
}

void AndOrSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    // The output and both inputs are the first three nodes; reading them
    // from the node list keeps propagation on the segment's first cache line.
    if (nodes.size() < 3) return;
    const std::uint32_t a = nodes[1]->current;
    const std::uint32_t b = nodes[2]->current;
    switch (switchType) {
    case And: {
        // Always blue, whatever the input colours.
        const std::uint32_t v = (a != 0 && b != 0) ? 1u : 0u;
        setOutput(v);
        ownCurrent = v;
        break;
    }
    case Or: {
        // Input A's colour wins when both are powered.
        const std::uint32_t v = a != 0 ? a : b;
        setOutput(v);
        ownCurrent = v;
        break;
    }
    case Xor:
        if (a != 0 && b == 0)
            setOutput(a);
        else if (b != 0 && a == 0)
            setOutput(b);
        else
            setOutput(0);
        break;
    case Nor:
        setOutput((a == 0 && b == 0) ? 1u : 0u);
        break;
    case Equal:
        setOutput(a == b ? 1u : 0u);
        break;
    default:
        break; // an unknown switch type never changes its output
    }
}

const char* AndOrSegment::faceName(std::int32_t type) {
    // The Equal gate is on exactly when its inputs match: an XNOR.
    static const char* const kNames[] = {"AND", "OR", "XOR", "NOR", "XNOR"};
    return type >= 0 && type < kTypeCount ? kNames[type] : "";
}

void AndOrSegment::draw(sf::RenderTarget& target) {
    Segment::draw(target);
    // The name sits on the lower part of the face, below the symbol.
    const char* name = faceName(switchType);
    if (*name) drawFaceLabel(target, *this, name, {0.f, static_cast<float>(height) * 0.36f}, 44);
}

std::string AndOrSegment::saveExtra() {
    return "116\nswitchtype " + std::to_string(switchType) + "\n117\n";
}

void AndOrSegment::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        if (kv.key != "switchtype") continue;
        std::int32_t type = 0;
        if (!block.readInt(kv, type)) return;
        setSwitchType(type);
    }
}

namespace {
// Each type code builds the gate it names; a record's "switchtype" line may
// still turn it into another one (a record of code 3 with switch type 2 is
// an XOR gate).
Segment* makeGate(Level& level, std::int32_t type) {
    auto* g = new AndOrSegment();
    applyLook(*g, type);
    return finishFactory(g, level);
}
} // namespace

WIRL_REGISTER_KIND(
        .typeCode = kLooks[AndOrSegment::And]
        .typeCode,
        .name = "And", .create = [](Level& l) { return makeGate(l, AndOrSegment::And); },
        .descriptionText = textid::kAndTable,
        .palette = {{.entry = 2, .category = kPaletteBasics, .row = 6, .icon = 2, .name = "And"}});
WIRL_REGISTER_KIND(
        .typeCode = kLooks[AndOrSegment::Or]
        .typeCode,
        .name = "Or", .create = [](Level& l) { return makeGate(l, AndOrSegment::Or); },
        .descriptionText = textid::kOrTable,
        .palette = {{.entry = 3, .category = kPaletteBasics, .row = 7, .icon = 3, .name = "Or"}});
WIRL_REGISTER_KIND(
        .typeCode = kLooks[AndOrSegment::Xor]
        .typeCode,
        .name = "XOR", .create = [](Level& l) { return makeGate(l, AndOrSegment::Xor); },
        .descriptionText = textid::kXorTable,
        .palette = {{.entry = 8, .category = kPaletteBasics, .row = 9, .icon = 4, .name = "XOR"}});
WIRL_REGISTER_KIND(
        .typeCode = kLooks[AndOrSegment::Nor]
        .typeCode,
        .name = "Double Not", .create = [](Level& l) { return makeGate(l, AndOrSegment::Nor); },
        .descriptionText = textid::kNorTable,
        .palette = {{.entry = 9, .category = kPaletteBasics, .row = 10, .icon = 5, .name = "Double Not"}});
WIRL_REGISTER_KIND(
        .typeCode = kLooks[AndOrSegment::Equal]
        .typeCode,
        .name = "Equal", .create = [](Level& l) { return makeGate(l, AndOrSegment::Equal); },
        .descriptionText = textid::kXnorTable,
        .palette = {{.entry = 22, .category = kPaletteBasics, .row = 11, .icon = 27, .name = "Equal"}});

} // namespace wirl
