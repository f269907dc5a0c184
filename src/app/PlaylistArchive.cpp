/*
 * Packs a playlist folder into a ZIP archive held in memory, and unpacks such archives into the
 * custom playlists folder, using libarchive both ways. packPlaylist puts the playlist, level and
 * solution files under one top folder with a fixed time stamp, and exportPlaylist writes those
 * bytes to a file. An import reads the archive twice. checkEntry refuses any entry that is not the
 * folder itself or a playlist, level or solution directly inside it, and the declared sizes, then
 * the real ones, are held to the size and ratio limits. Every level must load cleanly; then all
 * files go into a hidden staging folder, which is renamed to a free name in one step.
 */
#include "app/PlaylistArchive.h"

#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "platform/Paths.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace wirl::archives {

namespace {

// Suffixes that decide an entry's kind. Only the playlist file must also match its folder's name.
constexpr std::string_view kPlaylistExt = ".playlist";
constexpr std::string_view kLevelExt = ".clvl";
constexpr std::string_view kSolutionExt = ".solution";

// Plain byte-wise suffix test. An ending longer than the text never matches.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each handle must be freed by the function that matches how it was made, so read and write
// handles get their own deleters.
struct ReadDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
struct WriteDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using ReadHandle = std::unique_ptr<struct archive, ReadDeleter>;
using WriteHandle = std::unique_ptr<struct archive, WriteDeleter>;

// Write callback for archive_write_open. `client` is the std::string given there, so the whole
// archive builds up in memory. Returning `length` reports every byte as written.
la_ssize_t appendToString(struct archive*, void* client, const void* buffer, size_t length) {
    static_cast<std::string*>(client)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

// Falls back to a fixed sentence because the library may return no error text.
std::string archiveError(struct archive* a) {
    const char* text = archive_error_string(a);
    return text ? text : "the archive library gave no reason";
}

// Only the ZIP format is enabled, so any other archive type fails here or at the first header.
// Returns null on failure, which callers report as "no ZIP archive".
ReadHandle openForReading(std::string_view bytes) {
    ReadHandle a(archive_read_new());
    if (!a) return nullptr;
    archive_read_support_format_zip(a.get());
    if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) return nullptr;
    return a;
}

// The kind of file an archive entry may be inside the playlist's folder.
enum class Kind { Folder, Playlist, Level, Solution };

// One checked entry. The folder entry has an empty `file` and the kind Folder.
struct Entry {
    std::string file; // the name inside the folder (empty for the folder)
    Kind kind = Kind::Folder;
};

// Checks one entry's name and kind; on success `top` holds its folder.
bool checkEntry(archive_entry* e, std::string& top, Entry& out, std::string& why) {
    // Prefers the UTF-8 name and falls back to the raw one. A missing name becomes empty and is
    // refused below.
    const char* utf8 = archive_entry_pathname_utf8(e);
    const char* raw = utf8 ? utf8 : archive_entry_pathname(e);
    const std::string path = raw ? raw : "";
    const std::string quoted = quoteValue(path);
    if (path.empty()) return why = "an entry has no name", false;
    if (archive_entry_hardlink(e) != nullptr) return why = "the entry " + quoted + " is a hard link", false;
    const auto type = archive_entry_filetype(e);
    if (type == AE_IFLNK || archive_entry_symlink(e) != nullptr)
        return why = "the entry " + quoted + " is a symbolic link", false;
    if (type != AE_IFREG && type != AE_IFDIR)
        return why = "the entry " + quoted + " is a device or other special file", false;
    // A leading slash or a drive letter such as "C:x" counts as absolute.
    if (path.front() == '/' || (path.size() > 1 && path[1] == ':'))
        return why = "the entry " + quoted + " has an absolute path", false;
    if (path.find('\\') != std::string::npos)
        return why = "the entry " + quoted + " has a backslash in its name", false;
    // Splits on '/', keeping empty parts. For example, "Pack/a.clvl" gives ["Pack", "a.clvl"],
    // "Pack/" gives ["Pack", ""] and "Pack//a" gives ["Pack", "", "a"].
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // "folder/" ends in an empty part: a folder entry.
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    // ".." is checked before empty parts so that it gets its own, more specific reason.
    for (const std::string& part : parts)
        if (part == "..") return why = "the entry " + quoted + " leads out of its folder (\"..\")", false;
    for (const std::string& part : parts)
        if (part.empty() || part == ".") return why = "the entry " + quoted + " has an empty part", false;
    // Only "folder" or "folder/file" may remain.
    if (parts.size() > 2) return why = "the entry " + quoted + " lies in a sub-folder", false;
    std::string nameWhy;
    if (!platform::isSafeName(parts[0], &nameWhy))
        return why = "the folder name " + quoteValue(parts[0]) + " is refused: " + nameWhy, false;
    // The first entry checked fixes the top folder, and every later entry must share it.
    if (top.empty()) top = parts[0];
    if (parts[0] != top)
        return why =
                   "it holds more than one folder (" + quoteValue(top) + " and " + quoteValue(parts[0]) + ")",
               false;
    // A lone part is the folder entry, so it must be a directory.
    if (parts.size() == 1) {
        if (type != AE_IFDIR) return why = "the entry " + quoted + " is a file outside any folder", false;
        out = {std::string(), Kind::Folder};
        return true;
    }
    const std::string& file = parts[1];
    // A directory two levels deep is a sub-folder, which is refused.
    if (type == AE_IFDIR) return why = "the entry " + quoted + " is a sub-folder", false;
    Kind kind;
    std::string_view stem;
    // The kind comes from the suffix, and the stem is the name without it. A ".playlist" file
    // counts only when its name is exactly the top folder's name plus the suffix; any other
    // ".playlist" file falls to the refusal below.
    if (endsWith(file, kLevelExt)) {
        kind = Kind::Level;
        stem = std::string_view(file).substr(0, file.size() - kLevelExt.size());
    } else if (endsWith(file, kSolutionExt)) {
        kind = Kind::Solution;
        stem = std::string_view(file).substr(0, file.size() - kSolutionExt.size());
    } else if (file == top + std::string(kPlaylistExt)) {
        kind = Kind::Playlist;
        stem = top;
    } else {
        return why = "the entry " + quoted + " is no playlist, level or solution of the folder", false;
    }
    // The stem must also be an acceptable name. For the playlist it is `top`, which was already
    // checked.
    if (!platform::isSafeName(stem, &nameWhy))
        return why = "the file name " + quoteValue(file) + " is refused: " + nameWhy, false;
    out = {file, kind};
    return true;
}

// Gives each import in this process its own staging name, even when several run at once.
std::atomic<unsigned> importCounter{0};

// Looks for /proc/<pid>; a pid of zero or less never counts as running.
bool processRuns(long pid) {
    return pid > 0 && fs::exists(fs::path("/proc") / std::to_string(pid));
}

// The hidden folders that imports cut short (the game killed) left behind.
void removeStaleImportFolders(const fs::path& base) {
    std::error_code ec;
    // Stops at the first directory error and leaves the remaining folders alone.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The number after ".import-" (8 characters) is read as the owner's process id.
        if (name.rfind(".import-", 0) != 0) continue;
        const auto pid = parseInteger(std::string_view(name).substr(8));
        // Kept when another running process owns it, or when it belongs to this process. Removed
        // when no id parses or its process is gone. Removal errors are ignored.
        if (pid && *pid != static_cast<long long>(::getpid()) && processRuns(static_cast<long>(*pid)))
            continue;
        if (pid && *pid == static_cast<long long>(::getpid())) continue;
        std::error_code rm;
        fs::remove_all(it->path(), rm);
    }
}

// Moves a folder to a name that must still be free, in one step.
bool moveIntoPlace(const fs::path& from, const fs::path& to, std::string& why) {
#ifdef RENAME_NOREPLACE
    // RENAME_NOREPLACE makes the rename fail instead of replacing a folder that appeared
    // meanwhile.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL or ENOSYS means the flag is unsupported here, so the check-then-rename below is used.
    // Any other errno is a real failure.
    if (errno != EINVAL && errno != ENOSYS) {
        why = std::error_code(errno, std::generic_category()).message();
        return false;
    }
#endif
    if (userdata::folderExists(to)) {
        why = "the name was taken meanwhile";
        return false;
    }
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) why = ec.message();
    return !ec;
}

// Adds a closing full stop if the reason lacks one, logs the message and returns a result that is
// otherwise default-constructed.
ImportResult refuse(const std::string& label, const std::string& why) {
    ImportResult r;
    r.reason = why;
    if (r.reason.empty() || r.reason.back() != '.') r.reason += '.';
    r.message = "The archive \"" + label + "\" was not imported: " + r.reason;
    logLine(r.message);
    return r;
}

} // namespace

// Keeps the playlist file named after the playlist, plus every level and solution file, in the
// order listFiles gives. Anything else in the folder is left out.
std::vector<std::string> filesToPack(const fs::path& folder, const std::string& playlistName) {
    std::vector<std::string> files;
    const std::string playlistFile = playlistName + std::string(kPlaylistExt);
    for (std::string& name : userdata::listFiles(folder)) {
        if (name == playlistFile || endsWith(name, kLevelExt) || endsWith(name, kSolutionExt))
            files.push_back(std::move(name));
    }
    return files;
}

// Returns the archive bytes. On any failure it returns nullopt and, when `error` is given, stores
// the reason there.
std::optional<std::string> packPlaylist(const fs::path& folder, const std::string& playlistName,
                                        std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string nameWhy;
    // The playlist's name becomes the archive's top folder, so it must pass the same name check
    // the import applies.
    if (!platform::isSafeName(playlistName, &nameWhy))
        return fail("the playlist's name cannot name a folder: " + nameWhy);
    const std::vector<std::string> files = filesToPack(folder, playlistName);
    // The importer refuses an archive without its playlist file, so packing stops here first.
    if (std::find(files.begin(), files.end(), playlistName + std::string(kPlaylistExt)) == files.end())
        return fail("the playlist file " + (folder / (playlistName + std::string(kPlaylistExt))).string() +
                    " is not there");
    // The +1 counts the folder entry, so the archive stays within the entry count the importer
    // accepts.
    if (files.size() + 1 > kMaxEntries)
        return fail("the playlist has more than " + std::to_string(kMaxEntries - 1) + " files");

    std::string out;
    WriteHandle a(archive_write_new());
    if (!a) return fail("the archive library could not start");
    // The bytes as they are, with no padding after the last entry.
    if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
        archive_write_open(a.get(), &out, nullptr, appendToString, nullptr) != ARCHIVE_OK)
        return fail(archiveError(a.get()));
    // One entry object is reused for every header; archive_entry_clear empties it between files.
    std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    // A fixed time: the same playlist gives the same archive.
    constexpr time_t kStamp = 946684800; // 2000-01-01
    archive_entry_set_pathname_utf8(entry.get(), (playlistName + "/").c_str());
    archive_entry_set_filetype(entry.get(), AE_IFDIR);
    archive_entry_set_perm(entry.get(), 0755);
    archive_entry_set_mtime(entry.get(), kStamp, 0);
    // The folder entry comes first, written as "name/" with the directory type.
    if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK) return fail(archiveError(a.get()));
    std::uint64_t total = 0;
    for (const std::string& file : files) {
        ReadError why;
        const std::optional<std::string> text = readWholeFile(folder / file, &why);
        if (!text) return fail(why.message);
        total += text->size();
        // The running total of file sizes is held to the same limit the import enforces, so an
        // oversized playlist fails here rather than later on import.
        if (total > kMaxUnpackedBytes) return fail("the playlist's files are larger than 64 MiB");
        archive_entry_clear(entry.get());
        archive_entry_set_pathname_utf8(entry.get(), (playlistName + "/" + file).c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(text->size()));
        archive_entry_set_mtime(entry.get(), kStamp, 0);
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK) return fail(archiveError(a.get()));
        // Empty files write only their header.
        if (!text->empty() &&
            archive_write_data(a.get(), text->data(), text->size()) != static_cast<la_ssize_t>(text->size()))
            return fail(archiveError(a.get()));
    }
    // Closing flushes the end of the archive into `out`, so the bytes are complete only after this
    // succeeds.
    if (archive_write_close(a.get()) != ARCHIVE_OK) return fail(archiveError(a.get()));
    return out;
}

std::optional<fs::path> exportPlaylist(const fs::path& folder, const std::string& playlistName,
                                       const fs::path& outFolder, std::string* error) {
    // Packing errors have already been written to `error`.
    const std::optional<std::string> bytes = packPlaylist(folder, playlistName, error);
    if (!bytes) return std::nullopt;
    if (!userdata::folderExists(outFolder) && !platform::ensureFolder(outFolder)) {
        if (error) *error = "the folder " + outFolder.string() + " cannot be made";
        return std::nullopt;
    }
    // The file is named after the playlist plus kSuffix. An existing file of that name is
    // overwritten through writeFileAtomic.
    const fs::path file = outFolder / (playlistName + std::string(kSuffix));
    if (!writeFileAtomic(file, *bytes, error)) return std::nullopt;
    logLine("Exported the playlist " + playlistName + " to " + file.string());
    return file;
}

// A name that is only the suffix is skipped; the name must be strictly longer.
std::vector<std::string> listArchives(const fs::path& folder) {
    std::vector<std::string> found;
    for (std::string& name : userdata::listFiles(folder))
        if (name.size() > kSuffix.size() && endsWith(name, kSuffix)) found.push_back(std::move(name));
    return found;
}

// Tries "name", then "name (2)", "name (3)" and so on, until a name passes the check and is not
// yet a folder. For example, if "Pack" exists, it returns "Pack (2)".
std::string freeName(const fs::path& base, const std::string& name) {
    for (int n = 1;; ++n) {
        const std::string tail = n == 1 ? std::string() : " (" + std::to_string(n) + ")";
        std::string stem = name;
        // When the stem plus tail would exceed kMaxNameBytes, the stem is cut. The loop below
        // moves the cut back over UTF-8 continuation bytes (10xxxxxx), so a whole multi-byte
        // character is dropped.
        if (stem.size() + tail.size() > platform::kMaxNameBytes) {
            std::size_t cut = platform::kMaxNameBytes - tail.size();
            // Never end inside a UTF-8 sequence.
            while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
            stem.resize(cut);
        }
        const std::string candidate = stem + tail;
        if (platform::isSafeName(candidate) && !userdata::folderExists(base / candidate)) return candidate;
    }
}

// The file size is checked before reading the file, so an oversized file is never loaded. If the
// size cannot be taken, importArchiveBytes repeats the check on the bytes.
ImportResult importArchive(const fs::path& archiveFile, const fs::path& customBase) {
    const std::string label = archiveFile.filename().string();
    std::error_code ec;
    const auto size = fs::file_size(archiveFile, ec);
    // An archive far larger than what it may unpack to holds more than a playlist.
    if (!ec && size > kMaxUnpackedBytes) return refuse(label, "it is larger than 64 MiB");
    ReadError why;
    const std::optional<std::string> bytes = readWholeFile(archiveFile, &why);
    // Prefers the short reason over the full message.
    if (!bytes) return refuse(label, why.reason.empty() ? why.message : why.reason);
    return importArchiveBytes(*bytes, label, customBase);
}

ImportResult importArchiveBytes(std::string_view bytes, const std::string& label,
                                const fs::path& customBase) {
    if (bytes.size() > kMaxUnpackedBytes) return refuse(label, "it is larger than 64 MiB");
    // At least 1, so an empty input never divides by zero.
    const double archiveBytes = static_cast<double>(std::max<std::size_t>(bytes.size(), 1));
    // Refuses only when both are true: the unpacked bytes exceed kRatioFloor, and the bytes per
    // archive byte exceed kMaxRatio. For example, 1000 archive bytes unpacking to 2,000,000 give a
    // ratio of 2000.
    auto looksLikeBomb = [archiveBytes](std::uint64_t unpacked) {
        return unpacked > kRatioFloor && static_cast<double>(unpacked) / archiveBytes > kMaxRatio;
    };

    // First pass: every entry's name, kind and size, before anything is
    // unpacked.
    std::string top;
    // Keyed by file name, so a duplicate is caught by emplace. The map also serves later to tell
    // levels from other files.
    std::map<std::string, Kind> files;
    std::uint64_t declared = 0;
    {
        ReadHandle a = openForReading(bytes);
        if (!a) return refuse(label, "it is no ZIP archive");
        std::size_t count = 0;
        archive_entry* e = nullptr;
        int r = ARCHIVE_OK;
        // A warning still yields a usable header. Any other result ends the loop and is judged
        // after it.
        while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
            // The folder entry counts too.
            if (++count > kMaxEntries)
                return refuse(label, "it holds more than " + std::to_string(kMaxEntries) + " entries");
            Entry entry;
            std::string reason;
            if (!checkEntry(e, top, entry, reason)) return refuse(label, reason);
            if (entry.kind != Kind::Folder) {
                if (!files.emplace(entry.file, entry.kind).second)
                    return refuse(label, "the file " + quoteValue(entry.file) + " is in it twice");
                // Sizes are summed only when the archive declares them; the second pass counts the
                // real bytes anyway.
                if (archive_entry_size_is_set(e)) {
                    const la_int64_t size = archive_entry_size(e);
                    if (size < 0) return refuse(label, "an entry gives a negative size");
                    declared += static_cast<std::uint64_t>(size);
                }
                if (declared > kMaxUnpackedBytes) return refuse(label, "it unpacks to more than 64 MiB");
                if (looksLikeBomb(declared))
                    return refuse(label,
                                  "it is packed far more tightly than levels can be (an archive bomb)");
            }
        }
        // Only a clean end of archive passes; a truncated or corrupt archive stops here.
        if (r != ARCHIVE_EOF) return refuse(label, "it cannot be read: " + archiveError(a.get()));
        if (count == 0) return refuse(label, "it is empty");
    }
    if (top.empty() || files.empty()) return refuse(label, "it holds no playlist");
    const std::string playlistFile = top + std::string(kPlaylistExt);
    if (files.count(playlistFile) == 0)
        return refuse(label, "it holds no playlist file " + quoteValue(top + "/" + playlistFile));

    // Second pass: the contents, counted as they come (a declared size may lie).
    std::map<std::string, std::string> contents;
    {
        // A fresh reader starts again from the first entry. The entries are checked again, with
        // their own top folder, before any data is taken.
        ReadHandle a = openForReading(bytes);
        if (!a) return refuse(label, "it is no ZIP archive");
        std::uint64_t total = 0;
        archive_entry* e = nullptr;
        int r = ARCHIVE_OK;
        std::string buffer(64 * 1024, '\0');
        while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
            std::string top2;
            Entry entry;
            std::string reason;
            if (!checkEntry(e, top2, entry, reason)) return refuse(label, reason);
            if (entry.kind == Kind::Folder) continue;
            // Each entry's data is read in 64 KiB pieces. The limits are checked before each piece
            // is kept, so a lying declared size cannot grow `text` past them.
            std::string& text = contents[entry.file];
            for (;;) {
                const la_ssize_t n = archive_read_data(a.get(), buffer.data(), buffer.size());
                if (n == 0) break;
                if (n < 0)
                    return refuse(label, "the entry " + quoteValue(entry.file) +
                                             " cannot be unpacked: " + archiveError(a.get()));
                total += static_cast<std::uint64_t>(n);
                if (total > kMaxUnpackedBytes) return refuse(label, "it unpacks to more than 64 MiB");
                if (looksLikeBomb(total))
                    return refuse(label,
                                  "it is packed far more tightly than levels can be (an archive bomb)");
                text.append(buffer.data(), static_cast<std::size_t>(n));
            }
        }
        if (r != ARCHIVE_EOF) return refuse(label, "it cannot be read: " + archiveError(a.get()));
    }

    // Every level goes through the strict level reader before any file is
    // written.
    for (const auto& [file, text] : contents) {
        // The first pass recorded every file here, so this lookup finds the kind. Playlist and
        // solution files are kept as they are, without parsing.
        if (files[file] != Kind::Level) continue;
        // Each level loads on its own host. Any load error refuses the whole archive before a
        // single file is written.
        HeadlessHost host;
        Level level;
        level.attach(&host);
        const std::string stem = file.substr(0, file.size() - kLevelExt.size());
        if (const auto error = level.loadText(text, top + "/" + file, stem))
            return refuse(label, "the level " + quoteValue(file) + " cannot be read: " + error->message());
    }

    // Unpack into a hidden folder beside the custom playlists, then move it
    // into place in one step.
    if (!userdata::folderExists(customBase) && !platform::ensureFolder(customBase))
        return refuse(label, "the folder " + customBase.string() + " cannot be made");
    // Leftover folders from imports that were cut short are cleared before a new staging folder is
    // made. The new folder's name holds this process's id, so later imports in this process keep
    // it.
    removeStaleImportFolders(customBase);
    const fs::path staging = customBase / (".import-" + std::to_string(static_cast<long long>(::getpid())) +
                                           "-" + std::to_string(importCounter++));
    std::error_code ec;
    // Clears anything left at this exact name before creating it.
    fs::remove_all(staging, ec);
    if (!userdata::createFolder(staging))
        return refuse(label, "the folder " + staging.string() + " cannot be made");
    // Every failure after this point removes the staging folder.
    auto abandon = [&staging](ImportResult r) {
        std::error_code rm;
        fs::remove_all(staging, rm);
        return r;
    };
    // The free name is chosen before writing. moveIntoPlace still refuses if another folder takes
    // that name before the move.
    const std::string name = freeName(customBase, top);
    for (const auto& [file, text] : contents) {
        // The playlist file is named after its folder.
        const std::string target = file == playlistFile ? name + std::string(kPlaylistExt) : file;
        std::string error;
        if (!writeFileAtomic(staging / target, text, &error))
            return abandon(refuse(label, "the file " + quoteValue(target) + " cannot be written: " + error));
    }
    std::string moveWhy;
    // Only a complete folder ever appears under the custom playlists.
    if (!moveIntoPlace(staging, customBase / name, moveWhy))
        return abandon(refuse(label, "the playlist cannot be moved into place: " + moveWhy));
    // Success fills in the name actually used, which may differ from the archive's folder.
    ImportResult result;
    result.ok = true;
    result.playlistName = name;
    result.folder = customBase / name;
    logLine("Imported the playlist " + name + " from " + label);
    return result;
}

} // namespace wirl::archives
