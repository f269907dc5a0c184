#pragma once
#include "board/Segment.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class Font;
class Text;
} // namespace sf

namespace wirl {

// A line of text on the board (type code 33). Build mode places it and the
// player types into it (mode 7); a click on a placed text in build mode
// edits it again. Its size follows its text. With "reveal near the mouse"
// set (Ctrl+H while editing) it shows only around the pointer.
class LevelText : public Segment {
public:
    // The most a text keeps, in bytes: a line on the board, not a document.
    // A longer text (a hand-made file) is cut where it is set, so measuring
    // and drawing it never stalls the game.
    static constexpr std::size_t kMaxTextBytes = 10000;

    std::string text;
    // The same caption in German (the official levels carry one); shown
    // instead of `text` while German is chosen and the text is not edited.
    std::string germanText;
    std::string placeholder = "type";
    const sf::Font* font = nullptr;
    std::int32_t fontSize = 50;
    bool focused = false;
    bool showPlaceholder = true;
    bool editing = false;
    bool revealNearMouse = false;

    // Whether the left Control key is held while a character is typed. The
    // keyboard can only be asked with a display; tests set their own.
    static std::function<bool()> controlHeldHook;

    // A caption is drawn with glyphs of at most this size and scaled up to
    // its font size; its picture is at most this wide. A huge caption costs
    // a picture of bounded size, never glyphs of its own size.
    static constexpr unsigned kMaxGlyphSize = 160;
    static constexpr unsigned kMaxPictureSide = 4096;

    LevelText();
    ~LevelText() override;

    // Sets the text, cut to kMaxTextBytes (at a character boundary).
    void setText(const std::string& s);
    // What the board shows: the placeholder, the German caption or the text.
    const std::string& shownText() const;
    // The language changed: the size follows the caption shown.
    void updateDescription() override;
    // One character (a code point) typed while the text is edited: Ctrl+R
    // turns the text, any printable character is appended.
    void typeCharacter(char32_t c);
    void deleteLastCharacter();
    // Starts and ends typing into the text (mode 7). While it is edited an
    // empty text shows its placeholder, and a frame shows where keys go.
    void beginEditing();
    void endEditing();

    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void loadExtra(RecordBlock& block) override;
    std::string saveExtra() override;
    void onShow() override;
    void onHide() override;
    sf::FloatRect getBodyBounds() override;
    std::int32_t onClick(float x, float y) override;
    void reloadTextures() override;

    // The character size the text is laid out with on the board.
    unsigned characterSize() const;
    // How often the caption's picture was drawn anew: only when what it
    // shows changes.
    std::uint64_t picturesMade() const { return picturesMade_; }

private:
    // The glyph size a text is drawn with and the factor that brings it to
    // the character size.
    struct Glyphs {
        unsigned size = 0;
        float scale = 1.f;
        // The text's bounds at that glyph size.
        sf::FloatRect bounds;
    };
    Glyphs glyphsFor(const std::string& shown) const;
    sf::Text textAt(const std::string& shown, unsigned glyphSize) const;
    struct Picture;
    // Draws the caption into its picture; false when no picture can be made
    // (no graphics context), and the text is drawn directly instead.
    bool makePicture(Picture& p);
    bool controlHeld();

    std::unique_ptr<Picture> picture_;
    std::uint64_t picturesMade_ = 0;
};

} // namespace wirl
