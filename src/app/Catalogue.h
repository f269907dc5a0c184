#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wirl {

// One level of the open playlist.
struct CatalogueEntry {
    std::string name;
    std::int32_t levelId = 0;
    std::uint32_t position = 0;
};

// Reads a playlist file and the id of each level it lists. Returns nothing
// when the playlist file cannot be opened. A level file that is missing
// still gives an entry (id 0).
std::optional<std::vector<CatalogueEntry>> readCatalogue(const std::filesystem::path& folder,
                                                         const std::string& playlistName,
                                                         const std::string& playlistExtension = ".playlist",
                                                         const std::string& levelExtension = ".clvl");

// Logs the warning for every ordered pair of entries that share an id.
void warnDuplicateIds(const std::vector<CatalogueEntry>& entries);

} // namespace wirl
