/*
 * A BoardHost for runs without a display. Every texture, shader, font, window and target lookup
 * answers null, and the settings come from public fields that a test sets. Each request the board
 * makes, such as sounds, attempts, wins, challenges, achievements and mode changes, is counted or
 * added to a public list so a test can check it. setMode also tells current about the change when
 * it is set.
 */
#pragma once
#include "BoardHost.h"
#include "BoardRandom.h"

#include <functional>
#include <string>
#include <vector>

namespace wirl {

// A host without a display: no textures, shaders or window. The level tool
// and the tests run boards with it; it records what the board asked of the
// game so tests can check it.
class HeadlessHost : public BoardHost {
public:
    std::uint32_t currentMode = 1;
    bool build = false;
    bool cablesAnimated = true;
    bool marks = false;
    bool continueWanted = false;
    bool covered = false;
    bool official = false;
    std::filesystem::path playlistFolder = ".";
    // A point far from the origin, so by default the pointer rests on nothing near it.
    sf::Vector2f mouse{-1e9f, -1e9f};
    // A 1920 by 1080 view centred on the origin; applySavedCamera moves its centre.
    sf::View camera{sf::Vector2f(0, 0), sf::Vector2f(1920, 1080)};
    int zoom = 0;
    // When no function is set, text answers an empty string.
    std::function<std::string(std::uint32_t)> texts;
    std::uint32_t textLanguage = 0;
    // Every board of this host draws the same random numbers.
    std::uint32_t seed = BoardRandom::kDefaultSeed;

    // What the board asked for.
    std::vector<std::string> achievements;
    std::vector<std::int32_t> attemptsStarted;
    int attemptsLost = 0;
    int wins = 0;
    int clickSounds = 0;
    std::vector<Sound> sounds;
    std::vector<int> challenges;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> modeChanges; // (new, old)
    // The level that setMode notifies; while it is null, nothing is notified.
    Level* current = nullptr;

    const sf::Texture* findTexture(TextureSet, std::uint32_t) const override { return nullptr; }
    sf::Shader* findShader(const std::string&) override { return nullptr; }
    const sf::Font* findFont(const std::string&) const override { return nullptr; }
    std::string text(std::uint32_t id) const override { return texts ? texts(id) : std::string(); }
    std::uint32_t language() const override { return textLanguage; }
    sf::RenderWindow* window() override { return nullptr; }
    sf::RenderTarget* drawTarget() override { return nullptr; }
    sf::View& view() override { return camera; }
    sf::Vector2i mousePixel() const override { return {0, 0}; }
    sf::Vector2f mouseWorld() const override { return mouse; }
    int zoomLevel() const override { return zoom; }
    void applySavedCamera(float x, float y, std::optional<int> steps) override {
        camera.setCenter(x, y);
        // The zoom changes only when the file gave a number of steps.
        if (steps) zoom = *steps;
    }
    std::uint32_t boardSeed() const override { return seed; }
    std::uint32_t mode() const override { return currentMode; }
    void setMode(std::uint32_t m) override;
    bool buildMode() const override { return build; }
    bool boardCovered() const override { return covered; }
    bool animateCables() const override { return cablesAnimated; }
    bool colourMarks() const override { return marks; }
    bool continueRequested() const override { return continueWanted; }
    void playClickSound() override { ++clickSounds; }
    void playSound(Sound sound) override { sounds.push_back(sound); }
    std::filesystem::path levelPath(const std::string& fileName) const override {
        // Level files are the name plus .clvl inside playlistFolder, which is the working folder
        // by default.
        return playlistFolder / (fileName + ".clvl");
    }
    bool officialPlaylistOpen() const override { return official; }
    void attemptStarted(std::int32_t levelId) override { attemptsStarted.push_back(levelId); }
    void attemptLost(Level&) override { ++attemptsLost; }
    void levelWon(Level&) override { ++wins; }
    // Only which is kept; the level id is dropped.
    void challengeMet(std::int32_t, int which) override { challenges.push_back(which); }
    void setAchievement(const std::string& name) override { achievements.push_back(name); }
};

} // namespace wirl
