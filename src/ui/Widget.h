#pragma once
#include "board/Tickable.h"

#include <SFML/Graphics/Rect.hpp>
#include <cstdint>
#include <string>

namespace wirl {

class GameInstance;

// Base of every interface element. Widgets live in the game instance's
// widget list, grouped by the name of the screen that made them.
class Widget : public Tickable {
public:
    std::string group;
    // 2 text field, 3 pop-up; other kinds as the widgets define them.
    std::int32_t kind = 0;
    std::int32_t depth = 0;
    bool focused = false;
    bool wheelEnabled = false;
    sf::IntRect rect;
    GameInstance* game = nullptr;

    bool contains(int x, int y) const {
        return x >= rect.left && x <= rect.left + rect.width && y >= rect.top && y <= rect.top + rect.height;
    }
    virtual void onMouse(std::int32_t action) { (void)action; }
    virtual void onWheel(std::int32_t delta) { (void)delta; }
    virtual void typeCharacter(char c) { (void)c; }
    virtual void eraseCharacter() {}
};

} // namespace wirl
