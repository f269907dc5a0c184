#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wirl::platform {

// The folder that holds "Assets/": the working directory when it has one,
// else the executable's folder or one of its first four parents, else the
// installed data folder beside the executable's (../share/games/wirl from
// /usr/games), else the source tree the game was built from, else the
// working directory.
std::filesystem::path assetsRoot();

// The player's data folder: the XDG documents folder (as user-dirs.dirs
// names it), else ~/Documents when it exists, else the home folder; then
// "Wirl". Nothing is created.
std::filesystem::path documentsFolder();

// Creates the folder and its missing parents. True when it exists afterwards
// as a folder. Never throws.
bool ensureFolder(const std::filesystem::path& folder);

// Whether a name the player typed may become a file or folder name: not
// empty, not "." or "..", no leading dot (hidden files are never listed),
// no '/' or '\\', no control characters, at most
// kMaxNameBytes bytes. On refusal, `why` (when given) gets a short reason.
inline constexpr std::size_t kMaxNameBytes = 64;
bool isSafeName(std::string_view name, std::string* why = nullptr);

namespace detail {

// The home folder: $HOME, else the password database, else empty.
std::filesystem::path homeFolder();

// XDG_DOCUMENTS_DIR from the text of a user-dirs.dirs file, with $HOME
// expanded. Empty when the file does not set it, sets it to the home folder
// itself, or to a relative path. The last assignment wins, as in a shell.
std::optional<std::filesystem::path> documentsDirFromUserDirs(std::string_view fileText,
                                                              const std::filesystem::path& home);

// The search behind assetsRoot(), with its inputs made explicit.
std::filesystem::path findAssetsRoot(const std::filesystem::path& workingDir,
                                     const std::filesystem::path& executableDir,
                                     const std::filesystem::path& builtFrom);

} // namespace detail
} // namespace wirl::platform
