#pragma once
#include "board/Segment.h"

#include <string>

namespace sf {
class Font;
}

namespace wirl {

class NetButton;

// A segment that owns NetButtons hears when one of them is destroyed first,
// so neither side is left pointing at the other (the level destroys its
// segments in list order, whichever comes first).
class NetButtonOwner {
public:
    virtual ~NetButtonOwner() = default;
    virtual void forgetButton(NetButton& button) = 0;
};

// A small square button on the board, owned by a gate (the lock's "+" and
// "-", the maze's arrows). It lives in the level's segment list, which owns
// it; it sees every click (clickAnywhere), tests the point itself and reports
// a hit to its owner's onButton.
class NetButton : public Segment {
public:
    Segment* ownerSegment = nullptr;
    std::int32_t buttonId = 0;
    float offsetX = 0.f, offsetY = 0.f;
    bool screenSpace = false;
    const sf::Font* font = nullptr;
    std::string label;

    // Places the button at the owner's position plus the offsets and adds it
    // to the level's segments.
    NetButton(Segment* owner, std::int32_t id, float offsetX, float offsetY, std::int32_t width,
              std::int32_t height, Level* level, bool screenSpace);
    ~NetButton() override;

    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    std::int32_t onClick(float x, float y) override;
    // A button answers while its owner is there.
    PlayerInput playerInput() const override {
        return ownerSegment && visible ? PlayerInput::Click : PlayerInput::None;
    }
    void playClickSound() override;
    void setLength(float a, float b) override;
    sf::FloatRect getBodyBounds() override;

    // The owner is going away: the button stays with the level but no longer
    // shows or answers.
    void detach();
    // Where the button sits: the owner's position plus the offsets.
    sf::Vector2f anchor() const;
};

} // namespace wirl
