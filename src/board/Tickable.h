#pragma once

namespace sf {
class RenderTarget;
}

namespace wirl {

// Root of everything that is updated and drawn once per frame.
class Tickable {
public:
    virtual ~Tickable() = default;
    virtual void update(float dt) { (void)dt; }
    virtual void draw(sf::RenderTarget& target) { (void)target; }
};

} // namespace wirl
