#include "Catalogue.h"

#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "board/LevelFileCodes.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace wirl {

namespace {
// A line with this code ends the search for the level's id.
constexpr long long kLastIdLine = 999;

std::int32_t readLevelId(const std::filesystem::path& file) {
    ReadError why;
    const std::optional<std::string> text = readWholeFile(file, &why);
    if (!text) {
        // A missing level is listed as it is; anything else is worth a line.
        if (!why.missing) logLine("Level not read for its id: " + why.message);
        return 0;
    }
    std::int32_t id = 0;
    RecordReader reader(*text, file.string());
    for (LineRecord kv; reader.next(kv);) {
        if (!isDigits(kv.key)) continue;
        const auto key = parseInteger(kv.key);
        if (!key) continue;
        if (*key == kLastIdLine) break;
        // Read as the level reader reads it, so the listed id is the one the
        // level has when it is opened ("8 1e3" is level 1000).
        if (*key == kRecLevelId) {
            if (const auto v = readWholeValue(kv.value, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()))
                id = static_cast<std::int32_t>(*v);
        }
    }
    return id;
}
} // namespace

std::optional<std::vector<CatalogueEntry>> readCatalogue(const std::filesystem::path& folder,
                                                         const std::string& playlistName,
                                                         const std::string& playlistExtension,
                                                         const std::string& levelExtension) {
    ReadError why;
    const std::filesystem::path file = folder / (playlistName + playlistExtension);
    const auto text = readWholeFile(file, &why);
    if (!text) {
        logLine("Playlist not read: " + why.message);
        return std::nullopt;
    }
    std::vector<CatalogueEntry> entries;
    // A playlist line is a level's name, blanks and all.
    RecordReader reader(*text, file.string());
    for (LineRecord line; reader.next(line);) {
        const std::string name(line.text);
        CatalogueEntry e;
        e.name = name;
        e.position = static_cast<std::uint32_t>(entries.size());
        // A line that would reach outside the folder names no level file.
        if (userdata::isPlainFileName(name)) e.levelId = readLevelId(folder / (name + levelExtension));
        entries.push_back(std::move(e));
    }
    return entries;
}

void warnDuplicateIds(const std::vector<CatalogueEntry>& entries) {
    // Group by id first so a long playlist is not compared pair by pair.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> byId;
    for (std::size_t i = 0; i < entries.size(); ++i) byId[entries[i].levelId].push_back(i);
    // The pairs grow with the square of a group: a playlist of thousands of
    // missing levels (all id 0) would log for hours. The first pairs are
    // named, the rest counted.
    std::uint64_t pairs = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& same = byId[entries[i].levelId];
        if (same.size() < 2) continue;
        if (pairs >= kNamedDuplicatePairs) {
            pairs += same.size() - 1;
            continue;
        }
        for (std::size_t j : same) {
            if (j == i) continue;
            if (++pairs > kNamedDuplicatePairs) continue;
            logLine("WARNING: Two levels share same ID!");
            logLine(entries[i].name + " and " + entries[j].name +
                    " |||| ID: " + std::to_string(entries[i].levelId));
        }
    }
    if (pairs > kNamedDuplicatePairs)
        logLine("WARNING: " + std::to_string(pairs - kNamedDuplicatePairs) +
                " more pairs of levels share an ID (not listed)");
}

std::string formatPlaylist(const std::vector<CatalogueEntry>& entries) {
    std::vector<const CatalogueEntry*> order;
    order.reserve(entries.size());
    for (const CatalogueEntry& e : entries) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) {
        return a->position < b->position;
    });
    std::string out;
    for (const CatalogueEntry* e : order) out += e->name + "\n";
    return out;
}

namespace {
// The entries of a folder sorted by name; each is logged as the listing
// goes, folders with a trailing "/" when asked.
std::vector<std::filesystem::directory_entry> listAndLog(const std::filesystem::path& folder,
                                                         bool markFolders) {
    std::vector<std::filesystem::directory_entry> list;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A save cut short leaves a temporary file: never listed.
        std::error_code kind;
        if (!it->is_directory(kind) && isTemporaryFileName(it->path().filename().string())) continue;
        list.push_back(*it);
    }
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& e : list) {
        std::error_code kind;
        const bool isFolder = e.is_directory(kind);
        logLine(e.path().filename().string() + (markFolders && isFolder ? "/" : ""));
    }
    return list;
}
} // namespace

std::vector<PlaylistInfo> scanPlaylistFolder(const std::filesystem::path& base, bool custom,
                                             std::uint32_t origin, const std::string& playlistExtension) {
    std::vector<PlaylistInfo> found;
    for (const auto& sub : listAndLog(base, true)) {
        std::error_code ec;
        const std::string subName = sub.path().filename().string();
        if (!sub.is_directory(ec) || subName.empty() || subName.front() == '.') continue;
        for (const auto& file : listAndLog(sub.path(), false)) {
            const std::string fileName = file.path().filename().string();
            if (fileName.size() < playlistExtension.size() ||
                fileName.compare(fileName.size() - playlistExtension.size(), playlistExtension.size(),
                                 playlistExtension) != 0)
                continue;
            PlaylistInfo info;
            const std::size_t dot = fileName.rfind('.');
            info.name = fileName.substr(0, dot);
            info.filePath = file.path();
            info.folder = sub.path();
            info.custom = custom;
            info.origin = origin;
            ReadError why;
            if (const auto lines = readLines(file.path(), &why))
                info.levelCount = static_cast<std::uint32_t>(std::count_if(
                    lines->begin(), lines->end(), [](const std::string& l) { return !l.empty(); }));
            else
                logLine("Playlist not read: " + why.message);
            found.push_back(std::move(info));
        }
    }
    return found;
}

} // namespace wirl
