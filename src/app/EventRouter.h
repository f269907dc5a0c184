#pragma once
#include <bitset>
#include <cstdint>
#include <string>

namespace sf {
class Event;
}

namespace wirl {

class GameInstance;

// The window delivers every key press, held keys' repeats included: with
// repeats switched off the X11 window takes a press that follows a release
// of the same key within a few milliseconds for a repeat and drops it, and
// the character typed with it is lost. The key commands want each press
// once, so the router tells a repeat from a fresh press itself.
class KeyRepeatFilter {
public:
    // Whether a press of this key reaches the key commands: a fresh press
    // does, a held key's repeat only where holding the key means "again"
    // (Backspace).
    bool press(int key);
    void release(int key);
    // Focus lost: no key is held any more.
    void clear() { held_.reset(); }
    bool held(int key) const;

    // Presses seen so far and the last key pressed, repeats included:
    // whoever sends keys can tell when the game has taken them in.
    std::uint64_t pressesSeen = 0;
    int lastPressed = -1;
    // The last few hundred key and text events as they came, for a report
    // of what the window delivered: "<N" a press of key N, ">N" its
    // release, text between quotes.
    std::string recent;
    void note(const std::string& what);
    // The characters typed, as the window delivered them (the last few
    // hundred bytes, UTF-8).
    std::string typed;

private:
    static constexpr std::size_t kKeys = 128;
    std::bitset<kKeys> held_;
};

// One window event to the game: keys through the filter, typed characters
// whole (any Unicode character, not only ASCII), pointer and window events.
void routeEvent(GameInstance& game, KeyRepeatFilter& keys, const sf::Event& e);

} // namespace wirl
