/*
 * Writes and reads the solution scripts that prove a custom level can be won. solutionText turns a
 * recorded play into press, release and wait lines under a board line that holds the digest of the
 * level file's text. isProven reads that line back through digestOf and compares it with the
 * digest of the level file as it is now, so any change to the level text makes the level unproven.
 * unprovenLevels applies isProven to a list, and readSteps turns a script back into timed steps.
 */
#include "app/Solutions.h"

#include "base/Fnv.h"
#include "base/TextFile.h"

#include <cmath>
#include <set>

namespace fs = std::filesystem;

namespace wirl::solutions {

std::string boardDigest(std::string_view levelText) {
    return fnv1aHex(levelText);
}

std::string solutionText(const std::string& digest, const std::vector<Level::PlayStep>& steps) {
    std::string out = std::string(kBoardLine) + digest + "\n";
    out += "# the author's winning play: wirl-level check plays it\n";
    float now = 0.f;
    for (const Level::PlayStep& s : steps) {
        // A wait is written only for a gap over 1e-4 s, so steps closer together share one time:
        // steps at 0.5 and 0.50005 both follow a single "wait 0.5".
        if (s.time > now + 1e-4f) {
            out += "wait " + formatNumber(static_cast<double>(s.time - now)) + "\n";
            now = s.time;
        }
        out += std::string(s.press ? "press " : "release ") + formatNumber(static_cast<double>(s.x)) + " " +
               formatNumber(static_cast<double>(s.y)) + "\n";
    }
    // The win is judged in the update after the last click.
    out += "wait 0.1\n";
    return out;
}

std::optional<std::string> digestOf(std::string_view text) {
    LineCursor cursor(text);
    for (std::string_view line; cursor.next(line);) {
        // The board line may follow other comment lines, and blanks or tabs after the digest are
        // dropped so it still compares equal to boardDigest.
        if (line.rfind(kBoardLine, 0) == 0) {
            std::string digest(line.substr(kBoardLine.size()));
            while (!digest.empty() && (digest.back() == ' ' || digest.back() == '\t')) digest.pop_back();
            return digest;
        }
        if (!line.empty() && line.front() != '#') break; // the board line comes before the steps
    }
    return std::nullopt;
}

fs::path solutionPath(const fs::path& folder, const std::string& levelName) {
    return folder / (levelName + std::string(kExtension));
}

bool isProven(const fs::path& folder, const std::string& levelName, const std::string& levelExtension) {
    const auto solution = readWholeFile(solutionPath(folder, levelName));
    if (!solution) return false;
    const auto digest = digestOf(*solution);
    if (!digest) return false;
    const auto level = readWholeFile(folder / (levelName + levelExtension));
    return level && boardDigest(*level) == *digest;
}

std::vector<std::string> unprovenLevels(const fs::path& folder, const std::vector<std::string>& levels,
                                        const std::string& levelExtension) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& name : levels)
        if (seen.insert(name).second && !isProven(folder, name, levelExtension)) out.push_back(name);
    return out;
}

std::vector<Level::PlayStep> readSteps(std::string_view text) {
    std::vector<Level::PlayStep> steps;
    float now = 0.f;
    LineCursor cursor(text);
    for (std::string_view line; cursor.next(line);) {
        const KeyValue kv = splitLine(line);
        if (kv.key == "wait") {
            // A wait that fails to parse or is zero, negative or not finite is passed over, so the
            // step time never goes back.
            if (const auto s = parseDecimal(kv.value); s && *s > 0 && std::isfinite(*s))
                now += static_cast<float>(*s);
            continue;
        }
        const bool press = kv.key == "press" || kv.key == "click";
        if (!press && kv.key != "release") continue;
        const KeyValue xy = splitLine(kv.value);
        const auto x = parseDecimal(xy.key), y = parseDecimal(xy.value);
        // A step line without two numbers after its key adds no step.
        if (!x || !y) continue;
        steps.push_back({now, static_cast<float>(*x), static_cast<float>(*y), press});
        // A click is a press and a release at once.
        if (kv.key == "click") steps.push_back({now, static_cast<float>(*x), static_cast<float>(*y), false});
    }
    return steps;
}

} // namespace wirl::solutions
