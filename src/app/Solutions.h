#pragma once
#include "board/Level.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Proven levels: a custom level keeps its author's winning play beside it as
// "NAME.solution", a script the level tool's `check` plays. The script's
// first line names the board it wins by a digest of the level file's text,
// so a level saved since (any edit) is unproven until it is won again.
namespace wirl::solutions {

inline constexpr std::string_view kExtension = ".solution";
inline constexpr std::string_view kBoardLine = "# board ";

// A digest of a level file's text (64-bit FNV-1a, 16 hex digits).
std::string boardDigest(std::string_view levelText);

// The script of a play: "press X Y" and "release X Y" lines with "wait S"
// lines between steps at different times, under the board line.
std::string solutionText(const std::string& digest, const std::vector<Level::PlayStep>& steps);

// The digest a solution's text names, or nothing.
std::optional<std::string> digestOf(std::string_view solutionText);

std::filesystem::path solutionPath(const std::filesystem::path& folder, const std::string& levelName);

// Whether the level file in the folder has a solution that names its text
// now. A missing or unreadable file is unproven.
bool isProven(const std::filesystem::path& folder, const std::string& levelName,
              const std::string& levelExtension = ".clvl");

// The levels of a list (file names without extension) that are unproven,
// in list order, each once.
std::vector<std::string> unprovenLevels(const std::filesystem::path& folder,
                                        const std::vector<std::string>& levels,
                                        const std::string& levelExtension = ".clvl");

// The steps of a solution script, for hints: each press or release with the
// level time it comes at. Lines it does not know are passed over.
std::vector<Level::PlayStep> readSteps(std::string_view solutionText);

} // namespace wirl::solutions
