#pragma once
// A home folder of the test's own for a game started under the virtual
// display: the player's documents land in it, the platform client starts
// fresh in it and is shut down with it.
#include "platform/PlatformClient.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace wirl::displaytest {

struct TempHome {
    std::filesystem::path path;
    std::string old;
    TempHome() {
        std::mt19937_64 rng{std::random_device{}()};
        path = std::filesystem::temp_directory_path() / ("wirl_home_" + std::to_string(rng()));
        std::filesystem::create_directories(path);
        if (const char* h = std::getenv("HOME")) old = h;
        setenv("HOME", path.c_str(), 1);
        platform::SteamAPI_Shutdown();
    }
    ~TempHome() {
        platform::SteamAPI_Shutdown();
        setenv("HOME", old.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace wirl::displaytest
