#include "platform/Paths.h"

#include "base/TextFile.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#ifndef WIRL_SOURCE_ROOT
#define WIRL_SOURCE_ROOT ""
#endif
// Where an installed game keeps its assets, relative to the folder of its
// executable (/usr/games/wirl reads /usr/share/games/wirl/Assets).
#ifndef WIRL_INSTALLED_DATA_FROM_BIN
#define WIRL_INSTALLED_DATA_FROM_BIN "../share/games/wirl"
#endif

namespace fs = std::filesystem;

namespace wirl::platform {
namespace {

bool hasAssets(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder / "Assets", ec);
}

fs::path workingDir() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path(".") : cwd;
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Two paths name the same folder, ignoring trailing separators and dots.
bool sameFolder(const fs::path& a, const fs::path& b) {
    auto tidy = [](const fs::path& p) {
        fs::path n = p.lexically_normal();
        return n.has_filename() || n == n.root_path() ? n : n.parent_path();
    };
    return tidy(a) == tidy(b);
}

// Reads a shell word as the user-dirs file writes it: a double-quoted string
// (backslash escapes \" \\ \$ \`) or a bare word (backslash escapes any
// character). `pos` is left after the word. Returns false when a quote is
// never closed. `raw` gets the word with its escapes still in place, `text`
// the word as the shell would read it.
bool readShellWord(std::string_view line, std::size_t& pos, std::string& raw, std::string& text) {
    if (pos < line.size() && line[pos] == '"') {
        for (++pos; pos < line.size(); ++pos) {
            char c = line[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            raw += c;
            if (c == '\\' && pos + 1 < line.size()) {
                char next = line[pos + 1];
                if (next == '"' || next == '\\' || next == '$' || next == '`') {
                    raw += next;
                    text += next;
                    ++pos;
                    continue;
                }
            }
            text += c;
        }
        return false;
    }
    for (; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == ' ' || c == '\t' || c == '#' || c == ';') break;
        raw += c;
        if (c == '\\' && pos + 1 < line.size()) {
            raw += line[++pos];
            text += line[pos];
            continue;
        }
        text += c;
    }
    return true;
}

// Expands a leading $HOME or ${HOME}. Anything else that is not absolute is
// refused, as the documents folder must not depend on the working directory.
std::optional<fs::path> expandDocumentsValue(const std::string& raw, const std::string& text,
                                             const fs::path& home) {
    for (std::string_view var : {std::string_view("$HOME"), std::string_view("${HOME}")}) {
        if (raw.compare(0, var.size(), var) != 0) continue;
        if (raw.size() > var.size() && raw[var.size()] != '/') continue;
        // The escapes all lie after the variable, so the tail of `text` is
        // the tail of `raw` read by the shell.
        std::string rest = text.substr(var.size());
        while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
        if (home.empty()) return std::nullopt;
        return rest.empty() ? home : home / rest;
    }
    if (!text.empty() && text.front() == '/') return fs::path(text);
    return std::nullopt;
}

} // namespace

namespace detail {

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return fs::path(pw->pw_dir);
    return {};
}

std::optional<fs::path> documentsDirFromUserDirs(std::string_view fileText, const fs::path& home) {
    static constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
    std::optional<fs::path> result;
    std::size_t lineStart = 0;
    while (lineStart < fileText.size()) {
        std::size_t lineEnd = fileText.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = fileText.size();
        std::string_view line = fileText.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::size_t pos = line.find_first_not_of(" \t");
        if (pos == std::string_view::npos || line[pos] == '#') continue;
        if (line.compare(pos, kKey.size(), kKey) != 0) continue;
        pos = line.find_first_not_of(" \t", pos + kKey.size());
        if (pos == std::string_view::npos || line[pos] != '=') continue;
        pos = line.find_first_not_of(" \t", pos + 1);
        if (pos == std::string_view::npos) pos = line.size();

        std::string raw, text;
        if (!readShellWord(line, pos, raw, text)) continue;
        result = expandDocumentsValue(raw, text, home);
    }
    if (result && sameFolder(*result, home)) return std::nullopt;
    return result;
}

fs::path findAssetsRoot(const fs::path& workingDir, const fs::path& executableDir,
                        const fs::path& builtFrom) {
    if (hasAssets(workingDir)) return workingDir;
    fs::path dir = executableDir;
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        if (hasAssets(dir)) return dir;
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    if (!executableDir.empty()) {
        const fs::path installed = (executableDir / WIRL_INSTALLED_DATA_FROM_BIN).lexically_normal();
        if (hasAssets(installed)) return installed;
    }
    if (hasAssets(builtFrom)) return builtFrom;
    return workingDir;
}

} // namespace detail

fs::path assetsRoot() {
    return detail::findAssetsRoot(workingDir(), executableDir(), fs::path(WIRL_SOURCE_ROOT));
}

fs::path documentsFolder() {
    const fs::path home = detail::homeFolder();
    fs::path configHome;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        configHome = xdg;
    else if (!home.empty())
        configHome = home / ".config";

    std::optional<fs::path> documents;
    if (!configHome.empty()) {
        const fs::path userDirs = configHome / "user-dirs.dirs";
        std::error_code ec;
        if (fs::is_regular_file(userDirs, ec))
            documents = detail::documentsDirFromUserDirs(wirl::readWholeFile(userDirs).value_or(""), home);
    }
    if (!documents) {
        std::error_code ec;
        if (!home.empty() && fs::is_directory(home / "Documents", ec))
            documents = home / "Documents";
        else if (!home.empty())
            documents = home;
        else
            documents = workingDir();
    }
    return *documents / "Wirl";
}

bool ensureFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

bool isSafeName(std::string_view name, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("The name is empty.");
    if (name == "." || name == "..") return refuse("The name may not be \".\" or \"..\".");
    if (name.size() > kMaxNameBytes) return refuse("The name is longer than 64 bytes.");
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return refuse("The name may not contain '/' or '\\'.");
        if (c < 0x20 || c == 0x7F) return refuse("The name may not contain control characters.");
    }
    // A file or folder whose name starts with a dot is hidden: the game's own
    // folder scans skip it, so it would be made and never listed.
    if (name.front() == '.') return refuse("The name may not start with a dot.");
    if (why) why->clear();
    return true;
}

} // namespace wirl::platform
