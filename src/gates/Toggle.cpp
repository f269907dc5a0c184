/*
 * Makes a two-node plate that passes its input to its output only while held. A click sets the
 * pressed flag and reruns onInputChanged, which copies the input current to the output and swaps
 * in the pressed icon. A release clears the flag and reruns it, which zeroes the output, then
 * restores the released icon. An input change while held is passed on at once.
 */
#include "Toggle.h"

#include "OnOffSegment.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 35;
} // namespace

namespace {
constexpr std::uint32_t kHoverDetailTexture = 86;
} // namespace

void Toggle::createNodes() {
    const float w = static_cast<float>(width);
    addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
    addNode(1, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
}

void Toggle::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    IONode* in = nodeByIndex(0);
    IONode* out = nodeByIndex(1);
    // While released the output is held at zero whatever the input carries; while held, a missing
    // input node counts as zero.
    if (pressed) {
        if (out) out->setCurrent(in ? in->current : 0);
        iconId = kPressedIcon;
        loadTextures();
    } else if (out) {
        out->setCurrent(0);
    }
}

std::int32_t Toggle::onClick(float x, float y) {
    // A click while already held skips straight to the base click handling.
    if (!pressed) {
        pressed = true;
        if (!nodes.empty()) onInputChanged(*nodes.front());
    }
    Segment::onClick(x, y);
    // Taken, and the rest of this press and release is used up.
    return ClickResult::Consumed;
}

void Toggle::onRelease() {
    pressed = false;
    // Rerun with the flag cleared, so the released branch drops the output to zero.
    if (!nodes.empty()) onInputChanged(*nodes.front());
    iconId = kReleasedIcon;
    loadTextures();
}

void Toggle::loadTextures() {
    Segment::loadTextures();
    switchdraw::bindHoverDetail(*this, kHoverDetailTexture, 100.f, 100.f);
}

void Toggle::draw(sf::RenderTarget& target) {
    if (!visible) return;
    {
        switchdraw::BasePass pass(*this, true);
        Segment::draw(target);
    }
    const sf::Vector2f p = drawPosition();
    if (glowNearMouse) drawMouseGlow(target, p, getAngle());
    if (glowNearMouse && switchdraw::hovered(*this)) switchdraw::drawHoverDetail(*this, target);
    if (showIcon && icon().getTexture()) {
        icon().setRotation(iconRotates ? getAngle() : 0.f);
        drawIcon(target, p);
    }
    drawNodeDots(target);
}

void Toggle::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, pressed);
}

namespace {
Segment* makeToggle(Level& level) {
    auto* s = new Toggle();
    s->typeCode = kTypeCode;
    s->width = 200;
    s->height = 200;
    s->frameId = 97;
    s->iconId = Toggle::kReleasedIcon;
    s->interactive = true;
    s->glowNearMouse = true;
    s->hasFlowArrow = true;
    return finishFactory(s, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "Toggle", .create = makeToggle,
                   .roles = KindRole::FiresOnPress, .descriptionText = 89,
                   .palette = {{.entry = 36,
                                .category = kPaletteSwitches,
                                .row = 0,
                                .icon = 37,
                                .name = "Toggle Plate. Keep pressed to fire."}});

} // namespace wirl
