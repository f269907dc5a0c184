/*
 * Names the player's folders below the platform's documents folder. The settings and runs folders
 * are made when they are missing; the others are only named. listFiles and
 * removeStaleTemporaryFiles use the text-file code's temporary-name rule, so the leftovers of a
 * cut-short save stay out of listings and are cleared. The two name helpers check or build a
 * single folder name.
 */
#include "UserFolders.h"

#include "base/Log.h"
#include "base/TextFile.h"
#include "platform/Paths.h"
#include "platform/PlatformClient.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace wirl::userdata {

namespace {
// The results of the creation calls are not checked: the path is returned even when a folder could
// not be made.
fs::path ensureSubFolder(const char* name) {
    const fs::path docs = documentsFolder();
    if (!folderExists(docs)) platform::ensureFolder(docs);
    const fs::path sub = docs / name;
    if (!folderExists(sub)) createFolder(sub);
    return sub;
}
} // namespace

fs::path documentsFolder() {
    return platform::documentsFolder();
}
fs::path settingsFolder() {
    return ensureSubFolder("gi");
}
fs::path runsFolder() {
    return ensureSubFolder("runs");
}
fs::path customPlaylistsFolder() {
    return documentsFolder() / "playlists";
}
fs::path workshopFolder() {
    return documentsFolder() / "workshop";
}
fs::path imagesFolder() {
    return documentsFolder() / "imgs";
}

bool folderExists(const fs::path& path) {
    std::error_code ec;
    // True for any kind of entry, not only folders; symlink_status also counts a link whose target
    // is missing.
    return fs::exists(fs::symlink_status(path, ec)) || fs::exists(path, ec);
}

bool createFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directory(path, ec);
    return fs::is_directory(path, ec);
}

std::vector<std::string> listFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        std::string name = it->path().filename().string();
        // is_regular_file follows links, and an entry whose kind cannot be read is skipped. An
        // iteration error ends the loop and keeps the names found so far.
        if (it->is_regular_file(kindError) && !isTemporaryFileName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void removeStaleTemporaryFiles() {
    // Deep enough for the platform's store: platform/workshop-store/<item>/content.
    constexpr int kDepth = 4;
    const fs::path docs = documentsFolder();
    std::size_t removed = wirl::removeStaleTemporaryFiles(docs, kDepth);
    const fs::path platformFolder = platform::platformFolder();
    const fs::path inside = platformFolder.lexically_relative(docs);
    // Empty when no relative path exists, or starting with ".." when the platform folder lies
    // outside the documents folder. Otherwise it lies inside and is left to the first scan.
    if (inside.empty() || *inside.begin() == "..")
        removed += wirl::removeStaleTemporaryFiles(platformFolder, kDepth);
    if (removed > 0)
        logLine("Removed " + std::to_string(removed) +
                " temporary file(s) left by saves that were cut short");
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
    });
}

std::string workshopFolderName(std::string_view title, std::uint64_t publishedFileId) {
    std::string safe;
    for (char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        safe += (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) ? '_' : ch;
    }
    if (safe.size() > platform::kMaxNameBytes) {
        std::size_t cut = platform::kMaxNameBytes;
        // Never end inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    // Example with a short title ".x/y" and id 7: the separator gives ".x_y", the leading dot
    // gives "_x_y", and the result is "_x_y_7".
    if (!safe.empty() && safe.front() == '.') safe.front() = '_';
    return safe + "_" + std::to_string(publishedFileId);
}

} // namespace wirl::userdata
