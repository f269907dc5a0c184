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
    if (window.x == 0 || window.y == 0) return 1.f;
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    const float fit = std::min(w / kBaseWidth, h / kBaseHeight) * std::clamp(option, 0.75f, 2.f);
    return std::min(fit, std::min(w / kMinWidth, h / kMinHeight));
}

sf::Vector2u interfaceSize(sf::Vector2u window, float option) {
    const float s = interfaceScale(window, option);
    return {static_cast<unsigned>(std::lround(static_cast<float>(window.x) / s)),
            static_cast<unsigned>(std::lround(static_cast<float>(window.y) / s))};
}

sf::Vector2u largestWindow(sf::Vector2u desktop) {
    const unsigned byWidth = desktop.x / 16u, byHeight = desktop.y / 9u;
    const unsigned unit = std::max(1u, std::min(byWidth, byHeight));
    return {unit * 16u, unit * 9u};
}

WindowPlan planWindow(DisplayMode wanted, const std::vector<sf::VideoMode>& modes,
                      const sf::VideoMode& desktop) {
    WindowPlan plan;
    plan.mode = wanted;
    const bool desktopKnown = desktop.width > 0 && desktop.height > 0;
    auto windowed = [&](std::string problem) {
        plan.mode = DisplayMode::Windowed;
        const sf::Vector2u size = largestWindow(desktopKnown ? sf::Vector2u(desktop.width, desktop.height)
                                                             : sf::Vector2u(1280, 720));
        plan.size = sf::VideoMode(size.x, size.y, desktop.bitsPerPixel ? desktop.bitsPerPixel : 32);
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
        return plan;
    case DisplayMode::Windowed:
        break;
    }
    return windowed({});
}

std::optional<std::string> Display::open(DisplayMode wanted) {
    if (!window) return std::nullopt;
    // The desktop first: it opens the display connection the list reuses.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const WindowPlan plan = planWindow(wanted, sf::VideoMode::getFullscreenModes(), desktop);
    std::string problem = plan.problem;
    window->create(plan.size, "Wirl", plan.style, sf::ContextSettings());
    mode = plan.mode;
    if (!window->isOpen() && plan.mode != DisplayMode::Windowed) {
        const WindowPlan fallback = planWindow(DisplayMode::Windowed, {}, desktop);
        window->create(fallback.size, "Wirl", fallback.style, sf::ContextSettings());
        mode = DisplayMode::Windowed;
        problem = "The display mode could not be opened. The game opened in a window.";
    }
    if (plan.style == sf::Style::None) window->setPosition({0, 0});
    if (plan.mode == DisplayMode::Windowed) {
        // In the middle of the desktop.
        const sf::Vector2u size = window->getSize();
        window->setPosition({static_cast<int>(desktop.width > size.x ? (desktop.width - size.x) / 2 : 0),
                             static_cast<int>(desktop.height > size.y ? (desktop.height - size.y) / 2 : 0)});
    }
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
    return problem;
}

} // namespace wirl
