/*
 * Works out how large the interface is drawn and how and where the game's window opens. The
 * interface functions and placeWindow and planWindow only compute, from the window or desktop
 * size, the player's option and a held place, and touch no window. Display::open turns a plan into
 * the sf::RenderWindow and falls back to a plain window when creation fails. holdWindowPlace keeps
 * a plain window's place and size, which the next plan and the settings reuse.
 */
#include "Display.h"

#include "app/VideoModes.h"
#include "base/Log.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

namespace {
constexpr float kBaseWidth = 1920.f, kBaseHeight = 1080.f;
// The smallest interface every screen is laid out for.
constexpr float kMinWidth = 1536.f, kMinHeight = 864.f;
} // namespace

float interfaceScale(sf::Vector2u window, float option) {
    // A window with a zero side gets scale 1, which keeps the divisions below off zero.
    if (window.x == 0 || window.y == 0) return 1.f;
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    // Example, 1280 x 720 at option 1: fit = 0.667, cap = min(1280/1536, 720/864) = 0.833, so the
    // scale is 0.667. At option 2 the fit of 1.333 is capped to 0.833, which leaves exactly 1536 x
    // 864 units.
    const float fit = std::min(w / kBaseWidth, h / kBaseHeight) * std::clamp(option, 0.75f, 2.f);
    return std::min(fit, std::min(w / kMinWidth, h / kMinHeight));
}

sf::Vector2u interfaceSize(sf::Vector2u window, float option) {
    const float s = interfaceScale(window, option);
    // Rounded to whole units: 1280 x 720 at scale 2/3 gives 1920 x 1080.
    return {static_cast<unsigned>(std::lround(static_cast<float>(window.x) / s)),
            static_cast<unsigned>(std::lround(static_cast<float>(window.y) / s))};
}

std::optional<float> interfaceStep(sf::Vector2u window, float option, int direction) {
    const float next = option + (direction > 0 ? 0.25f : -0.25f);
    // The 1e-4 slack lets repeated 0.25 steps land on 0.75 and 2 despite float rounding.
    if (next < 0.75f - 1e-4f || next > 2.f + 1e-4f) return std::nullopt;
    const float now = interfaceScale(window, option), then = interfaceScale(window, next);
    // A step the cap swallows is refused: at 1280 x 720 both 1.25 and 1.5 give scale 0.833, so a
    // step up from 1.25 gives none.
    if (std::fabs(then - now) < 1e-4f) return std::nullopt;
    return std::clamp(next, 0.75f, 2.f);
}

WindowPlace placeWindow(const std::optional<WindowPlace>& held, sf::Vector2u desktop) {
    WindowPlace place;
    // Desktop unknown: the position stays at its default 0,0.
    if (desktop.x == 0 || desktop.y == 0) {
        place.size = held ? held->size : sf::Vector2u(1280, 720);
        return place;
    }
    if (!held || held->size.x == 0 || held->size.y == 0) {
        // 80 % of a 1920 x 1080 desktop is 1536 x 864, centred at 192,108.
        place.size = {static_cast<unsigned>(std::lround(static_cast<float>(desktop.x) * 0.8f)),
                      static_cast<unsigned>(std::lround(static_cast<float>(desktop.y) * 0.8f))};
        place.position = {static_cast<int>((desktop.x - place.size.x) / 2),
                          static_cast<int>((desktop.y - place.size.y) / 2)};
        return place;
    }
    // Each side is cut to the desktop's, so the room left below is never negative.
    place.size = {std::min(held->size.x, desktop.x), std::min(held->size.y, desktop.y)};
    // Wholly on the desktop: moved in by as little as it takes.
    const int roomX = static_cast<int>(desktop.x - place.size.x);
    const int roomY = static_cast<int>(desktop.y - place.size.y);
    // Example: a window held at x = 1800, 800 wide, on a 1920 desktop has roomX = 1120 and moves
    // to 1120; a negative position clamps to 0.
    place.position = {std::clamp(held->position.x, 0, roomX), std::clamp(held->position.y, 0, roomY)};
    return place;
}

WindowPlan planWindow(DisplayMode wanted, const std::vector<sf::VideoMode>& modes,
                      const sf::VideoMode& desktop, const std::optional<WindowPlace>& held) {
    WindowPlan plan;
    plan.mode = wanted;
    const bool desktopKnown = desktop.width > 0 && desktop.height > 0;
    // Every fallback and the Windowed case end here. The result is a resizable window placed by
    // placeWindow, in the desktop's colour depth or 32 bits when that is zero, with the reason in
    // problem (empty when a window was wanted).
    auto windowed = [&](std::string problem) {
        plan.mode = DisplayMode::Windowed;
        const WindowPlace place = placeWindow(held, {desktop.width, desktop.height});
        plan.size =
            sf::VideoMode(place.size.x, place.size.y, desktop.bitsPerPixel ? desktop.bitsPerPixel : 32);
        plan.position = place.position;
        plan.style = sf::Style::Default;
        plan.problem = std::move(problem);
        return plan;
    };
    switch (wanted) {
    case DisplayMode::FullScreen: {
        // The mode chooseVideoMode picks; the desktop's own size when the
        // list is empty.
        const sf::VideoMode chosen = chooseVideoMode(modes, desktop);
        if (chosen.width == 0 || chosen.height == 0)
            return windowed("Full screen could not be opened: the display offers no full-screen mode. "
                            "The game opened in a window.");
        plan.size = chosen;
        plan.style = sf::Style::Fullscreen;
        return plan;
    }
    case DisplayMode::Borderless:
        if (!desktopKnown)
            return windowed("A borderless window could not be opened: the desktop's size is not known. "
                            "The game opened in a window.");
        plan.size = desktop;
        plan.style = sf::Style::None;
        // Borderless covers the whole desktop from its top left corner.
        plan.position = sf::Vector2i(0, 0);
        return plan;
    case DisplayMode::Windowed:
        break;
    }
    return windowed({});
}

void Display::holdWindowPlace() {
    if (!window || !window->isOpen() || mode != DisplayMode::Windowed) return;
    held = WindowPlace{window->getPosition(), window->getSize()};
}

std::optional<std::string> Display::open(DisplayMode wanted) {
    if (!window) return std::nullopt;
    // Taken before create replaces the window; only a window that is open as a plain one is held.
    holdWindowPlace();
    // The desktop first: it opens the display connection the list reuses.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    WindowPlan plan = planWindow(wanted, sf::VideoMode::getFullscreenModes(), desktop, held);
    std::string problem = plan.problem;
    window->create(plan.size, "Wirl", plan.style, sf::ContextSettings());
    mode = plan.mode;
    // A full-screen or borderless window that did not open is tried once more as a plain window,
    // with no mode list; a plain window that fails is not retried.
    if (!window->isOpen() && plan.mode != DisplayMode::Windowed) {
        plan = planWindow(DisplayMode::Windowed, {}, desktop, held);
        window->create(plan.size, "Wirl", plan.style, sf::ContextSettings());
        mode = DisplayMode::Windowed;
        problem = "The display mode could not be opened. The game opened in a window.";
    }
    // Full screen has no position, so the system's is kept.
    if (plan.position) window->setPosition(*plan.position);
    window->setActive(true);
    window->setMouseCursorVisible(false);
    window->setVerticalSyncEnabled(true);
    // Every press arrives, repeats too: the event router tells them apart.
    window->setKeyRepeatEnabled(true);
    window->setFramerateLimit(100);
    logLine("Display mode " + std::to_string(static_cast<int>(mode)) + ": " +
            std::to_string(window->getSize().x) + "x" + std::to_string(window->getSize().y));
    if (problem.empty()) return std::nullopt;
    logLine(problem);
    // A reason is returned only when the window opened differently from what was wanted; it is
    // logged as well.
    return problem;
}

} // namespace wirl
