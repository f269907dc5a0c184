/*
 * Draws a short word on a segment's face in the host's font, placed and turned with the segment.
 * Each text is built once per font, word and size and kept for the rest of the program. Each call
 * only recolours and moves the kept text.
 */
#include "FaceLabel.h"

#include "board/BoardHost.h"
#include "board/Segment.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <map>
#include <string>
#include <tuple>

namespace wirl {

namespace {
// One kept text per word, size and font (a style change brings a new font).
using LabelKey = std::tuple<const sf::Font*, std::string, unsigned>;

sf::Text& labelFor(const sf::Font& font, const char* word, unsigned size) {
    static std::map<LabelKey, sf::Text> labels;
    LabelKey key{&font, word, size};
    auto it = labels.find(key);
    if (it == labels.end()) {
        sf::Text text(word, font, size);
        text.setOutlineColor(sf::Color(16, 16, 16));
        text.setOutlineThickness(static_cast<float>(size) / 12.f);
        const sf::FloatRect b = text.getLocalBounds();
        // The origin is set at the centre of the glyph bounds, so the given offset places the
        // middle of the word.
        text.setOrigin(b.left + b.width / 2.f, b.top + b.height / 2.f);
        it = labels.emplace(std::move(key), std::move(text)).first;
    }
    return it->second;
}
} // namespace

void drawFaceLabel(sf::RenderTarget& target, const Segment& segment, const char* word, sf::Vector2f offset,
                   unsigned size, sf::Color fill) {
    if (!segment.visible) return;
    const BoardHost* h = segment.host();
    const sf::Font* font = h ? h->findFont("anke.otf") : nullptr;
    // Without a host, or when the font is not found, nothing is drawn.
    if (!font) return;
    sf::Text& text = labelFor(*font, word, size);
    text.setFillColor(fill);
    text.setPosition(segment.drawPosition() + rotateOffset(offset, segment.getAngle()));
    target.draw(text);
}

} // namespace wirl
