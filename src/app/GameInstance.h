#pragma once
#include "app/Camera.h"
#include "app/Catalogue.h"
#include "app/Display.h"
#include "app/EditHistory.h"
#include "app/EndTransition.h"
#include "app/RunTracker.h"
#include "app/Settings.h"
#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SimClock.h"
#include "ui/Popups.h"
#include "ui/UiHost.h"
#include "ui/UploadStatus.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace sf {
class RenderTexture;
class RenderWindow;
} // namespace sf

namespace wirl {

class Segment;
class SegmentSelectorWidget;
class SteamIF;
class Resources;
class SoundBank;
class TextTable;
class MenuScreens;
class MenuWidget;
class PopupWidgetYesNo;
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
class GameInstance : public BoardHost, public UiHost {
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
    std::unique_ptr<RunTracker> runTracker;
    std::unique_ptr<TextTable> texts;
    // Settings.
    bool renderToTexture = false;
    bool animateCablesSetting = true;
    bool colourMarksSetting = false;
    // The log's detail (the settings' key 44, no option on screen).
    bool detailLogSetting = false;
    float masterVolume = 1.f, musicVolume = 1.f, sfxVolume = 1.f;
    sf::Color colourA{235, 79, 51, 255}, colourB{0, 99, 71, 255}, colourC{178, 34, 34, 255};
    std::vector<CatalogueEntry> catalogue;
    std::string officialPlaylistName = "Wirl - Official";
    std::string levelExtension = ".clvl", playlistExtension = ".playlist", settingsExtension = ".gd";
    std::filesystem::path currentPlaylistFolder;
    std::string currentPlaylistName;
    sf::RenderWindow* windowPtr = nullptr;
    std::unique_ptr<sf::RenderTexture> renderTexture;
    // The board's view, zoom and panning.
    Camera camera;
    // The window's display mode and the interface scale option.
    Display display;
    // Builds the menu and the other screens.
    std::unique_ptr<MenuScreens> screens;
    std::uint32_t buildModeFlag = 0;
    std::uint32_t modeValue = 1;
    sf::Sprite cursorSprite;
    Segment* heldSegment = nullptr;
    bool holding = false;
    std::int32_t selectedIndex = 0;
    float gridStep = 10.f;
    std::uint32_t placeSize = 25;
    std::vector<std::uint64_t> downloadedItems;
    bool hideInterface = false;
    sf::Vector2f placePosition, placeExtent;
    float playSeconds = 0.f;
    EndTransition end;
    bool continueRequestedFlag = false;
    bool autoAdvance = true;
    SimClock endClock;
    float continueCap = 1.5f, continueDelay = 0.f;
    std::int32_t runCounter = 0, customLevelCounter = 0;
    std::uint32_t currentLevelNumber = 0;
    std::vector<std::string> pendingGroupRemovals;
    std::vector<std::unique_ptr<Widget>> widgets;
    bool popupOpen = false;
    std::vector<AchievementRow> achievementTable;
    std::unique_ptr<SteamIF> steam;
    // The open build-mode palette (a segment of the level), or null.
    SegmentSelectorWidget* selector = nullptr;

    // --- resources ---
    Resources& resources() { return *resources_; }
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
    std::filesystem::path playlistsFolder() const;

    // --- frame and events ---
    virtual void tick(float dt);
    // A key pressed or released, with Control and Shift as they were held.
    void onKey(int key, bool released, bool control = false, bool shift = false);
    // One typed character, any Unicode code point.
    void onText(char32_t c);
    void onPointer(float x, float y, std::int32_t action);
    void onRightRelease(float x, float y, std::int32_t action);
    void onWheel(std::int32_t delta);
    void zoom(std::int32_t delta);
    void resetZoom();

    // --- build mode ---
    // Creates a segment of the palette kind `selectedIndex` and puts it on
    // the cursor (see the mode rules in BuildMode.cpp).
    void spawnSelected(bool force);
    // Places the carried segment and links its nodes to free nodes nearby.
    void dropHeld();
    // Puts the piece in hand (or the cable being drawn) away: off the board.
    void discardHeld();
    // Takes a segment off the board with the helpers it added, and destroys it.
    void deleteSegment(Segment* segment);
    // Turns the carried segment a quarter turn (modes 0 and 7).
    void rotateHeld();
    // Sets the carried text down where it is; typing into it goes on.
    void placeHeldText();
    // Ends typing into the text being edited (an empty one leaves the board).
    void endTextEdit();
    // Closes the palette without a pick.
    void closePalette();
    // Moves the pointer (the window's mouse, or the remembered pointer
    // without a window).
    void movePointer(int x, int y);
    // The segment kind of a palette index, with its kind's set-up; null for
    // an index that names none. The segment is in `level`.
    static Segment* createPaletteKind(std::int32_t index, Level& level);
    // Undo and redo of build-mode edits (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z,
    // the bar's buttons): the board as it was before or after an edit.
    // False when there is no step or an edit is under way (a piece in
    // hand, a cable being drawn, a text typed, the palette open).
    bool undoEdit();
    bool redoEdit();
    bool canUndo() const;
    bool canRedo() const;
    // Takes the board's edits since the last look into the history (once
    // an edit is finished; each frame does it).
    void recordEdits();
    EditHistory editHistory;

    // --- direct editing (BoardEdits.cpp) ---
    // The pieces picked out on the board (Shift+drag, Shift+click, Ctrl+A),
    // drawn outlined; they move, turn, go and are copied together.
    std::vector<Segment*> selection;
    // The topmost piece under a world point (a helper stands for its owner),
    // or null; cables count only when no other piece is there.
    Segment* pieceAt(sf::Vector2f world) const;
    // A node no cable or piece is joined to near a world point, or null.
    IONode* freeNodeAt(sf::Vector2f world) const;
    // Moves the pieces by `delta`; cables between two of them go along,
    // cables to a piece left behind are laid again between the same nodes.
    void movePieces(const std::vector<Segment*>& pieces, sf::Vector2f delta);
    // A quarter turn of the pieces about the centre of what they cover.
    void turnPieces(const std::vector<Segment*>& pieces);
    void deletePieces(const std::vector<Segment*>& pieces);
    // Lays cables (straight, and a bend where the ends are not in line)
    // from one point to the other and joins them to the nodes given.
    void layCable(sf::Vector2f from, sf::Vector2f to, IONode* fromNode, IONode* toNode);
    // The clipboard: the selected pieces' records, shared by every level.
    void copySelection();
    void cutSelection();
    // Puts the clipboard's pieces on the board, centred at `at`, as new
    // pieces with new node ids; links to pieces not copied are dropped.
    // With `follow` they hang on the pointer until a click sets them down.
    bool pasteClipboard(sf::Vector2f at, bool follow);
    void duplicateSelection();
    bool clipboardEmpty() const { return clipboard_.empty(); }
    // Pasted pieces still follow the pointer.
    bool placingPaste() const { return placingPaste_; }

    // --- leaving a level (LeaveLevel.cpp) ---
    // What a way of leaving takes off the board.
    enum class Leaving {
        ThisLevel,    // the level on the board (a restart; back from a sub-level)
        AllLevels,    // it and the levels kept for the way back (another level
                      // or playlist, quitting)
        IntoSubLevel, // none: the level stays in memory, to come back to
    };
    // Every way of leaving the level on the board goes through here. `then`
    // runs at once when no unsaved build edits are at stake; otherwise "Save
    // changes?" asks, naming the levels, and `then` runs at the start of the
    // next frame after Save (once every one was written) or Don't save.
    // Cancel, offered when `canStay`, stays where the player is. While the
    // question is open, other requests to leave are ignored. True when `then`
    // ran at once.
    bool leaveLevel(Leaving how, bool canStay, std::function<void()> then);
    // The levels whose unsaved edits leaving that way would lose (or, into a
    // sub-level, leave unwritten).
    std::vector<Level*> levelsAtStake(Leaving how) const;
    // The "Save changes?" question is on screen.
    bool saveQuestionOpen() const;
    void answerSaveQuestion(SaveAnswer answer) override;
    // "Bring back the changes kept when the game ended while building?"
    void answerRecoveryQuestion(bool recover) override;
    // The unsaved board is kept this many seconds (game time) after an
    // edit, in case the game ends before it is saved.
    static constexpr float kKeepUnsavedAfter = 3.f;

    // --- levels ---
    // Where the player left off: the playlist and level last played (in a
    // sub-level, the level it was opened from), else the first level of the
    // official playlist not won yet. A playlist or level that is gone falls
    // back quietly to the official playlist.
    void loadStartLevel();
    // Opens the playlist of that name as listPlaylists() finds it (a shared
    // one also by its folder's name); false when there is none.
    bool resumePlaylist(const std::string& name, const std::string& sharedFolder);
    Level* loadLevel(std::uint32_t key, bool startRun, bool makeCurrent, bool byPosition);
    void setCurrentLevel(std::unique_ptr<Level> newLevel);
    bool hasLevelId(std::int32_t id) const;
    void requestLevel(std::uint32_t position, bool startRun);
    // Where play goes on in the open playlist: the level after the furthest
    // one solved, or the level last played in it when that lies further;
    // the first level when nothing was reached yet.
    std::uint32_t furthestPosition() const;
    // Plays the open playlist from furthestPosition().
    void continuePlaylist();
    // After the last level of a playlist: the board comes back, the bar
    // says so and the playlists page opens (with the next frame).
    void finishPlaylist();
    // Opens the main menu (when it is closed) on its playlists page.
    void showPlaylistsPage();
    // Whether the open playlist has a level at that position.
    bool hasPosition(std::uint32_t position) const;
    // Next, previous and restart ask first about unsaved edits (leaveLevel).
    void nextLevel();
    void previousLevel();
    void restartLevel();
    // Loads the playlist entry at a position (the levels page's Load).
    void loadLevelAtPosition(std::uint32_t position) override;
    void requestContinue();
    void setModeValue(std::uint32_t newMode);
    void toggleBuildMode(bool force, bool value);

    // --- playlists ---
    // Opens a playlist by name: the official one from the assets, any other
    // from the custom playlists folder, or, with useFolder, from `folder`.
    // False when its file cannot be read; the open playlist then stays.
    bool openPlaylist(const std::string& name, bool custom = false, bool useFolder = false,
                      const std::filesystem::path& folder = {});
    // A playlist row was chosen: after the question about unsaved edits the
    // playlist is read (a long one a part in each frame, with a progress
    // line) and play goes on where the player got to.
    void openPlaylistAndPlay(const PlaylistInfo& playlist) override;
    // A playlist being read a part in each frame, or null.
    const CatalogueReader* playlistBeingOpened() const { return opening_.get(); }
    // How long reading a playlist may hold the frame: at the choice (a
    // playlist read within it opens at once), then in each frame; and how
    // many level files a frame reads at most.
    std::chrono::milliseconds playlistFirstSlice{100}, playlistSlice{12};
    std::size_t playlistFilesPerFrame = std::numeric_limits<std::size_t>::max();
    // Every playlist found: official, then custom, then Workshop.
    std::vector<PlaylistInfo> listPlaylists() const;
    // Rewrites the open playlist's file from the catalogue, in position order.
    bool writePlaylist();
    // Adds a level name to the open playlist's file and reads the playlist again.
    bool appendLevel(const std::string& levelName);
    // The operations below return the message the player sees, empty on
    // success. A refused name creates nothing.
    std::string createPlaylist(const std::string& name);
    std::string createCustomLevel(const std::string& name);
    // Renames the level file of the entry at that position; every line of
    // the playlist that names that file follows (another file with the same
    // id is left alone). The message says why when it cannot.
    std::string renameLevel(std::uint32_t position, const std::string& newName);
    // Writes a new empty level into the open playlist and appends it there.
    // Null when nothing was created (the official playlist, a name that is
    // not a plain file name, a file that cannot be written).
    std::unique_ptr<Level> createLevelFile(const std::string& name, std::uint32_t subLevelFlag);
    bool levelFileExists(const std::string& name) const;

    // --- sub-levels ---
    // Switches to the inner level `id` of a sub-level gate, which hands it
    // its currents. The level left is kept, to come back to; nothing is
    // written.
    Level* enterSubLevel(std::int32_t id, Segment& gate);
    // Back from a sub-level to the level it was opened from; the inner
    // level's exit gate currents become the gate's outputs. Nothing is
    // written: leaveSubLevel asks about unsaved edits first.
    bool returnToParentLevel();
    // Escape in a sub-level: returnToParentLevel after leaveLevel.
    void leaveSubLevel();
    bool inSubLevel() const;

    // --- widgets and screens ---
    void buildStaticWidgets();
    void removeWidgetGroup(const std::string& group);
    void queueWidgetGroupRemoval(const std::string& group) override;
    // Questions (types 1 to 4) open at once; a message (any other type) waits
    // in `messages` while another pop-up is open.
    void openPopup(const std::string& message, std::int32_t popupType);
    // Escape on an open question: "Save changes?" is cancelled (where the
    // player can stay), the quit question closed as its "no" does; false
    // when neither is open.
    bool closeQuitQuestion();
    // The message pop-ups, one on screen at a time (see PopupQueue).
    PopupQueue messages;
    // A short line shown above the information bar for a moment ("Saved");
    // empty once it has gone.
    void showNotice(const std::string& line);
    std::string notice() const;
    // Opens the main menu, or closes it with every other screen.
    void toggleMainMenu();
    // The open main menu, or null.
    MenuWidget* mainMenu() const;
    void showReplayContinue() override;
    void showBuildModeBar();
    void showChallengeEditor();
    // The levels page's create button and the playlists page's create
    // button; false when nothing was created (a pop-up says why).
    bool createLevelFromMenu();
    bool createPlaylistFromMenu();
    // Every widget of a group, in registration order.
    std::vector<Widget*> widgetsOfGroup(const std::string& group) const;

    // --- UiHost ---
    WidgetList& widgetList() override { return widgets; }
    const sf::Font* mainFont() const override;
    bool canMeasureText() const override { return windowPtr != nullptr; }
    // In interface units (see interfaceScale); 1920 x 1080 without a window.
    sf::Vector2u windowSize() const override;
    sf::Vector2i pointer() const override { return toInterface(mousePixel()); }
    // The window's size in pixels (1920 x 1080 without one).
    sf::Vector2u windowPixels() const;
    float uiScale() const { return interfaceScale(windowPixels(), display.scaleOption); }
    sf::View interfaceView(const sf::RenderTarget& target) const override;
    sf::Vector2i toInterface(sf::Vector2i pixel) const;
    sf::Vector2i toPixel(sf::Vector2i unit) const;
    // The window changed size: the camera keeps its centre, and the open
    // screens are made again when the interface's size changed.
    void onResize(sf::Vector2u pixels);
    // Opens the window again in another mode (the options page, Alt+Enter,
    // F11); saved. A mode that cannot be opened opens a window and says so.
    void setDisplayMode(DisplayMode mode);
    // The interface scale option (0.75 to 2); the screens are made again.
    void setInterfaceScale(float option);
    // Alt+Enter and F11: full screen to a window and back (borderless goes
    // to a window).
    void toggleFullScreen();
    bool leftButtonHeld() const override;
    bool isPopupOpen() const override;
    void runAction(std::int32_t action, Widget& source) override;
    void createLevelFromInterface() override { createLevelFromMenu(); }
    void setOption(std::int32_t action, bool value) override;
    void setVolume(std::int32_t channel, float value, bool save) override;
    void storeChallenge(std::int32_t purpose, std::uint32_t value) override;
    // Quitting (the quit question's yes, the window closed): unsaved edits
    // are asked about first, then the run and the settings are saved.
    void saveAndQuit() override;
    void quitWithoutSaving() override;
    // Saves the level on the board (a save that fails is named in a pop-up).
    void saveCurrentLevel();
    void renameLevelFromPopup(std::uint32_t position, const std::string& name) override;
    void buildMenuPage(std::int32_t page, Widget& menu) override;
    std::vector<CatalogueEntry> catalogueEntries() const override { return catalogue; }
    void storeCatalogue(const std::vector<CatalogueEntry>& entries) override;
    bool levelSolved(std::int32_t levelId) const override;
    bool levelProven(const std::string& fileName) const override;
    std::vector<std::string> unprovenLevels() const override;
    std::int32_t currentLevelId() const override;
    std::int64_t currentLevelPosition() const override;
    std::string openPlaylistTitle() const override {
        return currentPlaylistTitle.empty() ? currentPlaylistName : currentPlaylistTitle;
    }
    // What the menus call the open playlist (a shared one's title); empty:
    // its name.
    std::string currentPlaylistTitle;
    // Opens the main menu at a page (after any open screens were closed).
    void openMenuPage(std::int32_t page);
    // A menu page to open at the start of the next frame (-1 none): the
    // language buttons rebuild the menu in the new language.
    std::int32_t reopenPage = menupage::kNone;
    void stepLevel(std::int32_t direction) override;
    StatsView statsView() const override;
    sf::Color interfaceColour(std::int32_t slot) const override;
    void setInterfaceColour(std::int32_t slot, sf::Color colour) override;
    // Set when the quit question was answered yes (the window closes too).
    bool quitRequested = false;
    // Set while the left button is held without a window (tests).
    bool pointerHeld = false;
    // Workshop upload (Workshop.cpp): the screen, the preview of the current
    // level handed to the upload, and the upload's status for the screen.
    void showWorkshopUploadScreen();
    // Playlist archives (PlaylistArchive): the open playlist exported to
    // "NAME.wirl.zip" in the documents folder, and an archive imported into
    // the custom playlists and opened. Each tells the player how it went.
    std::optional<std::filesystem::path> exportOpenPlaylist();
    bool importPlaylistArchive(const std::filesystem::path& file);
    // Proven levels (Solutions): a won custom level keeps the winning play
    // beside it, unless the board has unsaved edits or hints helped.
    bool keepSolution(Level& won);
    // Hints: the next step of the stored solution glows; the run counts them.
    void showHint();
    // Where the hint shown last points, in world units, while it holds: the
    // level it was given for, and how many presses the player had made.
    struct Hint {
        const Level* level = nullptr;
        std::size_t presses = 0;
        sf::FloatRect area;
    };
    std::optional<Hint> hint;
    // The glow round the hinted piece (world view), until it is pressed.
    void drawHint(sf::RenderTarget& target);
    // The playlists page lists the archives to import when it is made next.
    bool importListShown = false;
    void toggleImportList();
    void capturePreview(const std::string& title, const std::string& description) override;
    UploadStatus workshopStatus() const override;
    void resetWorkshopStatus() override;

    // --- settings ---
    Settings currentSettings() const;
    void applySettings(const Settings& settings);
    std::filesystem::path settingsFile() const;
    void loadSettings();
    void saveSettings();
    void resetColours();
    // The options screen's check boxes; each change is saved.
    void setAutoAdvance(bool on);
    void setAnimateCables(bool on);
    // Writes a level file as Level::save does, with the camera lines kept
    // out of the records' blocks (where sub-level gates have lines "0" to
    // "2" of their own). The game saves levels through these.
    bool saveLevel(Level& level);
    bool saveCamera(Level& level);
    // Level, run and settings (the Z key). In build mode a save that worked
    // says "Saved"; a file that could not be written is named in a pop-up.
    void saveAll();
    // The run, then the settings (quitting).
    void saveOnQuit();
    // The next run number (the E key).
    void nextRun();
    // Set to copy the next frame into capturedFrame just before it is shown.
    bool captureRequested = false;
    sf::Image capturedFrame;
    // Last load failure, for the message the player sees.
    std::string lastLoadError;
    // Loads the next level in `direction` (+1 or -1) from position `from`
    // that can be read; the entries passed over are named in one pop-up.
    // False when none could be loaded (the current level stays).
    bool stepToLoadableLevel(std::int64_t from, std::int32_t direction, bool startRun);

    // --- files that cannot be written ---
    // Every failed write of a level, playlist, run or settings file comes
    // here: the file and the reason are listed in one pop-up (collected
    // until the end of the operation or the next frame).
    void writeFailed(const std::filesystem::path& file, const std::string& reason) override;
    // When the documents folder cannot be written at start the game runs
    // with saving off: nothing is written, a warning stays on screen, and a
    // save the player asks for says why instead.
    void disableSaving(const std::string& why);
    bool savingEnabled() const { return savingOff_.empty(); }
    const std::string& savingOffReason() const { return savingOff_; }
    // Number of writes that failed since the game started.
    std::size_t failedWriteCount() const { return failedWriteCount_; }

    // --- BoardHost ---
    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const override;
    sf::Shader* findShader(const std::string& fileName) override;
    const sf::Font* findFont(const std::string& fileName) const override;
    std::string text(std::uint32_t id) const override;
    std::uint32_t language() const override;
    sf::RenderWindow* window() override { return windowPtr; }
    sf::RenderTarget* drawTarget() override;
    sf::View& view() override { return camera.view; }
    sf::Vector2i mousePixel() const override;
    sf::Vector2f mouseWorld() const override;
    int zoomLevel() const override { return camera.zoomLevel; }
    void applySavedCamera(float x, float y, std::optional<int> zoomSteps) override;
    std::uint32_t mode() const override { return modeValue; }
    void setMode(std::uint32_t m) override { setModeValue(m); }
    bool buildMode() const override { return buildModeFlag != 0; }
    bool animateCables() const override { return animateCablesSetting; }
    bool colourMarks() const override { return colourMarksSetting; }
    std::array<sf::Color, 3> uiColours() const override { return {colourA, colourB, colourC}; }
    bool continueRequested() const override { return continueRequestedFlag; }
    // A menu page, a pop-up or an editor stands over the board.
    bool screenOpen() const;
    bool boardCovered() const override;
    void playClickSound() override;
    void playSound(Sound sound) override;
    // Sets the bank's volumes from the settings; the options screen's apply
    // also saves them.
    void applyVolumes(bool andSave = false);
    std::filesystem::path levelPath(const std::string& fileName) const override;
    // The official playlist, or any other that lies in the assets tree: both
    // ship with the game and are read, never written.
    bool officialPlaylistOpen() const override;
    bool playlistEditable() const override { return !officialPlaylistOpen(); }
    bool openSubLevel(Segment& gate) override;
    void attemptStarted(std::int32_t levelId) override;
    void levelWon(Level& level) override;
    void attemptLost(Level& level) override;
    std::array<std::int32_t, 9> challengeRecord(std::int32_t levelId) const override;
    void challengeMet(std::int32_t levelId, int which) override;
    bool rewardPaid(std::int32_t levelId, int which) const override;
    void restartEndClock() override { endClock.restart(); }
    void setAchievement(const std::string& apiName) override;
    void storeStats() override;
    bool platformUp() const override;
    std::string displayName() const override;

private:
    // A level left for one of its sub-levels.
    struct SubLevelFrame {
        std::unique_ptr<Level> parent;
        Segment* gate = nullptr;
        std::int32_t innerId = 0;
        Level::SubLevelData values;
    };

    void drawHud(sf::RenderTarget& target);
    // The level's challenges and the player's counts, over the board.
    void drawChallenges(sf::RenderTarget& target);
    // The edit history belongs to the level on the board (counted, since a
    // new level may take an old one's address); started when build mode
    // opens on it.
    void startEditHistory();
    // Puts the board of a history step in the level's place: the same
    // level and file, the camera where it is.
    // As an edit: the board changed (a paste), not a step of the history.
    bool restoreBoard(const std::string& text, bool asEdit = false);
    // Whether the board is between edits: nothing in hand, nothing drawn,
    // typed or picked.
    bool betweenEdits() const;
    // A press on the board in build mode, until its release: on a free
    // node (a cable is drawn), with Shift (a rectangle or a toggle), on a
    // piece (a drag or a click).
    enum class Press { None, Cable, Rectangle, Piece };
    Press press_ = Press::None;
    sf::Vector2f pressWorld_;
    Segment* pressPiece_ = nullptr;
    IONode* pressNode_ = nullptr;
    bool dragging_ = false;
    std::vector<Segment*> dragged_;
    sf::Vector2f dragMoved_;
    bool shiftHeld_ = false;
    bool placingPaste_ = false;
    sf::Vector2f pasteAnchor_;
    std::string clipboard_;
    sf::Vector2f clipboardCentre_;
    // Build-mode presses and releases on the board (true: taken).
    bool boardPress(sf::Vector2f world);
    bool boardRelease(sf::Vector2f world);
    // Each frame: a drag follows the pointer, pasted pieces too.
    void followDrag();
    void drawSelection(sf::RenderTarget& target);
    void pruneSelection();
    // A press let go of: a drag puts its pieces back.
    void cancelPress();
    std::uint64_t levelsShown_ = 0, historyLevel_ = 0, historyEdits_ = 0;
    bool restoringBoard_ = false;
    // Keeping the unsaved board (Recovery.h): due after an edit, written
    // when the clock has run kKeepUnsavedAfter; a failure is told once.
    void keepUnsavedBoard();
    void offerRecovery();
    bool keepPending_ = false;
    bool keepFailureTold_ = false;
    SimClock keepClock_;
    std::string recoveryOffered_;
    // A Control key command acted on its press: its key's release does not
    // act as the plain key.
    int controlKeyHeld_ = -1;
    // Build-mode work of tick step 9 after the level ran: the carried
    // segment follows the pointer, a cable stretches, the palette tracks.
    void followPointer();
    // What the pieces under a point save, before a build-mode click: a click
    // that changes it (a switch's starting position) is an edit.
    struct SavedPiece {
        Segment* segment = nullptr;
        std::string saved;
    };
    std::vector<SavedPiece> savedPiecesAt(sf::Vector2f world) const;
    bool piecesChanged(const std::vector<SavedPiece>& before) const;
    // The segment a delete-mode click meant: a helper (button, animation)
    // stands for its owner; the board's own overlay and the palette for none.
    Segment* deletableSegment(Segment* hit) const;
    // The remembered pointer without a window (tests), in window pixels.
    sf::Vector2i pointerPixel_{0, 0};
    bool pointerKnown_ = false;
    // The interface size the screens were laid out for.
    sf::Vector2u laidOutFor_{1920, 1080};
    // A display change asked for by a click, made at the next frame's start.
    std::optional<DisplayMode> pendingDisplayMode_;
    std::optional<float> pendingScale_;
    std::int32_t pendingScaleButton_ = 0; // the button that asked for it
    bool playlistsPagePending_ = false;
    SimClock buildBannerClock_;
    void updateCursorTexture();
    void rememberCurrentLevel();
    bool createSubLevel(Segment& gate);
    // The parts of the ways of leaving that run once the player may leave.
    void goToNextLevel();
    void goToPreviousLevel();
    void reloadCurrentLevel();
    void finishQuitting();
    // Saves a level the player is leaving; false (and a pop-up naming the
    // file) when it could not be written.
    bool saveLevelBeforeLeaving(Level& level);
    // The open "Save changes?" question, what runs after its answer and what
    // runs at the next frame's start.
    PopupWidgetYesNo* saveQuestion_ = nullptr;
    std::string saveQuestionGroup_;
    Leaving leaving_ = Leaving::AllLevels;
    std::function<void()> afterAnswer_, leaveNextFrame_;
    // Takes a playlist read in full as the open one; told once when it
    // is another playlist than the open one and levels share ids.
    void takeCatalogue(const std::string& name, const std::filesystem::path& folder,
                       std::vector<CatalogueEntry> entries);
    // Starts reading a playlist chosen from the menu, and carries it on in
    // each frame (continueOpeningPlaylist) until it is read.
    void beginOpeningPlaylist(const PlaylistInfo& playlist);
    void continueOpeningPlaylist();
    void finishOpeningPlaylist();
    std::unique_ptr<CatalogueReader> opening_;
    PlaylistInfo openingInfo_;
    std::int32_t newLevelId() const;
    std::vector<SubLevelFrame> subLevelStack_;
    // Levels replaced during this frame; they go at the start of the next one,
    // so a segment whose click replaced its level returns safely.
    std::vector<std::unique_ptr<Level>> retiredLevels_;
    // Lines of writes that failed and are not shown yet; shown by
    // showWriteFailures() (end of an operation, or the next frame).
    std::vector<std::string> unshownWriteFailures_;
    std::size_t failedWriteCount_ = 0;
    std::string savingOff_;
    void showWriteFailures();
    // Says "saving is off" for a save the player asked for; false when
    // saving is on.
    bool refusedWhileSavingOff();
    // Names a level that could not be opened in the skipped-levels pop-up
    // (once until a level loads again).
    void reportUnloadableLevel(const CatalogueEntry& entry, const std::string& why, bool log = true);
    // A move over levels that cannot be opened logs this many by name.
    static constexpr std::size_t kLoggedSkips = 10;
    bool quietLoadErrors_ = false;
    // The level-end action (next level, restart) ran for the level on the
    // board and could not replace it: it is not tried again in every frame.
    bool levelEndHandled_ = false;
    // After loadLevel failed: names the entry it could not load (by
    // position or id, as loadLevel was asked) as reportUnloadableLevel does.
    void reportLoadFailure(std::uint32_t key, bool byPosition);
    std::unordered_set<std::string> reportedLevels_;
    std::string notice_;
    SimClock noticeClock_;
    bool graphics_ = false;
    std::filesystem::path assetsRoot_;
    std::unique_ptr<Resources> resources_;
};

} // namespace wirl
