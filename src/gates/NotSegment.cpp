#include "NotSegment.h"

#include "base/TextIds.h"
#include "board/SegmentFactory.h"
#include "gates/FaceLabel.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 8;
} // namespace

NotSegment::NotSegment() {
    typeCode = kTypeCode;
    width = 200;
    height = 200;
    frameId = 113;
    iconId = 14;
    // Its symbol points from the inputs to the output: it turns with the gate.
    iconRotates = true;
    hasFlowArrow = true;
}

void NotSegment::createNodes() {
    const float w = static_cast<float>(width);
    input = addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
    output = addNode(1, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
    // A fresh gate already outputs 1 before anything is connected.
    onInputChanged(*input);
}

void NotSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    // The input and the output are the first two nodes; reading them from
    // the node list keeps propagation on the segment's first cache line.
    if (nodes.size() < 2) return;
    IONode* out = nodes[1];
    const std::uint32_t v = nodes[0]->current != 0 ? 0u : 1u;
    if (out->current != v) out->setCurrent(v);
}

void NotSegment::draw(sf::RenderTarget& target) {
    Segment::draw(target);
    drawFaceLabel(target, *this, "NOT", {0.f, static_cast<float>(height) * 0.34f}, 38);
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Not",
        .create = [](Level& l) { return finishFactory(new NotSegment(), l); },
        .descriptionText = textid::kNotTable,
        .palette = {{.entry = 7, .category = kPaletteBasics, .row = 8, .icon = 14, .name = "Not"}});

} // namespace wirl
