#include "IfElseSegment.h"

#include "board/SegmentFactory.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 21;
} // namespace

namespace {
void setTo(IONode* n, std::uint32_t v) {
    if (n && n->current != v) n->setCurrent(v);
}
} // namespace

IfElseSegment::IfElseSegment() {
    typeCode = kTypeCode;
    width = 200;
    height = 400;
    frameId = 120;
    iconId = 26;
    // Its symbol points from the inputs to the output: it turns with the gate.
    iconRotates = true;
}

void IfElseSegment::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    input = addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
    greenOutput = addNode(1, w / 2.f - nodeSize / 2.f, -h / 4.f, kOutput);
    redOutput = addNode(2, w / 2.f - nodeSize / 2.f, h / 4.f, kOutput);
}

void IfElseSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    const std::uint32_t c = input ? input->current : 0;
    if (c != 0) {
        setTo(redOutput, 0);
        setTo(greenOutput, c);
    } else {
        setTo(redOutput, 1);
        setTo(greenOutput, 0);
    }
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "If Else",
        .create = [](Level& l) { return finishFactory(new IfElseSegment(), l); }, .descriptionText = 85,
        .palette = {{.entry = 21, .category = kPaletteBasics, .row = 12, .icon = 26, .name = "If Else"}});

} // namespace wirl
