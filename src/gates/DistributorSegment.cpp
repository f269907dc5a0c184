#include "DistributorSegment.h"

#include "board/Level.h"
#include "board/SegmentFactory.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 4;
} // namespace

DistributorSegment::DistributorSegment() {
    typeCode = kTypeCode;
    width = 200;
    height = 400;
    frameId = 100;
    iconId = 8;
    // Its symbol points from the inputs to the output: it turns with the gate.
    iconRotates = true;
}

void DistributorSegment::createNodes() {
    const float w = static_cast<float>(width);
    const float right = w / 2.f - nodeSize / 2.f;
    // The outputs sit 100 units apart whatever the height.
    addNode(0, right, -100.f, kOutput);
    addNode(1, right, 0.f, kOutput);
    addNode(2, right, 100.f, kOutput);
    addNode(3, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
}

void DistributorSegment::onInputChanged(IONode& node) {
    (void)node;
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
    // The last powered input in node order gives the colour.
    std::uint32_t v = 0;
    for (IONode* n : nodes)
        if (n->direction == kInput && n->current != 0) v = n->current;
    if (v != 0) ownCurrent = v;
    for (IONode* n : nodes)
        if (n->direction == kOutput && n->current != v) n->setCurrent(v);
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Split",
        .create = [](Level& l) { return finishFactory(new DistributorSegment(), l); }, .descriptionText = 69,
        .palette = {{.entry = 5, .category = kPaletteBasics, .row = 13, .icon = 8, .name = "Split"}});

} // namespace wirl
