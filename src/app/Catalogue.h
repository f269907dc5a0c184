#pragma once
#include "ui/CatalogueRecords.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wirl {

// Reads a playlist file and the id of each level it lists. Returns nothing
// when the playlist file cannot be opened. A level file that is missing
// still gives an entry (id 0).
std::optional<std::vector<CatalogueEntry>> readCatalogue(const std::filesystem::path& folder,
                                                         const std::string& playlistName,
                                                         const std::string& playlistExtension = ".playlist",
                                                         const std::string& levelExtension = ".clvl");

// Logs the warning for every ordered pair of entries that share an id, up
// to kNamedDuplicatePairs pairs; a last line counts the pairs left out.
constexpr std::uint64_t kNamedDuplicatePairs = 200;
void warnDuplicateIds(const std::vector<CatalogueEntry>& entries);

// The text of a playlist file: the names in ascending position (equal
// positions keep catalogue order), one a line.
std::string formatPlaylist(const std::vector<CatalogueEntry>& entries);

// Scans the sub-folders of a base folder (those whose name does not begin
// with ".", sorted by name) for playlist files, logging what it lists.
std::vector<PlaylistInfo> scanPlaylistFolder(const std::filesystem::path& base, bool custom,
                                             std::uint32_t origin,
                                             const std::string& playlistExtension = ".playlist");

} // namespace wirl
