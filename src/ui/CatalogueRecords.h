#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The records of the level catalogue that the game and its menus share.
namespace wirl {

// One level of the open playlist.
struct CatalogueEntry {
    std::string name;
    std::int32_t levelId = 0;
    std::uint32_t position = 0;
};

// One playlist found on disk, for the menus.
struct PlaylistInfo {
    std::string name;
    std::filesystem::path filePath;
    std::filesystem::path folder;
    std::uint32_t levelCount = 0;
    bool custom = false;
    std::uint32_t origin = 0; // 0 official, 1 custom, 2 Workshop
};

} // namespace wirl
