#pragma once
#include "base/Ids.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
class RenderWindow;
class Shader;
class Texture;
} // namespace sf

namespace wirl {

class Level;
class Segment;

// What a board needs from the game above it. The game instance implements
// it; tests and the level tool use a headless implementation. The board
// never includes the classes behind it.
//
// Every resource lookup may answer null: without a display there are no
// textures, shaders or window, and the board still works.
class BoardHost {
public:
    virtual ~BoardHost() = default;

    // Shared resources, loaded once by the game.
    virtual const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const = 0;
    virtual sf::Shader* findShader(const std::string& fileName) = 0;
    virtual const sf::Font* findFont(const std::string& fileName) const = 0;
    virtual std::string text(std::uint32_t id) const = 0;
    // The language texts are shown in: 0 English, 1 German.
    virtual std::uint32_t language() const { return 0; }

    // Display; null without a window.
    virtual sf::RenderWindow* window() = 0;
    // The target the board is drawn on (the window, or the off-screen texture).
    virtual sf::RenderTarget* drawTarget() = 0;
    virtual sf::View& view() = 0;
    virtual sf::Vector2i mousePixel() const = 0;
    // The view the interface (information bar, palette) is drawn in: the
    // whole target in interface units. By default one unit is a pixel.
    virtual sf::View interfaceView(const sf::RenderTarget& target) const {
        const sf::Vector2u s = target.getSize();
        return sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(s.x), static_cast<float>(s.y)));
    }
    virtual sf::Vector2f mouseWorld() const = 0;
    virtual void trackCursor() {}
    // True while something lies over the board under the pointer (a menu
    // page, a pop-up, the challenge editor): the board then shows no hover,
    // glow or description.
    virtual bool boardCovered() const { return false; }
    virtual int zoomLevel() const { return 0; }
    // After a level file is read: centre the view and, when the file has a
    // zoom line, zoom to that many steps.
    virtual void applySavedCamera(float x, float y, std::optional<int> zoomSteps) {
        (void)x, (void)y, (void)zoomSteps;
    }

    // The seed of a new board's random numbers (Level::random). The game
    // takes it from the clock, so each build of a level is a new maze.
    virtual std::uint32_t boardSeed() const;

    // Interaction state.
    virtual std::uint32_t mode() const = 0;
    virtual void setMode(std::uint32_t mode) = 0;
    virtual bool buildMode() const = 0;
    virtual std::uint32_t iconShading() const { return 0; }
    virtual bool animateCables() const { return true; }
    // Shape marks on currents (node dots, powered cables, colour gates).
    virtual bool colourMarks() const { return false; }
    virtual std::array<sf::Color, 3> uiColours() const {
        return {sf::Color(235, 79, 51), sf::Color(0, 99, 71), sf::Color(178, 34, 34)};
    }
    virtual bool continueRequested() const { return false; }
    virtual void queueWidgetGroupRemoval(const std::string& group) { (void)group; }

    // Sound (silent when the bank or the file is absent).
    virtual void playClickSound() { playSound(Sound::UnresponsiveClick); }
    virtual void playSound(Sound sound) { (void)sound; }

    // Files of the open playlist.
    virtual std::filesystem::path levelPath(const std::string& fileName) const = 0;
    virtual bool officialPlaylistOpen() const { return false; }
    // A sub-level gate was clicked: the game switches to its inner level,
    // creating it on first use. True when the current level was replaced;
    // the gate and its level may then be gone, and the click must end.
    virtual bool openSubLevel(Segment& gate) {
        (void)gate;
        return false;
    }

    // Run tracker and challenges.
    virtual void attemptStarted(std::int32_t levelId) { (void)levelId; }
    virtual void attemptLost(Level& level) { (void)level; }
    // The game's level-won handler: end clock, win record, rewards, sound.
    virtual void levelWon(Level& level) { (void)level; }
    virtual std::array<std::int32_t, 9> challengeRecord(std::int32_t levelId) const {
        (void)levelId;
        return {0, 0, 0, 0, 999999, 9999, 0, 0, 0};
    }
    // which: 0 attempts, 1 time, 2 clicks.
    virtual void challengeMet(std::int32_t levelId, int which) { (void)levelId, (void)which; }
    virtual bool rewardPaid(std::int32_t levelId, int which) const {
        (void)levelId, (void)which;
        return false;
    }
    virtual void restartEndClock() {}
    // The click recorder reached a marked click and waits for "Continue".
    virtual void showReplayContinue() {}

    // A file the board or the run tracker wrote could not be written (the old
    // file is untouched); `reason` says why. The game tells the player.
    virtual void writeFailed(const std::filesystem::path& file, const std::string& reason) {
        (void)file, (void)reason;
    }

    // Platform.
    virtual void setAchievement(const std::string& apiName) { (void)apiName; }
    virtual void storeStats() {}
    virtual bool platformUp() const { return false; }
    virtual std::string displayName() const { return {}; }
};

} // namespace wirl
