#include "NotSegment.h"

#include "board/SegmentFactory.h"

namespace wirl {

NotSegment::NotSegment() {
    typeCode = 8;
    width = 200;
    height = 200;
    frameId = 113;
    iconId = 14;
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
    const std::uint32_t v = (input && input->current != 0) ? 0u : 1u;
    if (output && output->current != v) output->setCurrent(v);
}

WIRL_REGISTER_SEGMENT(8, "Not", [](Level& l) { return finishFactory(new NotSegment(), l); });

} // namespace wirl
