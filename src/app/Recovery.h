#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Build mode's safety net: a level's unsaved board is written, a few seconds
// after each edit, to a file of its own in the documents folder's
// "recovery" folder, apart from the playlists (never listed, copied or
// uploaded). A save or "Don't save" removes it; a level opened with one
// beside it that differs from the file offers to bring it back.
namespace wirl::recovery {

// The recovery file of a level file (one per level file, named by its path).
std::filesystem::path fileFor(const std::filesystem::path& levelFile);
// Writes the board's text; false (and `error` says why) when it cannot.
bool write(const std::filesystem::path& levelFile, const std::string& text, std::string* error = nullptr);
// The board's text kept for the level file, if any.
std::optional<std::string> read(const std::filesystem::path& levelFile);
void remove(const std::filesystem::path& levelFile);

} // namespace wirl::recovery
