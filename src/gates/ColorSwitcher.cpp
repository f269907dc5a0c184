#include "ColorSwitcher.h"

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
    if (marks::hasMark(colour) && host() && host()->colourMarks()) {
        std::vector<sf::Vertex> mark;
        marks::append(mark, colour, p, r * 1.1f, marks::inkOn(currentColour(colour, true)));
        target.draw(mark.data(), mark.size(), sf::Triangles);
    }
}

void ColorSwitcher::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, colour);
}

WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "Colour Switcher",
        .create = [](Level& l) { return finishFactory(new ColorSwitcher(), l); }, .palette = {{.entry = 24}});

} // namespace wirl
