/*
 * Copies the current of the input on the left edge to three outputs on the right, top and bottom
 * edges. createNodes must run first, because onInputChanged reads the input and then writes each
 * output.
 */
#include "CompactSplit.h"

#include "board/SegmentFactory.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 26;
} // namespace

CompactSplit::CompactSplit() {
    typeCode = kTypeCode;
    width = 200;
    height = 200;
    frameId = 117;
    iconId = 31;
    iconRotates = true;
}

void CompactSplit::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The outputs come first in the node list, the input last.
    outputRight = addNode(1, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
    outputTop = addNode(2, 0.f, -h / 2.f + nodeSize / 2.f, kOutput);
    outputBottom = addNode(3, 0.f, h / 2.f - nodeSize / 2.f, kOutput);
    input = addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
}

void CompactSplit::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    const std::uint32_t c = input ? input->current : 0;
    // An output is set only when its current differs, so unchanged outputs do not pass the change
    // on again. Without an input node, all outputs are set to 0.
    for (IONode* out : {outputRight, outputTop, outputBottom})
        if (out && out->current != c) out->setCurrent(c);
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Split",
        .create = [](Level& l) { return finishFactory(new CompactSplit(), l); }, .descriptionText = 69,
        .palette = {{.entry = 26, .category = kPaletteBasics, .row = 5, .icon = 31, .name = "Split"}});

} // namespace wirl
