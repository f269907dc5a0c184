#pragma once
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
} // namespace sf

namespace wirl {

// How the game's window is shown. The numbers are the settings file's values.
enum class DisplayMode : std::int32_t { FullScreen = 0, Windowed = 1, Borderless = 2 };

// The interface is laid out in interface units: 1920 x 1080 of them fill a
// 16:9 window at 100 %. The scale is pixels a unit: the window's size against
// 1920 x 1080 (the smaller ratio, so a narrow window keeps everything
// inside), times the player's option (0.75 to 2). It is capped so that the
// interface always has at least 1536 x 864 units to lay out in (the menu
// pages' size): on a small screen a large option goes only that far.
float interfaceScale(sf::Vector2u window, float option);
// The window's size in interface units.
sf::Vector2u interfaceSize(sf::Vector2u window, float option);
// The option a step (25 %) larger or smaller (direction +1 or -1), when that
// step changes the interface on this window; none where it would not (the
// option's ends, or a cap the window sets).
std::optional<float> interfaceStep(sf::Vector2u window, float option, int direction);

// Where a window stands on the desktop and its size, in pixels.
struct WindowPlace {
    sf::Vector2i position;
    sf::Vector2u size;
    bool operator==(const WindowPlace& o) const { return position == o.position && size == o.size; }
};
// Where a window opens: the place held from the last session, brought back
// onto the desktop when it no longer fits there (a smaller or another
// screen), else about 80 % of the desktop in its middle. Without a known
// desktop, 1280 x 720 (or the held size) at the top left.
WindowPlace placeWindow(const std::optional<WindowPlace>& held, sf::Vector2u desktop);

// What to open for a display mode: a full-screen mode from the list (as
// chooseVideoMode picks it), the desktop size without a border, or a
// resizable window. When full screen has no mode to use, or the desktop
// size is not known, the plan is a window and `problem` says why.
struct WindowPlan {
    DisplayMode mode = DisplayMode::FullScreen;
    sf::VideoMode size;
    std::uint32_t style = 0;
    std::string problem;
    // Where a window (or a borderless one) stands; none in full screen.
    std::optional<sf::Vector2i> position;
};
WindowPlan planWindow(DisplayMode wanted, const std::vector<sf::VideoMode>& fullscreenModes,
                      const sf::VideoMode& desktop, const std::optional<WindowPlace>& held = std::nullopt);

// The game's window and how it is shown.
class Display {
public:
    sf::RenderWindow* window = nullptr;
    DisplayMode mode = DisplayMode::FullScreen;
    // The player's interface scale option, 0.75 to 2.
    float scaleOption = 1.f;

    // The window's place and size, kept in the settings: taken from the
    // window while it is one (not full screen, not borderless).
    std::optional<WindowPlace> held;

    // Opens (or opens again) the window in `wanted`. When that cannot be
    // done the window opens as a window and the answer says why. A window
    // open as one is held first.
    std::optional<std::string> open(DisplayMode wanted);
    // Holds the open window's place and size when it is a window.
    void holdWindowPlace();
};

} // namespace wirl
