// The playlists page's archives: export the open playlist to one file,
// import one into the custom playlists.
#include "app/GameInstance.h"
#include "app/MenuScreens.h"
#include "app/PlaylistArchive.h"
#include "app/Solutions.h"
#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "res/TextTable.h"
#include "ui/WidgetRegistry.h"

namespace fs = std::filesystem;

namespace wirl {

std::optional<fs::path> GameInstance::exportOpenPlaylist() {
    if (currentPlaylistName.empty() || currentPlaylistFolder.empty()) {
        openPopup(text(textid::kNothingToExport), 0);
        return std::nullopt;
    }
    const std::string shown = openPlaylistTitle();
    if (!savingEnabled()) {
        openPopup(fillText(text(textid::kNotExported), {shown}) + " " + savingOffReason(), 0);
        return std::nullopt;
    }
    std::string error;
    const auto file = archives::exportPlaylist(currentPlaylistFolder, currentPlaylistName,
                                               userdata::documentsFolder(), &error);
    if (!file) {
        logLine("Playlist " + currentPlaylistName + " not exported: " + error);
        openPopup(fillText(text(textid::kNotExported), {shown}) + " " + error, 0);
        return std::nullopt;
    }
    // What is saved goes: a level's unsaved build changes stay out.
    openPopup(fillText(text(textid::kExported), {shown, file->string()}), 0);
    return file;
}

bool GameInstance::importPlaylistArchive(const fs::path& file) {
    importListShown = false;
    if (!savingEnabled()) {
        openPopup(fillText(text(textid::kNotImported), {file.filename().string()}) + " " + savingOffReason(),
                  0);
        return false;
    }
    const archives::ImportResult result = archives::importArchive(file, userdata::customPlaylistsFolder());
    if (!result.ok) {
        openPopup(fillText(text(textid::kNotImported), {file.filename().string()}) + " " + result.reason, 0);
        return false;
    }
    openPopup(fillText(text(textid::kImported), {file.filename().string(), result.playlistName}), 0);
    // Opened and its first level played, as a click on its row does, once
    // unsaved edits on the board were asked about; the playlists page (when
    // open) is made again and lists it.
    PlaylistInfo info;
    for (const PlaylistInfo& p : listPlaylists())
        if (p.origin == 1 && p.name == result.playlistName) info = p;
    if (info.name.empty()) return false;
    openPlaylistAndPlay(info);
    if (mainMenu() != nullptr) {
        closeScreens(*this, true);
        reopenPage = menupage::kPlaylists;
    }
    return true;
}

void GameInstance::toggleImportList() {
    importListShown = !importListShown;
    if (importListShown && archives::listArchives(userdata::documentsFolder()).empty()) {
        importListShown = false;
        openPopup(fillText(text(textid::kNoArchives),
                           {std::string(archives::kSuffix), userdata::documentsFolder().string()}),
                  0);
        return;
    }
    // The page is made again, with or without the list.
    const bool keep = importListShown;
    closeScreens(*this, true);
    reopenPage = menupage::kPlaylists;
    importListShown = keep;
}

bool GameInstance::levelProven(const std::string& fileName) const {
    return !currentPlaylistFolder.empty() &&
           solutions::isProven(currentPlaylistFolder, fileName, levelExtension);
}

std::vector<std::string> GameInstance::unprovenLevels() const {
    if (currentPlaylistFolder.empty() || officialPlaylistOpen()) return {};
    std::vector<std::string> names;
    for (const CatalogueEntry& e : catalogue) names.push_back(e.fileName());
    return solutions::unprovenLevels(currentPlaylistFolder, names, levelExtension);
}

bool GameInstance::keepSolution(Level& won) {
    // Only the author's own boards, as saved, played from their start.
    if (officialPlaylistOpen() || currentPlaylistName.empty() || buildMode() || !savingEnabled())
        return false;
    // A custom playlist: a downloaded one's levels are someone else's.
    if (currentPlaylistFolder.parent_path() != userdata::customPlaylistsFolder()) return false;
    if (&won != level.get() || inSubLevel() || won.unsavedChanges || won.hintsUsed > 0) return false;
    const fs::path levelFile = levelPath(won.fileName);
    const auto text = readWholeFile(levelFile);
    if (!text) return false;
    const std::string digest = solutions::boardDigest(*text);
    const fs::path file = solutions::solutionPath(currentPlaylistFolder, won.fileName);
    // The first winning play of a board stays.
    if (const auto old = readWholeFile(file); old && solutions::digestOf(*old) == digest) return true;
    std::string error;
    if (!writeFileAtomic(file, solutions::solutionText(digest, won.playLog), &error)) {
        writeFailed(file, error);
        return false;
    }
    logLine("Level " + won.fileName + " is proven: its winning play is in " + file.string());
    return true;
}

} // namespace wirl
