#include "ConstSwitch.h"

#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "gates/FaceLabel.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 18;
} // namespace

ConstSwitch::ConstSwitch() {
    typeCode = kTypeCode;
    width = 200;
    height = 200;
    frameId = 113;
    iconId = 24;
    hasFlowArrow = true;
}

void ConstSwitch::createNodes() {
    const float w = static_cast<float>(width);
    output = addNode(0, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
    input = addNode(1, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
}

void ConstSwitch::onInputChanged(IONode& node) {
    (void)node;
    // Every evaluation within one update starts from the latch the update
    // began with, so a pulse that comes and goes inside an update does not
    // latch.
    // Without a level there are no updates: every evaluation is a fresh one.
    const bool sameUpdate = level && evalStamp == static_cast<std::int32_t>(level->updateCounter);
    if (!sameUpdate)
        latchedAtUpdateStart = latched;
    else
        latched = latchedAtUpdateStart;
    if (latched) return; // the output holds; the stamp stays as it was

    const std::uint32_t c = input ? input->current : 0;
    ownCurrent = c;
    latched = c != 0 ? 1 : 0;
    if (output && output->current != c) output->setCurrent(c);
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

void ConstSwitch::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, latched);
}

void ConstSwitch::draw(sf::RenderTarget& target) {
    Segment::draw(target);
    // What it holds now, on the lower part of its face.
    const bool on = latched != 0;
    drawFaceLabel(target, *this, on ? "ON" : "OFF", {0.f, static_cast<float>(height) * 0.34f}, 36,
                  on ? sf::Color(255, 226, 90) : sf::Color(190, 190, 190));
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Memory",
        .create = [](Level& l) { return finishFactory(new ConstSwitch(), l); }, .descriptionText = 82,
        .palette = {{.entry = 18, .category = kPaletteSwitches, .row = 7, .icon = 24, .name = "Memory"}});

} // namespace wirl
