/*
 * Passes window events to the game. KeyRepeatFilter keeps one bit per key code below 128, set on a
 * press and cleared on release or focus loss, so that routeEvent gives the game a key's first
 * press and holds back its repeats. The filter also keeps a short record of key and text events
 * and of the typed text. routeEvent maps each event to one GameInstance call; pointer calls carry
 * a number for their kind (0 and 1 for the left button's press and release, 5 to 7 for touch).
 */
#include "EventRouter.h"

#include "app/GameInstance.h"
#include "base/TextFile.h"

#include <SFML/System/Utf.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <iterator>

namespace wirl {

bool KeyRepeatFilter::press(int key) {
    ++pressesSeen;
    lastPressed = key;
    // Codes outside the bitset, such as -1 for an unknown key, always pass as fresh presses.
    if (key < 0 || static_cast<std::size_t>(key) >= kKeys) return true;
    const bool repeat = held_.test(static_cast<std::size_t>(key));
    held_.set(static_cast<std::size_t>(key));
    // Backspace passes while held, so holding it deletes again and again.
    return !repeat || key == sf::Keyboard::BackSpace;
}

void KeyRepeatFilter::note(const std::string& what) {
    constexpr std::size_t kKept = 400;
    recent += what;
    // Only the newest 400 bytes are kept; the oldest are cut from the front.
    if (recent.size() > kKept) recent.erase(0, recent.size() - kKept);
}

void KeyRepeatFilter::release(int key) {
    if (key >= 0 && static_cast<std::size_t>(key) < kKeys) held_.reset(static_cast<std::size_t>(key));
}

bool KeyRepeatFilter::held(int key) const {
    return key >= 0 && static_cast<std::size_t>(key) < kKeys && held_.test(static_cast<std::size_t>(key));
}

void routeEvent(GameInstance& game, KeyRepeatFilter& keys, const sf::Event& e) {
    switch (e.type) {
    case sf::Event::Resized:
        game.onResize({e.size.width, e.size.height});
        break;
    case sf::Event::Closed:
        // The run first, then the settings; when they cannot be written the
        // player is asked whether to quit without saving.
        game.saveAndQuit();
        break;
    case sf::Event::LostFocus:
        // Releases made in another window never arrive here.
        keys.clear();
        break;
    case sf::Event::TextEntered: {
        std::string typed = "'";
        sf::Utf8::encode(e.text.unicode, std::back_inserter(typed));
        // Control characters below 0x20 are recorded as ^ and their code, not as raw bytes.
        keys.note(e.text.unicode < 0x20 ? "'^" + std::to_string(e.text.unicode) + "'" : typed + "'");
        keys.typed += typed.substr(1);
        if (keys.typed.size() > 400) {
            std::size_t cut = keys.typed.size() - 400;
            while (cut < keys.typed.size() && utf8Continuation(keys.typed[cut])) ++cut;
            keys.typed.erase(0, cut);
        }
        game.onText(e.text.unicode);
        break;
    }
    case sf::Event::KeyPressed:
        keys.note(" <" + std::to_string(e.key.code));
        if (!keys.press(e.key.code)) break;
        // F11 and Alt+Enter switch between full screen and a window.
        if (e.key.code == sf::Keyboard::F11 || (e.key.code == sf::Keyboard::Return && e.key.alt)) {
            game.toggleFullScreen();
            break;
        }
        game.onKey(e.key.code, false, e.key.control, e.key.shift);
        break;
    case sf::Event::KeyReleased:
        keys.note(" >" + std::to_string(e.key.code));
        keys.release(e.key.code);
        // Their releases are held back too, so the game never sees half of a toggle.
        if (e.key.code == sf::Keyboard::F11 || (e.key.code == sf::Keyboard::Return && e.key.alt)) break;
        game.onKey(e.key.code, true, e.key.control, e.key.shift);
        break;
    case sf::Event::MouseWheelMoved:
        game.onWheel(e.mouseWheel.delta);
        break;
    case sf::Event::MouseButtonPressed:
        // The left button's press reaches the game; the right button acts only on release.
        if (e.mouseButton.button == sf::Mouse::Left)
            game.onPointer(static_cast<float>(e.mouseButton.x), static_cast<float>(e.mouseButton.y), 0);
        break;
    case sf::Event::MouseButtonReleased:
        if (e.mouseButton.button == sf::Mouse::Left)
            game.onPointer(static_cast<float>(e.mouseButton.x), static_cast<float>(e.mouseButton.y), 1);
        else if (e.mouseButton.button == sf::Mouse::Right)
            game.onRightRelease(static_cast<float>(e.mouseButton.x), static_cast<float>(e.mouseButton.y), 1);
        break;
    case sf::Event::TouchBegan:
        game.onPointer(static_cast<float>(e.touch.x), static_cast<float>(e.touch.y), 5);
        break;
    case sf::Event::TouchEnded:
        if (e.touch.finger == 0)
            game.onPointer(static_cast<float>(e.touch.x), static_cast<float>(e.touch.y), 6);
        break;
    case sf::Event::TouchMoved:
        // Only the first finger moves the pointer: each move is sent as a move (7) and then as a
        // press (0) at the new place.
        if (e.touch.finger == 0) {
            game.onPointer(static_cast<float>(e.touch.x), static_cast<float>(e.touch.y), 7);
            game.onPointer(static_cast<float>(e.touch.x), static_cast<float>(e.touch.y), 0);
        }
        break;
    default:
        break;
    }
}

} // namespace wirl
