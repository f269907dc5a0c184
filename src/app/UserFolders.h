#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The player's own data: one folder in the documents folder holding the
// settings, the custom and downloaded playlists, the runs and the preview
// images.
namespace wirl::userdata {

// The documents folder followed by "Wirl" (nothing is created).
std::filesystem::path documentsFolder();
// The documents folder's "gi" sub-folder (settings) and "runs" sub-folder,
// each created with the documents folder when missing.
std::filesystem::path settingsFolder();
std::filesystem::path runsFolder();
// The custom playlists, the downloaded Workshop playlists and the preview
// images (not created here).
std::filesystem::path customPlaylistsFolder();
std::filesystem::path workshopFolder();
std::filesystem::path imagesFolder();

// Whether anything exists at the path.
bool folderExists(const std::filesystem::path& path);
// Creates one folder level when it does not exist; the parent must exist.
// True when the folder exists afterwards.
bool createFolder(const std::filesystem::path& path);
// The plain files of a folder (not sub-folders, not the temporary files of
// a save), sorted by name; empty when the folder cannot be listed.
std::vector<std::string> listFiles(const std::filesystem::path& folder);

// Removes the temporary files that saves cut short left in the player's
// folders (the documents folder and the platform client's folder) and says
// in the log how many went. The game calls it once at start.
void removeStaleTemporaryFiles();

// Whether a name read from a file (a playlist line, a folder found on disk)
// names a file inside its folder: not empty, not "." or "..", no path
// separators or control characters. Names typed by the player are checked
// more strictly with platform::isSafeName.
bool isPlainFileName(std::string_view name);

// The folder name a downloaded Workshop item gets: its title and its id,
// "title_id". Whatever the title holds, the result is one plain folder name:
// separators and control characters become '_', a leading '.' (which would
// hide the folder) becomes '_', and the title is cut to 64 bytes.
std::string workshopFolderName(std::string_view title, std::uint64_t publishedFileId);

} // namespace wirl::userdata
