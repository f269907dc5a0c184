#include "GameInstance.h"

#include "board/Background.h"
#include "board/Level.h"
#include "board/Log.h"
#include "board/Segment.h"
#include "platform/PlatformClient.h"
#include "res/Resources.h"
#include "res/SoundBank.h"
#include "res/TextTable.h"
#include "ui/Widget.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>

namespace wirl {

GameInstance::GameInstance(std::filesystem::path root, bool graphics)
    : graphics_(graphics), assetsRoot_(std::move(root)) {
    // 1-3. Resources owned once: render texture, fonts, shaders.
    resources_ = std::make_unique<Resources>(assetsRoot_);
    if (graphics_) renderTexture = std::make_unique<sf::RenderTexture>();
    resources_->loadFonts();
    // 4.
    modeValue = 1;
    gridStep = 10.f;
    placeSize = 25;
    // 5. Both texture sets (and the shaders) need a display.
    if (graphics_) resources_->loadGraphics();
    updateCursorTexture();
    // 6. Camera.
    cameraSpeed = 500.f;
    zoomMax = 23;
    zoomMin = -6;
    zoomStep = 300.f;
    zoomLevelValue = 0;
    hideInterface = controlsShown = false;
    currentLevelNumber = 0;
    // 8. The text table comes first here so descriptions exist when the
    // official playlist's levels are read.
    texts = std::make_unique<TextTable>();
    // 7. The official playlist.
    openPlaylist(officialPlaylistName);
    // 8. Achievements, level end, build mode.
    achievementTable = {{0, "ACH_WIN_ONE_GAME", "Winner", "", false, 0},
                        {1, "ACH_WIN_100_GAMES", "Champion", "", false, 0},
                        {2, "ACH_TRAVEL_FAR_ACCUM", "Interstellar", "", false, 0},
                        {3, "ACH_TRAVEL_FAR_SINGLE", "Orbiter", "", false, 0}};
    end.endDelay = 2.f;
    end.endDuration = 1.5f;
    buildModeFlag = 0;
    // 10.
    audio = std::make_unique<SoundBank>(assetsRoot_);
    audio->showTip = [this](const std::string& name) {
        if (level) level->showTip(name);
    };
    applyVolumes();
    renderToTexture = false;
    autoAdvance = true;
}

GameInstance::~GameInstance() = default;

std::filesystem::path GameInstance::playlistsFolder() const { return assetsRoot_ / "Assets" / "playlists"; }

// ------------------------------------------------------------ BoardHost

const sf::Texture* GameInstance::findTexture(TextureSet set, std::uint32_t id) const {
    return resources_->findTexture(set, id);
}
sf::Shader* GameInstance::findShader(const std::string& fileName) { return resources_->findShader(fileName); }
const sf::Font* GameInstance::findFont(const std::string& fileName) const { return resources_->findFont(fileName); }
std::string GameInstance::text(std::uint32_t id) const { return texts ? texts->getText(id) : std::string(); }

sf::RenderTarget* GameInstance::drawTarget() {
    if (renderToTexture && renderTexture && renderTexture->getSize().x > 0) return renderTexture.get();
    return windowPtr;
}

sf::Vector2i GameInstance::mousePixel() const {
    return windowPtr ? sf::Mouse::getPosition(*windowPtr) : sf::Vector2i(0, 0);
}

sf::Vector2f GameInstance::mouseWorld() const {
    if (!windowPtr) return {-1e9f, -1e9f};
    return windowPtr->mapPixelToCoords(mousePixel(), gameView);
}

void GameInstance::applySavedCamera(float x, float y, std::optional<int> zoomSteps) {
    gameView.setCenter(x, y);
    if (zoomSteps) zoom(*zoomSteps - zoomLevelValue);
}

void GameInstance::playClickSound() { playSound(Sound::UnresponsiveClick); }

void GameInstance::playSound(Sound sound) {
    if (audio) audio->play(sound);
}

void GameInstance::applyVolumes() {
    if (audio) audio->applyVolumes(masterVolume, musicVolume, sfxVolume);
}

std::filesystem::path GameInstance::levelPath(const std::string& fileName) const {
    return currentPlaylistFolder / (fileName + levelExtension);
}

void GameInstance::levelWon(Level&) {
    endClock.restart();
    playSound(Sound::Win);
}
void GameInstance::attemptLost(Level&) {}
void GameInstance::setAchievement(const std::string& apiName) { platform::SetAchievement(apiName); }
void GameInstance::storeStats() { platform::StoreStats(); }
bool GameInstance::platformUp() const { return platform::isUp(); }
std::string GameInstance::displayName() const { return platform::GetPersonaName(); }

// ------------------------------------------------------------ playlists and levels

bool GameInstance::openPlaylist(const std::string& name, bool custom, bool useFolder,
                                const std::filesystem::path& folder) {
    if (name == officialPlaylistName) {
        toggleBuildMode(true, false);
        custom = false;
    } else {
        custom = true;
    }
    std::filesystem::path dir = useFolder ? folder : (custom ? std::filesystem::path() : playlistsFolder()) / name;
    auto entries = readCatalogue(dir, name, playlistExtension, levelExtension);
    if (entries) {
        catalogue = std::move(*entries);
        currentPlaylistName = name;
        currentPlaylistFolder = dir;
    }
    warnDuplicateIds(catalogue);
    return entries.has_value();
}

void GameInstance::loadStartLevel() {
    // Without a remembered official level, start at the first one.
    loadLevel(0, true, true, true);
}

Level* GameInstance::loadLevel(std::uint32_t key, bool startRun, bool makeCurrent, bool byPosition) {
    const CatalogueEntry* match = nullptr;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CatalogueEntry& e = catalogue[i];
        if (byPosition ? e.position == key : e.levelId == static_cast<std::int32_t>(key)) {
            match = &e;
            number = byPosition ? e.position : static_cast<std::uint32_t>(i);
        }
    }
    if (!match) return nullptr;
    const std::string name = match->name.empty() ? std::string("UnnamedLevel") : match->name;
    auto fresh = std::make_unique<Level>();
    fresh->attach(this);
    if (auto error = fresh->load(name)) {
        // A malformed file is refused whole; the level that was playing stays.
        lastLoadError = error->message();
        logLine(lastLoadError);
        return nullptr;
    }
    Level* loaded = fresh.get();
    if (makeCurrent) setCurrentLevel(std::move(fresh));
    loaded->levelNumber = static_cast<std::int32_t>(number);
    currentLevelNumber = number;
    (void)startRun; // the run tracker counts runs once it exists
    if (level) {
        level->introClock.restart();
        setModeValue(6);
    }
    if (!makeCurrent) {
        // The caller takes it over with setCurrentLevel; keep it alive until then.
        fresh.release();
    }
    return loaded;
}

void GameInstance::setCurrentLevel(std::unique_ptr<Level> newLevel) {
    level = std::move(newLevel);
    if (!level) return;
    level->attach(this);
    level->start();
    cursorVisible = true;
    setModeValue(1);
    continueRequestedFlag = false;
    heldSegment = nullptr;
    holding = false;
    end.endTimer = 0.f;
}

bool GameInstance::hasLevelId(std::int32_t id) const {
    return std::any_of(catalogue.begin(), catalogue.end(), [id](const CatalogueEntry& e) { return e.levelId == id; });
}

void GameInstance::requestLevel(std::uint32_t position, bool startRun) {
    if (level && level->unsavedChanges) {
        openPopup(text(96), 2);
        return;
    }
    loadLevel(position, startRun, true, true);
}

void GameInstance::nextLevel() {
    if (level) requestLevel(static_cast<std::uint32_t>(level->levelNumber + 1), true);
}

void GameInstance::previousLevel() {
    if (!level) return;
    if (level->unsavedChanges) {
        openPopup(text(96), 2);
        return;
    }
    if (level->levelNumber > 0) requestLevel(static_cast<std::uint32_t>(level->levelNumber - 1), true);
}

void GameInstance::restartLevel() {
    if (level && level->unsavedChanges) {
        openPopup(text(96), 2);
        return;
    }
    loadLevel(currentLevelNumber, true, true, true);
}

void GameInstance::requestContinue() {
    if (continueRequestedFlag) return;
    continueDelay = std::min(endClock.seconds(), continueCap);
    endClock.restart();
    end.endTimer = 0.f;
    continueRequestedFlag = true;
}

void GameInstance::setModeValue(std::uint32_t newMode) {
    const std::uint32_t old = modeValue;
    if (newMode == 0 || newMode == 1 || newMode == 4) cursorVisible = true;
    modeValue = newMode;
    updateCursorTexture();
    if (level) level->notifyModeChange(static_cast<std::int32_t>(newMode), static_cast<std::int32_t>(old));
}

void GameInstance::toggleBuildMode(bool force, bool value) {
    const std::uint32_t next = force ? (value ? 1u : 0u) : (buildModeFlag ? 0u : 1u);
    if (next == buildModeFlag) return;
    buildModeFlag = next;
    if (level)
        for (Segment* s : level->segments) s->onModeChanged();
    if (!buildModeFlag) removeWidgetGroup("buildmodeUI");
}

void GameInstance::updateCursorTexture() {
    if (const sf::Texture* t = findTexture(TextureSet::Frames, modeValue == 3 ? 65u : 64u))
        cursorSprite.setTexture(*t, true);
}

// ------------------------------------------------------------ widgets

void GameInstance::buildStaticWidgets() {
    // The menu button and the statistics widget join this group with the
    // interface toolkit.
}

void GameInstance::removeWidgetGroup(const std::string& group) {
    widgets.erase(std::remove_if(widgets.begin(), widgets.end(),
                                 [&](const std::unique_ptr<Widget>& w) { return w->group == group; }),
                  widgets.end());
}

void GameInstance::queueWidgetGroupRemoval(const std::string& group) { pendingGroupRemovals.push_back(group); }

void GameInstance::openPopup(const std::string& message, std::int32_t popupType) {
    // Until the pop-up toolkit exists the message goes to the log.
    logLine("Popup (" + std::to_string(popupType) + "): " + message);
}

void GameInstance::saveSettings() {}

void GameInstance::saveAll() {
    if (level) level->save();
    saveSettings();
}

// ------------------------------------------------------------ input

void GameInstance::onKey(int key, bool released) {
    using K = sf::Keyboard;
    if (key > 81 || key < 0) return;
    const bool cameraModes = modeValue <= 4;
    switch (key) {
    case K::A: if (cameraModes) moveX = released ? 0 : -1; break;
    case K::D: if (cameraModes) moveX = released ? 0 : 1; break;
    case K::W: if (cameraModes) moveY = released ? 0 : -1; break;
    case K::S: if (cameraModes) moveY = released ? 0 : 1; break;
    case K::R:
        if (released && !buildModeFlag) restartLevel();
        break;
    case K::Z:
        if (released) saveAll();
        break;
    case K::N:
        if (released && audio) audio->playSong(-1);
        break;
    case K::M:
        if (modeValue != 2 && modeValue != 5 && modeValue != 6) setModeValue(9);
        break;
    case K::P:
        if (level) level->removeUnlinked();
        break;
    case K::Y:
        if (released && level) level->saveCamera();
        break;
    case K::Space:
        if (released && level && (level->won || level->failed)) requestContinue();
        break;
    case K::Numpad4:
        if (released) previousLevel();
        break;
    case K::Numpad6:
        if (released) nextLevel();
        break;
    case K::Escape:
    case K::Delete:
        // The quit question comes with the pop-up toolkit; until then Escape
        // saves and closes the game.
        if (released && modeValue == 1 && windowPtr) {
            saveSettings();
            windowPtr->close();
        }
        break;
    default: break;
    }
}

void GameInstance::onText(char c) {
    for (auto& w : widgets)
        if (w->focused && w->kind == 2) w->typeCharacter(c);
}

void GameInstance::onPointer(float fx, float fy, std::int32_t action) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    Widget* top = nullptr;
    for (auto& w : widgets) {
        w->focused = false;
        if (w->contains(x, y) && (!top || w->depth > top->depth)) top = w.get();
    }
    if (top) {
        top->onMouse(action);
        return;
    }
    if (!level) return;
    const sf::Vector2f world =
        windowPtr ? windowPtr->mapPixelToCoords({x, y}, gameView) : sf::Vector2f(fx, fy);
    bool hit = false;
    switch (modeValue) {
    case 1:
    case 10: {
        level->handleClick(world.x, world.y, action, hit, false);
        const sf::RenderTarget* target = drawTarget();
        const float height = target ? static_cast<float>(target->getSize().y) : 1080.f;
        if (fy >= height - 90.f && (level->won || level->failed)) requestContinue();
        break;
    }
    case 9:
        if (action == 1) level->handleClick(world.x, world.y, action, hit, false);
        break;
    default: break;
    }
}

void GameInstance::onRightRelease(float, float, std::int32_t) {}

void GameInstance::onWheel(std::int32_t delta) {
    const sf::Vector2i m = mousePixel();
    Widget* top = nullptr;
    for (auto& w : widgets)
        if (w->wheelEnabled && w->contains(m.x, m.y) && (!top || w->depth > top->depth)) top = w.get();
    if (top) {
        top->onWheel(delta);
        return;
    }
    if (modeValue <= 4) zoom(delta);
}

void GameInstance::zoom(std::int32_t delta) {
    std::int32_t step = delta;
    if (delta >= 0 && zoomLevelValue + delta > zoomMax) step = zoomMax - zoomLevelValue;
    if (delta < 0 && zoomLevelValue + delta < zoomMin) step = zoomMin - zoomLevelValue;
    zoomLevelValue += step;
    const sf::Vector2f size = gameView.getSize();
    const float dw = static_cast<float>(step) * zoomStep;
    gameView.setSize(size.x + dw, size.y + dw * (size.y / size.x));
}

// ------------------------------------------------------------ the frame

void GameInstance::tick(float dt) {
    // 1. Pending removals.
    if (windowPtr) windowPtr->clear(sf::Color(255, 255, 255, 255));
    if (renderTexture && renderTexture->getSize().x > 0) renderTexture->clear(sf::Color(255, 255, 255, 255));
    for (const std::string& g : pendingGroupRemovals) removeWidgetGroup(g);
    pendingGroupRemovals.clear();
    endClock.advance(dt);
    controlsClock.advance(dt);
    // 2-4.
    playSeconds += dt;
    if (controlsClock.seconds() >= 10.f) controlsShown = false;
    sf::RenderTarget* target = drawTarget();
    // 5.
    if (autoAdvance) continueRequestedFlag = true;
    // 6. Level end.
    if (level) {
        const EndTransition::Step s = end.step(dt, level->won, level->failed, continueRequestedFlag);
        if (s.enterEndMode) {
            cursorVisible = true;
            if (modeValue != 4) setModeValue(4);
        }
        if (s.opacity && level->fadeOverlay) level->fadeOverlay->alpha = *s.opacity;
        switch (s.action) {
        case EndTransition::Action::SkipFrame: return;
        case EndTransition::Action::RestartLevel: restartLevel(); return;
        case EndTransition::Action::NextLevel: nextLevel(); break;
        case EndTransition::Action::None: break;
        }
    }
    // 7. Camera.
    gameView.move(static_cast<float>(moveX) * dt * cameraSpeed, static_cast<float>(moveY) * dt * cameraSpeed);
    if (target) target->setView(gameView);
    // 8. Audio.
    if (audio) audio->update();
    // 9. The level by mode.
    if (level && modeValue != 8 && modeValue <= 10) level->tick(dt);
    // 10.
    popupOpen = std::any_of(widgets.begin(), widgets.end(), [](const auto& w) { return w->kind == 3; });
    // 11. Widgets in the window's default view.
    if (!hideInterface && windowPtr) {
        windowPtr->setView(windowPtr->getDefaultView());
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            widgets[i]->update(dt);
            widgets[i]->draw(*windowPtr);
        }
        windowPtr->setView(gameView);
    }
    // 12. Heads-up overlay.
    if (target) drawHud(*target);
    // 13. Cursor.
    if (!hideInterface && cursorVisible && windowPtr && cursorSprite.getTexture()) {
        windowPtr->setView(windowPtr->getDefaultView());
        cursorSprite.setPosition(static_cast<sf::Vector2f>(mousePixel()));
        windowPtr->draw(cursorSprite);
        windowPtr->setView(gameView);
    }
    // 14.
    if (windowPtr) {
        if (captureRequested) {
            sf::Texture frame;
            frame.create(windowPtr->getSize().x, windowPtr->getSize().y);
            frame.update(*windowPtr);
            capturedFrame = frame.copyToImage();
            captureRequested = false;
        }
        windowPtr->display();
    }
}

void GameInstance::drawHud(sf::RenderTarget& target) { (void)target; }

} // namespace wirl
