#pragma once
#include "app/Catalogue.h"
#include "app/EndTransition.h"
#include "board/BoardHost.h"
#include "board/SimClock.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class RenderTexture;
class RenderWindow;
} // namespace sf

namespace wirl {

class Level;
class Segment;
class Resources;
class SoundBank;
class TextTable;
class Widget;

// One row of the achievement table handed to the platform wrapper.
struct AchievementRow {
    std::int32_t index = 0;
    std::string apiName;
    std::string displayName;
    std::string description;
    bool achieved = false;
    std::int32_t iconHandle = 0;
};

// The application object: owns the shared resources, the current level, the
// catalogue of the open playlist and the live widgets; holds the interaction
// mode and runs the frame.
class GameInstance : public BoardHost {
public:
    // Without graphics nothing that needs a display is created (tests).
    GameInstance(std::filesystem::path assetsRoot, bool graphics);
    ~GameInstance() override;
    GameInstance(const GameInstance&) = delete;
    GameInstance& operator=(const GameInstance&) = delete;

    // --- fields ---
    std::unique_ptr<Level> level;
    std::unique_ptr<SoundBank> audio;
    bool cursorVisible = true;
    std::unique_ptr<TextTable> texts;
    // Settings.
    bool renderToTexture = false;
    bool animateCablesSetting = true;
    float masterVolume = 1.f, musicVolume = 1.f, sfxVolume = 1.f;
    sf::Color colourA{235, 79, 51, 255}, colourB{0, 99, 71, 255}, colourC{178, 34, 34, 255};
    std::vector<CatalogueEntry> catalogue;
    std::string officialPlaylistName = "Wirl - Official";
    std::string levelExtension = ".clvl", playlistExtension = ".playlist", settingsExtension = ".gd";
    std::filesystem::path currentPlaylistFolder;
    std::string currentPlaylistName;
    sf::RenderWindow* windowPtr = nullptr;
    std::unique_ptr<sf::RenderTexture> renderTexture;
    sf::View gameView{sf::Vector2f(0, 0), sf::Vector2f(1920, 1080)};
    std::uint32_t buildModeFlag = 0;
    std::uint32_t modeValue = 1;
    sf::Sprite cursorSprite;
    Segment* heldSegment = nullptr;
    bool holding = false;
    std::int32_t selectedIndex = 0;
    float gridStep = 10.f;
    std::uint32_t placeSize = 25;
    std::vector<std::uint64_t> downloadedItems;
    std::int32_t moveX = 0, moveY = 0;
    float cameraSpeed = 500.f;
    std::int32_t zoomMax = 23, zoomMin = -6, zoomLevelValue = 0;
    float zoomStep = 300.f;
    bool hideInterface = false;
    sf::Vector2f placePosition, placeExtent;
    float playSeconds = 0.f;
    EndTransition end;
    bool continueRequestedFlag = false;
    bool autoAdvance = true;
    SimClock endClock;
    float continueCap = 1.5f, continueDelay = 0.f;
    std::int32_t runCounter = 0, customLevelCounter = 0;
    bool controlsShown = false;
    SimClock controlsClock;
    std::uint32_t currentLevelNumber = 0;
    std::vector<std::string> pendingGroupRemovals;
    std::vector<std::unique_ptr<Widget>> widgets;
    bool popupOpen = false;
    std::vector<AchievementRow> achievementTable;

    // --- resources ---
    Resources& resources() { return *resources_; }
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
    std::filesystem::path playlistsFolder() const;

    // --- frame and events ---
    virtual void tick(float dt);
    void onKey(int key, bool released);
    void onText(char c);
    void onPointer(float x, float y, std::int32_t action);
    void onRightRelease(float x, float y, std::int32_t action);
    void onWheel(std::int32_t delta);
    void zoom(std::int32_t delta);

    // --- levels ---
    void loadStartLevel();
    Level* loadLevel(std::uint32_t key, bool startRun, bool makeCurrent, bool byPosition);
    void setCurrentLevel(std::unique_ptr<Level> newLevel);
    bool hasLevelId(std::int32_t id) const;
    void requestLevel(std::uint32_t position, bool startRun);
    void nextLevel();
    void previousLevel();
    void restartLevel();
    void requestContinue();
    void setModeValue(std::uint32_t newMode);
    bool openPlaylist(const std::string& name, bool custom = false, bool useFolder = false,
                      const std::filesystem::path& folder = {});
    void toggleBuildMode(bool force, bool value);

    // --- widgets ---
    void buildStaticWidgets();
    void removeWidgetGroup(const std::string& group);
    void queueWidgetGroupRemoval(const std::string& group) override;
    void openPopup(const std::string& message, std::int32_t popupType);

    void saveSettings();
    void saveAll();
    // Set to copy the next frame into capturedFrame just before it is shown.
    bool captureRequested = false;
    sf::Image capturedFrame;
    // Last load failure, for the message the player sees.
    std::string lastLoadError;

    // --- BoardHost ---
    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const override;
    sf::Shader* findShader(const std::string& fileName) override;
    const sf::Font* findFont(const std::string& fileName) const override;
    std::string text(std::uint32_t id) const override;
    sf::RenderWindow* window() override { return windowPtr; }
    sf::RenderTarget* drawTarget() override;
    sf::View& view() override { return gameView; }
    sf::Vector2i mousePixel() const override;
    sf::Vector2f mouseWorld() const override;
    int zoomLevel() const override { return zoomLevelValue; }
    void applySavedCamera(float x, float y, std::optional<int> zoomSteps) override;
    std::uint32_t mode() const override { return modeValue; }
    void setMode(std::uint32_t m) override { setModeValue(m); }
    bool buildMode() const override { return buildModeFlag != 0; }
    bool animateCables() const override { return animateCablesSetting; }
    std::array<sf::Color, 3> uiColours() const override { return {colourA, colourB, colourC}; }
    bool continueRequested() const override { return continueRequestedFlag; }
    void playClickSound() override;
    void playSound(Sound sound) override;
    // Sets the bank's volumes from the settings.
    void applyVolumes();
    std::filesystem::path levelPath(const std::string& fileName) const override;
    bool officialPlaylistOpen() const override { return currentPlaylistName == officialPlaylistName; }
    void levelWon(Level& level) override;
    void attemptLost(Level& level) override;
    void restartEndClock() override { endClock.restart(); }
    void setAchievement(const std::string& apiName) override;
    void storeStats() override;
    bool platformUp() const override;
    std::string displayName() const override;

private:
    void drawHud(sf::RenderTarget& target);
    void updateCursorTexture();
    bool graphics_ = false;
    std::filesystem::path assetsRoot_;
    std::unique_ptr<Resources> resources_;
};

} // namespace wirl
