#pragma once
#include "board/BoardHost.h"
#include "ui/CatalogueRecords.h"
#include "ui/MenuIds.h"
#include "ui/UploadStatus.h"

#include <SFML/Graphics/Color.hpp>

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class Font;
class Texture;
} // namespace sf

namespace wirl {

class Widget;

// What the statistics panel shows of the player and the current level.
struct StatsView {
    std::int32_t rank = 0;     // the player's level
    std::int32_t trophies = 0; // challenge flags met, 0 to 4
    bool timeMet = false, clickMet = false, tryMet = false;
    std::int32_t clicks = 0, clickLimit = 0;
    float seconds = 0.f, timeLimit = 0.f;
    std::int32_t attempts = 0, attemptLimit = 0;
};

// The answers to "Save changes?" (the question asked before unsaved edits
// would be lost).
enum class SaveAnswer { Save, DontSave, Cancel };

// The live widgets in registration (and drawing) order.
using WidgetList = std::vector<std::unique_ptr<Widget>>;

// What the widgets need from the game. The game instance implements it;
// tests use a small fake. Lookups that overlap the board's host
// (findTexture, text, mousePixel, playSound, queueWidgetGroupRemoval) carry
// the same signatures, so one override serves both interfaces.
//
// No handler below may destroy widgets: they run while the widget list is
// walked. A handler that closes a screen queues its group instead.
class UiHost {
public:
    virtual ~UiHost() = default;

    // The list widgets register in (see addWidget).
    virtual WidgetList& widgetList() = 0;

    // Resources; every lookup may answer null (no display, missing file).
    virtual const sf::Font* mainFont() const = 0;
    virtual const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const = 0;
    virtual std::string text(std::uint32_t id) const = 0;
    // True only when a window exists: measuring text without a display
    // aborts the process, so widgets measure nothing while this is false.
    virtual bool canMeasureText() const = 0;

    // Window and pointer, in window pixels.
    virtual sf::Vector2u windowSize() const = 0;
    virtual sf::Vector2i mousePixel() const = 0;
    // The pointer in the units widgets are laid out in (windowSize's units).
    virtual sf::Vector2i pointer() const { return mousePixel(); }
    virtual bool leftButtonHeld() const = 0;
    // True in a frame in which some live widget is a pop-up (kind 3).
    virtual bool isPopupOpen() const = 0;

    virtual void playSound(Sound sound) = 0;
    virtual void queueWidgetGroupRemoval(const std::string& group) = 0;

    // A click on a widget whose action code is 1 to 24 (the menus' actions)
    // or 31 to 35 (the display buttons).
    virtual void runAction(std::int32_t action, Widget& source) = 0;
    // A click on a button with purpose 3: create the new level.
    virtual void createLevelFromInterface() = 0;
    // Checkbox options: action 16 auto-advance (also clears the continue
    // request), action 18 animated cables (also refreshes the sound bank's
    // copy), action 40 colour marks; each saves the settings.
    virtual void setOption(std::int32_t action, bool value) = 0;
    // Volume sliders: channel 0 master, 1 music, 2 effects; value 0 to 1.
    // Re-applies the volumes; saves the settings when `save` is set.
    virtual void setVolume(std::int32_t channel, float value, bool save) = 0;
    // Challenge fields: purpose 4 seconds, 5 attempts, 6 clicks. The level
    // stores the value and writes itself out.
    virtual void storeChallenge(std::int32_t purpose, std::uint32_t value) = 0;

    // Pop-up answers.
    // quit "yes": run records, settings, close the window. When a file cannot
    // be written the window stays and the player is asked again (type 4).
    virtual void saveAndQuit() = 0;
    virtual void quitWithoutSaving() = 0; // type 4 "yes": close the window, writing nothing
    // "Save changes?": save and go on, go on without saving, or stay.
    virtual void answerSaveQuestion(SaveAnswer answer) = 0;
    // Type 5's answer: bring back the kept changes of the level or not.
    virtual void answerRecoveryQuestion(bool recover) { (void)recover; }
    // Renames the level of the playlist entry at that position.
    virtual void renameLevelFromPopup(std::uint32_t position, const std::string& name) = 0;

    // Menus. The defaults answer as a game without levels or playlists.
    // Fills the main menu's page (the menu has already cleared the old one).
    virtual void buildMenuPage(std::int32_t page, Widget& menu) { (void)page, (void)menu; }
    // The open playlist's levels, in catalogue order.
    virtual std::vector<CatalogueEntry> catalogueEntries() const { return {}; }
    // Takes the reordered levels as the open playlist and writes its file.
    virtual void storeCatalogue(const std::vector<CatalogueEntry>& entries) { (void)entries; }
    virtual void loadLevelAtPosition(std::uint32_t position) { (void)position; }
    // The levels page's marks: a level won before, the level being played
    // (its id, and its position: -1 for none) and the open playlist's name as
    // the player knows it.
    virtual bool levelSolved(std::int32_t levelId) const {
        (void)levelId;
        return false;
    }
    // Whether the open playlist's level file (by its file name) is proven:
    // its author's winning play is kept for the board as it is saved.
    virtual bool levelProven(const std::string& fileName) const {
        (void)fileName;
        return false;
    }
    // The open playlist's levels that are not proven: the upload refuses
    // the playlist while there are any, and its form names them.
    virtual std::vector<std::string> unprovenLevels() const { return {}; }
    virtual std::int32_t currentLevelId() const { return -1; }
    virtual std::int64_t currentLevelPosition() const { return -1; }
    virtual std::string openPlaylistTitle() const { return {}; }
    // Whether the open playlist's levels may be moved and renamed (the
    // official playlist's may not).
    virtual bool playlistEditable() const { return true; }
    // +1 the next level, -1 the previous one.
    virtual void stepLevel(std::int32_t direction) { (void)direction; }
    // Opens the playlist and its first level.
    virtual void openPlaylistAndPlay(const PlaylistInfo& playlist) { (void)playlist; }
    virtual StatsView statsView() const { return {}; }
    // The three interface colours: 0 main, 1 button, 2 gate.
    virtual sf::Color interfaceColour(std::int32_t slot) const {
        (void)slot;
        return sf::Color::White;
    }
    virtual void setInterfaceColour(std::int32_t slot, sf::Color colour) { (void)slot, (void)colour; }
    // Shape marks beside colours (the board's host answers the same).
    virtual bool colourMarks() const { return false; }

    // Workshop upload screen: "Upload" hands the title and description to the
    // game, which captures the preview and starts the upload; the screen
    // follows the upload through its status.
    virtual void capturePreview(const std::string& title, const std::string& description) {
        (void)title;
        (void)description;
    }
    virtual UploadStatus workshopStatus() const { return {}; }
    virtual void resetWorkshopStatus() {}
};

} // namespace wirl
