#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace wirl {

// What the game's command line asks for: play (maybe importing a playlist
// archive first), or print help or the version, or refuse what it does not
// know.
struct CommandLine {
    enum class Action { Play, Help, Version, Refused };
    Action action = Action::Play;
    // A playlist archive (".wirl.zip") to import at start, when given.
    std::filesystem::path archive;
    // For Refused: why, for standard error above the usage.
    std::string error;
    // The exit code when the game does not start: 0 for help and version,
    // 2 for a command line it refuses.
    int exitCode() const { return action == Action::Refused ? 2 : 0; }
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string usageText();
std::string versionText();

// Handles the command line: help and version go to standard output, a
// refused one to standard error with the usage. Returns the exit code when
// the game must not start, else -1 (and `archive` holds what to import).
int answerCommandLine(int argc, char** argv, std::filesystem::path& archive);

} // namespace wirl
