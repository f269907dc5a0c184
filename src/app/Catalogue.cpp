/*
 * Lists a playlist's levels with their ids and chapters. CatalogueReader::open reads the
 * playlist's lines into entries and attaches chapters. Then step fills in ids by opening level
 * files, remembering each file's id so a repeated name is read once; it can stop on a file budget
 * or deadline and resume where it left off, and take hands the entries over. The free functions
 * check those ids for duplicates, write entries back as playlist text, find playlists in
 * sub-folders and split shared folder names into title and item id.
 */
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

// Returns 0 when the file cannot be read or names no id. Only lines whose key is all digits count;
// a later id line overwrites an earlier one, and a value readWholeValue rejects leaves the id as
// it was.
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

bool CatalogueReader::open(const std::filesystem::path& folder, const std::string& playlistName,
                           const std::string& playlistExtension, const std::string& levelExtension) {
    // Every field is reset first, so one reader can be opened again for another playlist; after a
    // failed open it has no entries.
    folder_ = folder;
    name_ = playlistName;
    levelExtension_ = levelExtension;
    entries_.clear();
    idByFile_.clear();
    next_ = filesRead_ = 0;
    ReadError why;
    const std::filesystem::path file = folder / (playlistName + playlistExtension);
    const auto text = readWholeFile(file, &why);
    if (!text) {
        logLine("Playlist not read: " + why.message);
        return false;
    }
    // A playlist line is a level's name, blanks and all. A line in an older
    // encoding is shown decoded, but its bytes name the file on disk.
    LineCursor cursor(*text);
    for (std::string_view line; cursor.next(line);) {
        CatalogueEntry e;
        e.name = std::string(line);
        // file is filled only when the raw bytes differ from the decoded name.
        if (cursor.raw() != line) e.file = std::string(cursor.raw());
        // position is the entry's index in playlist order; formatPlaylist sorts by it.
        e.position = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(std::move(e));
    }
    readChapters(folder / (playlistName + kChaptersExtension));
    return true;
}

void CatalogueReader::readChapters(const std::filesystem::path& file) {
    ReadError why;
    const auto text = readWholeFile(file, &why);
    if (!text) {
        // Most playlists have no chapters.
        if (!why.missing) logLine("Chapters not read: " + why.message);
        return;
    }
    std::unordered_map<std::string, std::string> chapterOf;
    LineCursor cursor(*text);
    for (std::string_view line; cursor.next(line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        // The split is at the first tab, so a chapter name may itself hold tabs; a tab at the
        // start or end leaves the line out.
        if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) {
            logLine("Chapters: a line without a level and its chapter is left out: " + std::string(line));
            continue;
        }
        // emplace keeps the first chapter given for a name; every entry with that name gets it.
        chapterOf.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    for (CatalogueEntry& e : entries_)
        if (const auto it = chapterOf.find(e.name); it != chapterOf.end()) e.chapter = it->second;
}

bool CatalogueReader::step(std::size_t maxFiles, std::optional<Clock::time_point> deadline) {
    // maxFiles counts only the reads of this call.
    const std::size_t readsBefore = filesRead_;
    for (; next_ < entries_.size(); ++next_) {
        CatalogueEntry& e = entries_[next_];
        const std::string& file = e.fileName();
        // A line that would reach outside the folder names no level file.
        if (!userdata::isPlainFileName(file)) continue;
        // A name already read reuses its id without a read, so it costs nothing from maxFiles or
        // the deadline.
        if (const auto known = idByFile_.find(file); known != idByFile_.end()) {
            e.levelId = known->second;
            continue;
        }
        // Checked before a read, not after: next_ still points at this entry, so the next call
        // begins with it. With maxFiles 0 the call reads nothing and returns false at the first
        // unread file; the deadline can be overrun by one read.
        if (filesRead_ - readsBefore >= maxFiles || (deadline && Clock::now() >= *deadline)) return false;
        e.levelId = readLevelId(folder_ / (file + levelExtension_));
        ++filesRead_;
        idByFile_.emplace(file, e.levelId);
    }
    return true;
}

std::optional<std::vector<CatalogueEntry>> readCatalogue(const std::filesystem::path& folder,
                                                         const std::string& playlistName,
                                                         const std::string& playlistExtension,
                                                         const std::string& levelExtension) {
    CatalogueReader reader;
    if (!reader.open(folder, playlistName, playlistExtension, levelExtension)) return std::nullopt;
    // With the default arguments step reads every entry in one call.
    reader.step();
    return reader.take();
}

std::string DuplicateIds::describe() const {
    auto entry = [](const CatalogueEntry& e) {
        // position is zero-based; widened and then raised by one, it is shown from 1, so positions
        // 0 and 3 read "(1)" and "(4)".
        return "\"" + e.name + "\" (" + std::to_string(static_cast<unsigned long long>(e.position) + 1) + ")";
    };
    return std::to_string(entries) + " levels share " + std::to_string(ids) + (ids == 1 ? " id" : " ids") +
           ", first " + entry(first) + " and " + entry(second) + " |||| ID: " + std::to_string(first.levelId);
}

DuplicateIds findDuplicateIds(const std::vector<CatalogueEntry>& entries) {
    // Counted by id in one pass: a playlist of thousands of entries with one
    // id costs no more than any other.
    std::unordered_map<std::int32_t, std::size_t> count, firstAt;
    // First pass: how many entries have each id, and where each id first appears.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].levelId == 0) continue;
        if (++count[entries[i].levelId] == 1) firstAt[entries[i].levelId] = i;
    }
    DuplicateIds found;
    bool named = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int32_t id = entries[i].levelId;
        // Second pass, for ids [5, 7, 5, 5, 7]: entries becomes 5, ids 2 (counted at indices 0 and
        // 1), first is index 0 and second index 2.
        if (id == 0 || count[id] < 2) continue;
        ++found.entries;
        if (firstAt[id] == i) ++found.ids;
        if (named) continue;
        // The first entry with a shared id, and the next one with its id.
        named = true;
        found.first = entries[i];
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].levelId == id) {
                found.second = entries[j];
                break;
            }
    }
    return found;
}

DuplicateIds warnDuplicateIds(const std::vector<CatalogueEntry>& entries) {
    DuplicateIds found = findDuplicateIds(entries);
    if (found.any()) logLine("WARNING: Two levels share same ID! " + found.describe());
    return found;
}

std::string formatPlaylist(const std::vector<CatalogueEntry>& entries) {
    std::vector<const CatalogueEntry*> order;
    order.reserve(entries.size());
    for (const CatalogueEntry& e : entries) order.push_back(&e);
    // Pointers are sorted so no entry is copied; stable_sort keeps entries with equal positions in
    // vector order.
    std::stable_sort(order.begin(), order.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) {
        return a->position < b->position;
    });
    std::string out;
    for (const CatalogueEntry* e : order) out += e->fileName() + "\n";
    return out;
}

namespace {
// The entries of a folder sorted by name; each is logged as the listing
// goes, folders with a trailing "/" when asked.
std::vector<std::filesystem::directory_entry> listAndLog(const std::filesystem::path& folder,
                                                         bool markFolders) {
    std::vector<std::filesystem::directory_entry> list;
    std::error_code ec;
    // An error opening or stepping through the folder ends the listing with what was gathered so
    // far; nothing is thrown.
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A save cut short leaves a temporary file: never listed.
        std::error_code kind;
        // A directory is kept whatever its name; an error from is_directory counts as not a
        // directory.
        if (!it->is_directory(kind) && isTemporaryFileName(it->path().filename().string())) continue;
        list.push_back(*it);
    }
    // Sorted before logging, so the log lists names in the same order as the result.
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& e : list) {
        std::error_code kind;
        const bool isFolder = e.is_directory(kind);
        detailLine(e.path().filename().string() + (markFolders && isFolder ? "/" : ""));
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
        // Plain files and folders beginning with "." in the base folder are skipped.
        if (!sub.is_directory(ec) || subName.empty() || subName.front() == '.') continue;
        for (const auto& file : listAndLog(sub.path(), false)) {
            const std::string fileName = file.path().filename().string();
            // The extension must end the file name exactly, case included.
            if (fileName.size() < playlistExtension.size() ||
                fileName.compare(fileName.size() - playlistExtension.size(), playlistExtension.size(),
                                 playlistExtension) != 0)
                continue;
            PlaylistInfo info;
            const std::size_t dot = fileName.rfind('.');
            // The name stops at the last dot: "a.b.playlist" gives "a.b".
            info.name = fileName.substr(0, dot);
            info.filePath = file.path();
            info.folder = sub.path();
            info.custom = custom;
            info.origin = origin;
            ReadError why;
            // levelCount counts the non-empty lines; an unreadable playlist is still listed, with
            // its count left as built, and a log line.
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

namespace {
// Where "_<digits>" begins at the end of a folder name, or npos.
std::size_t itemIdSuffix(const std::string& folderName) {
    const std::size_t cut = folderName.rfind('_');
    // No underscore, one at the very start, or nothing after it means no suffix: "Maze_42" gives
    // 4, while "_42" and "Maze_" give npos.
    if (cut == std::string::npos || cut == 0 || cut + 1 >= folderName.size()) return std::string::npos;
    return isDigits(std::string_view(folderName).substr(cut + 1)) ? cut : std::string::npos;
}
} // namespace

std::string titleOfSharedFolder(const std::string& folderName) {
    const std::size_t cut = itemIdSuffix(folderName);
    return cut == std::string::npos ? folderName : folderName.substr(0, cut);
}

std::uint64_t itemIdOfSharedFolder(const std::string& folderName) {
    const std::size_t cut = itemIdSuffix(folderName);
    if (cut == std::string::npos) return 0;
    const auto id = parseInteger(std::string_view(folderName).substr(cut + 1));
    // A number parseInteger rejects, or 0, gives 0; "Maze_0" has the title "Maze" but no item id.
    return id && *id > 0 ? static_cast<std::uint64_t>(*id) : 0;
}

} // namespace wirl
