// The game instance's pop-ups, menu actions, window size and display mode,
// and the services the widgets ask of the game (MenuScreens lays the screens
// out).
#include "app/GameInstance.h"
#include "app/MenuScreens.h"
#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "platform/PlatformClient.h"
#include "res/TextTable.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/ColorCustomizerWidget.h"
#include "ui/LabelWidget.h"
#include "ui/LevelManagerWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"
#include "ui/Popups.h"
#include "ui/ScrollboxWidget.h"
#include "ui/SelectionBarWidget.h"
#include "ui/StatsWidget.h"
#include "ui/TextFieldWidget.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"
#include "ui/WorkshopWidget.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

namespace wirl {

namespace {

// These refer to MenuScreens' own group names, so the groups looked up or removed here are the
// ones the screens created.
const std::string& kPageGroup = MenuScreens::kPageGroup;
const std::string& kReplayGroup = MenuScreens::kReplayGroup;
const std::string& kBuildBarGroup = MenuScreens::kBuildBarGroup;
const std::string& kChallengeGroup = MenuScreens::kChallengeGroup;

} // namespace

// ------------------------------------------------------------ registry

void GameInstance::removeWidgetGroup(const std::string& group) {
    // The call is qualified so that it reaches the free function instead of recursing into this
    // member. The group is removed at once, unlike with queueWidgetGroupRemoval.
    wirl::removeWidgetGroup(widgets, group);
}

// Only records the name. runAction uses this for the replay group, whose button is the source of
// the click being handled. The same name may be queued more than once.
void GameInstance::queueWidgetGroupRemoval(const std::string& group) {
    pendingGroupRemovals.push_back(group);
}

// The pointers are borrowed from the owning widget list and stay valid only until those widgets
// are removed.
std::vector<Widget*> GameInstance::widgetsOfGroup(const std::string& group) const {
    std::vector<Widget*> out;
    for (const auto& w : widgets)
        if (w->group == group) out.push_back(w.get());
    return out;
}

// Each message is first logged with its type, as in "Popup (4): ...". Types 1 to 5 get a pop-up
// widget; any other type, such as the 0 used for errors in this file, goes to the message line.
void GameInstance::openPopup(const std::string& message, std::int32_t popupType) {
    logLine("Popup (" + std::to_string(popupType) + "): " + message);
    if (popupType >= 1 && popupType <= 5)
        makePopup(*this, message, popupType);
    else
        messages.show(*this, message);
}

// ------------------------------------------------------------ screens (MenuScreens)

void GameInstance::buildStaticWidgets() {
    // This and the screen methods below only forward to MenuScreens, which builds and lays out the
    // widgets.
    screens->buildStaticWidgets();
}
MenuWidget* GameInstance::mainMenu() const {
    return screens->mainMenu();
}
void GameInstance::toggleMainMenu() {
    screens->toggleMainMenu();
}
void GameInstance::openMenuPage(std::int32_t page) {
    screens->openMenuPage(page);
}
void GameInstance::showReplayContinue() {
    screens->showReplayContinue();
}
void GameInstance::showBuildModeBar() {
    screens->showBuildModeBar();
}
void GameInstance::showChallengeEditor() {
    screens->showChallengeEditor();
}
void GameInstance::buildMenuPage(std::int32_t page, Widget& menu) {
    screens->buildMenuPage(page, menu);
}

// ------------------------------------------------------------ menu operations

bool GameInstance::createLevelFromMenu() {
    // For example, with customLevelCounter 3 the fallback is "CustomLevel_3". It is used when
    // there is no name field, and is written into the field when the typed name is taken.
    const std::string fallback = "CustomLevel_" + std::to_string(customLevelCounter);
    Widget* field = nullptr;
    // If several fields carry LevelName, the last one found wins.
    for (const auto& w : widgets)
        if (w->purpose == Widget::LevelName) field = w.get();
    const std::string name = field ? field->input : fallback;
    // A field the player emptied is refused; the fallback is used only when there is no field at
    // all.
    if (name.empty()) {
        openPopup(text(textid::kNoLevelName), 0);
        return false;
    }
    // When the name is taken, the field is reset to the fallback and rewrapped so its display
    // matches the new text, and the level is not created.
    if (levelFileExists(name)) {
        if (field) {
            field->input = fallback;
            field->rewrap();
        }
        openPopup(text(textid::kLevelExists), 0);
        return false;
    }
    // The new level takes the board's place: unsaved edits are asked about.
    const auto created = std::make_shared<bool>(false);
    // The flag is shared with the callback, which holds its own reference, so writing it stays
    // valid even if the callback runs after this call has returned.
    const bool now = leaveLevel(Leaving::AllLevels, true, [this, name, created] {
        const std::string message = createCustomLevel(name);
        if (!message.empty()) {
            openPopup(message, 0);
            return;
        }
        *created = true;
        // The levels page lists the new level at once.
        for (const auto& w : widgets)
            if (auto* manager = dynamic_cast<LevelManagerWidget*>(w.get())) manager->reload();
    });
    // True only when leaveLevel returned true and the callback had already set created by then.
    return now && *created;
}

bool GameInstance::createPlaylistFromMenu() {
    // Used when there is no PlaylistName field. Unlike the level name's search, the first such
    // field found wins.
    std::string name = "NewCustomPlaylist";
    for (const auto& w : widgets)
        if (w->purpose == Widget::PlaylistName) {
            name = w->input;
            break;
        }
    if (name.empty()) {
        openPopup(text(textid::kNoPlaylistName), 0);
        return false;
    }
    // createPlaylist returns an error text, which is empty on success.
    const std::string message = createPlaylist(name);
    if (!message.empty()) {
        openPopup(message, 0);
        return false;
    }
    // The playlists page lists it at once; it becomes the open one, ready
    // for its first level, once unsaved edits were asked about (the level on
    // the board belongs to the playlist open now).
    for (Widget* w : widgetsOfGroup(kPageGroup)) {
        auto* column = dynamic_cast<ScrollboxWidget*>(w);
        if (!column || column->children.empty() ||
            column->children.front()->label != text(textid::kCustomPlaylists))
            continue;
        // The row is created with the column as its parent, then added to the column's children.
        auto& row = addWidget<PlaylistSelectionWidget>(*this, kPageGroup, column);
        // The row gets a record only from an entry with origin 1 and exactly this name. With no
        // match it stays without one.
        for (const PlaylistInfo& info : listPlaylists())
            if (info.origin == 1 && info.name == name) row.setRecord(info);
        column->addChild(&row);
        break;
    }
    // Returns leaveLevel's result. The callback opens the playlist, then shows the build bar or
    // removes it to match buildModeFlag.
    return leaveLevel(Leaving::AllLevels, true, [this, name] {
        openPlaylist(name, true);
        if (buildModeFlag)
            showBuildModeBar();
        else
            removeWidgetGroup(kBuildBarGroup);
    });
}

// Unknown action numbers fall to the default and do nothing. Of all the actions, only
// kImportArchive reads source.
void GameInstance::runAction(std::int32_t action, Widget& source) {
    switch (action) {
    case menuaction::kToggleMenu:
        toggleMainMenu();
        break;
    case menuaction::kCreatePlaylist:
        createPlaylistFromMenu();
        break;
    case menuaction::kRotate:
        rotateHeld();
        break;
    case menuaction::kSave:
        saveAll();
        break;
    case menuaction::kSelect: {
        // The palette, opened where the button was clicked.
        const sf::Vector2i at = mousePixel();
        // The window-pixel position of the pointer is passed as floats, with 1 as the last
        // argument.
        onRightRelease(static_cast<float>(at.x), static_cast<float>(at.y), 1);
        break;
    }
    case menuaction::kUndo:
        undoEdit();
        break;
    case menuaction::kRedo:
        redoEdit();
        break;
    case menuaction::kDeleteMode:
        // A second press leaves Deleting for Play. Deleting can be entered only in build mode;
        // otherwise the press does nothing.
        if (modeValue == GameMode::Deleting)
            setModeValue(GameMode::Play);
        else if (buildModeFlag)
            setModeValue(GameMode::Deleting);
        break;
    case menuaction::kContinueReplay:
        // Queued, not removed at once, because the clicked button is in that group. The recorder's
        // replay timer restarts and its state becomes 1.
        queueWidgetGroupRemoval(kReplayGroup);
        if (level && level->statsRecorder) {
            ClickRecorder& rec = *level->statsRecorder;
            rec.sinceLastReplay.restart();
            rec.state = 1;
        }
        break;
    case menuaction::kOpenWorkshopPage:
        // The shared playlists are the playlists page's third column.
        reopenPage = menupage::kPlaylists;
        break;
    case menuaction::kResetColours:
        resetColours();
        // Every open colour customiser reloads, so its controls show the reset colours.
        for (const auto& w : widgets)
            if (auto* customiser = dynamic_cast<ColorCustomizerWidget*>(w.get()))
                customiser->loadFromSettings();
        break;
    case menuaction::kFullScreen:
    case menuaction::kWindowed:
    case menuaction::kBorderless:
        // Opened at the start of the next frame: this click's widgets live
        // until then.
        pendingDisplayMode_ = static_cast<DisplayMode>(action - menuaction::kFullScreen);
        break;
    case menuaction::kSmallerInterface:
    case menuaction::kLargerInterface:
        // Only a step the window lets change anything; the pointer then
        // follows the button to its new place.
        if (const std::optional<float> next = interfaceStep(
                windowPixels(), display.scaleOption, action == menuaction::kLargerInterface ? 1 : -1)) {
            // An empty result leaves everything as it was. Otherwise the scale and the button that
            // asked for it wait to be applied.
            pendingScale_ = *next;
            pendingScaleButton_ = action;
        }
        break;
    case menuaction::kExportPlaylist:
        exportOpenPlaylist();
        break;
    case menuaction::kShowImports:
        toggleImportList();
        break;
    case menuaction::kImportArchive:
        // The archive's path is the documents folder joined with the button's label, so the label
        // must be the file name.
        importPlaylistArchive(userdata::documentsFolder() / source.label);
        break;
    case menuaction::kHint:
        showHint();
        break;
    case menuaction::kGerman:
    case menuaction::kEnglish:
        // Without texts the language stays as it was, but the screens are still closed,
        // descriptions refreshed and settings saved.
        if (texts) texts->language = action == menuaction::kGerman ? 1 : 0;
        // The menu is made again in the new language, at the options page.
        closeScreens(*this, true);
        reopenPage = menupage::kOptions;
        // Segment descriptions are rebuilt so that the board's texts also switch language.
        if (level)
            for (Segment* s : level->segments) s->updateDescription();
        saveSettings();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ UiHost services

const sf::Font* GameInstance::mainFont() const {
    // Looked up by file name; the result may be null.
    return findFont("anke.otf");
}

sf::Vector2u GameInstance::windowPixels() const {
    // Without a window, 1920 × 1080 pixels is assumed, which keeps the divisors in toInterface and
    // toPixel nonzero.
    return windowPtr ? windowPtr->getSize() : sf::Vector2u(1920, 1080);
}

sf::Vector2u GameInstance::windowSize() const {
    return interfaceSize(windowPixels(), display.scaleOption);
}

// Built from the target's own size, so a render texture gets a view that matches it, not the
// window's.
sf::View GameInstance::interfaceView(const sf::RenderTarget& target) const {
    const sf::Vector2u pixels = target.getSize();
    const sf::Vector2u units = interfaceSize(pixels, display.scaleOption);
    return sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(units.x), static_cast<float>(units.y)));
}

// Scales by units over pixels and rounds down. For example, with a width of 1920 pixels and 960
// units, pixel 1001 maps to floor(500.5) = 500.
sf::Vector2i GameInstance::toInterface(sf::Vector2i p) const {
    const sf::Vector2u px = windowPixels(), u = windowSize();
    return {static_cast<int>(
                std::floor(static_cast<float>(p.x) * static_cast<float>(u.x) / static_cast<float>(px.x))),
            static_cast<int>(
                std::floor(static_cast<float>(p.y) * static_cast<float>(u.y) / static_cast<float>(px.y)))};
}

// The inverse scaling, rounded to nearest: 500 maps back to 1000, not 1001, so a round trip can
// move by a pixel.
sf::Vector2i GameInstance::toPixel(sf::Vector2i p) const {
    const sf::Vector2u px = windowPixels(), u = windowSize();
    return {static_cast<int>(
                std::lround(static_cast<float>(p.x) * static_cast<float>(px.x) / static_cast<float>(u.x))),
            static_cast<int>(
                std::lround(static_cast<float>(p.y) * static_cast<float>(px.y) / static_cast<float>(u.y)))};
}

void GameInstance::onResize(sf::Vector2u pixels) {
    // A zero size is ignored, which keeps the scaling divisors and the texture size nonzero.
    if (pixels.x == 0 || pixels.y == 0) return;
    // The palette stands where the pointer was: it closes.
    if (modeValue == GameMode::Palette) closePalette();
    // The old layout size is kept so the screens are rebuilt only when the size in interface units
    // changes.
    const sf::Vector2u before = laidOutFor_;
    camera.fitWindow(pixels);
    if (windowPtr) windowPtr->setView(camera.view);
    // Only a render texture that already exists is recreated at the new size.
    if (renderTexture && renderTexture->getSize().x > 0) renderTexture->create(pixels.x, pixels.y);
    laidOutFor_ = windowSize();
    if (laidOutFor_ != before) screens->rebuild();
}

void GameInstance::setDisplayMode(DisplayMode mode) {
    // Without a window, the mode is only stored and saved.
    if (!windowPtr) {
        display.mode = mode;
        saveSettings();
        return;
    }
    // A problem from opening the mode does not stop the resize and save; it is shown last.
    const std::optional<std::string> problem = display.open(mode);
    const sf::Vector2u before = laidOutFor_;
    onResize(windowPtr->getSize());
    // The same size in another mode: the buttons still mark the mode in use.
    if (laidOutFor_ == before) screens->rebuild();
    saveSettings();
    if (problem) openPopup(*problem, 0);
}

void GameInstance::toggleFullScreen() {
    // Only queued, like the menu's display buttons. Full screen goes to windowed; windowed and
    // borderless both go to full screen.
    pendingDisplayMode_ =
        display.mode == DisplayMode::FullScreen ? DisplayMode::Windowed : DisplayMode::FullScreen;
}

void GameInstance::setInterfaceScale(float option) {
    // The same range as the settings file's 75 to 200 percent; 2.5 is stored as 2.
    display.scaleOption = std::clamp(option, 0.75f, 2.f);
    saveSettings();
    // Updated before the rebuild so the next onResize compares against this layout.
    laidOutFor_ = windowSize();
    screens->rebuild();
}

bool GameInstance::leftButtonHeld() const {
    // Without a window, the recorded pointerHeld stands in for the mouse button.
    return windowPtr ? sf::Mouse::isButtonPressed(sf::Mouse::Left) : pointerHeld;
}

bool GameInstance::isPopupOpen() const {
    return anyPopup(widgets);
}

bool GameInstance::screenOpen() const {
    // Everything but the bar's own widgets, build mode's buttons and the
    // replay notice is a page, a pop-up or an editor over the board.
    return std::any_of(widgets.begin(), widgets.end(), [](const auto& w) {
        return w->group != "staticwidgets" && w->group != "buildmodeUI" &&
               w->group != "replaycontinuenotification";
    });
}

bool GameInstance::boardCovered() const {
    // Any menu, pop-up, challenge editor or screen covers the board outright. Otherwise it is
    // covered only where a widget lies under the pointer.
    if (mainMenu() || isPopupOpen() || !widgetsOfGroup(kChallengeGroup).empty() || screenOpen()) return true;
    const sf::Vector2i m = pointer();
    return widgetAt(widgets, m.x, m.y) != nullptr;
}

void GameInstance::setOption(std::int32_t action, bool value) {
    // The three tests are independent, and unknown actions match none of them. Only the colour
    // marks are saved here.
    if (action == menuaction::kAutoAdvance) setAutoAdvance(value);
    if (action == menuaction::kAnimateCables) setAnimateCables(value);
    if (action == menuaction::kColourMarks) {
        colourMarksSetting = value;
        saveSettings();
    }
}

void GameInstance::setVolume(std::int32_t channel, float value, bool save) {
    // Clamped first, so 1.7 is stored as 1.
    value = std::clamp(value, 0.f, 1.f);
    switch (channel) {
    case 0:
        masterVolume = value;
        break;
    case 1:
        musicVolume = value;
        break;
    case 2:
        sfxVolume = value;
        break;
    default:
        // Returns before applyVolumes, so nothing is applied or saved.
        return; // the colour sliders' channels write no setting
    }
    applyVolumes(save);
}

void GameInstance::storeChallenge(std::int32_t purpose, std::uint32_t value) {
    if (!level) return;
    // Values above the int32 maximum are capped: 3,000,000,000 becomes 2,147,483,647. The time
    // limit is that capped number as a float.
    const auto capped = static_cast<std::int32_t>(
        std::min<std::uint32_t>(value, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
    switch (purpose) {
    case Widget::TimeChallenge:
        level->timeLimit = static_cast<float>(capped);
        break;
    case Widget::AttemptChallenge:
        level->attemptLimit = capped;
        break;
    case Widget::ClickChallenge:
        level->clickLimit = capped;
        break;
    default:
        return;
    }
    // Written at once, and a step of the edit history like any edit.
    ++level->edits;
    if (!officialPlaylistOpen()) level->saveChallengeLimits();
}

void GameInstance::finishQuitting() {
    std::string problem;
    // While saving is off, no save is tried. Otherwise a rise in failedWriteCount_ across
    // saveOnQuit shows that this save failed.
    if (!savingOff_.empty()) {
        problem = text(textid::kSavingOff) + "\n" + savingOff_;
    } else {
        const std::size_t failed = failedWriteCount_;
        saveOnQuit();
        if (failed != failedWriteCount_) {
            problem = text(textid::kNotSaved);
            // Failures that have not been shown are listed once, then cleared so they are not
            // repeated.
            for (const std::string& line : unshownWriteFailures_) problem += "\n" + line;
            unshownWriteFailures_.clear();
        }
    }
    if (!problem.empty()) {
        // Nothing is lost without the player's word: the old files are
        // intact and the game goes on until they answer.
        openPopup(problem + "\n" + text(textid::kQuitWithoutSaving), 4);
        return;
    }
    quitWithoutSaving();
}

void GameInstance::quitWithoutSaving() {
    // The flag is set even without a window; closing the window happens only when one exists.
    quitRequested = true;
    if (windowPtr) windowPtr->close();
}

void GameInstance::renameLevelFromPopup(std::uint32_t position, const std::string& name) {
    // renameLevel returns an error text, which is empty on success.
    const std::string message = renameLevel(position, name);
    if (!message.empty()) {
        openPopup(message, 0);
        return;
    }
    // The levels page shows the new name at once.
    for (const auto& w : widgets)
        if (auto* manager = dynamic_cast<LevelManagerWidget*>(w.get())) manager->reload();
}

void GameInstance::storeCatalogue(const std::vector<CatalogueEntry>& entries) {
    // The levels on the board (and kept for the way back) move with their
    // entries: the page marks and steps from their places.
    auto follow = [&](Level* l) {
        if (!l || entries.size() != catalogue.size()) return;
        for (std::size_t i = 0; i < catalogue.size(); ++i)
            if (static_cast<std::int64_t>(catalogue[i].position) == l->levelNumber) {
                l->levelNumber = static_cast<std::int32_t>(entries[i].position);
                return;
            }
    };
    follow(level.get());
    for (SubLevelFrame& frame : subLevelStack_) follow(frame.parent.get());
    // A negative level number is stored as 0.
    if (level) currentLevelNumber = static_cast<std::uint32_t>(std::max(level->levelNumber, 0));
    // Replaced only after follow, which reads the old positions.
    catalogue = entries;
    writePlaylist();
}

bool GameInstance::levelSolved(std::int32_t levelId) const {
    // False when there is no tracker.
    return runTracker && runTracker->getRecord(levelId).wins > 0;
}

std::int32_t GameInstance::currentLevelId() const {
    return level ? level->levelId : -1;
}

std::int64_t GameInstance::currentLevelPosition() const {
    return level ? level->levelNumber : -1;
}

void GameInstance::stepLevel(std::int32_t direction) {
    // A direction of zero does nothing.
    if (direction > 0)
        nextLevel();
    else if (direction < 0)
        previousLevel();
}

void GameInstance::beginOpeningPlaylist(const PlaylistInfo& playlist) {
    // The previous reader is dropped first, so after a failure opening_ stays empty.
    opening_.reset();
    auto reader = std::make_unique<CatalogueReader>();
    if (!userdata::isPlainFileName(playlist.name) ||
        !reader->open(playlist.folder, playlist.name, playlistExtension, levelExtension)) {
        openPopup("The playlist \"" + playlist.shownName() + "\" could not be read.", 0);
        return;
    }
    openingInfo_ = playlist;
    opening_ = std::move(reader);
    // A playlist read within a moment opens at once; a longer one goes on in
    // the next frames, with a line that says how far it got.
    opening_->step(playlistFilesPerFrame, CatalogueReader::Clock::now() + playlistFirstSlice);
    if (opening_->finished())
        finishOpeningPlaylist();
    else
        showNotice(text(textid::kOpeningPlaylist) + " \"" + playlist.shownName() + "\": " +
                   std::to_string(opening_->entriesDone()) + " / " + std::to_string(opening_->entryCount()));
}

void GameInstance::continueOpeningPlaylist() {
    // A part of a frame, so the game answers meanwhile.
    opening_->step(playlistFilesPerFrame, CatalogueReader::Clock::now() + playlistSlice);
    if (opening_->finished()) return finishOpeningPlaylist();
    showNotice(text(textid::kOpeningPlaylist) + " \"" + openingInfo_.shownName() + "\": " +
               std::to_string(opening_->entriesDone()) + " / " + std::to_string(opening_->entryCount()));
}

void GameInstance::finishOpeningPlaylist() {
    // Moved out, so opening_ is empty before takeCatalogue runs, and the reader is freed when this
    // method returns.
    const std::unique_ptr<CatalogueReader> reader = std::move(opening_);
    takeCatalogue(reader->playlistName(), reader->folder(), reader->take());
    // What ships with the game is not edited.
    if (officialPlaylistOpen()) toggleBuildMode(true, false);
    currentPlaylistTitle = openingInfo_.title;
    notice_.clear();
    // Play goes on where the player got to; nothing reached is forgotten.
    continuePlaylist();
}

StatsView GameInstance::statsView() const {
    // Without a level only the rank is filled in; without a tracker the rank is 0 and the record
    // fields keep their defaults.
    StatsView v;
    v.rank = runTracker ? runTracker->rank : 0;
    if (!level) return v;
    if (runTracker) {
        const LevelRecord r = runTracker->getRecord(level->levelId);
        v.trophies = trophyCount(r);
        v.timeMet = r.timeChallenge;
        v.clickMet = r.clickChallenge;
        v.tryMet = r.tryChallenge;
    }
    v.clicks = level->clicks;
    v.clickLimit = level->clickLimit;
    v.seconds = level->playTime();
    v.timeLimit = level->timeLimit;
    v.attempts = level->attempts;
    v.attemptLimit = level->attemptLimit;
    return v;
}

// Slot 0 is the main colour, 1 the button colour, 2 the gate colour.
sf::Color GameInstance::interfaceColour(std::int32_t slot) const {
    // Any slot other than 1 or 2 reads colourA.
    return slot == 1 ? colourC : slot == 2 ? colourB : colourA;
}

void GameInstance::setInterfaceColour(std::int32_t slot, sf::Color colour) {
    (slot == 1 ? colourC : slot == 2 ? colourB : colourA) = colour;
}

} // namespace wirl
