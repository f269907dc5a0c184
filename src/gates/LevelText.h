#pragma once
#include "board/Segment.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sf {
class Font;
}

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

    LevelText();

    // Sets the text, cut to kMaxTextBytes (at a character boundary).
    void setText(const std::string& s);
    // What the board shows: the placeholder, the German caption or the text.
    const std::string& shownText() const;
    // The language changed: the size follows the caption shown.
    void updateDescription() override;
    // One character typed while the text is edited: Ctrl+R turns the text,
    // a printable character is appended.
    void typeCharacter(char c);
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

    // The character size the text is laid out and drawn with.
    unsigned characterSize() const;

private:
    bool controlHeld();
};

} // namespace wirl
