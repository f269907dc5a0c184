#pragma once
#include "ui/CatalogueRecords.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wirl {

// Reads a playlist file and the id of each level it lists. A long playlist
// can be read a part at a time (step), so the frame goes on meanwhile. Each
// level file is read once however often the playlist lists it. A level file
// that is missing still gives an entry (id 0).
class CatalogueReader {
public:
    using Clock = std::chrono::steady_clock;

    // Reads the playlist file itself: false (and a log line) when it cannot.
    bool open(const std::filesystem::path& folder, const std::string& playlistName,
              const std::string& playlistExtension = ".playlist",
              const std::string& levelExtension = ".clvl");
    // Finds the ids of further entries until all have one, `maxFiles` level
    // files were read or `deadline` passed. True when every entry has its id.
    bool step(std::size_t maxFiles = std::numeric_limits<std::size_t>::max(),
              std::optional<Clock::time_point> deadline = std::nullopt);
    bool finished() const { return next_ >= entries_.size(); }
    std::size_t entriesDone() const { return next_; }
    std::size_t entryCount() const { return entries_.size(); }
    // Level files read so far.
    std::size_t filesRead() const { return filesRead_; }
    // The entries, in playlist order (complete once finished()).
    std::vector<CatalogueEntry> take() { return std::move(entries_); }
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& playlistName() const { return name_; }

    // Beside a playlist file, its chapters: one line a level, its name, a tab
    // and the chapter's name ('#' begins a comment).
    static constexpr const char* kChaptersExtension = ".chapters";

private:
    // Gives the entries their chapters; a missing file gives none.
    void readChapters(const std::filesystem::path& file);
    std::filesystem::path folder_;
    std::string name_, levelExtension_;
    std::vector<CatalogueEntry> entries_;
    std::size_t next_ = 0;
    std::size_t filesRead_ = 0;
    // The id found for each level file name read so far.
    std::unordered_map<std::string, std::int32_t> idByFile_;
};

// Reads a whole playlist at once (CatalogueReader). Returns nothing when the
// playlist file cannot be opened.
std::optional<std::vector<CatalogueEntry>> readCatalogue(const std::filesystem::path& folder,
                                                         const std::string& playlistName,
                                                         const std::string& playlistExtension = ".playlist",
                                                         const std::string& levelExtension = ".clvl");

// The entries that share their id with another entry. Entries without an id
// (0: the file is missing or names none) are not counted.
struct DuplicateIds {
    std::size_t entries = 0; // entries whose id another entry has too
    std::size_t ids = 0;     // distinct ids shared
    // The first two entries that share one, for the message.
    CatalogueEntry first, second;
    bool any() const { return entries > 0; }
    // "2 levels share 1 id: "a" (1) and "b" (2), id 5", for the log and the
    // pop-up.
    std::string describe() const;
};
DuplicateIds findDuplicateIds(const std::vector<CatalogueEntry>& entries);

// Logs one warning line for the entries that share an id, with their count,
// however many there are; nothing when none do. Returns what it found.
DuplicateIds warnDuplicateIds(const std::vector<CatalogueEntry>& entries);

// The text of a playlist file: the file names in ascending position (equal
// positions keep catalogue order), one a line, byte for byte as they were
// read.
std::string formatPlaylist(const std::vector<CatalogueEntry>& entries);

// Scans the sub-folders of a base folder (those whose name does not begin
// with ".", sorted by name) for playlist files, logging what it lists.
std::vector<PlaylistInfo> scanPlaylistFolder(const std::filesystem::path& base, bool custom,
                                             std::uint32_t origin,
                                             const std::string& playlistExtension = ".playlist");

// A downloaded shared playlist's folder is named "<title>_<item id>": the
// title part, or the whole name when it has no such ending.
std::string titleOfSharedFolder(const std::string& folderName);
// The item id at the end of such a folder's name, or 0.
std::uint64_t itemIdOfSharedFolder(const std::string& folderName);

} // namespace wirl
