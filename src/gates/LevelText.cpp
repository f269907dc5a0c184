#include "LevelText.h"

#include "base/Log.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Utf.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 33;
} // namespace

namespace {
constexpr const char* kFontFile = "penna.otf";
// Width of one character relative to the font size when the text cannot be
// measured (no display).
constexpr float kCharWidthEstimate = 0.6f;

// The longest beginning of `s` of at most `limit` bytes that ends on a
// character boundary.
std::size_t cutAt(std::string_view s, std::size_t limit) {
    if (s.size() <= limit) return s.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
} // namespace

std::function<bool()> LevelText::controlHeldHook;

// The caption drawn once into a texture, and what it was drawn from: it is
// drawn anew only when one of these changes.
struct LevelText::Picture {
    std::string shown;
    std::string english;
    unsigned size = 0;
    sf::Color colour;
    Glyphs glyphs;
    // How far the German caption moves to keep the English one's centre line.
    float shift = 0.f;
    sf::RenderTexture texture;
    bool made = false;
};

LevelText::LevelText() {
    typeCode = kTypeCode;
}

LevelText::~LevelText() = default;

unsigned LevelText::characterSize() const {
    // The size is kept as read (up to 1000); the glyphs drawn are smaller.
    return static_cast<unsigned>(std::clamp(fontSize, 0, 1000));
}

sf::Text LevelText::textAt(const std::string& shown, unsigned glyphSize) const {
    return sf::Text(sf::String::fromUtf8(shown.begin(), shown.end()), *font, glyphSize);
}

LevelText::Glyphs LevelText::glyphsFor(const std::string& shown) const {
    const unsigned size = characterSize();
    Glyphs g;
    g.size = std::min(size, kMaxGlyphSize);
    if (g.size == 0 || !font) return g;
    g.bounds = textAt(shown, g.size).getLocalBounds();
    // A caption wider than a picture can be is drawn with smaller glyphs.
    for (int tries = 0; tries < 4 && g.size > 1 && g.bounds.left + g.bounds.width > kMaxPictureSide;
         ++tries) {
        const float fit = static_cast<float>(kMaxPictureSide) / (g.bounds.left + g.bounds.width);
        g.size = std::max(1u, std::min(g.size - 1, static_cast<unsigned>(static_cast<float>(g.size) * fit)));
        g.bounds = textAt(shown, g.size).getLocalBounds();
    }
    g.scale = static_cast<float>(size) / static_cast<float>(g.size);
    return g;
}

void LevelText::setText(const std::string& s) {
    text.assign(s, 0, cutAt(s, kMaxTextBytes));
    // A text is one line: line breaks would end its record in the level file.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    BoardHost* h = host();
    if (!font && h) font = h->findFont(kFontFile);
    const std::string& shown = shownText();
    if (h && h->window() && font) {
        const Glyphs g = glyphsFor(shown);
        width = static_cast<std::int32_t>(std::ceil((g.bounds.left + g.bounds.width) * g.scale));
        height = static_cast<std::int32_t>(std::ceil((g.bounds.top + g.bounds.height) * g.scale));
    } else {
        const float size = static_cast<float>(characterSize());
        width = static_cast<std::int32_t>(
            std::lround(size * kCharWidthEstimate * static_cast<float>(codePoints(shown))));
        height = shown.empty() ? 0 : static_cast<std::int32_t>(size);
    }
}

const std::string& LevelText::shownText() const {
    if (showPlaceholder && text.empty()) return placeholder;
    const BoardHost* h = host();
    if (!editing && !germanText.empty() && h && h->language() == 1) return germanText;
    return text;
}

void LevelText::updateDescription() {
    Segment::updateDescription();
    setText(text);
}

bool LevelText::controlHeld() {
    if (controlHeldHook) return controlHeldHook();
    BoardHost* h = host();
    return h && h->window() && sf::Keyboard::isKeyPressed(sf::Keyboard::LControl);
}

void LevelText::typeCharacter(char32_t c) {
    // Ctrl+R arrives as the letter or as its control character (18); so
    // does Ctrl+H (8), which switches "reveal near the mouse".
    if ((c == U'r' || c == U'R' || c == 0x12) && controlHeld()) {
        rotation = (rotation + 1) % 4;
    } else if ((c == U'h' || c == U'H' || c == 0x08) && controlHeld()) {
        revealNearMouse = !revealNearMouse;
    } else if (isTypedCharacter(c)) {
        showPlaceholder = false;
        std::string typed = text;
        sf::Utf8::encode(static_cast<sf::Uint32>(c), std::back_inserter(typed));
        setText(typed);
    }
    showPlaceholder = false;
}

void LevelText::deleteLastCharacter() {
    if (text.empty()) return;
    // Remove a whole character, not one byte of it.
    std::size_t n = text.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    setText(text.substr(0, n));
}

bool LevelText::makePicture(Picture& p) {
    const sf::FloatRect b = p.glyphs.bounds;
    const auto w = static_cast<unsigned>(std::ceil(b.left + b.width)) + 2;
    const auto hgt = static_cast<unsigned>(
                         std::ceil(std::max(b.top + b.height, static_cast<float>(p.glyphs.size) * 1.3f))) +
                     2;
    if (p.texture.getSize() != sf::Vector2u(w, hgt) && !p.texture.create(w, hgt)) return false;
    // Cleared to the text's own colour, unseen: the glyphs' soft edges
    // blend towards the board, not towards black.
    p.texture.clear(sf::Color(p.colour.r, p.colour.g, p.colour.b, 0));
    sf::Text t = textAt(p.shown, p.glyphs.size);
    t.setFillColor(p.colour);
    p.texture.draw(t);
    p.texture.display();
    p.texture.setSmooth(p.glyphs.scale > 1.f);
    ++picturesMade_;
    return true;
}

void LevelText::draw(sf::RenderTarget& target) {
    if (!visible || !font) return;
    const bool placeholderShown = showPlaceholder && text.empty();
    const std::string& shown = placeholderShown ? placeholder : shownText();
    const sf::Color colour = placeholderShown ? sf::Color(90, 90, 100) : sf::Color::Black;
    BoardHost* h = host();
    sf::RenderWindow* win = h ? h->window() : nullptr;
    const bool german = &shown == &germanText;
    // Measured and drawn anew only when what the caption shows changes.
    const bool stale = !picture_ || picture_->shown != shown || picture_->size != characterSize() ||
                       picture_->colour != colour || (german && picture_->english != text);
    if (!picture_) picture_ = std::make_unique<Picture>();
    Picture& p = *picture_;
    if (stale) {
        p.shown = shown;
        p.english = german ? text : std::string();
        p.size = characterSize();
        p.colour = colour;
        p.glyphs = glyphsFor(shown);
        p.shift = 0.f;
        if (german && win) {
            // The German caption keeps the English one's centre line.
            const Glyphs english = glyphsFor(text);
            p.shift = std::round(((english.bounds.left + english.bounds.width) * english.scale -
                                  (p.glyphs.bounds.left + p.glyphs.bounds.width) * p.glyphs.scale) /
                                 2.f);
        }
        // Without the game's window there is no graphics context to draw
        // a picture in.
        p.made = p.glyphs.size > 0 && win && makePicture(p);
    }
    const Glyphs& glyphs = p.glyphs;
    const float scale = glyphs.scale;
    sf::Transformable place;
    place.setPosition(drawPosition());
    if (rotation % 2 == 0) place.move(rotation == 0 ? p.shift : -p.shift, 0.f);
    place.setRotation(getAngle());
    if (editing) {
        // A frame round the text and a caret after it: keys go here.
        const sf::FloatRect b = glyphs.bounds;
        const float size = static_cast<float>(characterSize());
        const float right = (b.left + b.width) * scale;
        const float w = std::max(right, size * 0.5f) + 16.f;
        sf::RectangleShape frame({w, size * 1.3f});
        frame.setPosition(drawPosition());
        frame.setRotation(getAngle());
        frame.setOrigin(8.f, size * 0.05f);
        frame.setFillColor(sf::Color(255, 255, 255, 200));
        frame.setOutlineColor(sf::Color(235, 140, 30));
        frame.setOutlineThickness(3.f);
        target.draw(frame);
        sf::RectangleShape caret({3.f, size * 1.1f});
        caret.setPosition(drawPosition());
        caret.setRotation(getAngle());
        caret.setOrigin(-(placeholderShown ? 0.f : right + 4.f), 0.f);
        caret.setFillColor(sf::Color(20, 20, 20));
        target.draw(caret);
    }
    if (glyphs.size == 0) return;
    sf::RenderStates states(place.getTransform());
    sf::Shader* glowShader = lookIfMade() ? lookIfMade()->glowShader : nullptr;
    if (revealNearMouse && win && glowShader && sf::Shader::isAvailable() && !h->boardCovered()) {
        const sf::Vector2i px = h->mousePixel();
        glowShader->setUniform("mX", static_cast<float>(px.x));
        glowShader->setUniform("mY", static_cast<float>(win->getSize().y) - static_cast<float>(px.y));
        glowShader->setUniform("texture", sf::Shader::CurrentTexture);
        glowShader->setUniform("fallOff",
                               200.f * static_cast<float>(win->getSize().y) / target.getView().getSize().y);
        glowShader->setUniform("fallOffPower", 0.8f);
        states.shader = glowShader;
    }
    if (p.made) {
        sf::Sprite sprite(p.texture.getTexture());
        sprite.setScale(scale, scale);
        target.draw(sprite, states);
    } else {
        // No picture can be made here: the text itself, at the same bounded
        // glyph size.
        sf::Text t = textAt(shown, glyphs.size);
        t.setFillColor(colour);
        t.setScale(scale, scale);
        target.draw(t, states);
    }
}

std::string LevelText::saveExtra() {
    // The German caption has a line of its own, which older readers skip.
    return "116\nfs " + std::to_string(fontSize) + "\ntstr " + text +
           (germanText.empty() ? std::string() : "\ntstrde " + germanText) + "\nbus " +
           (revealNearMouse ? "1" : "0") + "\n117\n";
}

void LevelText::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "fs") {
            block.readInt(kv, fontSize);
        } else if (kv.key == "bus") {
            if (block.readInt(kv, v)) revealNearMouse = v != 0;
        } else if (kv.key == "tstr" || kv.key == "tstrde") {
            const std::string_view value = kv.value;
            const std::size_t kept = cutAt(value, kMaxTextBytes);
            if (kept < value.size())
                logLine("Level text of " + std::to_string(value.size()) + " bytes cut to its first " +
                        std::to_string(kept) + " bytes");
            (kv.key == "tstr" ? text : germanText) = std::string(value.substr(0, kept));
        }
    }
    setText(text);
}

void LevelText::onShow() {
    beginEditing();
}

void LevelText::onHide() {
    endEditing();
}

void LevelText::beginEditing() {
    BoardHost* h = host();
    if (h) {
        h->setMode(GameMode::EditingText);
        editing = true;
        if (level) level->textSegment = this;
        // A piece fresh from the palette has not been drawn yet.
        if (!font) font = h->findFont(kFontFile);
        if (!lookIfMade() || !lookIfMade()->glowShader)
            if (sf::Shader* glow = h->findShader("bloom.frag")) look().glowShader = glow;
        const std::string hint = h->text(textid::kTextPlaceholder);
        if (!hint.empty()) placeholder = hint;
    }
    focused = true;
    showPlaceholder = true;
    setText(text);
}

void LevelText::endEditing() {
    if (BoardHost* h = host()) h->setMode(GameMode::Play);
    editing = false;
    focused = false;
    showPlaceholder = false;
    setText(text);
    if (level && level->textSegment == this) level->textSegment = nullptr;
    // Nothing was typed: the text leaves the board. removeSegment does not
    // destroy it; whoever placed it does once it is no longer on the board.
    if (text.empty() && level) level->removeSegment(this);
}

sf::FloatRect LevelText::getBodyBounds() {
    // The text hangs from its position (its top-left corner) and turns about it.
    const sf::Vector2f p = position;
    const float w = static_cast<float>(width), hgt = static_cast<float>(height);
    const float angle = static_cast<float>(rotation) * 90.f;
    const sf::Vector2f pts[4] = {{0.f, 0.f},
                                 rotateOffset({w, 0.f}, angle),
                                 rotateOffset({0.f, hgt}, angle),
                                 rotateOffset({w, hgt}, angle)};
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (const auto& q : pts) {
        l = std::min(l, p.x + q.x), t = std::min(t, p.y + q.y);
        r = std::max(r, p.x + q.x), b = std::max(b, p.y + q.y);
    }
    return {l, t, r - l, b - t};
}

std::int32_t LevelText::onClick(float x, float y) {
    BoardHost* h = host();
    // In build mode a click on a placed text edits it.
    if (h && h->buildMode() && !editing && h->mode() == GameMode::Play) beginEditing();
    return Segment::onClick(x, y);
}

void LevelText::reloadTextures() {
    loadTextures();
    showPlaceholder = false;
    if (BoardHost* h = host()) {
        font = h->findFont(kFontFile);
        if (sf::Shader* glow = h->findShader("bloom.frag")) look().glowShader = glow;
    }
    setText(text);
}

namespace {
Segment* makeLevelText(Level& level) {
    auto* t = new LevelText();
    finishFactory(t, level);
    t->setText(t->text);
    return t;
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "LevelText", .create = makeLevelText, .descriptionText = 95,
                   .palette = {
                       {.entry = 32, .category = kPalettePuzzles, .row = 2, .icon = 55, .name = "Text"}});

} // namespace wirl
