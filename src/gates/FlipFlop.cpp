#include "FlipFlop.h"

#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "gates/FaceLabel.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 27;
} // namespace

FlipFlop::FlipFlop() {
    typeCode = kTypeCode;
    width = 200;
    height = 200;
    frameId = 113;
    iconId = 32;
    hasFlowArrow = true;
}

void FlipFlop::createNodes() {
    const float w = static_cast<float>(width);
    input = addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
    output = addNode(1, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
}

void FlipFlop::onInputChanged(IONode& node) {
    (void)node;
    // Every evaluation within one update starts from the flags the update
    // began with: an edge that is undone inside the same update counts once
    // at most. Without a level every evaluation is a fresh one.
    const bool sameUpdate = level && evalStamp == static_cast<std::int32_t>(level->updateCounter);
    if (!sameUpdate) {
        inputWasOnAtUpdateStart = inputWasOn;
        outputOnAtUpdateStart = outputOn;
    } else {
        inputWasOn = inputWasOnAtUpdateStart;
        outputOn = outputOnAtUpdateStart;
    }

    const std::uint32_t c = input ? input->current : 0;
    auto setOutput = [this](std::uint32_t v) {
        if (output && output->current != v) output->setCurrent(v);
    };
    if (c != 0 && !inputWasOn) {
        inputWasOn = 1;
        setOutput(outputOn ? 0u : c);
    } else if (c == 0) {
        inputWasOn = 0;
        setOutput(outputOn ? 1u : 0u);
    }
    outputOn = (output && output->current != 0) ? 1 : 0;
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

std::string FlipFlop::saveExtra() {
    return std::string("116\nflipflopstate ") + (inputWasOn ? "1" : "0") + "\n117\n";
}

void FlipFlop::loadExtra(RecordBlock& block) {
    // "flipflopstate" is not applied: a loaded flip-flop starts clear.
    (void)block;
}

void FlipFlop::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, inputWasOn);
    putState(out, outputOn);
}

void FlipFlop::draw(sf::RenderTarget& target) {
    Segment::draw(target);
    // What it holds now, on the lower part of its face.
    const bool on = outputOn != 0;
    drawFaceLabel(target, *this, on ? "ON" : "OFF", {0.f, static_cast<float>(height) * 0.34f}, 36,
                  on ? sf::Color(255, 226, 90) : sf::Color(190, 190, 190));
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Flip Flop",
        .create = [](Level& l) { return finishFactory(new FlipFlop(), l); }, .descriptionText = 87,
        .palette = {{.entry = 27, .category = kPaletteSwitches, .row = 6, .icon = 32, .name = "Flip Flop"}});

} // namespace wirl
