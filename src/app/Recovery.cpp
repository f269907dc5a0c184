#include "Recovery.h"

#include "app/UserFolders.h"
#include "base/Fnv.h"
#include "base/TextFile.h"

#include <system_error>

namespace wirl::recovery {

namespace {

std::filesystem::path folder() {
    return userdata::documentsFolder() / "recovery";
}

// The first line names the level; level files pass over '#' lines.
std::string firstLine(const std::filesystem::path& levelFile) {
    return "# Unsaved build-mode changes of " + levelFile.string() + "\n";
}

} // namespace

std::filesystem::path fileFor(const std::filesystem::path& levelFile) {
    // FNV-1a over the level file's full path: one name per level file, and
    // no part of the path (a name with dots or slashes) reaches the name.
    return folder() / (fnv1aHex(std::filesystem::absolute(levelFile).lexically_normal().string()) + ".clvl");
}

bool write(const std::filesystem::path& levelFile, const std::string& text, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return writeFileAtomic(fileFor(levelFile), firstLine(levelFile) + text, error);
}

std::optional<std::string> read(const std::filesystem::path& levelFile) {
    std::optional<std::string> text = readWholeFile(fileFor(levelFile));
    if (!text) return std::nullopt;
    // A file of another level that shares the name (never seen, but cheap
    // to rule out) is no recovery of this one.
    const std::string first = firstLine(levelFile);
    if (text->compare(0, first.size(), first) != 0) return std::nullopt;
    return text->substr(first.size());
}

void remove(const std::filesystem::path& levelFile) {
    std::error_code ec;
    std::filesystem::remove(fileFor(levelFile), ec);
}

} // namespace wirl::recovery
