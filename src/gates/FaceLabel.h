#pragma once
// Words drawn on a gate's face: its name (AND, XOR, ...) or its state (ON,
// OFF). Boards hold thousands of gates, so each word is one text object made
// the first time it is drawn and kept: drawing a gate only moves it, and the
// font's glyph pictures are laid out once.
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}

namespace wirl {

class Segment;

// Draws `word` upright, centred on the point `offset` from the segment's
// centre in its own (turning) frame, `size` units tall. Nothing is drawn
// without a display font (a headless board).
void drawFaceLabel(sf::RenderTarget& target, const Segment& segment, const char* word, sf::Vector2f offset,
                   unsigned size, sf::Color fill = sf::Color::White);

} // namespace wirl
