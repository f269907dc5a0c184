/*
 * Turns the chosen world area and the window size into the view's size: zoom, reset and fitWindow
 * each change one of the two, then set the view through fitted; step pans by the held keys.
 */
#include "Camera.h"

#include <algorithm>

namespace wirl {

sf::Vector2f Camera::fitted(sf::Vector2f area, sf::Vector2u window) {
    if (window.x == 0 || window.y == 0 || area.x <= 0.f || area.y <= 0.f) return area;
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    // World units a pixel: enough for the area's wider side to fit.
    const float perPixel = std::max(area.x / w, area.y / h);
    // For a 1000 x 1000 window and the 1920 x 1080 area: max(1.92, 1.08) = 1.92, so the view is
    // 1920 x 1920.
    return {w * perPixel, h * perPixel};
}

void Camera::zoom(std::int32_t delta) {
    std::int32_t step = delta;
    // The step is cut so the level stays within zoomMin..zoomMax; the height grows in proportion,
    // which keeps the area's shape.
    if (delta >= 0 && zoomLevel + delta > zoomMax) step = zoomMax - zoomLevel;
    if (delta < 0 && zoomLevel + delta < zoomMin) step = zoomMin - zoomLevel;
    zoomLevel += step;
    const float dw = static_cast<float>(step) * zoomStep;
    extent = {extent.x + dw, extent.y + dw * (extent.y / extent.x)};
    view.setSize(fitted(extent, window_));
}

void Camera::reset() {
    zoomLevel = 0;
    extent = {1920.f, 1080.f};
    view.setSize(fitted(extent, window_));
}

void Camera::step(float dt) {
    view.move(static_cast<float>(moveX) * dt * speed, static_cast<float>(moveY) * dt * speed);
}

void Camera::fitWindow(sf::Vector2u window) {
    if (window.x == 0 || window.y == 0) return;
    window_ = window;
    view.setSize(fitted(extent, window_));
}

} // namespace wirl
