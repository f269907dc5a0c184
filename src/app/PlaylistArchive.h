#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A playlist in one file to pass on: a ZIP archive "NAME.wirl.zip" holding
// one folder NAME with the playlist file, its level files and their
// solutions, as the game's own playlist folders hold them. Archives come
// from anywhere, so importing one checks every entry's name and kind before
// anything is unpacked, unpacks into a hidden folder, reads every level with
// the level reader and only then moves the folder into place in one step.
namespace wirl::archives {

inline constexpr std::string_view kSuffix = ".wirl.zip";
// What an archive may hold.
inline constexpr std::size_t kMaxEntries = 1000;
inline constexpr std::uint64_t kMaxUnpackedBytes = 64ull * 1024 * 1024;
// Unpacked bytes per archive byte beyond which an archive is taken for a
// bomb; below kRatioFloor unpacked bytes the ratio is not judged (a few
// kilobytes of level text pack well and harm nobody).
inline constexpr double kMaxRatio = 100.0;
inline constexpr std::uint64_t kRatioFloor = 1024 * 1024;

// The files of a playlist folder that go into its archive: the playlist
// file, every level file and every solution, sorted by name.
std::vector<std::string> filesToPack(const std::filesystem::path& folder, const std::string& playlistName);

// The archive of a playlist as bytes, built in memory. Nothing on failure,
// with the reason in `error`.
std::optional<std::string> packPlaylist(const std::filesystem::path& folder, const std::string& playlistName,
                                        std::string* error = nullptr);

// Packs the playlist and writes "NAME.wirl.zip" into `outFolder` with the
// atomic writer. Returns the file written, or nothing with the reason.
std::optional<std::filesystem::path> exportPlaylist(const std::filesystem::path& folder,
                                                    const std::string& playlistName,
                                                    const std::filesystem::path& outFolder,
                                                    std::string* error = nullptr);

// The ".wirl.zip" files of a folder (plain files only), sorted by name.
std::vector<std::string> listArchives(const std::filesystem::path& folder);

struct ImportResult {
    bool ok = false;
    // The name the playlist got: the archive's folder name, or a free one
    // beside it ("X (2)") when that is taken.
    std::string playlistName;
    std::filesystem::path folder;
    // For a refused archive: its file name and the reason, for the log; the
    // reason alone, for the player's message in their language.
    std::string message;
    std::string reason;
};

// Adds the archive's playlist to the custom playlists in `customBase`
// (created when missing). A refused archive leaves `customBase` as it was.
ImportResult importArchive(const std::filesystem::path& archiveFile, const std::filesystem::path& customBase);
// The same for an archive already read into memory; `label` names it.
ImportResult importArchiveBytes(std::string_view bytes, const std::string& label,
                                const std::filesystem::path& customBase);

// The first of "name", "name (2)", "name (3)", ... that is no entry of
// `base` and passes the name check (a long name is cut to make room).
std::string freeName(const std::filesystem::path& base, const std::string& name);

} // namespace wirl::archives
