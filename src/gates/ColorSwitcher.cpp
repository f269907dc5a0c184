#include "ColorSwitcher.h"

#include "base/TextIds.h"
#include "board/BoardHost.h"
#include "board/ColourMarks.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <vector>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 24;
} // namespace

namespace {
const sf::Color kPlate(60, 60, 60, 255);
const sf::Color kPlateEdge(23, 23, 23, 255);
const sf::Color kNoColour(120, 120, 120, 255);
} // namespace

ColorSwitcher::ColorSwitcher() {
    typeCode = kTypeCode;
    width = 200;
    height = 200;
    frameId = 0;
    iconId = 29;
}

void ColorSwitcher::createNodes() {
    const float w = static_cast<float>(width);
    input = addNode(0, -w / 2.f + nodeSize / 2.f, 0.f, kInput);
    output = addNode(1, w / 2.f - nodeSize / 2.f, 0.f, kOutput);
}

void ColorSwitcher::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    // Colour 0 switches the output off even while the input is powered.
    const std::uint32_t v = (input && input->current != 0) ? colour : 0u;
    if (output && output->current != v) output->setCurrent(v);
}

std::int32_t ColorSwitcher::onClick(float x, float y) {
    colour = (colour + 1) % 4;
    if (input) onInputChanged(*input);
    return Segment::onClick(x, y);
}

void ColorSwitcher::draw(sf::RenderTarget& target) {
    if (!visible) return;
    const sf::Vector2f p = drawPosition();
    const float angle = getAngle();
    // The style has no frame for this gate: a plain plate stands in for it.
    if (!bodyFound()) {
        const sf::Vector2f size(static_cast<float>(width) - 6.f, static_cast<float>(height) - 6.f);
        sf::RectangleShape plate(size);
        plate.setOrigin(size / 2.f);
        plate.setPosition(p);
        plate.setRotation(angle);
        plate.setFillColor(kPlate);
        plate.setOutlineColor(kPlateEdge);
        plate.setOutlineThickness(3.f);
        target.draw(plate);
    }
    Segment::draw(target);
    // The chosen colour, in the middle of the gate.
    const float r = static_cast<float>(std::min(width, height)) * 0.2f;
    sf::CircleShape lamp(r, 40);
    lamp.setOrigin(r, r);
    lamp.setPosition(p);
    lamp.setFillColor(colour == 0 ? kNoColour : currentColour(colour, true));
    lamp.setOutlineColor(kPlateEdge);
    lamp.setOutlineThickness(3.f);
    target.draw(lamp);
    // Below the lamp, the colours a click steps through (none, blue, red,
    // green), the one held now on a light ring: all in one draw call.
    std::vector<sf::Vertex> shapes;
    const bool withMarks = host() && host()->colourMarks();
    if (marks::hasMark(colour) && withMarks)
        marks::append(shapes, colour, p, r * 1.1f, marks::inkOn(currentColour(colour, true)));
    const float pip = r * 0.3f, gap = pip * 2.8f;
    const float below = static_cast<float>(std::min(width, height)) * 0.36f;
    for (std::uint32_t k = 0; k < 4; ++k) {
        const sf::Vector2f offset(gap * (static_cast<float>(k) - 1.5f), below);
        const sf::Vector2f centre = p + rotateOffset(offset, angle);
        if (k == colour) marks::appendDisc(shapes, centre, pip * 1.45f, sf::Color(235, 235, 235));
        const sf::Color c = k == 0 ? kNoColour : currentColour(k, true);
        marks::appendDisc(shapes, centre, pip, c);
        if (withMarks) marks::append(shapes, k, centre, pip * 1.2f, marks::inkOn(c));
    }
    target.draw(shapes.data(), shapes.size(), sf::Triangles);
}

void ColorSwitcher::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, colour);
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Colour Switcher",
        .create = [](Level& l) { return finishFactory(new ColorSwitcher(), l); },
        .descriptionText = textid::kColourBoxDescription, .palette = {{.entry = 24}});

} // namespace wirl
