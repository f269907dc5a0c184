#pragma once
#include "app/EventRouter.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace sf {
class RenderWindow;
class Clock;
} // namespace sf

namespace wirl {

class GameInstance;

// What the entry point owns while the game runs. Destroying the session
// destroys the game instance (its sounds and music first) and then the window,
// so the audio device is closed cleanly before the process ends.
struct GameSession {
    GameInstance* game = nullptr;
    sf::RenderWindow* window = nullptr;
    std::unique_ptr<sf::Clock> frameClock;
    // Which keys are held: a held key's repeats type text but give no
    // second key command.
    KeyRepeatFilter keys;
    GameSession();
    GameSession(GameSession&&) noexcept;
    GameSession& operator=(GameSession&&) noexcept;
    ~GameSession();
};

// Start-up: modes, the game instance, the window, the splash, the platform
// client, the first level. Nothing when the platform client cannot start
// (the player has seen the message box).
std::optional<GameSession> startGame();

// One turn of the frame loop: platform callbacks, events, dt, tick. A fixed
// dt replaces the measured one (tests).
void runFrame(GameSession& session, std::optional<float> fixedDt = std::nullopt);

// The whole game; returns the exit code (0 on every path). A playlist
// archive, when given, is imported at start and its playlist opened.
int runGame(const std::filesystem::path& archive = {});

} // namespace wirl
