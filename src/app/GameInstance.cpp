#include "GameInstance.h"

#include "app/CampaignEnding.h"
#include "app/MenuScreens.h"
#include "app/Recovery.h"

#include "app/SteamIF.h"
#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "board/Background.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"
#include "gates/SubLevelDataGate.h"
#include "gates/SubLevelGate.h"
#include "platform/Paths.h"
#include "platform/PlatformClient.h"
#include "res/Resources.h"
#include "res/SoundBank.h"
#include "res/TextTable.h"
#include "ui/MenuWidget.h"
#include "ui/Widget.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace wirl {

namespace fs = std::filesystem;

namespace {

std::string refusedName(const std::string& why) {
    return "This name cannot be used. " + why;
}

} // namespace

GameInstance::GameInstance(std::filesystem::path root, bool graphics)
    : screens(std::make_unique<MenuScreens>(*this)), graphics_(graphics), assetsRoot_(std::move(root)) {
    // What a save cut short left behind (the game killed mid-write).
    userdata::removeStaleTemporaryFiles();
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
    // 6. The camera starts at zoom 0 (its own defaults).
    hideInterface = false;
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
    // A song's title is marked as music, so it never reads like a level's name.
    audio->showTip = [this](const std::string& name) {
        if (level) level->showTip(text(textid::kMusicPrefix) + name);
    };
    runTracker = std::make_unique<RunTracker>(this);
    renderToTexture = false;
    autoAdvance = true;
    steam = std::make_unique<SteamIF>(achievementTable, this);
    // 11. The settings, then the run they name.
    loadSettings();
}

GameInstance::~GameInstance() = default;

std::filesystem::path GameInstance::playlistsFolder() const {
    return assetsRoot_ / "Assets" / "playlists";
}

// ------------------------------------------------------------ BoardHost

const sf::Texture* GameInstance::findTexture(TextureSet set, std::uint32_t id) const {
    return resources_->findTexture(set, id);
}
sf::Shader* GameInstance::findShader(const std::string& fileName) {
    return resources_->findShader(fileName);
}
const sf::Font* GameInstance::findFont(const std::string& fileName) const {
    return resources_->findFont(fileName);
}
std::string GameInstance::text(std::uint32_t id) const {
    return texts ? texts->getText(id) : std::string();
}

std::uint32_t GameInstance::language() const {
    return texts ? texts->language : 0;
}

sf::RenderTarget* GameInstance::drawTarget() {
    if (renderToTexture && renderTexture && renderTexture->getSize().x > 0) return renderTexture.get();
    return windowPtr;
}

sf::Vector2i GameInstance::mousePixel() const {
    return windowPtr ? sf::Mouse::getPosition(*windowPtr) : pointerPixel_;
}

sf::Vector2f GameInstance::mouseWorld() const {
    // Without a window pixels are world units, once a pointer was seen.
    if (!windowPtr) return pointerKnown_ ? sf::Vector2f(pointerPixel_) : sf::Vector2f(-1e9f, -1e9f);
    return windowPtr->mapPixelToCoords(mousePixel(), camera.view);
}

void GameInstance::applySavedCamera(float x, float y, std::optional<int> zoomSteps) {
    camera.view.setCenter(x, y);
    if (zoomSteps) zoom(*zoomSteps - camera.zoomLevel);
}

void GameInstance::playClickSound() {
    playSound(Sound::UnresponsiveClick);
}

void GameInstance::playSound(Sound sound) {
    if (audio) audio->play(sound);
}

void GameInstance::applyVolumes(bool andSave) {
    if (audio) audio->applyVolumes(masterVolume, musicVolume, sfxVolume);
    if (andSave) saveSettings();
}

bool GameInstance::officialPlaylistOpen() const {
    if (currentPlaylistName == officialPlaylistName) return true;
    if (currentPlaylistFolder.empty()) return false;
    // An installed game's assets are not the player's to change.
    auto resolved = [](const fs::path& p) {
        std::error_code ec;
        fs::path r = fs::weakly_canonical(p, ec);
        return ec ? fs::absolute(p, ec).lexically_normal() : r;
    };
    const fs::path rel = resolved(currentPlaylistFolder).lexically_relative(resolved(assetsRoot_ / "Assets"));
    return !rel.empty() && *rel.begin() != "..";
}

std::filesystem::path GameInstance::levelPath(const std::string& fileName) const {
    return currentPlaylistFolder / (fileName + levelExtension);
}

void GameInstance::attemptStarted(std::int32_t levelId) {
    runTracker->countAttempt(levelId);
}

void GameInstance::levelWon(Level& won) {
    endClock.restart();
    // A game that ends before the next level is there starts at it: the run
    // (written as the win is recorded) names it already.
    if (&won == level.get() && !inSubLevel()) {
        const CatalogueEntry* next = nullptr;
        for (const CatalogueEntry& e : catalogue)
            if (e.position > currentLevelNumber && e.levelId != 0 && (!next || e.position < next->position))
                next = &e;
        if (next) runTracker->lastLevel = next->levelId;
    }
    runTracker->recordWin(won);
    runTracker->payRewards(won);
    keepSolution(won);
    playSound(Sound::Win);
}

void GameInstance::attemptLost(Level& lost) {
    runTracker->recordLoss(lost);
}

std::array<std::int32_t, 9> GameInstance::challengeRecord(std::int32_t levelId) const {
    return toChallengeArray(runTracker->getRecord(levelId));
}

void GameInstance::challengeMet(std::int32_t levelId, int which) {
    const Challenge kind = which == 0 ? Challenge::Try : (which == 1 ? Challenge::Time : Challenge::Click);
    // Stored at once, so a trophy is not lost when the game is not quit cleanly.
    if (runTracker->markChallenge(kind, levelId)) runTracker->save();
}

bool GameInstance::rewardPaid(std::int32_t levelId, int which) const {
    const auto& list = which == 0 ? runTracker->clickRewarded : runTracker->timeRewarded;
    return std::find(list.begin(), list.end(), static_cast<std::uint32_t>(levelId)) != list.end();
}

void GameInstance::setAchievement(const std::string& apiName) {
    platform::SetAchievement(apiName);
}
void GameInstance::storeStats() {
    platform::StoreStats();
}
bool GameInstance::platformUp() const {
    return platform::isUp();
}
std::string GameInstance::displayName() const {
    return platform::GetPersonaName();
}

// ------------------------------------------------------------ playlists and levels

bool GameInstance::openPlaylist(const std::string& name, bool custom, bool useFolder,
                                const fs::path& folder) {
    if (name == officialPlaylistName) {
        toggleBuildMode(true, false);
        custom = false;
    } else {
        custom = true;
    }
    // The name becomes part of file paths the game writes to.
    if (!userdata::isPlainFileName(name)) {
        logLine("Playlist \"" + name + "\" refused: not a plain file name");
        return false;
    }
    const fs::path dir =
        useFolder ? folder : (custom ? userdata::customPlaylistsFolder() : playlistsFolder()) / name;
    CatalogueReader reader;
    if (!reader.open(dir, name, playlistExtension, levelExtension)) return false;
    reader.step();
    takeCatalogue(name, dir, reader.take());
    return true;
}

void GameInstance::takeCatalogue(const std::string& name, const fs::path& dir,
                                 std::vector<CatalogueEntry> entries) {
    // A playlist chosen now wins over one still being read.
    opening_.reset();
    const bool another =
        name != currentPlaylistName || dir.lexically_normal() != currentPlaylistFolder.lexically_normal();
    // Levels kept for the way back belong to the playlist that was open.
    if (another) {
        subLevelStack_.clear();
        currentPlaylistTitle.clear();
    }
    catalogue = std::move(entries);
    currentPlaylistName = name;
    currentPlaylistFolder = dir;
    if (!another) return;
    // Told once, as the playlist opens: one line and one pop-up with the
    // count, however many levels share ids.
    const DuplicateIds shared = warnDuplicateIds(catalogue);
    if (shared.any()) messages.addLine(*this, text(textid::kDuplicateIds), shared.describe());
}

std::vector<PlaylistInfo> GameInstance::listPlaylists() const {
    std::vector<PlaylistInfo> custom =
        scanPlaylistFolder(userdata::customPlaylistsFolder(), true, 1, playlistExtension);
    std::vector<PlaylistInfo> all = scanPlaylistFolder(playlistsFolder(), false, 0, playlistExtension);
    std::vector<PlaylistInfo> workshop =
        scanPlaylistFolder(userdata::workshopFolder(), true, 2, playlistExtension);
    // A shared playlist shows its item's title (the file names of many are
    // alike): the title the store gave this session, else the one its
    // folder was named by.
    for (PlaylistInfo& info : workshop) {
        const std::string folder = info.folder.filename().string();
        info.title = titleOfSharedFolder(folder);
        if (const std::uint64_t item = itemIdOfSharedFolder(folder); item != 0 && steam)
            for (const auto& known : steam->workshopItems)
                if (known->publishedFileId == item && !known->details.title.empty())
                    info.title = known->details.title;
        const auto inFolder = std::count_if(workshop.begin(), workshop.end(),
                                            [&](const PlaylistInfo& p) { return p.folder == info.folder; });
        if (inFolder > 1) info.title += " (" + info.name + ")";
    }
    all.insert(all.end(), std::make_move_iterator(custom.begin()), std::make_move_iterator(custom.end()));
    all.insert(all.end(), std::make_move_iterator(workshop.begin()), std::make_move_iterator(workshop.end()));
    return all;
}

bool GameInstance::writePlaylist() {
    // The official playlist ships with the game and is never rewritten.
    if (officialPlaylistOpen() || currentPlaylistName.empty()) return false;
    std::string error;
    const fs::path file = currentPlaylistFolder / (currentPlaylistName + playlistExtension);
    if (writeFileAtomic(file, formatPlaylist(catalogue), &error)) return true;
    writeFailed(file, error);
    return false;
}

bool GameInstance::appendLevel(const std::string& levelName) {
    if (officialPlaylistOpen() || currentPlaylistName.empty()) return false;
    const fs::path file = currentPlaylistFolder / (currentPlaylistName + playlistExtension);
    // A playlist that cannot be read (no permission, a folder, gone) is
    // never rewritten with the new level alone: the player is told. The
    // lines already there stay byte for byte (one in an older encoding
    // names its file by those bytes).
    ReadError why;
    std::optional<std::string> old = readWholeFile(file, &why);
    if (!old) {
        logLine("Level " + levelName + " not added to the playlist: " + why.message);
        messages.addLine(*this, text(textid::kNotSaved), why.message + "; the level was not added to it");
        return false;
    }
    std::string text = std::move(*old);
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
    text += levelName + "\n";
    std::string error;
    if (!writeFileAtomic(file, text, &error)) {
        writeFailed(file, error);
        return false;
    }
    // Read again from the same folder, wherever the playlist lives.
    return openPlaylist(currentPlaylistName, false, true, currentPlaylistFolder);
}

std::string GameInstance::createPlaylist(const std::string& name) {
    std::string why;
    if (!platform::isSafeName(name, &why)) return refusedName(why);
    const fs::path docs = userdata::documentsFolder();
    if (!userdata::folderExists(docs)) platform::ensureFolder(docs);
    const fs::path base = userdata::customPlaylistsFolder();
    if (!userdata::folderExists(base)) userdata::createFolder(base);
    const fs::path folder = base / name;
    if (userdata::folderExists(folder)) return text(textid::kPlaylistExists);
    std::string error;
    if (!userdata::createFolder(folder)) {
        logLine("Could not create the playlist folder " + folder.string());
        return "The playlist could not be created: the folder " + folder.string() + " cannot be made.";
    }
    if (!writeFileAtomic(folder / (name + playlistExtension), "", &error)) {
        logLine("Could not create the playlist " + folder.string() + " " + error);
        std::error_code ec;
        fs::remove(folder, ec); // the empty folder, so the name stays free
        return "The playlist could not be created: " + error;
    }
    return {};
}

std::int32_t GameInstance::newLevelId() const {
    const auto user = static_cast<std::uint32_t>(platform::GetSteamID() & 0xFFFFFFFFu);
    std::int32_t id = 0;
    // Ids find levels again (sub-levels, the resumed level): draw again on a
    // clash with the playlist, and keep clear of 0 ("none") and -1 (unset).
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::uint32_t v = user;
        v -= static_cast<std::uint32_t>(std::rand() % 50000);
        v -= 5000u;
        v += static_cast<std::uint32_t>(std::rand() & 50000);
        v += static_cast<std::uint32_t>(catalogue.size()) + static_cast<std::uint32_t>(customLevelCounter);
        id = static_cast<std::int32_t>(v);
        if (id != 0 && id != -1 && !hasLevelId(id)) break;
    }
    return id;
}

std::unique_ptr<Level> GameInstance::createLevelFile(const std::string& name, std::uint32_t subLevelFlag) {
    if (officialPlaylistOpen() || !userdata::isPlainFileName(name)) return nullptr;
    auto fresh = std::make_unique<Level>();
    fresh->attach(this);
    fresh->fileName = name;
    fresh->subLevel = static_cast<std::int32_t>(subLevelFlag);
    fresh->levelId = newLevelId();
    customLevelCounter += 1;
    if (!saveLevel(*fresh)) return nullptr; // nothing listed for a file that is not there
    if (!appendLevel(name)) {
        // The file was made just now (callers never create over a level):
        // no level is left behind that no playlist lists.
        std::error_code ec;
        fs::remove(levelPath(name), ec);
        return nullptr;
    }
    setAchievement("CreateLevel");
    storeStats();
    return fresh;
}

std::string GameInstance::createCustomLevel(const std::string& name) {
    if (officialPlaylistOpen()) return text(textid::kCannotCreateLevel);
    std::string why;
    if (!platform::isSafeName(name, &why)) return refusedName(why);
    // Never write over a level that is already there.
    if (levelFileExists(name)) return text(textid::kLevelExists);
    if (!createLevelFile(name, 0)) return "The level could not be created.";
    if (!catalogue.empty()) loadLevel(static_cast<std::uint32_t>(catalogue.size() - 1), true, true, true);
    toggleBuildMode(true, true);
    return {};
}

std::string GameInstance::renameLevel(std::uint32_t position, const std::string& newName) {
    if (officialPlaylistOpen()) return text(textid::kCannotCreateLevel);
    std::string why;
    if (!platform::isSafeName(newName, &why)) return refusedName(why);
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [position](const CatalogueEntry& e) { return e.position == position; });
    auto failed = [this](const std::string& reason) {
        logLine("Error renaming file: " + reason);
        return text(textid::kRenameFailed) + "\n" + reason;
    };
    if (entry == catalogue.end())
        return failed("the playlist has no level at place " +
                      std::to_string(static_cast<unsigned long long>(position) + 1));
    const std::string oldFile = entry->fileName();
    if (oldFile == newName) return {};
    if (!userdata::isPlainFileName(oldFile))
        return failed("\"" + entry->name + "\" names no file of the playlist");
    const fs::path from = currentPlaylistFolder / (oldFile + levelExtension);
    const fs::path to = currentPlaylistFolder / (newName + levelExtension);
    // A rename over another level would destroy it.
    if (userdata::folderExists(to)) return failed("a level named \"" + newName + "\" exists already");
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return failed("\"" + entry->name + "\": " + ec.message());
    detailLine("File successfully renamed");
    // Every line naming that file follows it; a level of another file that
    // has the same id is left alone.
    for (CatalogueEntry& e : catalogue)
        if (e.fileName() == oldFile) {
            e.name = newName;
            e.file.clear();
        }
    // The open level (and any kept for the way back) saves under its new
    // name from now on.
    auto follow = [&](Level* l) {
        if (l && l->fileName == oldFile) {
            l->fileName = newName;
            l->title = newName;
        }
    };
    follow(level.get());
    for (SubLevelFrame& frame : subLevelStack_) follow(frame.parent.get());
    writePlaylist();
    return {};
}

bool GameInstance::levelFileExists(const std::string& name) const {
    if (!userdata::isPlainFileName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(currentPlaylistFolder / (name + levelExtension), ec);
}

bool GameInstance::saveLevel(Level& l) {
    const bool current = &l == level.get();
    if (current) recordEdits();
    const bool saved = l.save();
    if (saved && current && historyLevel_ == levelsShown_ && level->edits == historyEdits_)
        editHistory.markSaved();
    // Saved: nothing to keep for it any more.
    if (saved) recovery::remove(l.filePath());
    if (saved && current) keepPending_ = false;
    return saved;
}

bool GameInstance::saveCamera(Level& l) {
    if (refusedWhileSavingOff()) return false;
    const std::size_t failed = failedWriteCount_;
    const bool saved = l.saveCamera();
    showWriteFailures();
    if (saved && failed == failedWriteCount_ && buildModeFlag) showNotice(text(textid::kSaved));
    return saved;
}

// ------------------------------------------------------------ failed writes

namespace {
// The system's words at the end of a write error ("No space left on
// device"); the file is named on its own line.
std::string reasonOnly(const std::string& error) {
    const std::size_t colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}
} // namespace

void GameInstance::writeFailed(const fs::path& file, const std::string& reason) {
    ++failedWriteCount_;
    logLine("Could not write " + file.string() + ": " + reason);
    // With saving off the warning is on screen already; the player hears
    // about it again only for a save they asked for.
    if (!savingOff_.empty()) return;
    const std::string line = file.string() + "\n  " + reasonOnly(reason);
    if (std::find(unshownWriteFailures_.begin(), unshownWriteFailures_.end(), line) ==
        unshownWriteFailures_.end())
        unshownWriteFailures_.push_back(line);
}

void GameInstance::showWriteFailures() {
    for (const std::string& line : unshownWriteFailures_)
        messages.addLine(*this, text(textid::kNotSaved), line);
    unshownWriteFailures_.clear();
}

void GameInstance::disableSaving(const std::string& why) {
    savingOff_ = why.empty() ? std::string("the documents folder cannot be written") : why;
    logLine("Saving is off: " + savingOff_);
    messages.show(*this, text(textid::kSavingOff) + "\n" + savingOff_);
}

bool GameInstance::refusedWhileSavingOff() {
    if (savingOff_.empty()) return false;
    messages.show(*this, text(textid::kSavingOff) + "\n" + savingOff_);
    return true;
}

void GameInstance::showNotice(const std::string& line) {
    notice_ = line;
    noticeClock_.restart();
}

std::string GameInstance::notice() const {
    return noticeClock_.seconds() < 2.f ? notice_ : std::string();
}

void GameInstance::loadStartLevel() {
    const RunTracker& run = *runTracker;
    const std::string name = run.playlistName;
    const std::string sharedFolder = run.sharedFolderName;
    const std::int32_t last = run.lastLevel;
    // -1 is no level, and 0 the id of entries whose file has none.
    const bool remembered = !name.empty() && last != -1 && last != 0;
    if (remembered && resumePlaylist(name, sharedFolder)) {
        // Quietly: a level that is gone is no news at start.
        quietLoadErrors_ = true;
        const bool resumed = loadLevel(static_cast<std::uint32_t>(last), false, true, false) != nullptr;
        quietLoadErrors_ = false;
        if (resumed) return;
        logLine("The level last played is gone; starting with the official playlist");
    } else if (remembered) {
        logLine("The playlist last played (\"" + name + "\") is gone; starting with the official playlist");
    }
    if (currentPlaylistName != officialPlaylistName ||
        currentPlaylistFolder != playlistsFolder() / officialPlaylistName) {
        openPlaylist(officialPlaylistName);
        currentPlaylistTitle.clear();
    }
    // The official start: the first level not won yet.
    const std::uint32_t at = furthestPosition();
    if (!loadLevel(at, true, true, true)) reportLoadFailure(at, true);
}

bool GameInstance::resumePlaylist(const std::string& name, const std::string& sharedFolder) {
    if (sharedFolder.empty() && name == officialPlaylistName) {
        if (currentPlaylistName == name && currentPlaylistFolder == playlistsFolder() / name) return true;
        return openPlaylist(name);
    }
    // Found among the playlists the game lists, by name (and a shared one
    // by its folder's name too): a path is never taken from the run file.
    const std::vector<PlaylistInfo> listed = listPlaylists();
    const PlaylistInfo* found = nullptr;
    for (const PlaylistInfo& p : listed) {
        if (p.name != name || (p.origin == 2) != !sharedFolder.empty()) continue;
        if (!sharedFolder.empty() && p.folder.filename().string() != sharedFolder) continue;
        found = &p;
        break;
    }
    if (!found) return false;
    if (!openPlaylist(found->name, found->origin != 0, true, found->folder)) return false;
    currentPlaylistTitle = found->title;
    return true;
}

Level* GameInstance::loadLevel(std::uint32_t key, bool startRun, bool makeCurrent, bool byPosition) {
    lastLoadError.clear();
    const CatalogueEntry* match = nullptr;
    std::uint32_t number = 0;
    for (const CatalogueEntry& e : catalogue) {
        if (byPosition ? e.position == key : e.levelId == static_cast<std::int32_t>(key)) {
            match = &e;
            number = e.position;
        }
    }
    if (!match) return nullptr;
    const std::string name = match->fileName().empty() ? std::string("UnnamedLevel") : match->fileName();
    if (!userdata::isPlainFileName(name)) {
        lastLoadError = "Level \"" + name + "\" refused: not a plain file name";
        if (!quietLoadErrors_) logLine(lastLoadError);
        return nullptr;
    }
    auto fresh = std::make_unique<Level>();
    fresh->attach(this);
    if (auto error = fresh->load(name)) {
        // A malformed file is refused whole; the level that was playing stays.
        lastLoadError = error->message();
        if (!quietLoadErrors_) logLine(lastLoadError);
        return nullptr;
    }
    fresh->title = match->name.empty() ? name : match->name;
    fresh->chapter = match->chapter;
    logLine("Level loaded: " + fresh->title + " (" + openPlaylistTitle() + ")");
    Level* loaded = fresh.get();
    reportedLevels_.clear();
    if (makeCurrent) setCurrentLevel(std::move(fresh));
    loaded->levelNumber = static_cast<std::int32_t>(number);
    currentLevelNumber = number;
    if (startRun) runTracker->markReached(number);
    if (level) {
        level->introClock.restart();
        setModeValue(GameMode::Intro);
    }
    if (!makeCurrent) {
        // The caller takes it over with setCurrentLevel; keep it alive until then.
        fresh.release();
    }
    return loaded;
}

void GameInstance::setCurrentLevel(std::unique_ptr<Level> newLevel) {
    if (level) retiredLevels_.push_back(std::move(level));
    level = std::move(newLevel);
    ++levelsShown_;
    // The pieces picked out and any drag were the old board's.
    selection.clear();
    dragged_.clear();
    press_ = Press::None;
    dragging_ = placingPaste_ = false;
    pressPiece_ = nullptr;
    pressNode_ = nullptr;
    if (!level) return;
    level->attach(this);
    level->start();
    cursorVisible = true;
    setModeValue(GameMode::Play);
    continueRequestedFlag = false;
    heldSegment = nullptr;
    holding = false;
    selector = nullptr;
    end.reset();
    levelEndHandled_ = false;
    if (buildModeFlag && !restoringBoard_) startEditHistory();
    if (!restoringBoard_) offerRecovery();
    // A sub-level (also when restarted) gets its gate's values again; any
    // other level ends the way back.
    if (!subLevelStack_.empty()) {
        if (subLevelStack_.back().innerId == level->levelId)
            level->setSubLevelData(subLevelStack_.back().values);
        else
            subLevelStack_.clear();
    }
    rememberCurrentLevel();
}

void GameInstance::rememberCurrentLevel() {
    // In a sub-level the game resumes at the level it was opened from: the
    // inner one needs its gate's currents.
    const Level* played = inSubLevel() ? subLevelStack_.front().parent.get() : level.get();
    std::string sharedFolder;
    if (currentPlaylistFolder.parent_path().lexically_normal() ==
        userdata::workshopFolder().lexically_normal())
        sharedFolder = currentPlaylistFolder.filename().string();
    const bool changed = runTracker->lastLevel != played->levelId ||
                         runTracker->playlistName != currentPlaylistName ||
                         runTracker->sharedFolderName != sharedFolder || !runTracker->runFlag;
    runTracker->lastLevel = played->levelId;
    runTracker->playlistName = currentPlaylistName;
    runTracker->sharedFolderName = sharedFolder;
    runTracker->runFlag = true;
    // Written now, so a game that is killed starts again here.
    if (changed && savingEnabled()) runTracker->save();
}

// ------------------------------------------------------------ sub-levels

bool GameInstance::openSubLevel(Segment& s) {
    auto* gate = dynamic_cast<SubLevelGate*>(&s);
    if (!gate || !level || gate->level != level.get() || modeValue == GameMode::Transition) return false;
    const bool made = gate->subLevelId != 0 && hasLevelId(static_cast<std::int32_t>(gate->subLevelId));
    if (!made && officialPlaylistOpen()) {
        openPopup(text(textid::kCannotCreateLevel), 0);
        return false;
    }
    // Play never writes a level: a box without its level is made in build
    // mode only, and the player is told so.
    if (!made && !buildModeFlag) {
        openPopup(text(textid::kSubLevelMissing), 0);
        return false;
    }
    Level* parent = level.get();
    leaveLevel(Leaving::IntoSubLevel, true, [this, parent, gate] {
        // The box may be gone by the time the player answered.
        if (level.get() != parent ||
            std::find(parent->segments.begin(), parent->segments.end(), gate) == parent->segments.end())
            return;
        const auto id = static_cast<std::int32_t>(gate->subLevelId);
        if (gate->subLevelId != 0 && hasLevelId(id))
            enterSubLevel(id, *gate);
        else if (buildModeFlag)
            createSubLevel(*gate);
    });
    return level.get() != parent;
}

bool GameInstance::createSubLevel(Segment& s) {
    auto& gate = static_cast<SubLevelGate&>(s);
    if (officialPlaylistOpen()) {
        openPopup(text(textid::kCannotCreateLevel), 0);
        return false;
    }
    const std::string base = "SubLevel_" + level->fileName + "_" + std::to_string(gate.serial);
    if (!userdata::isPlainFileName(base)) return false;
    // Serials are handed out afresh at every load: never reuse a taken name.
    std::string name = base;
    for (int k = 2; levelFileExists(name); ++k) name = base + "_" + std::to_string(k);
    std::unique_ptr<Level> inner = createLevelFile(name, 1);
    if (!inner) {
        openPopup("The sub-level could not be created.", 0);
        return false;
    }
    if (auto* data = dynamic_cast<SubLevelDataGate*>(SegmentFactory::instance().create(30, *inner))) {
        data->applyParentValues(gate.currentValues(), true);
        data->reloadTextures();
    }
    saveLevel(*inner);
    // The link to the new level is an edit of this one: written at once
    // when nothing else in it waits for the player's save, else kept with
    // the rest (the player chose not to save them yet).
    const bool nothingElseUnsaved = !level->unsavedChanges;
    gate.subLevelId = static_cast<std::uint32_t>(inner->levelId);
    level->markEdited();
    if (nothingElseUnsaved) {
        saveLevel(*level);
        showWriteFailures();
    }
    const std::int32_t id = inner->levelId;
    inner.reset();
    return enterSubLevel(id, gate) != nullptr;
}

Level* GameInstance::enterSubLevel(std::int32_t id, Segment& gate) {
    if (!level) return nullptr;
    Level::SubLevelData values;
    if (auto* g = dynamic_cast<SubLevelGate*>(&gate)) values = g->currentValues();
    std::unique_ptr<Level> inner(loadLevel(static_cast<std::uint32_t>(id), true, false, false));
    if (!inner) {
        reportLoadFailure(static_cast<std::uint32_t>(id), false);
        return nullptr;
    }
    const std::int32_t innerId = inner->levelId;
    subLevelStack_.push_back(SubLevelFrame{std::move(level), &gate, innerId, std::move(values)});
    setCurrentLevel(std::move(inner));
    return level.get();
}

bool GameInstance::inSubLevel() const {
    return level && !subLevelStack_.empty() && subLevelStack_.back().innerId == level->levelId;
}

bool GameInstance::returnToParentLevel() {
    if (!inSubLevel()) return false;
    SubLevelFrame frame = std::move(subLevelStack_.back());
    subLevelStack_.pop_back();
    const auto* exitGate = dynamic_cast<SubLevelDataGate*>(level->exitGate);
    const std::vector<std::uint32_t> results =
        exitGate ? exitGate->nodeCurrents() : std::vector<std::uint32_t>{};
    retiredLevels_.push_back(std::move(level));
    // The parent comes back as it was left: no reload, no intro.
    level = std::move(frame.parent);
    ++levelsShown_;
    currentLevelNumber = static_cast<std::uint32_t>(std::max(level->levelNumber, 0));
    cursorVisible = true;
    continueRequestedFlag = false;
    heldSegment = nullptr;
    holding = false;
    selector = nullptr;
    end.reset();
    levelEndHandled_ = false;
    setModeValue(GameMode::Play);
    rememberCurrentLevel();
    // The parent's steps from before the sub-level are not kept.
    if (buildModeFlag) startEditHistory();
    if (auto* gate = dynamic_cast<SubLevelGate*>(frame.gate); gate && exitGate) {
        // In build mode the gate grows an output for each result, to be wired.
        if (gate->applyResults(results, buildMode())) level->markEdited();
    }
    return true;
}

bool GameInstance::hasLevelId(std::int32_t id) const {
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [id](const CatalogueEntry& e) { return e.levelId == id; });
}

bool GameInstance::hasPosition(std::uint32_t position) const {
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [position](const CatalogueEntry& e) { return e.position == position; });
}

std::uint32_t GameInstance::furthestPosition() const {
    if (catalogue.empty()) return 0;
    std::vector<std::uint32_t> positions;
    for (const CatalogueEntry& e : catalogue) positions.push_back(e.position);
    std::sort(positions.begin(), positions.end());
    std::uint32_t furthest = positions.front();
    const bool lastPlayedHere = runTracker && runTracker->playlistName == currentPlaylistName;
    for (const CatalogueEntry& e : catalogue) {
        if (e.levelId == 0 || !runTracker) continue;
        if (runTracker->isSolved(e.levelId)) {
            // Winning a level reaches the one after it (the last stays).
            const auto next = std::upper_bound(positions.begin(), positions.end(), e.position);
            furthest = std::max(furthest, next != positions.end() ? *next : e.position);
        }
        if (lastPlayedHere && e.levelId == runTracker->lastLevel) furthest = std::max(furthest, e.position);
    }
    return furthest;
}

void GameInstance::continuePlaylist() {
    if (catalogue.empty()) return;
    if (!loadLevel(furthestPosition(), true, true, true)) reportLoadFailure(furthestPosition(), true);
}

void GameInstance::finishPlaylist() {
    // The last level stays on the board, ready to be played again.
    if (!loadLevel(currentLevelNumber, true, true, true)) reportLoadFailure(currentLevelNumber, true);
    if (level) {
        level->showTip(text(textid::kPlaylistFinished));
        level->nameSeconds = 0.f; // the player knows this level: the news comes first
    }
    // The campaign's end has a screen of its own: the run's totals. The
    // playlists page opens once it is closed.
    if (officialPlaylistOpen() && runTracker) {
        std::vector<std::int32_t> ids;
        for (const CatalogueEntry& e : catalogue) ids.push_back(e.levelId);
        openPopup(campaignEndingText(*runTracker, ids, [this](std::uint32_t id) { return text(id); }), 0);
    }
    // The page opens at the start of the next frame: a button of the levels
    // page may have asked for the next level, and its page must outlive the
    // click.
    playlistsPagePending_ = true;
}

void GameInstance::showPlaylistsPage() {
    if (!mainMenu()) toggleMainMenu();
    if (MenuWidget* menu = mainMenu()) menu->showPage(menupage::kPlaylists);
}

bool GameInstance::stepToLoadableLevel(std::int64_t from, std::int32_t direction, bool startRun) {
    // The entries in the direction of the move, nearest first; each is tried
    // once in this move, and those that cannot be opened are passed over.
    std::vector<CatalogueEntry> ahead;
    for (const CatalogueEntry& e : catalogue)
        if (direction > 0 ? e.position > from : static_cast<std::int64_t>(e.position) < from)
            ahead.push_back(e);
    std::stable_sort(ahead.begin(), ahead.end(),
                     [direction](const CatalogueEntry& a, const CatalogueEntry& b) {
                         return direction > 0 ? a.position < b.position : a.position > b.position;
                     });
    std::size_t skipped = 0;
    std::int64_t tried = -1;
    bool loaded = false;
    for (const CatalogueEntry& e : ahead) {
        if (static_cast<std::int64_t>(e.position) == tried) continue; // loadLevel takes one entry per place
        tried = e.position;
        // The log names the first few; the pop-up lists them and counts the rest.
        quietLoadErrors_ = skipped >= kLoggedSkips;
        loaded = loadLevel(e.position, startRun, true, true) != nullptr;
        quietLoadErrors_ = false;
        if (loaded) break;
        reportUnloadableLevel(e, lastLoadError, skipped++ < kLoggedSkips);
    }
    if (skipped > kLoggedSkips)
        logLine("Skipped " + std::to_string(skipped - kLoggedSkips) + " more levels that cannot be opened");
    return loaded;
}

void GameInstance::reportLoadFailure(std::uint32_t key, bool byPosition) {
    // No entry matched (lastLoadError empty): nothing was there to load.
    if (lastLoadError.empty()) return;
    for (const CatalogueEntry& e : catalogue)
        if (byPosition ? e.position == key : e.levelId == static_cast<std::int32_t>(key))
            return reportUnloadableLevel(e, lastLoadError);
}

void GameInstance::reportUnloadableLevel(const CatalogueEntry& entry, const std::string& why, bool log) {
    const std::string line = "Level " + std::to_string(entry.position + 1) + " \"" + entry.name +
                             "\": " + (why.empty() ? "cannot be read" : why);
    if (log) logLine("Skipped: " + line);
    // Reported once until a level loads: a won level whose successors all
    // fail asks for the next level in every frame.
    if (!reportedLevels_.insert(line).second) return;
    messages.addLine(*this, text(textid::kLevelsSkipped), line);
}

void GameInstance::requestContinue() {
    // After a loss the player's click ends the wait: the board fades and
    // the level starts again.
    if (level && level->failed && !level->won) {
        end.dismissLoss();
        return;
    }
    if (continueRequestedFlag) {
        // A click on a won board that moves on by itself skips the hold.
        if (level && level->won) end.skipWinHold();
        return;
    }
    continueDelay = std::min(endClock.seconds(), continueCap);
    endClock.restart();
    end.endTimer = 0.f;
    continueRequestedFlag = true;
}

void GameInstance::setModeValue(std::uint32_t newMode) {
    const std::uint32_t old = modeValue;
    if (newMode == GameMode::Carrying || newMode == GameMode::Play || newMode == GameMode::Transition)
        cursorVisible = true;
    modeValue = newMode;
    updateCursorTexture();
    if (level) level->notifyModeChange(static_cast<std::int32_t>(newMode), static_cast<std::int32_t>(old));
}

void GameInstance::toggleBuildMode(bool force, bool value) {
    const std::uint32_t next = force ? (value ? 1u : 0u) : (buildModeFlag ? 0u : 1u);
    if (next == buildModeFlag) return;
    if (!next) {
        // Leaving build mode ends the edit under way: the palette closes,
        // a piece in hand is put away (not left on the board as a stray),
        // delete mode ends.
        if (modeValue == GameMode::Palette) closePalette();
        if (modeValue == GameMode::EditingText) endTextEdit();
        if (holding && heldSegment) discardHeld();
        if (modeValue == GameMode::Deleting || modeValue == GameMode::Stretching ||
            modeValue == GameMode::Carrying)
            setModeValue(GameMode::Play);
    }
    buildModeFlag = next;
    buildBannerClock_.restart();
    if (level)
        for (Segment* s : level->segments) s->onModeChanged();
    if (buildModeFlag) startEditHistory();
    if (buildModeFlag) {
        showBuildModeBar();
    } else {
        // The challenge panel belongs to build mode: in play it would cover
        // the board.
        removeWidgetGroup("buildmodeUI");
        removeWidgetGroup(MenuScreens::kChallengeGroup);
    }
}

void GameInstance::updateCursorTexture() {
    if (const sf::Texture* t = findTexture(TextureSet::Frames, modeValue == GameMode::Deleting ? 65u : 64u))
        cursorSprite.setTexture(*t, true);
}

// ------------------------------------------------------------ widgets

// ------------------------------------------------------------ settings

Settings GameInstance::currentSettings() const {
    Settings s;
    s.runCounter = runCounter;
    s.customLevelCounter = customLevelCounter;
    s.masterVolume = masterVolume;
    s.musicVolume = musicVolume;
    s.sfxVolume = sfxVolume;
    s.autoAdvance = autoAdvance;
    s.animateCables = animateCablesSetting;
    s.colourMarks = colourMarksSetting;
    s.downloadedItems = downloadedItems;
    s.language = texts ? texts->language : 0;
    s.colours = {colourA, colourB, colourC};
    s.displayMode = static_cast<std::int32_t>(display.mode);
    s.interfaceScale = static_cast<std::int32_t>(std::lround(display.scaleOption * 100.f));
    s.detailLog = detailLogSetting;
    if (display.held) {
        s.windowX = display.held->position.x;
        s.windowY = display.held->position.y;
        s.windowWidth = static_cast<std::int32_t>(display.held->size.x);
        s.windowHeight = static_cast<std::int32_t>(display.held->size.y);
    }
    return s;
}

void GameInstance::applySettings(const Settings& s) {
    runCounter = s.runCounter;
    customLevelCounter = s.customLevelCounter;
    masterVolume = s.masterVolume;
    musicVolume = s.musicVolume;
    sfxVolume = s.sfxVolume;
    autoAdvance = s.autoAdvance;
    animateCablesSetting = s.animateCables;
    colourMarksSetting = s.colourMarks;
    downloadedItems = s.downloadedItems;
    if (texts) texts->language = s.language;
    colourA = s.colours[0];
    colourB = s.colours[1];
    colourC = s.colours[2];
    // The mode is opened by the start-up, which reads it from here.
    display.mode = static_cast<DisplayMode>(s.displayMode);
    display.scaleOption = static_cast<float>(s.interfaceScale) / 100.f;
    detailLogSetting = s.detailLog;
    setDetailLog(detailLogSetting);
    if (s.windowHeld())
        display.held =
            WindowPlace{{s.windowX, s.windowY},
                        {static_cast<unsigned>(s.windowWidth), static_cast<unsigned>(s.windowHeight)}};
    applyVolumes();
}

fs::path GameInstance::settingsFile() const {
    return userdata::documentsFolder() / "gi" / ("gi" + settingsExtension);
}

void GameInstance::loadSettings() {
    const fs::path file = settingsFile();
    Settings s = currentSettings();
    ReadError why;
    if (const auto text = readWholeFile(file, &why)) {
        for (const SkippedLine& skipped : applySettingsLines(s, *text))
            logLine("Settings file \"" + file.string() + "\", line " + std::to_string(skipped.line) +
                    " skipped: " + skipped.reason);
    } else if (!why.missing) {
        logLine("Settings not read: " + why.message);
    }
    applySettings(s);
    runTracker->load(runCounter);
}

void GameInstance::saveSettings() {
    const fs::path file = userdata::settingsFolder() / ("gi" + settingsExtension);
    std::string error;
    if (!writeFileAtomic(file, formatSettings(currentSettings()), &error)) writeFailed(file, error);
}

void GameInstance::resetColours() {
    colourA = Settings::kDefaultColours[0];
    colourB = Settings::kDefaultColours[1];
    colourC = Settings::kDefaultColours[2];
}

void GameInstance::setAutoAdvance(bool on) {
    autoAdvance = on;
    continueRequestedFlag = false;
    saveSettings();
}

void GameInstance::setAnimateCables(bool on) {
    animateCablesSetting = on;
    saveSettings();
}

void GameInstance::saveAll() {
    if (refusedWhileSavingOff()) return;
    const std::size_t failed = failedWriteCount_;
    // Play never writes a level (a switch flipped in play is no edit); build
    // mode's save does, and so does a save of edits made there.
    const bool levelSaved = level && (buildModeFlag || level->unsavedChanges) && saveLevel(*level);
    runTracker->save();
    saveSettings();
    showWriteFailures();
    if (levelSaved && failed == failedWriteCount_ && buildModeFlag) showNotice(text(textid::kSaved));
}

void GameInstance::saveOnQuit() {
    // The window's place and size are kept for the next start.
    display.holdWindowPlace();
    runTracker->save();
    saveSettings();
    // The achievements too, so a failure is asked about before the window goes.
    storeStats();
}

void GameInstance::nextRun() {
    runCounter += 1;
    runTracker->load(runCounter);
    runTracker->setting7 = 2;
    runTracker->setting4 = runTracker->setting5 = 4;
}

// ------------------------------------------------------------ the frame

void GameInstance::tick(float dt) {
    // 1. Pending removals.
    if (windowPtr) windowPtr->clear(sf::Color(255, 255, 255, 255));
    if (renderTexture && renderTexture->getSize().x > 0) renderTexture->clear(sf::Color(255, 255, 255, 255));
    for (const std::string& g : pendingGroupRemovals) removeWidgetGroup(g);
    pendingGroupRemovals.clear();
    // A way of leaving the level that waited for "Save changes?".
    if (leaveNextFrame_) {
        const std::function<void()> leave = std::move(leaveNextFrame_);
        leaveNextFrame_ = nullptr;
        leave();
    }
    if (opening_) continueOpeningPlaylist();
    // After a message on screen is read: opening the menu closes it.
    if (playlistsPagePending_ && !isPopupOpen()) {
        playlistsPagePending_ = false;
        showPlaylistsPage();
    }
    if (pendingDisplayMode_) {
        const DisplayMode mode = *pendingDisplayMode_;
        pendingDisplayMode_.reset();
        setDisplayMode(mode);
    }
    if (pendingScale_) {
        const float option = *pendingScale_;
        pendingScale_.reset();
        setInterfaceScale(option);
        // The button clicked stays under the pointer.
        for (const auto& w : widgets)
            if (w->action == pendingScaleButton_ && windowPtr) {
                const sf::IntRect r = w->rect();
                const sf::Vector2i p = toPixel({r.left + r.width / 2, r.top + r.height / 2});
                movePointer(p.x, p.y);
                break;
            }
    }
    if (reopenPage != menupage::kNone) {
        openMenuPage(reopenPage);
        reopenPage = menupage::kNone;
    }
    retiredLevels_.clear();
    // Writes that failed in the last frame (a run saved after a win), then
    // the next waiting message.
    showWriteFailures();
    messages.pump(*this);
    noticeClock_.advance(dt);
    endClock.advance(dt);
    buildBannerClock_.advance(dt);
    // 2-4.
    playSeconds += dt;
    sf::RenderTarget* target = drawTarget();
    // 5.
    if (autoAdvance) continueRequestedFlag = true;
    // 6. Level end.
    if (level) {
        const EndTransition::Step s = end.step(dt, level->won, level->failed, continueRequestedFlag);
        if (s.enterEndMode) {
            cursorVisible = true;
            if (modeValue != GameMode::Transition) setModeValue(GameMode::Transition);
        }
        if (s.opacity && level->fadeOverlay) level->fadeOverlay->alpha = *s.opacity;
        switch (s.action) {
        case EndTransition::Action::SkipFrame:
            return;
        case EndTransition::Action::RestartLevel:
        case EndTransition::Action::NextLevel: {
            // Once for the level: when it could not be replaced (nothing
            // further can be opened) it stays, and is not tried every frame.
            if (levelEndHandled_) break;
            const bool restart = s.action == EndTransition::Action::RestartLevel;
            const Level* before = level.get();
            // The level has ended: there is no staying in it.
            const bool ran = restart ? leaveLevel(Leaving::ThisLevel, false, [this] { reloadCurrentLevel(); })
                                     : leaveLevel(Leaving::AllLevels, false, [this] { goToNextLevel(); });
            if (ran && level.get() == before) levelEndHandled_ = true;
            if (ran && restart && level.get() != before) return;
            break;
        }
        case EndTransition::Action::None:
            break;
        }
    }
    // 7. Camera.
    camera.step(dt);
    if (target) target->setView(camera.view);
    // 8. Audio.
    if (audio) audio->update();
    // 9. The level by mode.
    if (level && modeValue != GameMode::Paused && modeValue <= GameMode::Recording) {
        level->tick(dt);
        followPointer();
        followDrag();
        if (target) drawHint(*target);
        if (target) drawSelection(*target);
    }
    // 10.
    popupOpen = isPopupOpen();
    // A finished edit joins the history; the bar's undo and redo grey out
    // when there is no step to take. The unsaved board is kept a little
    // after the last edit.
    recordEdits();
    keepClock_.advance(dt);
    if (keepPending_ && keepClock_.seconds() >= kKeepUnsavedAfter) keepUnsavedBoard();
    // The open palette may reach down to the information bar: the build
    // buttons step aside (neither drawn nor hit) until it closes.
    for (const auto& w : widgets)
        if (w->group == "buildmodeUI") {
            // Under the menu's pages the bar is neither drawn nor hit.
            w->hidden = modeValue == GameMode::Palette || mainMenu() != nullptr;
            if (w->action == menuaction::kUndo) w->disabled = !canUndo();
            if (w->action == menuaction::kRedo) w->disabled = !canRedo();
        }
    // 11. Widgets in the window's default view. Walked by index: an update
    // may register widgets (a pop-up), which moves the list. Without a
    // window they are still updated, so the screens behave the same.
    if (!hideInterface && windowPtr) {
        windowPtr->setView(interfaceView(*windowPtr));
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            widgets[i]->update(dt);
            if (!widgets[i]->hidden) widgets[i]->draw(*windowPtr);
        }
        windowPtr->setView(camera.view);
    } else if (!windowPtr) {
        for (std::size_t i = 0; i < widgets.size(); ++i) widgets[i]->update(dt);
    }
    // 12. Heads-up overlay.
    if (target) drawChallenges(*target);
    if (target) drawHud(*target);
    // 13. Cursor.
    if (!hideInterface && cursorVisible && windowPtr && cursorSprite.getTexture()) {
        windowPtr->setView(interfaceView(*windowPtr));
        cursorSprite.setPosition(static_cast<sf::Vector2f>(pointer()));
        windowPtr->draw(cursorSprite);
        windowPtr->setView(camera.view);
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

} // namespace wirl
