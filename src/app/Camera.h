#pragma once
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>

namespace wirl {

// The board's camera: where it looks, how far it is zoomed, how it pans.
// The player's zoom chooses a world area (`extent`, 1920 x 1080 world
// units at zoom 0); the view shows that area fitted into the window: a
// window of another shape sees more of the board sideways or up and down,
// never a stretched board and never less than the chosen area.
class Camera {
public:
    sf::View view{sf::Vector2f(0, 0), sf::Vector2f(1920, 1080)};
    sf::Vector2f extent{1920.f, 1080.f};
    // -1, 0 or 1 while a pan key is held.
    std::int32_t moveX = 0, moveY = 0;
    float speed = 500.f;
    std::int32_t zoomMax = 23, zoomMin = -6, zoomLevel = 0;
    float zoomStep = 300.f;

    // Zooms by `delta` steps (positive out), within the limits.
    void zoom(std::int32_t delta);
    // Back to zoom 0: the 1920 x 1080 area.
    void reset();
    // Pans by the held keys.
    void step(float dt);
    // The window changed size (a resize, another display mode): the centre
    // stays and the chosen area is fitted to the new shape.
    void fitWindow(sf::Vector2u window);
    sf::Vector2u window() const { return window_; }

    // The view size that shows `area` in a window of size `window`, with the
    // window's shape and no stretching.
    static sf::Vector2f fitted(sf::Vector2f area, sf::Vector2u window);

private:
    sf::Vector2u window_{1920, 1080};
};

} // namespace wirl
