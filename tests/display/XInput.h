#pragma once
// Input through the X server that a test waits for by what the game has
// seen, never by the clock: after the input a Pause key goes to the game's
// window, and frames run until the game has taken that Pause in. The X
// server delivers input in order, so everything sent before the Pause has
// reached the game by then, however busy the machine is. (Pause is no key
// command.)
#include "app/StartUp.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace wirl::displaytest {

inline bool xdotool(const std::string& args) {
    return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// Sends the input, then runs `frame` until the game has taken it in (or
// closed its window: the input was a way out). False when xdotool failed or
// the game never saw the Pause behind the input.
inline bool sendInput(GameSession& s, const std::string& window, const std::string& args,
                      const std::function<void()>& frame) {
    if (!xdotool(args)) return false;
    const std::uint64_t seen = s.keys.pressesSeen;
    if (!s.window->isOpen()) return true;
    if (!xdotool("key --window " + window + " Pause")) return false;
    for (int i = 0; i < 4000; ++i) {
        if (!s.window->isOpen()) return true;
        if (s.keys.pressesSeen > seen && s.keys.lastPressed == sf::Keyboard::Pause) return true;
        frame();
    }
    return false;
}

} // namespace wirl::displaytest
