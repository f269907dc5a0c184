#pragma once
// Shared helpers for the game-instance tests: a temporary assets tree with an
// official playlist, and a temporary home folder so the player's data (the
// documents folder) lands in it.
#include "base/Log.h"
#include "platform/PlatformClient.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wirl::apptest {

namespace fs = std::filesystem;

inline fs::path uniqueTempFolder(const std::string& prefix) {
    std::mt19937_64 rng{std::random_device{}()};
    fs::path p = fs::temp_directory_path() / (prefix + std::to_string(rng()));
    fs::create_directories(p);
    return p;
}

inline void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An assets tree with an official playlist of the given levels, and a home
// folder of its own (HOME points there while it lives; without a user-dirs
// file and a Documents folder the player's data goes to HOME/Wirl).
struct Assets {
    fs::path root;
    fs::path folder;
    fs::path home;
    std::optional<std::string> oldHome, oldConfig;

    explicit Assets(const std::vector<std::pair<std::string, std::string>>& levels,
                    const std::string& extraLines = "") {
        root = uniqueTempFolder("wirl_app_");
        folder = root / "Assets" / "playlists" / "Wirl - Official";
        home = root / "home";
        fs::create_directories(folder);
        fs::create_directories(home);
        std::ofstream list(folder / "Wirl - Official.playlist");
        for (const auto& [name, text] : levels) {
            list << name << "\n";
            std::ofstream(folder / (name + ".clvl")) << text;
        }
        list << extraLines;
        if (const char* h = std::getenv("HOME")) oldHome = h;
        if (const char* c = std::getenv("XDG_CONFIG_HOME")) oldConfig = c;
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        // A game instance starts the platform client in the home it finds;
        // each fixture's game gets its own.
        platform::SteamAPI_Shutdown();
    }
    ~Assets() {
        platform::SteamAPI_Shutdown();
        if (oldHome)
            setenv("HOME", oldHome->c_str(), 1);
        else
            unsetenv("HOME");
        if (oldConfig) setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path documents() const { return home / "Wirl"; }
    fs::path customPlaylist(const std::string& name) const { return documents() / "playlists" / name; }
};

inline std::string levelWithId(int id) {
    return "8 " + std::to_string(id) + "\n101\n102 6\n105 0\n106 0\n";
}

// The log while it lives; with `detail`, the detail lines too.
struct LogCapture {
    std::ostringstream text;
    explicit LogCapture(bool detail = false) {
        setLogStream(&text);
        forceDetailLog(detail);
    }
    ~LogCapture() {
        setLogStream(nullptr);
        forceDetailLog(false);
    }
    bool has(const std::string& s) const { return text.str().find(s) != std::string::npos; }
};

} // namespace wirl::apptest
