#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The records of the level catalogue that the game and its menus share.
namespace wirl {

// One level of the open playlist.
struct CatalogueEntry {
    // The name the player reads (a line in an older encoding decoded).
    std::string name;
    std::int32_t levelId = 0;
    std::uint32_t position = 0;
    // The level's file name without extension, byte for byte as the
    // playlist has it: what finds the file on disk. Empty: the same as name.
    std::string file{};
    // The chapter the playlist puts the level in (its chapters file), or
    // empty.
    std::string chapter{};
    const std::string& fileName() const { return file.empty() ? name : file; }
};

// One playlist found on disk, for the menus.
struct PlaylistInfo {
    // The playlist file's name without extension (names its files).
    std::string name;
    // What the menus show: the name, or a shared playlist's title.
    std::string title;
    std::filesystem::path filePath;
    std::filesystem::path folder;
    std::uint32_t levelCount = 0;
    bool custom = false;
    std::uint32_t origin = 0; // 0 official, 1 custom, 2 Workshop
    const std::string& shownName() const { return title.empty() ? name : title; }
};

} // namespace wirl
